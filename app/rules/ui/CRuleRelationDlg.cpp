#include "rules/ui/CRuleRelationDlg.h"

#include "rules/Rule.h"
#include "rules/RuleChecker.h"
#include "rules/RuleRegistry.h"
#include "rules/ui/DialogUnits.h"
#include "rules/ui/RuleList.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <set>

namespace {

constexpr int kDialogId = 196;
constexpr int kLeftId = 1108;
constexpr int kRightId = 1109;
constexpr int kRightButtonId = 1110;
constexpr int kLeftButtonId = 1111;

RuleList* NameList(int id, QWidget* parent)
{
    auto* list = new RuleList(id, parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->horizontalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    list->setShowGrid(false);
    list->AddColumn(QString(), 150);
    return list;
}

} // namespace

CRuleRelationDlg::CRuleRelationDlg(std::string targetId, const QString& title, RuleRegistry& registry,
                                   RuleChanges& changes, RuleChanges::Done done, QWidget* parent)
    : QDialog(parent), targetId_(std::move(targetId)), registry_(registry), changes_(changes), done_(std::move(done))
{
    setObjectName(QStringLiteral("Dialog%1").arg(kDialogId));
    setWindowTitle(title);
    resize(DluSize(290, 196));
    left_ = NameList(kLeftId, this);
    right_ = NameList(kRightId, this);
    auto* toRight = new QPushButton(QStringLiteral(">>"), this);
    toRight->setObjectName(QStringLiteral("Button%1").arg(kRightButtonId));
    toRight->setAutoDefault(false);
    auto* toLeft = new QPushButton(QStringLiteral("<<"), this);
    toLeft->setObjectName(QStringLiteral("Button%1").arg(kLeftButtonId));
    toLeft->setAutoDefault(false);
    auto* save = new QPushButton(U("保存"), this);
    save->setObjectName(QStringLiteral("Button%1").arg(IDOK));
    save->setDefault(true);
    auto* cancel = new QPushButton(U("取消"), this);
    cancel->setObjectName(QStringLiteral("Button%1").arg(IDCANCEL));
    cancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(U("未添加规则:"), this), 0, 0);
    grid->addWidget(new QLabel(U("已添加规则:"), this), 0, 2);
    grid->addWidget(left_, 1, 0, 4, 1);
    grid->addWidget(toRight, 2, 1);
    grid->addWidget(toLeft, 3, 1);
    grid->addWidget(right_, 1, 2, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 3);
    connect(toRight, &QPushButton::clicked, this, &CRuleRelationDlg::OnMoveRight);
    connect(toLeft, &QPushButton::clicked, this, &CRuleRelationDlg::OnMoveLeft);
    connect(save, &QPushButton::clicked, this, &CRuleRelationDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CRuleRelationDlg::reject);
    Fill();
}

void CRuleRelationDlg::Fill()
{
    unbound_.clear();
    bound_.clear();
    std::set<std::string> bound;
    for (const auto& checker : registry_.GetCheckers(targetId_)) {
        const RuleRegistry::RulePtr rule = registry_.FindRule(checker->RuleId());
        if (rule && bound.insert(rule->id).second)
            bound_.emplace_back(AnsiToQString(rule->name), rule->id);
    }
    for (const auto& rule : registry_.ListRules())
        if (!bound.count(rule->id))
            unbound_.emplace_back(AnsiToQString(rule->name), rule->id);
    Show(left_, unbound_);
    Show(right_, bound_);
}

// Rows stand in ascending order of their names.
void CRuleRelationDlg::Show(RuleList* list, std::vector<Entry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return QString::compare(a.first, b.first) < 0; });
    list->RemoveRows();
    for (const Entry& entry : entries)
        list->AddRow({entry.first}, entry.second);
}

void CRuleRelationDlg::Move(RuleList* from, std::vector<Entry>& source, RuleList* to, std::vector<Entry>& target)
{
    const int row = from->FirstSelected();
    if (row < 0 || !from->HasData(row))
        return;
    const Entry entry = source[static_cast<std::size_t>(row)];
    source.erase(source.begin() + row);
    Show(from, source);
    if (from->rowCount() > 0)
        from->selectRow(std::max(0, row - 1));
    // A rule deleted meanwhile is dropped on the way.
    const RuleRegistry::RulePtr rule = registry_.FindRule(entry.second);
    if (!rule)
        return;
    target.emplace_back(AnsiToQString(rule->name), rule->id);
    Show(to, target);
}

void CRuleRelationDlg::OnMoveRight()
{
    Move(left_, unbound_, right_, bound_);
}

void CRuleRelationDlg::OnMoveLeft()
{
    Move(right_, bound_, left_, unbound_);
}

void CRuleRelationDlg::accept()
{
    std::vector<std::string> ruleIds;
    for (const Entry& entry : bound_)
        ruleIds.push_back(entry.second);
    const RuleChangeResult result = changes_.SetTargetRules(targetId_, ruleIds, done_);
    if (result != RuleChangeResult::Done) {
        ShowMessage(AnsiToQString(RuleChangeMessage(result)), MB_OK | MB_ICONSTOP);
        return;
    }
    QDialog::accept();
}
