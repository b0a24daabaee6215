#pragma once
// The list under the rule windows: a report view whose rows alternate between a light blue band
// (rows 0, 2, ...: RGB(239, 244, 250)) and white, with full-row selection, and a narrow text
// (a rule id) carried by each row as its item data.

#include <QStringList>
#include <QTableWidget>
#include <string>
#include <vector>

class RuleList : public QTableWidget {
    Q_OBJECT
public:
    // `controlId` names the list "List<id>" for the tests.
    RuleList(int controlId, QWidget* parent = nullptr);

    void AddColumn(const QString& caption, int width);
    // Appends a row; its index.
    int AddRow(const QStringList& texts, const std::string& data = {});
    QString Text(int row, int column = 0) const;
    std::string Data(int row) const;
    bool HasData(int row) const;
    void RemoveRows() { setRowCount(0); }
    // Selected rows in ascending order; -1 from FirstSelected when none is.
    std::vector<int> SelectedRows() const;
    int FirstSelected() const;
    std::vector<std::string> AllData() const;
    QStringList Texts(int column = 0) const;
};
