#include "ui/map/MapToolCommands.h"

#include "datacenter/ThreadGroup.h"
#include "history/ui/ExportListToCsv.h"
#include "live/CDataManager.h"
#include "net/TransferAbort.h"
#include "rules/ui/CPopMessageDlg.h"
#include "storage/ProgramFolders.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/map/CTabMapView.h"
#include "ui/model/BoxSelection.h"
#include "ui/model/TargetDetailsText.h"
#include "ui/gps/CKvListCtrl.h"
#include "ui/tree/CSearchDlg.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include "IMapCtrl.h"

#include <QDateTime>
#include <QFileInfo>

#include <optional>

namespace {

// The five code tables, one thread each, joined; each thread gives up with the worker's transfers
// when the worker stops. True when every table came.
bool DownloadCodeTables(DataCenter& data)
{
    TransferAbort* abort = TransferAbort::OfThisThread();
    std::atomic<int> failed{0};
    const auto table = [&](bool (DataCenter::*download)()) {
        return [&data, &failed, abort, download] {
            std::optional<TransferAbort::Scope> scope;
            if (abort)
                scope.emplace(*abort);
            if (!(data.*download)())
                ++failed;
        };
    };
    const bool started = RunThreadGroup({table(&DataCenter::DownloadStatusTable), table(&DataCenter::DownloadAlarmTable),
                                         table(&DataCenter::DownloadRetTypeTable),
                                         table(&DataCenter::DownloadRetChannelTable),
                                         table(&DataCenter::DownloadCameraTable)});
    return started && failed.load() == 0;
}

std::vector<GeoPoint> GeoPointsOf(const std::vector<MapPoint>& points)
{
    std::vector<GeoPoint> out;
    out.reserve(points.size());
    for (const MapPoint& p : points)
        out.push_back(GeoPoint{p.x, p.y});
    return out;
}

} // namespace

MapToolCommands::MapToolCommands(CDataManager& data, MapToolOptions options)
    : data_(data), options_(std::move(options))
{
    if (!options_.placeNameLookup)
        options_.placeNameLookup = [&data](std::string& name, double longitude, double latitude) {
            return data.GetAddressText(name, longitude, latitude);
        };
    if (!options_.downloadCodeTables)
        options_.downloadCodeTables = [&data] { return DownloadCodeTables(data); };
}

MapToolCommands::~MapToolCommands()
{
    *alive_ = false;
    placeNames_.Stop();
    downloads_.Stop();
    if (post_)
        post_->Detach();
}

void MapToolCommands::Attach(CMainFrame& frame)
{
    frame_ = &frame;
    post_ = std::make_shared<WindowPost>(&frame);
    // Nothing reaches the frame once it goes, whoever still holds the commands.
    QObject::connect(&frame, &QObject::destroyed, [post = post_] { post->Detach(); });
    CDataManager* dm = &data_;
    const GpsCellSources cells = Cells();
    QPointer<CMainFrame> guard(&frame);
    frame.SetSearchDlgMaker([dm, cells, guard](QWidget* parent) {
        auto* dialog = new CSearchDlg(&dm->Live().positions, cells, parent);
        if (CTargetPane* pane = guard ? guard->PaneContent<CTargetPane>(res::ID_TARGET_PANE) : nullptr)
            dialog->SetTargetTree(pane->Tree());
        return dialog;
    });
}

CTabMapView* MapToolCommands::MapView() const
{
    return frame_ ? qobject_cast<CTabMapView*>(frame_->MapView()) : nullptr;
}

bool MapToolCommands::HasMapView() const
{
    return MapView() != nullptr;
}

int MapToolCommands::ToolMode() const
{
    const CTabMapView* view = MapView();
    return view ? view->ToolMode() : -1;
}

GpsCellSources MapToolCommands::Cells() const
{
    GpsCellSources cells;
    cells.status = &data_.Codes().Status;
    cells.alarm = &data_.Codes().Alarm;
    cells.retType = &data_.Codes().RetType;
    cells.retChannel = &data_.Codes().RetChannel;
    cells.rules = &data_.Rules();
    return cells;
}

