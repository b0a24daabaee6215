#include "startup/HistoryWiring.h"

#include "history/HistoryStore.h"
#include "history/ui/CDownHistrackDlg.h"
#include "history/ui/CHisTrackPane.h"
#include "live/CDataManager.h"
#include "net/LocationRequests.h"
#include "storage/ProgramFolders.h"
#include "ui/CChildView.h"
#include "ui/CMainFrame.h"
#include "ui/CViewTabCtrl.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsParamsDlg.h"
#include "ui/map/CTabMapView.h"
#include "ui/model/GpsColumnFile.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "ui/tree/TargetTreeItem.h"

#include <QDockWidget>
#include <QPointer>

namespace {

constexpr int kMapTabKind = 148;

// The frame's map tab, looked up at each call: the pane is made before it.
class FrameHistoryMap : public IHistoryTrackMap {
public:
    FrameHistoryMap(CDataManager& data, CMainFrame* frame) : data_(data), frame_(frame) {}

    void DrawHistoryTrack() override
    {
        if (CTabMapView* view = View())
            view->DrawHistoryTrack();
    }
    void DrawHistoryTrackByStars(int satellites, bool atLeast) override
    {
        if (CTabMapView* view = View())
            view->DrawHistoryTrackByStars(satellites, atLeast);
    }
    void ClearHistoryTrack() override
    {
        if (CTabMapView* view = View())
            view->ClearHistoryTrack();
    }
    void DrawHistoryPoint(const Gpsinfo& position) override
    {
        CTabMapView* view = View();
        if (!view)
            return;
        TargetInfo target;
        data_.Account().targets.Find(position.targetId, &target);
        view->DrawHistoryPoint(position, target);
    }
    void SetCenter(double longitude, double latitude) override
    {
        if (CTabMapView* view = View())
            view->SetCenter(longitude, latitude);
    }

private:
    CTabMapView* View() const { return frame_ ? qobject_cast<CTabMapView*>(frame_->MapView()) : nullptr; }

    CDataManager& data_;
    QPointer<CMainFrame> frame_;
};

CHisTrackPane* PaneOf(CMainFrame& frame)
{
    return frame.PaneContent<CHisTrackPane>(res::ID_HISTORY_PANE);
}

void ShowHistoryOfTreeSelection(CDataManager& data, CMainFrame& frame)
{
    CTargetPane* pane = frame.PaneContent<CTargetPane>(res::ID_TARGET_PANE);
    const TargetTreeItem* item = pane && pane->Tree() ? pane->Tree()->SelectedItemData() : nullptr;
    if (!item)
        return;
    if (item->kind != kTreeTargetItem) {
        ShowMessageId(MB_ICONSTOP, res::IDS_NO_TARGET_CHECKED);
        return;
    }
    ShowHistory(data, frame, item->id);
}

} // namespace

QWidget* MakeHistoryPane(CDataManager& data, QWidget* parent)
{
    auto* frame = parent ? dynamic_cast<CMainFrame*>(parent->window()) : nullptr;
    HistoryPaneSources sources;
    sources.list.targets = &data.Account().targets;
    sources.list.groups = &data.Account().groups;
    sources.list.targetsEx = &data.Account().targetsEx;
    sources.list.cells.status = &data.Codes().Status;
    sources.list.cells.alarm = &data.Codes().Alarm;
    sources.list.cells.retType = &data.Codes().RetType;
    sources.list.cells.retChannel = &data.Codes().RetChannel;
    sources.list.cells.rules = &data.Rules();
    sources.columnsPath = GetConfigDir() + kHistoryColumnsFile;
    sources.editColumns = [](std::vector<GpsColumn>& columns, QWidget* owner) {
        CGpsParamsDlg dialog(&columns, owner);
        return dialog.exec() == QDialog::Accepted;
    };
    // On the pane's worker; the data centre outlives the pane.
    sources.placeNames = [&data](const std::vector<PointText>& batch, PlaceNames& names) {
        data.GetAddresses(names, batch);
    };
    sources.map = std::make_shared<FrameHistoryMap>(data, frame);
    return new CHisTrackPane(std::move(sources), parent);
}

void ShowHistory(CDataManager& data, CMainFrame& frame, const std::string& targetId)
{
    QPointer<CHisTrackPane> pane = PaneOf(frame);
    TargetInfo target;
    const bool known = data.Account().targets.Find(targetId, &target);
    CDownHistrackDlg::Options options;
    options.targetId = targetId;
    options.title = known ? AnsiToQString(target.DisplayName()) : QString();
    options.fetch = [&data, targetId, devNo = target.devNo, login = data.LoginRecord()](
                        const std::string& start, const std::string& end, std::vector<Gpsinfo>& out) {
        return RequestHistory(targetId, out, data.Profile(), login, devNo, start, end, nullptr);
    };
    options.stopPlayback = [pane] {
        if (pane)
            pane->Stop();
    };
    CDownHistrackDlg dialog(options, &frame);
    if (dialog.exec() != QDialog::Accepted || !pane)
        return;
    pane->SetTrack(targetId, dialog.StartTime(), dialog.EndTime());
    const int stars = data.Config().HisStars;
    pane->ListByStars(stars, true);
    pane->SelectFilter(stars > 0 ? 1 : 0);
    pane->SetStarFilter(stars, true);
    if (QDockWidget* dock = frame.Pane(res::ID_HISTORY_PANE)) {
        dock->show();
        dock->raise();
    }
    if (CChildView* host = frame.TabHost()) {
        const int mapTab = host->FindTabByKind(kMapTabKind);
        if (mapTab >= 0)
            host->TabCtrl()->setCurrentIndex(mapTab);
    }
    if (auto* view = qobject_cast<CTabMapView*>(frame.MapView()))
        view->DrawHistoryTrackByStars(stars, true);
    pane->UpdateTitle();
}

void RegisterHistoryCommands(CDataManager& data, CMainFrame& frame)
{
    QPointer<CMainFrame> guard(&frame);
    frame.SetCommandHandler(res::ID_TREE_HISTORY, [&data, guard] {
        if (guard)
            ShowHistoryOfTreeSelection(data, *guard);
    });
    auto contextTarget = [&data, guard] {
        if (guard && !guard->ContextTargetId().empty())
            ShowHistory(data, *guard, guard->ContextTargetId());
    };
    frame.SetCommandHandler(res::ID_LIST_HISTORY, contextTarget);
    frame.SetCommandHandler(res::ID_MAPMENU_HISTORY, contextTarget);
}

void ProgramHistoryStore::Destroy()
{
    HistoryStore::DestroyInstance();
}
