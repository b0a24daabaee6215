#include "history/ui/HistoryFilterDialogs.h"

#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <shared_mutex>

namespace {

QDialogButtonBox* OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(LoadStringId(144), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(LoadStringId(145), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QString NumberText(double value)
{
    return QString::number(value, 'g', 10);
}

std::map<std::int32_t, CodeText> CopyTable(const CodeTextMap* table)
{
    if (!table)
        return {};
    std::shared_lock guard(table->lock);
    return table->map;
}

} // namespace

CFilterNumberDlg::CFilterNumberDlg(int titleId, const QString& label, double value, bool above, int maximum,
                                   QWidget* parent)
    : QDialog(parent), maximum_(maximum), value_(value), above_(above)
{
    setWindowTitle(LoadStringId(titleId));
    edit_ = new QLineEdit(NumberText(value), this);
    // Digits only, as the box allows nothing else.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit_));
    aboveButton_ = new QRadioButton(U("大于"), this);
    belowButton_ = new QRadioButton(U("小于"), this);
    (above ? aboveButton_ : belowButton_)->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    row->addWidget(edit_, 1);
    auto* directions = new QHBoxLayout;
    directions->addWidget(aboveButton_);
    directions->addWidget(belowButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(directions);
    layout->addWidget(OkCancel(this));
}

void CFilterNumberDlg::accept()
{
    bool ok = false;
    const double value = edit_->text().toDouble(&ok);
    if (!ok || value < 0 || value > maximum_ || std::isnan(value)) {
        ShowMessage(LoadStringId(116).replace(QStringLiteral("%d-%d"), QStringLiteral("0-%1").arg(maximum_)),
                    MB_ICONEXCLAMATION);
        edit_->setFocus();
        return;
    }
    value_ = value;
    above_ = aboveButton_->isChecked();
    QDialog::accept();
}

CFilterStarDlg::CFilterStarDlg(int count, bool above, QWidget* parent)
    : CFilterNumberDlg(res::IDS_FILTER_STARS, U("星数:"), count, above, 15, parent)
{
    setObjectName(QStringLiteral("CFilterStarDlg"));
}

// The pane hands the dialog no direction; it proposes "大于", the filter that keeps the moving points.
CFilterSpeedDlg::CFilterSpeedDlg(double speed, QWidget* parent)
    : CFilterNumberDlg(res::IDS_FILTER_SPEED, U("速度:"), speed, true, 500, parent)
{
    setObjectName(QStringLiteral("CFilterSpeedDlg"));
}

CFilterAlarmDlg::CFilterAlarmDlg(const CodeTextMap* alarms, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CFilterAlarmDlg"));
    setWindowTitle(LoadStringId(res::IDS_FILTER_ALARM));
    list_ = new QComboBox(this);
    std::vector<std::pair<QString, std::int32_t>> entries;
    for (const auto& [code, entry] : CopyTable(alarms))
        if (code != 0)
            entries.emplace_back(AnsiToQString(entry.text), code);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    list_->addItem(LoadStringId(res::IDS_ALL_TARGETS), 0);
    for (const auto& [text, code] : entries)
        list_->addItem(text, code);
    list_->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(OkCancel(this));
}

void CFilterAlarmDlg::accept()
{
    if (list_->currentIndex() < 0)
        return;
    code_ = list_->currentData().toInt();
    QDialog::accept();
}

CFilterRuleDlg::CFilterRuleDlg(const std::vector<std::pair<std::string, std::string>>& rules, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CFilterRuleDlg"));
    setWindowTitle(LoadStringId(res::IDS_FILTER_RULE));
    list_ = new QComboBox(this);
    std::vector<std::pair<QString, QString>> entries;
    for (const auto& [id, name] : rules)
        entries.emplace_back(AnsiToQString(name), QString::fromStdString(id));
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, id] : entries)
        list_->addItem(name, id);
    if (list_->count() > 0)
        list_->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(OkCancel(this));
}

void CFilterRuleDlg::accept()
{
    if (list_->currentIndex() < 0)
        return;
    ruleId_ = list_->currentData().toString().toStdString();
    QDialog::accept();
}

CFilterStatusDlg::CFilterStatusDlg(const CodeTextMap* statuses, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CFilterStatusDlg"));
    setWindowTitle(LoadStringId(res::IDS_FILTER_STATUS));
    list_ = new QListWidget(this);
    list_->setViewMode(QListView::ListMode);
    for (const auto& [code, entry] : CopyTable(statuses)) {
        auto* item = new QListWidgetItem(AnsiToQString(entry.text), list_);
        item->setData(Qt::UserRole, code);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    allButton_ = new QRadioButton(U("全部匹配"), this);
    anyButton_ = new QRadioButton(U("任何一个匹配"), this);
    allButton_->setChecked(true);
    auto* modes = new QHBoxLayout;
    modes->addWidget(allButton_);
    modes->addWidget(anyButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(modes);
    layout->addWidget(OkCancel(this));
}

void CFilterStatusDlg::accept()
{
    codes_.clear();
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        if (item->checkState() == Qt::Checked)
            codes_.insert(static_cast<std::uint8_t>(item->data(Qt::UserRole).toInt()));
    }
    any_ = anyButton_->isChecked();
    QDialog::accept();
}
