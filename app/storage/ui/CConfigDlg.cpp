#include "storage/ui/CConfigDlg.h"

#include "storage/ui/CCfgAlarmDlg.h"
#include "storage/ui/CCfgNormalDlg.h"
#include "storage/ui/CCfgServerDlg.h"
#include "ui/base/StringTable.h"

#include <QDialogButtonBox>
#include <algorithm>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kConfigCaption = 219;
constexpr int kNavigationWidth = 100;

} // namespace

CConfigDlg::CConfigDlg(ConfigData& settings, std::string configPath, ConfigFollowUps followUps, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CConfigDlg"));
    setWindowTitle(LoadStringId(kConfigCaption));

    server_ = new CCfgServerDlg(settings, configPath, this);
    alarm_ = new CCfgAlarmDlg(settings, configPath, this);
    normal_ = new CCfgNormalDlg(settings, configPath, this);
    server_->SetFollowUp(std::move(followUps.serverApplied));
    normal_->SetFollowUp(std::move(followUps.normalApplied));
    pages_ = {server_, alarm_, normal_};

    navigation_ = new QListWidget(this);
    navigation_->setFixedWidth(kNavigationWidth);
    navigation_->setIconSize(QSize(32, 32));
    navigation_->setViewMode(QListView::IconMode);
    navigation_->setFlow(QListView::TopToBottom);
    navigation_->setMovement(QListView::Static);
    stack_ = new QStackedWidget(this);
    const QStyle::StandardPixmap icons[] = {QStyle::SP_ComputerIcon, QStyle::SP_MessageBoxWarning,
                                            QStyle::SP_FileDialogDetailedView};
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        navigation_->addItem(new QListWidgetItem(style()->standardIcon(icons[i]), pages_[i]->windowTitle()));
        stack_->addWidget(pages_[i]);
        connect(pages_[i], &CConfigPage::modifiedChanged, this, [this] { UpdateApplyButton(); });
    }
    connect(navigation_, &QListWidget::currentRowChanged, this, [this](int row) { SetActivePage(row); });

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
    apply_ = buttons->addButton(QString::fromUtf8("应用(&A)"), QDialogButtonBox::ApplyRole);
    connect(ok_, &QPushButton::clicked, this, &CConfigDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CConfigDlg::reject);
    connect(apply_, &QPushButton::clicked, this, [this] { ApplyShownPages(); });

    auto* pagesRow = new QHBoxLayout();
    pagesRow->addWidget(navigation_);
    pagesRow->addWidget(stack_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pagesRow, 1);
    layout->addWidget(buttons);

    SetActivePage(0);
    UpdateApplyButton();
}

void CConfigDlg::SetActivePage(int index)
{
    if (index < 0 || index >= static_cast<int>(pages_.size()))
        return;
    pages_[static_cast<std::size_t>(index)]->InitPage();
    stack_->setCurrentIndex(index);
    if (navigation_->currentRow() != index)
        navigation_->setCurrentRow(index);
}

int CConfigDlg::ActivePage() const
{
    return stack_->currentIndex();
}

bool CConfigDlg::ApplyShownPages()
{
    for (CConfigPage* page : pages_) {
        if (page->IsInitialised() && !page->Apply()) {
            SetActivePage(static_cast<int>(std::find(pages_.begin(), pages_.end(), page) - pages_.begin()));
            UpdateApplyButton();
            return false;
        }
    }
    UpdateApplyButton();
    return true;
}

void CConfigDlg::accept()
{
    if (ApplyShownPages())
        QDialog::accept();
}

void CConfigDlg::UpdateApplyButton()
{
    bool modified = false;
    for (const CConfigPage* page : pages_)
        modified = modified || page->IsModified();
    apply_->setEnabled(modified);
}
