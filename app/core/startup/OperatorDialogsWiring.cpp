#include "startup/OperatorDialogsWiring.h"

#include "datacenter/RuleWorker.h"
#include "live/CDataManager.h"
#include "net/WebCommandRequests.h"
#include "rules/ui/ModalRun.h"
#include "storage/ProgramFolders.h"
#include "storage/icon/IconRegistry.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ResourceIds.h"
#include "ui/devcmd/CDevCmdDlg.h"
#include "ui/gps/CGpsPane.h"
#include "ui/icon/CTargetIconDlg.h"
#include "ui/map/CTabMapView.h"
#include "ui/model/PoiDownload.h"
#include "ui/model/PoiEdits.h"
#include "ui/model/TextMessageSend.h"
#include "ui/poi/CPoiPane.h"
#include "ui/poi/IPoiMap.h"
#include "ui/sms/CSendSmsDlg.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "ui/tree/TargetTreeItem.h"
#include "util/GuidHelpers.h"

#include "IMapCtrl.h"

#include <QPointer>
#include <set>

namespace {

constexpr int kGroupKind = 1;
constexpr int kTargetKind = 2;
constexpr int kPoiZoom = 10; // a point looked at is shown at least this close
constexpr int kSmsType = 0;
constexpr int kSmsFormat = 15;

std::wstring Wide(const std::string& ascii)
{
    return std::wstring(ascii.begin(), ascii.end()); // layer names and record ids are ASCII
}

// The pane's map: the map tab of the frame, looked up at each call (the tab is made after the
// panes, and may be absent).
class FramePoiMap : public IPoiMap {
public:
    FramePoiMap(CDataManager& data, QWidget* inFrame) : data_(data), frame_(qobject_cast<CMainFrame*>(inFrame)) {}

    void DrawPoi(const Poi& poi) override
    {
        if (CTabMapView* view = View(); view && data_.Map().poisShown)
            view->DrawPoi(poi);
    }
    void RemovePoi(const std::string& poiId) override
    {
        if (CTabMapView* view = View(); view && view->GetMapCtrl())
            view->GetMapCtrl()->DelFeature(Wide(maplayer::POI_LAYER).c_str(), Wide(poiId).c_str());
    }
    void CentreOn(const Poi& poi) override
    {
        CTabMapView* view = View();
        if (!view)
            return;
        view->SetCenter(poi.longitude, poi.latitude);
        view->ShowPopCircle(poi.longitude, poi.latitude);
        if (view->GetZoom() < kPoiZoom)
            view->SetZoom(kPoiZoom);
    }
    void RedrawPois() override
    {
        if (CTabMapView* view = View())
            view->DrawPois();
    }
    void StartPicking(std::function<void(double, double)> picked) override
    {
        if (CTabMapView* view = View())
            view->SetToolModeWithCallback(
                [picked](const std::vector<MapPoint>& points) {
                    if (!points.empty())
                        picked(points.front().x, points.front().y);
                },
                maptool::kPosition);
    }
    void StopPicking() override
    {
        if (CTabMapView* view = View())
            view->SetToolMode(maptool::kArrow);
    }

private:
    CTabMapView* View() const { return frame_ ? qobject_cast<CTabMapView*>(frame_->MapView()) : nullptr; }

    CDataManager& data_;
    QPointer<CMainFrame> frame_;
};

CTargetTree* TreeOf(CMainFrame& frame)
{
    CTargetPane* pane = frame.PaneContent<CTargetPane>(res::ID_TARGET_PANE);
    return pane ? pane->Tree() : nullptr;
}

std::vector<std::string> SelectedRowIds(CMainFrame& frame)
{
    CGpsPane* pane = frame.PaneContent<CGpsPane>(res::ID_GPS_PANE);
    return pane ? pane->SelectedTargetIds() : std::vector<std::string>();
}

TargetTreeSource TreeSourceOf(CDataManager& data)
{
    return TargetTreeSource{&data.Account().groups, &data.Account().targets, &data.Codes().Camera};
}

} // namespace

struct OperatorWork {
    explicit OperatorWork(CDataManager& data)
        : server(data, worker), edits(data.LoadedPois(), GetDataDir(), server)
    {
    }
    RuleWorker worker;
    PoiServerOnWorker server;
    PoiEdits edits;
    std::vector<std::unique_ptr<FramePoiMap>> maps; // one per pane made
    bool downloading = false; // user-interface thread
};

std::shared_ptr<OperatorWork> MakeOperatorWork(CDataManager& data)
{
    return std::make_shared<OperatorWork>(data);
}

