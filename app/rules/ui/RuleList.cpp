#include "rules/ui/RuleList.h"

#include <QHeaderView>
#include <QPalette>
#include <algorithm>

namespace {

constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kHasDataRole = Qt::UserRole + 2;

} // namespace

RuleList::RuleList(int controlId, QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("List%1").arg(controlId));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Qt paints the odd rows with the alternate colour: even rows get the blue band.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(239, 244, 250));
    colours.setColor(QPalette::AlternateBase, Qt::white);
    setPalette(colours);
    setAlternatingRowColors(true);
}

void RuleList::AddColumn(const QString& caption, int width)
{
    const int column = columnCount();
    insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(caption));
    setColumnWidth(column, width);
}

int RuleList::AddRow(const QStringList& texts, const std::string& data)
{
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        auto* item = new QTableWidgetItem(column < texts.size() ? texts[column] : QString());
        if (column == 0) {
            item->setData(kDataRole, QByteArray::fromStdString(data));
            item->setData(kHasDataRole, !data.empty());
        }
        setItem(row, column, item);
    }
    return row;
}

QString RuleList::Text(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

std::string RuleList::Data(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    return cell ? cell->data(kDataRole).toByteArray().toStdString() : std::string();
}

bool RuleList::HasData(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    return cell && cell->data(kHasDataRole).toBool();
}

std::vector<int> RuleList::SelectedRows() const
{
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int RuleList::FirstSelected() const
{
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<std::string> RuleList::AllData() const
{
    std::vector<std::string> data;
    for (int row = 0; row < rowCount(); ++row)
        data.push_back(Data(row));
    return data;
}

QStringList RuleList::Texts(int column) const
{
    QStringList texts;
    for (int row = 0; row < rowCount(); ++row)
        texts.push_back(Text(row, column));
    return texts;
}
