#include "rules/ui/CTriggerSmsPage.h"

#include "rules/SmsTriggerManager.h"
#include "rules/TriggerNumbers.h"
#include "rules/ui/DialogUnits.h"
#include "rules/ui/RuleList.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kPageId = 241;
constexpr int kListId = 1112;
constexpr int kNumberId = 1107;
constexpr int kClearId = 1176;
constexpr int kAddId = 1110;
constexpr int kDeleteId = 1111;

QPushButton* Button(int id, const char* text, QWidget* parent)
{
    auto* button = new QPushButton(U(text), parent);
    button->setObjectName(QStringLiteral("Button%1").arg(id));
    button->setAutoDefault(false);
    return button;
}

std::vector<std::string> Numbers(const RuleList& list)
{
    std::vector<std::string> numbers;
    for (const QString& text : list.Texts())
        numbers.push_back(QStringToAnsi(text));
    return numbers;
}

} // namespace

CTriggerSmsPage::CTriggerSmsPage(SmsTriggerManager& linkage, std::string ruleId, QWidget* parent)
    : QWidget(parent), linkage_(linkage), ruleId_(std::move(ruleId))
{
    setObjectName(QStringLiteral("Dialog%1").arg(kPageId));
    setWindowTitle(U("短信联动"));
    setMinimumSize(DluSize(150, 181));
    list_ = new RuleList(kListId, this);
    list_->horizontalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->AddColumn(QString(), 200);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edit%1").arg(kNumberId));
    number_->setMaxLength(static_cast<int>(kMaxTriggerNumberLength));
    QPushButton* clear = Button(kClearId, "清除", this);
    QPushButton* add = Button(kAddId, "添加", this);
    QPushButton* remove = Button(kDeleteId, "删除", this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(list_, 0, 0, 1, 4);
    grid->addWidget(new QLabel(U("卡号:"), this), 1, 0);
    grid->addWidget(number_, 1, 1, 1, 3);
    grid->addWidget(clear, 2, 0);
    grid->setColumnStretch(1, 1);
    grid->addWidget(add, 2, 2);
    grid->addWidget(remove, 2, 3);
    connect(add, &QPushButton::clicked, this, &CTriggerSmsPage::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CTriggerSmsPage::OnDelete);
    connect(clear, &QPushButton::clicked, this, &CTriggerSmsPage::OnClear);
    setFocusProxy(number_);
    Load();
}

void CTriggerSmsPage::Load()
{
    list_->RemoveRows();
    SmsTrigger trigger;
    if (!linkage_.FindTrigger(ruleId_, &trigger))
        return;
    for (const std::string& number : SplitTriggerNumbers(trigger.simNos))
        list_->AddRow({AnsiToQString(number)});
    modified_ = false;
}

void CTriggerSmsPage::OnAdd()
{
    const std::string number = QStringToAnsi(number_->text());
    const TriggerNumberCheck check = CheckTriggerNumber(Numbers(*list_), number);
    if (check == TriggerNumberCheck::Empty)
        return;
    if (check != TriggerNumberCheck::Accepted) {
        ShowMessage(U(TriggerNumberMessage(check)), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    list_->AddRow({AnsiToQString(number)});
    modified_ = true;
}

void CTriggerSmsPage::OnDelete()
{
    const std::vector<int> rows = list_->SelectedRows();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        list_->removeRow(*row);
        modified_ = true;
    }
}

void CTriggerSmsPage::OnClear()
{
    list_->RemoveRows();
    modified_ = true;
}

bool CTriggerSmsPage::Apply()
{
    const std::vector<std::string> numbers = Numbers(*list_);
    const bool stored = numbers.empty() ? linkage_.RemoveTrigger(ruleId_)
                                        : linkage_.SetTrigger(SmsTrigger{ruleId_, JoinTriggerNumbers(numbers)});
    if (!stored) {
        ShowMessageId(MB_OK | MB_ICONSTOP, 125);
        return false;
    }
    modified_ = false;
    return true;
}
