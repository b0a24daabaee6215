#include "startup/RuleWiring.h"

#include "datacenter/RuleChanges.h"
#include "datacenter/RuleDownload.h"
#include "datacenter/RuleServer.h"
#include "live/CDataManager.h"
#include "rules/SmsTriggerManager.h"
#include "rules/StopAlarmCheck.h"
#include "rules/ui/CBatchRelationDlg.h"
#include "rules/ui/CRulePane.h"
#include "rules/ui/CRuleRelationDlg.h"
#include "rules/ui/ModalRun.h"
#include "storage/ProgramFolders.h"
#include "storage/settings/MapConfig.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"
#include "ui/map/CTabMapView.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "ui/tree/TargetTreeItem.h"

#include "IMapCtrl.h"

#include <QPointer>
#include <set>

namespace {

constexpr int kTargetKind = 2;
constexpr int kGroupKind = 1;
constexpr int kRootKind = 0;

// The changes and the server side they send through, kept together.
struct ProgramRuleWork {
    explicit ProgramRuleWork(CDataManager& data)
        : server(data), changes(server, data.Rules(), GetDataDir(), SmsTriggerManager::Instance())
    {
    }
    DataCenterRuleServer server;
    RuleChanges changes;
};

CTargetTree* TreeOf(CMainFrame& frame)
{
    CTargetPane* pane = frame.PaneContent<CTargetPane>(res::ID_TARGET_PANE);
    return pane ? pane->Tree() : nullptr;
}

std::wstring Wide(const std::string& narrow)
{
    return AnsiToQString(narrow).toStdWString();
}

// A change's end, told to the operator through the frame when a request did not go through.
RuleChanges::Done TellFrame(CMainFrame& frame)
{
    return [post = frame.PostHandle()](RuleChangeResult result) {
        if (result == RuleChangeResult::Done)
            return;
        post->Post([result] { ShowMessage(AnsiToQString(RuleChangeMessage(result)), MB_OK | MB_ICONEXCLAMATION); });
    };
}

void ShowLocalFailure(RuleChangeResult result)
{
    if (result != RuleChangeResult::Done)
        ShowMessage(AnsiToQString(RuleChangeMessage(result)), MB_OK | MB_ICONSTOP);
}

void OpenTargetRules(CDataManager& data, RuleChanges& changes, CMainFrame& frame, const std::string& targetId)
{
    if (targetId.empty())
        return;
    TargetInfo target;
    const QString title = data.Account().targets.Find(targetId, &target) ? AnsiToQString(target.DisplayName()) : QString();
    CRuleRelationDlg dialog(targetId, title, data.Rules(), changes, TellFrame(frame), &frame);
    RunModal(dialog);
}

void OpenBatchRules(CDataManager& data, RuleChanges& changes, CMainFrame& frame, CTargetTree& tree,
                    QTreeWidgetItem* item, const TargetTreeItem& itemData)
{
    QString title = LoadStringId(res::IDS_ALL_TARGETS);
    if (itemData.kind == kGroupKind) {
        GroupInfo group;
        title = data.Account().groups.Find(itemData.id, &group) ? AnsiToQString(group.name) : QString();
    }
    CBatchRelationDlg dialog(title, data.Rules(), &frame);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    std::vector<QTreeWidgetItem*> under;
    tree.CollectItems(item, under);
    std::vector<std::string> targetIds;
    std::set<std::string> seen;
    for (QTreeWidgetItem* each : under) {
        const TargetTreeItem* data = CTargetTree::ItemData(each);
        if (data && data->kind == kTargetKind && seen.insert(data->id).second)
            targetIds.push_back(data->id);
    }
    ShowLocalFailure(changes.BatchBind(targetIds, dialog.ChosenRuleIds(), dialog.IsAdd(), TellFrame(frame)));
}

} // namespace

std::shared_ptr<RuleChanges> MakeProgramRuleChanges(CDataManager& data)
{
    auto work = std::make_shared<ProgramRuleWork>(data);
    return std::shared_ptr<RuleChanges>(work, &work->changes);
}

