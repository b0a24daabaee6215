#include "rules/ui/CBatchRelationDlg.h"

#include "rules/Rule.h"
#include "rules/RuleRegistry.h"
#include "rules/ui/DialogUnits.h"
#include "rules/ui/RuleList.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/StringTable.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

constexpr int kDialogId = 197;
constexpr int kListId = 1112;

} // namespace

CBatchRelationDlg::CBatchRelationDlg(const QString& title, const RuleRegistry& registry, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Dialog%1").arg(kDialogId));
    setWindowTitle(title);
    resize(DluSize(217, 193));
    list_ = new RuleList(kListId, this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->horizontalHeader()->hide();
    list_->AddColumn(LoadStringId(126), 200);
    addRadio_ = new QRadioButton(U("批量添加"), this);
    addRadio_->setObjectName(QStringLiteral("Radio1110"));
    deleteRadio_ = new QRadioButton(U("批量删除"), this);
    deleteRadio_->setObjectName(QStringLiteral("Radio1111"));
    addRadio_->setChecked(true);
    auto* ok = new QPushButton(U("确定"), this);
    ok->setObjectName(QStringLiteral("Button%1").arg(IDOK));
    ok->setDefault(true);
    auto* cancel = new QPushButton(U("取消"), this);
    cancel->setObjectName(QStringLiteral("Button%1").arg(IDCANCEL));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CBatchRelationDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CBatchRelationDlg::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(list_, 0, 0, 1, 4);
    grid->addWidget(addRadio_, 1, 0);
    grid->addWidget(deleteRadio_, 1, 1);
    grid->addWidget(ok, 2, 2);
    grid->addWidget(cancel, 2, 3);

    std::vector<RuleRegistry::RulePtr> rules = registry.ListRules();
    std::stable_sort(rules.begin(), rules.end(), [](const auto& a, const auto& b) {
        return QString::compare(AnsiToQString(a->name), AnsiToQString(b->name)) < 0;
    });
    for (const auto& rule : rules) {
        const int row = list_->AddRow({AnsiToQString(rule->name)}, rule->id);
        list_->item(row, 0)->setFlags(list_->item(row, 0)->flags() | Qt::ItemIsUserCheckable);
        list_->item(row, 0)->setCheckState(Qt::Unchecked);
    }
}

void CBatchRelationDlg::SetChecked(int row, bool checked)
{
    if (QTableWidgetItem* cell = list_->item(row, 0))
        cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CBatchRelationDlg::accept()
{
    chosen_.clear();
    for (int row = 0; row < list_->rowCount(); ++row)
        if (list_->item(row, 0)->checkState() == Qt::Checked)
            chosen_.push_back(list_->Data(row));
    add_ = addRadio_->isChecked();
    QDialog::accept();
}
