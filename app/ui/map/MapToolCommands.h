#pragma once
// The main frame's side of the map: the commands of the menu "地图(&M)" and the map tool bar (the
// mouse tools, the points-of-interest switch, saving the map view), what the tools' callbacks do
// with the points the operator picked (the monitored targets inside a box, the coordinates and
// place name of a point), the details of a target or a position in the information pop-up, and
// the download of the code tables. Everything runs on the user-interface thread; the place-name
// requests and the download run on workers of their own and post their answers back, so the
// window never waits for a server.

#include "ui/FrameServices.h"
#include "ui/model/GpsCellFormat.h"
#include "ui/model/PlaceNameWorker.h"
#include "ui/base/WindowPost.h"

#include "MapPoint.h"

#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDataManager;
class CMainFrame;
class CTabMapView;

struct MapToolOptions {
    // One place-name request for a WGS-84 position, on a worker: false when the service did not
    // answer. Unset: the data manager's.
    std::function<bool(std::string& name, double longitude, double latitude)> placeNameLookup;
    // The five code tables, on a worker: true when every one came (the data manager's download
    // unless set). The tables are written to LumDef.ini only then.
    std::function<bool()> downloadCodeTables;
    // Where the code tables are written. Unset: LumDef.ini in the Config folder.
    std::string definitionsPath;
};

class MapToolCommands : public IFrameDialogs, public std::enable_shared_from_this<MapToolCommands> {
public:
    explicit MapToolCommands(CDataManager& data, MapToolOptions options = {});
    // Gives up the requests in hand; nothing is posted afterwards.
    ~MapToolCommands() override;
    MapToolCommands(const MapToolCommands&) = delete;
    MapToolCommands& operator=(const MapToolCommands&) = delete;

    // The frame whose map view, pop-ups and messages the commands use; it gets its search pop-up
    // maker here. Once, before the first command.
    void Attach(CMainFrame& frame);

    // --- The mouse tools (32850, 32854 to 32857) ---
    void OnArrow();
    void OnMeasure();
    void OnBoxSelection();
    void OnPosition();
    void OnPlaceName();
    // The map view's tool mode; -1 without a map view.
    int ToolMode() const;
    bool HasMapView() const;

    // --- What the tools hand back ---
    // The monitored targets inside the box, in the search pop-up; shown when there is one.
    void OnBoxSelected(const std::vector<MapPoint>& corners);
    // The coordinates of the point in the information pop-up, then its place name when asked for.
    void OnPositionPicked(const std::vector<MapPoint>& points);
    // Makes sure the information pop-up exists; nothing is shown.
    void OnPlacePicked(const std::vector<MapPoint>& points);

    // --- The other map commands ---
    // "切换兴趣点": clears the points of interest, or draws those in view.
    void OnTogglePois();
    // "保存": the map's centre, zoom and source into Map.xml; "保存失败." when it cannot be written.
    void OnSaveMapView();
    // "快照": the map as it is shown, saved as a picture where the save dialog says (PNG unless
    // the name ends in another picture type); "保存失败." when it cannot be written.
    void OnSnapshot();
    // Whether the map view shows a loaded page (the snapshot needs one).
    bool HasLoadedPage() const;
    // "下载定义": the code tables, on a worker; "操作成功." or "下载失败" when it is done.
    void OnDownloadDefinitions();
    bool IsDownloading() const { return downloading_; }

    // --- IFrameDialogs ---
    void ShowTargetInfo(const Gpsinfo& position) override;
    void ShowPositionInfo(const Gpsinfo& position) override;

    // The requests not yet answered (tests wait for them).
    int PendingRequests() const { return pending_->load(); }

private:
    CTabMapView* MapView() const;
    GpsCellSources Cells() const;
    // Shows the text in the information pop-up and, when its box is ticked, asks for the place
    // name of the point off the user-interface thread; it is appended when it comes.
    void ShowDetails(const std::string& text, double longitude, double latitude);
    bool StartWorker(PlaceNameWorker& worker);

    CDataManager& data_;
    MapToolOptions options_;
    QPointer<CMainFrame> frame_;
    WindowPostHandle post_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<std::atomic<int>> pending_ = std::make_shared<std::atomic<int>>(0);
    // The showing of the pop-up that the latest place-name request is for: older requests that
    // still wait are not sent.
    std::shared_ptr<std::atomic<int>> latestShowing_ = std::make_shared<std::atomic<int>>(0);
    bool downloading_ = false;
    PlaceNameWorker placeNames_;
    PlaceNameWorker downloads_{1};
};