// --- The mouse tools ---

void MapToolCommands::OnArrow()
{
    if (CTabMapView* view = MapView())
        view->SetToolMode(maptool::kArrow);
}

void MapToolCommands::OnMeasure()
{
    if (CTabMapView* view = MapView())
        view->SetToolMode(maptool::kMeasure);
}

void MapToolCommands::OnBoxSelection()
{
    if (CTabMapView* view = MapView())
        view->SetToolModeWithCallback(
            [weak = weak_from_this()](const std::vector<MapPoint>& corners) {
                if (auto self = weak.lock())
                    self->OnBoxSelected(corners);
            },
            maptool::kBoxSelection);
}

void MapToolCommands::OnPosition()
{
    if (CTabMapView* view = MapView())
        view->SetToolModeWithCallback(
            [weak = weak_from_this()](const std::vector<MapPoint>& points) {
                if (auto self = weak.lock())
                    self->OnPositionPicked(points);
            },
            maptool::kPosition);
}

void MapToolCommands::OnPlaceName()
{
    if (CTabMapView* view = MapView())
        view->SetToolModeWithCallback(
            [weak = weak_from_this()](const std::vector<MapPoint>& points) {
                if (auto self = weak.lock())
                    self->OnPlacePicked(points);
            },
            maptool::kPlaceName);
}

// --- What the tools hand back ---

void MapToolCommands::OnBoxSelected(const std::vector<MapPoint>& corners)
{
    CSearchDlg* search = frame_ ? frame_->SearchDlg() : nullptr;
    if (!search)
        return;
    search->ClearRows();
    for (const std::string& id : MonitoredTargetsInArea(data_.Live().positions, data_.Live().monitored, GeoPointsOf(corners))) {
        TargetInfo target;
        if (data_.Account().targets.Find(id, &target))
            search->AddTarget(target);
    }
    // Without a row nothing is shown (a pop-up still open stays, now empty).
    if (search->List()->ItemCount() == 0)
        return;
    if (!search->isVisible())
        search->PlaceBeside(frame_->MapView());
    search->show();
    search->raise();
}

void MapToolCommands::OnPositionPicked(const std::vector<MapPoint>& points)
{
    if (points.empty() || !frame_)
        return;
    ShowDetails(FormatPickedPoint(points.front().x, points.front().y), points.front().x, points.front().y);
}

void MapToolCommands::OnPlacePicked(const std::vector<MapPoint>& points)
{
    if (!points.empty() && frame_)
        frame_->PopMessageDlg();
}

void MapToolCommands::ShowTargetInfo(const Gpsinfo& position)
{
    if (!frame_)
        return;
    TargetInfo target;
    data_.Account().targets.Find(position.targetId, &target);
    GroupInfo group;
    if (!target.groupId.empty())
        data_.Account().groups.Find(target.groupId, &group);
    ShowDetails(FormatTargetDetails(position, target, group, Cells()), position.longitude, position.latitude);
}

void MapToolCommands::ShowPositionInfo(const Gpsinfo& position)
{
    if (frame_)
        ShowDetails(FormatPositionDetails(position, Cells()), position.longitude, position.latitude);
}

bool MapToolCommands::StartWorker(PlaceNameWorker& worker)
{
    return worker.IsRunning() || worker.Start();
}

void MapToolCommands::ShowDetails(const std::string& text, double longitude, double latitude)
{
    CPopMessageDlg* popup = frame_->PopMessageDlg();
    const int showing = popup->ShowDetails(AnsiToQString(text));
    latestShowing_->store(showing);
    if (!popup->IsPlaceNameWanted() || !StartWorker(placeNames_))
        return;
    QPointer<CPopMessageDlg> target(popup);
    const auto lookup = options_.placeNameLookup;
    const auto latest = latestShowing_;
    const auto pending = pending_;
    const auto alive = alive_;
    const WindowPostHandle post = post_;
    ++*pending;
    const bool queued = placeNames_.Post([=] {
        std::string name;
        // A click made meanwhile has replaced the text: its own request follows.
        const bool answered = latest->load() == showing && lookup(name, longitude, latitude);
        const bool posted = answered && post->Post([=] {
            if (*alive && target)
                target->AppendPlaceName(showing, AnsiToQString(name));
            --*pending;
        });
        if (!posted)
            --*pending; // the service failed or named nothing: the coordinates stay alone
    });
    if (!queued)
        --*pending;
}

