#include "ui/CBCGPStatusBarEx.h"

#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

namespace {
constexpr int kMarqueePane = 1;
constexpr int kMarqueeStepMs = 350;
const QChar kIdeographicSpace(0x3000);
} // namespace

CBCGPStatusBarEx::CBCGPStatusBarEx(QWidget* parent)
    : QStatusBar(parent), post_(std::make_shared<WindowPost>(this))
{
    setObjectName(QStringLiteral("StatusBar%1").arg(res::ID_VIEW_STATUS_BAR));
    setSizeGripEnabled(false);
    marqueeTimer_.setInterval(kMarqueeStepMs);
    connect(&marqueeTimer_, &QTimer::timeout, this, &CBCGPStatusBarEx::OnMarqueeTick);
    marqueeTimer_.start();
}

CBCGPStatusBarEx::~CBCGPStatusBarEx()
{
    post_->Detach();
    marqueeTimer_.stop();
}

bool CBCGPStatusBarEx::SetIndicators(int count)
{
    if (count < 1 || !panes_.isEmpty())
        return false;
    for (int pane = 0; pane < count; ++pane) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("pane%1").arg(pane));
        if (pane == 0) {
            label->setText(LoadStringId(res::IDS_IDLE_MESSAGE));
            addWidget(label, 1);
        } else {
            label->setText(LoadStringId(res::ID_INDICATOR_PANE));
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            addPermanentWidget(label);
        }
        panes_.push_back(label);
        widths_.push_back(0);
    }
    return true;
}

void CBCGPStatusBarEx::SetPaneWidth(int pane, int width)
{
    if (pane <= 0 || pane >= panes_.size())
        return;
    widths_[pane] = width;
    panes_[pane]->setFixedWidth(width);
}

int CBCGPStatusBarEx::PaneWidth(int pane) const
{
    return pane >= 0 && pane < widths_.size() ? widths_[pane] : 0;
}

void CBCGPStatusBarEx::SetPaneText(int pane, const QString& text)
{
    if (pane < 0 || pane >= panes_.size())
        return;
    panes_[pane]->setText(text);
    panes_[pane]->repaint();
}

QString CBCGPStatusBarEx::PaneText(int pane) const
{
    return pane >= 0 && pane < panes_.size() ? panes_[pane]->text() : QString();
}

bool CBCGPStatusBarEx::PostMarquee(const QString& text, bool scrolling)
{
    return post_->Post([this, text, scrolling] { OnSetMarquee(text, scrolling); });
}

bool CBCGPStatusBarEx::ShowWelcome()
{
    PostMarquee(QString::fromUtf8("欢迎使用Lumora位置服务监控平台！"), true);
    return true;
}

QString CBCGPStatusBarEx::LeadIn() const
{
    return QString(PaneWidth(kMarqueePane) / 10, kIdeographicSpace);
}

void CBCGPStatusBarEx::OnSetMarquee(const QString& text, bool scrolling)
{
    scrolling_ = scrolling;
    marqueeText_ = text;
    runningText_ = LeadIn() + text;
}

void CBCGPStatusBarEx::OnMarqueeTick()
{
    if (!scrolling_) {
        SetPaneText(kMarqueePane, QString());
        return;
    }
    if (runningText_.isEmpty())
        runningText_ = LeadIn() + marqueeText_;
    runningText_.remove(0, 1);
    SetPaneText(kMarqueePane, runningText_);
}
