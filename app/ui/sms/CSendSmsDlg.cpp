#include "ui/sms/CSendSmsDlg.h"

#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/tree/CTargetTree.h"
#include "ui/tree/TargetTreeItem.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kTargetKind = 2;

} // namespace

CSendSmsDlg::CSendSmsDlg(TargetTreeSource source, Send send, QWidget* parent)
    : QDialog(parent), source_(source), send_(std::move(send))
{
    setObjectName(QStringLiteral("CSendSmsDlg%1").arg(res::IDD_SEND_SMS));
    setWindowTitle(U("短信发送"));
    resize(560, 460);
    auto* layout = new QHBoxLayout(this);
    tree_ = new CTargetTree(source_, this);
    tree_->setObjectName(QStringLiteral("Tree118"));
    tree_->setMinimumWidth(240);
    layout->addWidget(tree_, 1);
    auto* right = new QVBoxLayout;
    message_ = new QTextEdit(this);
    message_->setObjectName(QStringLiteral("Edit1075"));
    message_->setAcceptRichText(false);
    right->addWidget(message_, 1);
    auto* modes = new QHBoxLayout;
    simButton_ = new QRadioButton(U("普通短信"), this);
    simButton_->setObjectName(QStringLiteral("Radio1076"));
    deviceButton_ = new QRadioButton(U("显示屏短信"), this);
    deviceButton_->setObjectName(QStringLiteral("Radio1077"));
    modes->addWidget(simButton_);
    modes->addWidget(deviceButton_);
    modes->addStretch(1);
    right->addLayout(modes);
    auto* buttons = new QHBoxLayout;
    // "常用短信" has no behaviour yet: shown, and disabled until it has one.
    auto* common = new QPushButton(U("常用短信"), this);
    common->setObjectName(QStringLiteral("Button1078"));
    common->setEnabled(false);
    buttons->addWidget(common);
    buttons->addStretch(1);
    auto* sendButton = new QPushButton(U("发送"), this);
    sendButton->setObjectName(QStringLiteral("Button1"));
    sendButton->setDefault(true);
    auto* cancel = new QPushButton(U("取消"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(sendButton);
    buttons->addWidget(cancel);
    right->addLayout(buttons);
    layout->addLayout(right, 1);

    connect(sendButton, &QPushButton::clicked, this, [this] { OnSend(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tree_, &CTargetTree::checkClicked, this,
            [this](QTreeWidgetItem* item, bool checked) { tree_->CheckChildren(item, checked); });
}

void CSendSmsDlg::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CSendSmsDlg::OnInitDialog()
{
    if (initialised_)
        return;
    initialised_ = true;
    tree_->hide();
    tree_->InsertRoot();
    tree_->InsertGroups();
    tree_->InsertTargets(false);
    tree_->ShowCheckBoxes();
    std::vector<QTreeWidgetItem*> items;
    tree_->CollectItems(tree_->RootItem(), items);
    for (QTreeWidgetItem* item : items) {
        const TargetTreeItem* data = CTargetTree::ItemData(item);
        if (data && data->kind == kTargetKind && preselected_.count(data->id)) {
            tree_->SetCheck(item, true);
            tree_->scrollToItem(item);
        }
    }
    tree_->RootItem()->setExpanded(true);
    tree_->show();
    (mode_ == kDeviceMessage ? deviceButton_ : simButton_)->setChecked(true);
}

std::vector<std::string> CSendSmsDlg::TickedTargets() const
{
    std::vector<std::string> ids;
    std::vector<QTreeWidgetItem*> items;
    tree_->CollectItems(tree_->RootItem(), items);
    for (QTreeWidgetItem* item : items) {
        const TargetTreeItem* data = CTargetTree::ItemData(item);
        if (data && data->kind == kTargetKind && tree_->GetCheck(item))
            ids.push_back(data->id);
    }
    return ids;
}

void CSendSmsDlg::OnSend()
{
    const int mode = deviceButton_->isChecked() ? kDeviceMessage : kSimMessage;
    if (send_)
        send_(mode, TickedTargets(), QStringToAnsi(message_->toPlainText()));
    accept();
}
