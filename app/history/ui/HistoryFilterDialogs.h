#pragma once
// The dialogs of the history filters, one per filter, each made for one use by the pane: the
// satellite count and the speed with their direction ("大于" / "小于"), an alarm code, a rule, and
// a set of status codes with their match mode.

#include "codes/CodeText.h"

#include <QDialog>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

// A number and its direction; the number must lie in a range.
class CFilterNumberDlg : public QDialog {
    Q_OBJECT
public:
    double Value() const { return value_; }
    bool Above() const { return above_; }
    QLineEdit* Edit() const { return edit_; }
    QRadioButton* AboveButton() const { return aboveButton_; }
    QRadioButton* BelowButton() const { return belowButton_; }
    // Takes the edit box when it holds a number of the range; else says which range and stays.
    void accept() override;

protected:
    CFilterNumberDlg(int titleId, const QString& label, double value, bool above, int maximum, QWidget* parent);

private:
    QLineEdit* edit_;
    QRadioButton* aboveButton_;
    QRadioButton* belowButton_;
    int maximum_;
    double value_;
    bool above_;
};

// 0 to 15 satellites.
class CFilterStarDlg : public CFilterNumberDlg {
    Q_OBJECT
public:
    CFilterStarDlg(int count, bool above, QWidget* parent = nullptr);
    int Count() const { return static_cast<int>(Value()); }
};

// 0 to 500 km/h; it opens with "大于" checked.
class CFilterSpeedDlg : public CFilterNumberDlg {
    Q_OBJECT
public:
    explicit CFilterSpeedDlg(double speed = 0, QWidget* parent = nullptr);
};

// "全部" (any alarm, code 0) or one code of the "Alarm" table.
class CFilterAlarmDlg : public QDialog {
    Q_OBJECT
public:
    CFilterAlarmDlg(const CodeTextMap* alarms, QWidget* parent = nullptr);
    std::int32_t AlarmCode() const { return code_; }
    QComboBox* List() const { return list_; }
    void accept() override;

private:
    QComboBox* list_;
    std::int32_t code_ = 0;
};

// One rule of the registry, by name; with no rule the dialog cannot end with OK.
class CFilterRuleDlg : public QDialog {
    Q_OBJECT
public:
    // (rule id, name) in the registry's id order; names narrow.
    CFilterRuleDlg(const std::vector<std::pair<std::string, std::string>>& rules, QWidget* parent = nullptr);
    const std::string& RuleId() const { return ruleId_; }
    QComboBox* List() const { return list_; }
    void accept() override;

private:
    QComboBox* list_;
    std::string ruleId_;
};

// The status codes checked in the "Status" table, and whether all or any of them must match.
class CFilterStatusDlg : public QDialog {
    Q_OBJECT
public:
    CFilterStatusDlg(const CodeTextMap* statuses, QWidget* parent = nullptr);
    const std::set<std::uint8_t>& Codes() const { return codes_; }
    bool Any() const { return any_; }
    QListWidget* List() const { return list_; }
    QRadioButton* AllButton() const { return allButton_; }
    QRadioButton* AnyButton() const { return anyButton_; }
    void accept() override;

private:
    QListWidget* list_;
    QRadioButton* allButton_;
    QRadioButton* anyButton_;
    std::set<std::uint8_t> codes_;
    bool any_ = false;
};