void StopOperatorWork(OperatorWork& work)
{
    work.worker.Stop();
}

bool WaitOperatorWorkIdle(OperatorWork& work, int timeoutMs)
{
    return work.worker.WaitIdle(std::chrono::milliseconds(timeoutMs));
}

CPoiPane* MakePoiPane(CDataManager& data, OperatorWork& work, QWidget* parent)
{
    work.maps.push_back(std::make_unique<FramePoiMap>(data, parent ? parent->window() : nullptr));
    return new CPoiPane(work.edits, work.maps.back().get(), GetMapDir(), parent);
}

namespace {

// --- Text messages ---

TextMessageLink MakeTextMessageLink(CDataManager& data, OperatorWork& work)
{
    CDataManager* dm = &data;
    RuleWorker* worker = &work.worker;
    TextMessageLink link;
    link.findTarget = [dm](const std::string& id, TargetInfo& target) { return dm->Account().targets.Find(id, &target); };
    // The web command request waits for the service: on the worker.
    link.sendSms = [dm, worker](const std::string& simNumbers, const std::string& text) {
        worker->Post([dm, simNumbers, text] {
            const LoginInfo login = dm->LoginRecord();
            RequestSendSms(simNumbers, kSmsType, dm->Profile(), login.userName, login.password, kSmsFormat, text);
        });
    };
    // The push link only queues the frame.
    link.sendDeviceMessage = [dm](const std::string& targetId, const std::string& simNo, const std::string& text,
                                  const std::string& messageId) {
        dm->Live().pushLink.SendDeviceMessage(text, messageId, targetId, simNo);
    };
    return link;
}

void OpenTextMessages(CDataManager& data, std::shared_ptr<OperatorWork> work, CMainFrame& frame,
                      const std::vector<std::string>& targetIds)
{
    CDataManager* dm = &data;
    CSendSmsDlg dialog(
        TreeSourceOf(data),
        [dm, work](int mode, const std::vector<std::string>& ids, const std::string& text) {
            const TextMessageLink link = MakeTextMessageLink(*dm, *work);
            if (mode == CSendSmsDlg::kDeviceMessage)
                SendDeviceMessages(ids, text, link);
            else
                SendSimMessages(ids, text, link);
        },
        &frame);
    dialog.Preselected().insert(targetIds.begin(), targetIds.end());
    dialog.SetMode(CSendSmsDlg::kSimMessage);
    RunModal(dialog);
}

// Every target item under the tree's selected item, and the item itself.
std::vector<std::string> TargetsOfSelectedItem(CMainFrame& frame)
{
    std::vector<std::string> ids;
    CTargetTree* tree = TreeOf(frame);
    QTreeWidgetItem* selected = tree ? tree->SelectedItem() : nullptr;
    if (!selected)
        return ids;
    std::vector<QTreeWidgetItem*> items{selected};
    tree->CollectItems(selected, items);
    for (QTreeWidgetItem* item : items) {
        const TargetTreeItem* itemData = CTargetTree::ItemData(item);
        if (itemData && itemData->kind == kTargetKind)
            ids.push_back(itemData->id);
    }
    return ids;
}

// --- Device commands ---

void OpenDeviceCommands(CDataManager& data, CMainFrame& frame, const std::string& targetId)
{
    TargetInfo target;
    if (targetId.empty() || !data.Account().targets.Find(targetId, &target))
        return;
    CDevCmdDlg dialog(target.id, target.devNo, target.simNo, target.commandParam, data.Config().DevCmdUrl,
                      target.DisplayName(), &frame);
    RunModal(dialog);
}

std::string SelectedTreeTarget(CMainFrame& frame)
{
    CTargetTree* tree = TreeOf(frame);
    const TargetTreeItem* selected = tree ? tree->SelectedItemData() : nullptr;
    return selected && selected->kind == kTargetKind ? selected->id : std::string();
}

std::string FirstSelectedRow(CMainFrame& frame)
{
    const std::vector<std::string> ids = SelectedRowIds(frame);
    return ids.empty() ? std::string() : ids.front();
}

// --- Icons ---

void OpenIcons(CDataManager& data, CMainFrame& frame)
{
    CTargetTree* tree = TreeOf(frame);
    const TargetTreeItem* selected = tree ? tree->SelectedItemData() : nullptr;
    if (!selected)
        return;
    std::string id = GlobalIconSetId();
    int kind = CTargetIconDlg::kGlobal;
    std::string groupId;
    if (selected->kind == kTargetKind) {
        id = selected->id;
        kind = CTargetIconDlg::kTarget;
        TargetInfo target;
        if (data.Account().targets.Find(id, &target))
            groupId = target.groupId;
    } else if (selected->kind == kGroupKind) {
        id = selected->id;
        kind = CTargetIconDlg::kGroup;
    }
    CTargetIconDlg dialog(id, kind, groupId, IconRegistry::GetInstance(), GetMapDir(), &frame);
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    // The markers take the new icons at once rather than at the next refresh.
    if (auto* view = qobject_cast<CTabMapView*>(frame.MapView()))
        view->RedrawGpsLayer();
}

// --- The download ---

void DownloadPois(CDataManager& data, std::shared_ptr<OperatorWork> work, CMainFrame& frame)
{
    CDataManager* dm = &data;
    CMainFrame* main = &frame;
    work->downloading = true;
    main->UpdateCommandUi();
    // The job holds the work weakly: the worker never ends up owning (and joining) itself.
    std::weak_ptr<OperatorWork> weak = work;
    const bool queued = work->worker.Post([dm, weak, main, post = frame.PostHandle()] {
        const PoiDownloadResult result = DownloadPoisReplacing(*dm, dm->LoadedPois(), GetDataDir());
        post->Post([dm, weak, main, result] {
            if (auto owner = weak.lock())
                owner->downloading = false;
            main->UpdateCommandUi();
            if (result != PoiDownloadResult::Done) {
                ShowMessageId(MB_OK | MB_ICONSTOP, result == PoiDownloadResult::StoreFailed ? res::IDS_SAVE_DB_FAILED
                                                                                             : res::IDS_DOWNLOAD_FAILED);
                return;
            }
            if (CPoiPane* pane = main->PaneContent<CPoiPane>(res::ID_POI_PANE))
                pane->Reload();
            if (auto* view = qobject_cast<CTabMapView*>(main->MapView()); view && dm->Map().poisShown)
                view->DrawPois();
            ShowMessageId(MB_OK, res::IDS_OPERATION_SUCCEEDED);
        });
    });
    if (!queued) {
        work->downloading = false;
        main->UpdateCommandUi();
    }
}

} // namespace

