#pragma once
// The page "短信联动" of the linkage sheet: the phone numbers that hear of one rule's alarms, up
// to five. Applying stores the list through the text-message linkage, or removes the link when
// the list is empty.

#include <QWidget>
#include <string>

class QLineEdit;
class RuleList;
class SmsTriggerManager;

class CTriggerSmsPage : public QWidget {
    Q_OBJECT
public:
    CTriggerSmsPage(SmsTriggerManager& linkage, std::string ruleId, QWidget* parent = nullptr);

    // The stored numbers of the rule into the list.
    void Load();
    // Stores the list; false (nothing changed, after saying so) when the store refused it.
    bool Apply();
    bool IsModified() const { return modified_; }

    void OnAdd();
    void OnDelete();
    void OnClear();

    RuleList* List() const { return list_; }
    QLineEdit* NumberEdit() const { return number_; }

private:
    SmsTriggerManager& linkage_;
    std::string ruleId_;
    RuleList* list_ = nullptr;
    QLineEdit* number_ = nullptr;
    bool modified_ = false;
};
