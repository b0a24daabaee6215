#pragma once
// The program's rule windows on its data manager: the rule changes with their worker, the rule
// pane (pane 126) with the map point picker's view of the map tab, and the frame's rule
// commands: the rule binding of the target tree (32928), the live list (32929) and the map
// (32959), and the rule download (32978).

#include "startup/AppParts.h"

#include <functional>
#include <memory>

class CDataManager;
class CMainFrame;
class CRulePane;
class IMapCtrl;
class QWidget;
class RuleChanges;

// The rule changes of the program: requests through the data manager, the registry of the data
// manager, "Rule.db" and its neighbours in the Data folder, the text-message linkage. The
// changes own their server side; the data manager must outlive them.
std::shared_ptr<RuleChanges> MakeProgramRuleChanges(CDataManager& data);

// The rule pane under `parent`; `makeMapCtrl` makes the picker's map control (unset: the web
// map control).
CRulePane* MakeRulePane(CDataManager& data, std::shared_ptr<RuleChanges> changes,
                        std::function<IMapCtrl*(QWidget*)> makeMapCtrl, QWidget* parent);

void RegisterRuleCommands(CDataManager& data, std::shared_ptr<RuleChanges> changes, CMainFrame& frame);