CRulePane* MakeRulePane(CDataManager& data, std::shared_ptr<RuleChanges> changes,
                        std::function<IMapCtrl*(QWidget*)> makeMapCtrl, QWidget* parent)
{
    RulePaneParts parts;
    parts.registry = &data.Rules();
    parts.changes = std::move(changes);
    parts.linkage = SmsTriggerManager::Instance();
    parts.stopAlarm = &StopAlarmCheck::Instance()->Config();
    QPointer<QWidget> anchor(parent);
    CDataManager* dm = &data;
    // The picker shows the map tab's page and, for a rule without points, its view.
    parts.mapSettings = [anchor, dm, makeMapCtrl] {
        RuleMapSettings settings;
        settings.mapFolder = GetMapDir(true);
        settings.makeMapCtrl = makeMapCtrl;
        auto* frame = anchor ? qobject_cast<CMainFrame*>(anchor->window()) : nullptr;
        auto* view = frame ? qobject_cast<CTabMapView*>(frame->MapView()) : nullptr;
        if (!view)
            return settings;
        MapSource source;
        if (dm->Map().config.FindSource(view->GetMapSourceId(), source))
            settings.pageAddress = Wide(ResolveMapPath(source.source));
        if (IMapCtrl* map = view->GetMapCtrl()) {
            double x = dm->Map().config.CenterX;
            double y = dm->Map().config.CenterY;
            map->GetCenter(&x, &y);
            const int zoom = map->GetZoom();
            settings.centerX = x;
            settings.centerY = y;
            settings.zoom = zoom >= 0 ? zoom : dm->Map().config.Level;
            settings.hasView = true;
        }
        return settings;
    };
    return new CRulePane(std::move(parts), parent);
}

void RegisterRuleCommands(CDataManager& data, std::shared_ptr<RuleChanges> changes, CMainFrame& frame)
{
    CDataManager* dm = &data;
    CMainFrame* main = &frame;

    // The binding of the tree's selected item, by its kind.
    auto treeItem = [main](QTreeWidgetItem** item) -> const TargetTreeItem* {
        CTargetTree* tree = TreeOf(*main);
        QTreeWidgetItem* selected = tree ? tree->SelectedItem() : nullptr;
        if (item)
            *item = selected;
        return selected ? CTargetTree::ItemData(selected) : nullptr;
    };
    frame.SetCommandHandler(
        res::ID_TREE_RULES,
        [dm, changes, main, treeItem] {
            QTreeWidgetItem* item = nullptr;
            const TargetTreeItem* itemData = treeItem(&item);
            if (!itemData)
                return;
            const TargetTreeItem copy = *itemData;
            if (copy.kind == kTargetKind)
                OpenTargetRules(*dm, *changes, *main, copy.id);
            else if (copy.kind == kGroupKind || copy.kind == kRootKind)
                OpenBatchRules(*dm, *changes, *main, *TreeOf(*main), item, copy);
        },
        [treeItem](CommandState& state) {
            const TargetTreeItem* itemData = treeItem(nullptr);
            state.enabled = itemData && itemData->kind >= kRootKind && itemData->kind <= kTargetKind;
        });
    for (int id : {res::ID_LIST_RULES, res::ID_MAPMENU_RULES})
        frame.SetCommandHandler(
            id, [dm, changes, main] { OpenTargetRules(*dm, *changes, *main, main->ContextTargetId()); },
            [main](CommandState& state) { state.enabled = !main->ContextTargetId().empty(); });

    // The download runs on the rule worker, after every change sent before it; the frame waits
    // for nothing and the command stays disabled until the result is in.
    auto downloading = std::make_shared<bool>(false);
    frame.SetCommandHandler(
        res::ID_SYS_DOWNLOAD_RULES,
        [dm, changes, main, downloading] {
            *downloading = true;
            const bool queued = changes->Post([dm, post = main->PostHandle(), main, downloading] {
                const RuleDownloadResult result = DownloadRulesFromServer(*dm, dm->Rules(), GetDataDir());
                post->Post([main, downloading, result] {
                    *downloading = false;
                    if (CRulePane* pane = main->PaneContent<CRulePane>(res::ID_RULE_PANE))
                        pane->RefreshRules();
                    main->UpdateCommandUi();
                    ShowMessage(AnsiToQString(RuleDownloadMessage(result)),
                                result == RuleDownloadResult::Done ? MB_OK : MB_OK | MB_ICONSTOP);
                });
            });
            if (!queued)
                *downloading = false;
        },
        [downloading](CommandState& state) { state.enabled = !*downloading; });
}