// --- The other map commands ---

void MapToolCommands::OnTogglePois()
{
    if (!frame_)
        return;
    CTabMapView* view = MapView();
    if (frame_->PoisShown()) {
        if (view && view->GetMapCtrl())
            view->GetMapCtrl()->ClearOnLayer(L"POI_LAYER");
        frame_->SetPoisShown(false);
        data_.Map().poisShown = false;
    } else {
        if (view)
            view->DrawPois();
        frame_->SetPoisShown(true);
        data_.Map().poisShown = true;
    }
}

void MapToolCommands::OnSaveMapView()
{
    CTabMapView* view = MapView();
    IMapCtrl* map = view ? view->GetMapCtrl() : nullptr;
    if (!map)
        return;
    MapConfig& config = data_.Map().config;
    // A page that gives no answer (still loading, or hung) leaves the centre and zoom saved
    // before, never -1 or zeros.
    const int zoom = map->GetZoom();
    if (zoom >= 0)
        config.Level = zoom;
    double x = 0;
    double y = 0;
    if (map->GetCenter(&x, &y)) {
        config.CenterX = x;
        config.CenterY = y;
    }
    const std::string source = view->GetMapSourceId();
    if (!source.empty())
        config.CurMapID = source;
    if (!config.Save(GetConfigDir() + "Map.xml"))
        ShowMessageId(MB_ICONSTOP, res::IDS_SAVE_FAILED);
}

bool MapToolCommands::HasLoadedPage() const
{
    CTabMapView* view = MapView();
    return view && view->IsPageLoaded();
}

void MapToolCommands::OnSnapshot()
{
    CTabMapView* view = MapView();
    if (!view || !view->IsPageLoaded())
        return;
    // Taken before the save dialog covers the map.
    const QImage picture = view->Snapshot();
    if (picture.isNull()) {
        ShowMessageId(MB_ICONSTOP, res::IDS_SAVE_FAILED);
        return;
    }
    const QString defaultName =
        U("地图快照") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".png");
    const QString path = AskSaveFilePath(defaultName, QStringLiteral("png"),
                                         U("PNG 图片 (*.png);;JPEG 图片 (*.jpg *.jpeg);;BMP 图片 (*.bmp)"));
    if (path.isEmpty())
        return;
    static const QStringList kPictureTypes = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                              QStringLiteral("bmp")};
    const bool typed = kPictureTypes.contains(QFileInfo(path).suffix().toLower());
    if (!picture.save(path, typed ? nullptr : "PNG"))
        ShowMessageId(MB_ICONSTOP, res::IDS_SAVE_FAILED);
}

void MapToolCommands::OnDownloadDefinitions()
{
    if (downloading_ || !post_ || !StartWorker(downloads_))
        return;
    const auto download = options_.downloadCodeTables;
    const std::string path = options_.definitionsPath.empty() ? GetConfigDir() + "LumDef.ini" : options_.definitionsPath;
    CDataManager* dm = &data_;
    const auto alive = alive_;
    const auto pending = pending_;
    const WindowPostHandle post = post_;
    ++*pending;
    downloading_ = downloads_.Post([this, download, path, dm, alive, pending, post] {
        const bool ok = download() && dm->SaveDefinitions(path);
        if (!post->Post([this, alive, pending, ok] {
                --*pending;
                if (!*alive)
                    return;
                downloading_ = false;
                if (ok)
                    ShowMessageId(MB_OK, res::IDS_OPERATION_SUCCEEDED);
                else
                    ShowMessageId(MB_ICONSTOP, res::IDS_DOWNLOAD_FAILED);
            }))
            --*pending;
    });
    if (!downloading_)
        --*pending;
}
