#pragma once
// The rules to bind to, or unbind from, every target of a branch of the target tree: a checked
// list of every rule and the choice "批量添加" or "批量删除". The caller applies the choice.

#include <QDialog>
#include <string>
#include <vector>

class QRadioButton;
class RuleList;
class RuleRegistry;

class CBatchRelationDlg : public QDialog {
    Q_OBJECT
public:
    // `title`: the group's name, or "全部" for every target.
    CBatchRelationDlg(const QString& title, const RuleRegistry& registry, QWidget* parent = nullptr);

    void accept() override;

    // After OK: the checked rules' ids in list order, and whether they are bound (else unbound).
    const std::vector<std::string>& ChosenRuleIds() const { return chosen_; }
    bool IsAdd() const { return add_; }

    RuleList* List() const { return list_; }
    // Checks or unchecks the row's box.
    void SetChecked(int row, bool checked);

private:
    RuleList* list_ = nullptr;
    QRadioButton* addRadio_ = nullptr;
    QRadioButton* deleteRadio_ = nullptr;
    std::vector<std::string> chosen_;
    bool add_ = true;
};
