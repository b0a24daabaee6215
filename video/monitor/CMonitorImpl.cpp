#include "monitor/CMonitorImpl.h"

#include "monitor/CScreen.h"
#include "monitor/MonitorTexts.h"
#include "monitor/PanePayload.h"
#include "platform/NarrowPath.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kTipTimerMs = 1000;
constexpr int kStrip = 16;
const QColor kSelectedFrame(255, 128, 0);
const QColor kFrame(50, 50, 50);

bool IsSwapPayload(const QMimeData* data, int* source)
{
    return data && data->hasText() && ParseSwapPayload(data->text().toUtf8(), source);
}

} // namespace

QString FormatTipText(const std::string& displayName, unsigned bytes)
{
    const QString name = QString::fromUtf8(NarrowToFileSystem(displayName));
    return QString::asprintf("[%s]%0.2f KB/S", name.toUtf8().constData(), bytes / 1024.0);
}

CMonitorImpl::CMonitorImpl(int index) : index_(index)
{
    setObjectName(QStringLiteral("CMonitorImpl"));
    tipTimer_.setInterval(kTipTimerMs);
    connect(&tipTimer_, &QTimer::timeout, this, [this] { OnTipTimer(); });
}

CMonitorImpl::~CMonitorImpl()
{
    Stop();
}

bool CMonitorImpl::CreateWindow(QWidget* parent, const QRect& rect, unsigned id)
{
    if (screen_)
        return false;
    id_ = id;
    setParent(parent);
    setGeometry(rect);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    screen_ = new CScreen(this);
    screen_->setGeometry(SurfaceRect());
    screen_->show();
    hide(); // the wall's layout shows it
    return true;
}

void CMonitorImpl::SetSel(bool selected, bool redraw)
{
    selected_ = selected;
    if (redraw)
        update();
}

void CMonitorImpl::SetText(const QString& text, bool redraw)
{
    if (!screen_)
        return;
    screen_->SetText(text);
    if (redraw)
        screen_->update();
}

QString CMonitorImpl::Text() const
{
    return screen_ ? screen_->Text() : QString();
}

void CMonitorImpl::SetTipText(const QString& text, bool redraw)
{
    tipText_ = text;
    if (redraw && layout_ == LAYOUT_STRIP_BELOW)
        update(TipRect());
}

void CMonitorImpl::SetLayoutMode(LayoutMode layout)
{
    layout_ = layout;
    if (screen_)
        screen_->setGeometry(SurfaceRect());
    update();
}

QRect CMonitorImpl::SurfaceRect() const
{
    const int top = layout_ == LAYOUT_STRIP_ABOVE || layout_ == LAYOUT_STRIP_BOTH ? kStrip : 1;
    const int bottom = layout_ == LAYOUT_STRIP_BELOW || layout_ == LAYOUT_STRIP_BOTH ? kStrip : 1;
    return QRect(1, top, std::max(0, width() - 2), std::max(0, height() - top - bottom));
}

QRect CMonitorImpl::TipRect() const
{
    return QRect(1, height() - kStrip, std::max(0, width() - 2), kStrip - 1);
}

bool CMonitorImpl::Play(std::shared_ptr<IDevice> device)
{
    tipTimer_.stop();
    // The device held so far goes first; it stops when nothing else holds it.
    device_ = std::move(device);
    if (!device_ || !screen_)
        return false;
    screen_->ResetSlot();
    device_->m_playWnd = screen_->Slot();
    SetText(QString::fromUtf8(monitor_text::kBuffering), true);
    if (!device_->Play())
        return false;
    tipTimer_.start();
    return true;
}

void CMonitorImpl::Stop()
{
    tipTimer_.stop();
    device_.reset();
    if (screen_)
        screen_->ResetSlot();
    SetText(QString(), true);
    SetTipText(QString(), true);
}

void CMonitorImpl::OnTipTimer()
{
    if (!device_)
        return;
    SetTipText(FormatTipText(device_->m_displayName, device_->GetSpeed()), true);
}

void CMonitorImpl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (screen_)
        screen_->setGeometry(SurfaceRect());
}

void CMonitorImpl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(selected_ ? kSelectedFrame : kFrame, 1));
    painter.setBrush(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (layout_ == LAYOUT_STRIP_BELOW && screen_) {
        painter.setPen(Qt::white);
        painter.setFont(screen_->TextFont());
        painter.drawText(TipRect(), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, tipText_);
    }
}

void CMonitorImpl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        pressPoint_ = event->position().toPoint();
        if (select)
            select(index_);
    }
    QWidget::mousePressEvent(event);
}

void CMonitorImpl::mouseMoveEvent(QMouseEvent* event)
{
    // A hand that shakes while it clicks does not start a drag.
    if (pressed_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        pressed_ = false;
        StartDrag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void CMonitorImpl::mouseDoubleClickEvent(QMouseEvent* event)
{
    pressed_ = false;
    // The wall zooms: the event goes on to it.
    event->ignore();
}

void CMonitorImpl::contextMenuEvent(QContextMenuEvent* event)
{
    if (contextMenu)
        contextMenu(this, event->globalPos(), index_);
    event->accept();
}

void CMonitorImpl::StartDrag()
{
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(MakeSwapPayload(index_)));
    QDrag drag(this);
    drag.setMimeData(data); // the drag owns it
    drag.exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

void CMonitorImpl::dragEnterEvent(QDragEnterEvent* event)
{
    int source = 0;
    if (IsSwapPayload(event->mimeData(), &source) && source >= 0 && source < 36) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CMonitorImpl::dragMoveEvent(QDragMoveEvent* event)
{
    int source = 0;
    if (IsSwapPayload(event->mimeData(), &source) && source >= 0 && source < 36) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CMonitorImpl::dropEvent(QDropEvent* event)
{
    int source = 0;
    if (!IsSwapPayload(event->mimeData(), &source) || source < 0 || source >= 36) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (swap)
        swap(index_, source);
}