void RegisterOperatorDialogCommands(CDataManager& data, std::shared_ptr<OperatorWork> work, CMainFrame& frame)
{
    CDataManager* dm = &data;
    CMainFrame* main = &frame;
    const auto loggedIn = [dm] { return dm->Live().pushLink.IsLoggedIn(); };

    frame.SetCommandHandler(
        res::ID_TREE_SMS, [dm, work, main] { OpenTextMessages(*dm, work, *main, TargetsOfSelectedItem(*main)); },
        [](CommandState& state) { state.enabled = true; });
    frame.SetCommandHandler(
        res::ID_LIST_SMS, [dm, work, main] { OpenTextMessages(*dm, work, *main, SelectedRowIds(*main)); },
        [](CommandState& state) { state.enabled = true; });
    frame.SetCommandHandler(
        res::ID_MAPMENU_SMS,
        [dm, work, main] {
            std::vector<std::string> ids;
            if (!main->ContextTargetId().empty())
                ids.push_back(main->ContextTargetId());
            OpenTextMessages(*dm, work, *main, ids);
        },
        [](CommandState& state) { state.enabled = true; });

    frame.SetCommandHandler(
        res::ID_TREE_DEVICE_COMMAND, [dm, main] { OpenDeviceCommands(*dm, *main, SelectedTreeTarget(*main)); },
        [main, loggedIn](CommandState& state) { state.enabled = loggedIn() && !SelectedTreeTarget(*main).empty(); });
    frame.SetCommandHandler(
        res::ID_LIST_DEVICE_COMMAND, [dm, main] { OpenDeviceCommands(*dm, *main, FirstSelectedRow(*main)); },
        [main, loggedIn](CommandState& state) { state.enabled = loggedIn() && !FirstSelectedRow(*main).empty(); });
    frame.SetCommandHandler(
        res::ID_MAPMENU_DEVICE_COMMAND, [dm, main] { OpenDeviceCommands(*dm, *main, main->ContextTargetId()); },
        [main](CommandState& state) { state.enabled = !main->ContextTargetId().empty(); });

    frame.SetCommandHandler(
        res::ID_TREE_ICONS, [dm, main] { OpenIcons(*dm, *main); },
        [main](CommandState& state) {
            CTargetTree* tree = TreeOf(*main);
            state.enabled = tree && tree->SelectedItemData();
        });

    frame.SetCommandHandler(
        res::ID_SYS_DOWNLOAD_POIS, [dm, work, main] { DownloadPois(*dm, work, *main); },
        [work](CommandState& state) { state.enabled = !work->downloading; });
}
