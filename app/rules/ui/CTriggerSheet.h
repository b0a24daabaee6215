#pragma once
// The linkage sheet "联动配置" of one rule: a navigation bar on the left with its one page,
// "短信联动", and OK, Cancel and Apply below. OK and Apply store the page; a page that cannot be
// stored keeps the sheet open.

#include <QDialog>
#include <string>

class CTriggerSmsPage;
class SmsTriggerManager;

class CTriggerSheet : public QDialog {
    Q_OBJECT
public:
    CTriggerSheet(SmsTriggerManager& linkage, const std::string& ruleId, QWidget* parent = nullptr);

    CTriggerSmsPage* Page() const { return page_; }
    void accept() override;
    bool Apply();

private:
    CTriggerSmsPage* page_ = nullptr;
};
