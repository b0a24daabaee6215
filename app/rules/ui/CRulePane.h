#pragma once
// The content of the docking pane "报警规则": every rule the registry holds, by id, with its
// name and kind, and the tool bar that adds, edits, deletes and clears rules, opens a rule's
// text-message linkage and the stop-alarm settings. A change goes to the local store at once;
// the server and then the registry get it on the rule worker, and the list is rebuilt when it
// is complete. Meanwhile the changing buttons wait.

#include "datacenter/RuleChanges.h"
#include "rules/ui/CRuleMapPointDlg.h"
#include "ui/base/WindowPost.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QLineEdit;
class QToolBar;
class RuleList;
class RuleRegistry;
class SmsTriggerManager;
class StopAlarmConfig;

struct RulePaneParts {
    RuleRegistry* registry = nullptr;
    std::shared_ptr<RuleChanges> changes;
    SmsTriggerManager* linkage = nullptr; // null: the linkage button is disabled
    StopAlarmConfig* stopAlarm = nullptr; // null: the stop-alarm entry is disabled
    // The picker's view of the main map; unset: the rule dialogs pick no points on a map.
    std::function<RuleMapSettings()> mapSettings;
    // A fresh rule id; unset: NewUuidText.
    std::function<std::string()> newId;
};

class CRulePane : public QWidget {
    Q_OBJECT
public:
    explicit CRulePane(RulePaneParts parts, QWidget* parent = nullptr);
    ~CRulePane() override;

    // Rebuilds the list from the registry.
    void RefreshRules();
    // Runs a command of the tool bar as its button does (32924 to 32927, 128, 129, 130, 204,
    // 32972); false when it is disabled.
    bool RunCommand(int id);
    QAction* CommandAction(int id) const;
    // Changes sent but not yet complete.
    int PendingChanges() const { return pending_; }

    RuleList* List() const { return list_; }
    QToolBar* Toolbar() const { return toolbar_; }
    QLineEdit* SearchEdit() const { return search_; }

private:
    void AddRule(std::uint32_t kind);
    void EditRule();
    void DeleteRule();
    void ClearRules();
    void OpenLinkage();
    void OpenStopAlarm();
    // Reports a local failure at once, else waits for the rest of the change.
    void Started(RuleChangeResult result);
    RuleChanges::Done WhenDone();
    void UpdateCommands();
    // The rule of the first selected row, null when none is selected or it is gone.
    std::shared_ptr<const Rule> SelectedRule() const;
    bool PickPoints(std::uint32_t kind, std::vector<GeoPoint>& points, QWidget* parent);
    template <typename Dialog>
    void PreparePicker(Dialog& dialog);

    RulePaneParts parts_;
    QToolBar* toolbar_ = nullptr;
    RuleList* list_ = nullptr;
    QLineEdit* search_ = nullptr;
    std::map<int, QAction*> actions_;
    int pending_ = 0;
    WindowPostHandle post_;
};

// "速度报警", "区域报警", "线路报警", "定点报警", else "未知".
QString RuleTypeText(std::uint32_t type);
