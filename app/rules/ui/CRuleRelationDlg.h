#pragma once
// The rules of one target: the rules not bound on the left, the bound ones on the right, moved
// across with ">>" and "<<". "保存" gives the target exactly the rules on the right (the binding
// store first; a store that cannot be had leaves everything as it was and the dialog open).

#include "datacenter/RuleChanges.h"

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

class RuleList;
class RuleRegistry;

class CRuleRelationDlg : public QDialog {
    Q_OBJECT
public:
    // `title` is the target's shown name (empty when the target is not known). `done` is handed
    // to the change (called on the rule worker when the server and the registry have it).
    CRuleRelationDlg(std::string targetId, const QString& title, RuleRegistry& registry, RuleChanges& changes,
                     RuleChanges::Done done, QWidget* parent = nullptr);

    void OnMoveRight(); // ">>"
    void OnMoveLeft();  // "<<"
    void accept() override;

    RuleList* Unbound() const { return left_; }
    RuleList* Bound() const { return right_; }

private:
    using Entry = std::pair<QString, std::string>; // name, rule id
    void Fill();
    void Move(RuleList* from, std::vector<Entry>& source, RuleList* to, std::vector<Entry>& target);
    static void Show(RuleList* list, std::vector<Entry>& entries);

    std::string targetId_;
    RuleRegistry& registry_;
    RuleChanges& changes_;
    RuleChanges::Done done_;
    RuleList* left_ = nullptr;
    RuleList* right_ = nullptr;
    std::vector<Entry> unbound_;
    std::vector<Entry> bound_;
};
