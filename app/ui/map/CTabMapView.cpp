#include "ui/map/CTabMapView.h"

#include "live/CDataManager.h"
#include "rules/GeoMath.h"
#include "storage/icon/IconRegistry.h"
#include "ui/CMainFrame.h"
#include "ui/CommandTarget.h"
#include "ui/base/QtText.h"
#include "ui/map/MapMarkerMenu.h"

#include "CWebMapCtrl.h"
#include "IMapCtrl.h"
#include "NuvarCluster.h"
#include "NuvarLayer.h"
#include "NuvarLine.h"
#include "NuvarRegion.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>

#include <charconv>
#include <cstring>

namespace {

// Above this many markers in view the page gathers the live markers into clusters.
constexpr int kClusterAbove = 100;
// Markers drawn in one go: a few milliseconds of building and sending. A redraw of more goes in
// slices, so that ten thousand vehicles in view never hold the window for a whole redraw.
constexpr std::size_t kRedrawSlice = 1000;
// A drawing of the points of interest that the page could not give its visible area for is
// tried again this often, at most this many times in a row.
constexpr int kPoiRetryMs = 300;
constexpr int kPoiRetries = 20;
// The locked target is shown at least at this zoom level.
constexpr int kLockedMinZoom = 10;
constexpr const char* kLockedTipId = "LoakedTip";
constexpr const char* kPopCircleId = "POP_CIRCLE";
constexpr unsigned kTrailColor = 255; // as the page receives it
constexpr unsigned kTrailWidth = 3;
constexpr unsigned kTrailPointSize = 8;
constexpr const char* kMeasureId = "MEASURE";
constexpr const char* kMeasureLabelId = "MEASURE_LABEL";
constexpr const char* kSelectRectId = "RECT_SEL";
// Regions are drawn by the control on this source of the list only; the page draws its own
// selection box on the others.
constexpr int kRegionSourceIndex = 1;
// At most this many points of interest are drawn, the first of the registry that lie in view.
constexpr std::size_t kMaxPoisDrawn = 100;
constexpr unsigned kPoiIconSize = 12;
constexpr const char* kDefaultPoiIcon = "Flag.gif";

// A type's icon names a file of the Map folder: a bare file name, nothing that leaves it.
bool IsBareFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

std::wstring Wide(const std::string& narrow)
{
    return AnsiToQString(narrow).toStdWString();
}

std::wstring Wide(const char* ascii)
{
    return QString::fromLatin1(ascii).toStdWString();
}

std::string Narrow(const wchar_t* wide)
{
    return wide ? QStringToAnsi(QString::fromWCharArray(wide)) : std::string();
}

bool IsLayer(const wchar_t* layerId, const char* name)
{
    return layerId && Wide(name) == layerId;
}

IMapCtrl* MakeWebMapCtrl(QWidget* parent)
{
    auto* ctrl = new CWebMapCtrl(parent);
    if (!ctrl->Create(parent)) {
        delete ctrl;
        return nullptr;
    }
    return ctrl;
}

} // namespace

CTabMapView::CTabMapView(CDataManager& data, QWidget* parent) : CTabMapView(data, parent, Options{}) {}

CTabMapView::CTabMapView(CDataManager& data, QWidget* parent, Options options)
    : CTabWnd(parent), data_(data), options_(std::move(options)), post_(std::make_shared<WindowPost>(this))
{
    setObjectName(QStringLiteral("CTabMapView"));
    popTimer_.setSingleShot(true);
    connect(&popTimer_, &QTimer::timeout, this, [this] {
        if (mapCtrl_)
            mapCtrl_->DelFeature(Wide(maplayer::TIP_LAYER).c_str(), Wide(kPopCircleId).c_str());
    });
    updates_.SetView(post_, [this] { OnUpdateQueue(); });
}

CTabMapView::~CTabMapView()
{
    post_->Detach();
    updates_.Drain();
    delete mapCtrl_;
    mapCtrl_ = nullptr;
}

bool CTabMapView::Create()
{
    if (mapCtrl_)
        return false;
    mapCtrl_ = options_.makeMapCtrl ? options_.makeMapCtrl(this) : MakeWebMapCtrl(this);
    if (!mapCtrl_)
        return false;

    mapCtrl_->AddMapInitedEvent([this] { OnMapInited(); });
    mapCtrl_->AddGraphicClickEvent([this](const wchar_t* layer, const wchar_t* id) { OnGraphicClicked(layer, id); });
    mapCtrl_->AddGraphicRClickEvent([this](const wchar_t* layer, const wchar_t* id) { OnGraphicRClicked(layer, id); });
    mapCtrl_->AddMapPanEvent([] {});
    mapCtrl_->AddMapZoomEvent([](int) {});
    mapCtrl_->AddMouseDownEvent([this](int x, int y) { OnMapMouseDown(x, y); });
    mapCtrl_->AddMouseUpEvent([this](int x, int y) { OnMapMouseUp(x, y); });
    mapCtrl_->AddMouseMoveEvent([this](int x, int y) { OnMapMouseMove(x, y); });
    mapCtrl_->AddMapRClickedEvent([](int, int) {});
    mapCtrl_->AddMapDoubleClickedEvent([](int, int) {});

    const MapConfig& config = data_.Map().config;
    restoreX_ = config.CenterX;
    restoreY_ = config.CenterY;
    restoreZoom_ = config.Level;
    MapSource source;
    if (config.FindSource(config.CurMapID, source))
        LoadMapSource(source);
    mapCtrl_->MoveWindow(rect(), 1);
    return true;
}

// --- Map sources ---

bool CTabMapView::LoadMapSource(const MapSource& source)
{
    if (source.source.empty() || !mapCtrl_)
        return false;
    const std::wstring address = Wide(ResolveMapPath(source.source));
    pageLoaded_ = false;
    mapCtrl_->SetMapSource(address.c_str());
    mapSourceId_ = source.id;
    setWindowTitle(AnsiToQString(source.title));
    return true;
}

void CTabMapView::SaveMapView()
{
    if (!mapCtrl_)
        return;
    // A page that gives no answer (still loading) leaves the view kept before, so a quick second
    // switch does not open the next page at zoom -1.
    mapCtrl_->GetCenter(&restoreX_, &restoreY_);
    const int zoom = mapCtrl_->GetZoom();
    if (zoom >= 0)
        restoreZoom_ = zoom;
}

bool CTabMapView::SwitchMapSource(int index, const std::string& sourceId)
{
    mapSourceIndex_ = index;
    if (mapCtrl_)
        mapCtrl_->SetMapSelect(index);
    MapSource source;
    if (!data_.Map().config.FindSource(sourceId, source))
        return false;
    SaveMapView();
    return LoadMapSource(source);
}

// --- Map events ---

QImage CTabMapView::Snapshot() const
{
    QWidget* map = mapCtrl_ && pageLoaded_ ? mapCtrl_->GetSafeHwnd() : nullptr;
    if (!map || map->size().isEmpty())
        return QImage();
    return map->grab().toImage();
}

void CTabMapView::OnMapInited()
{
    pageLoaded_ = true;
    for (const char* id : maplayer::kAll) {
        NuvarLayer layer;
        layer.SetID(id);
        mapCtrl_->AddLayer(layer, -1);
    }
    mapCtrl_->SetCenter(restoreX_, restoreY_);
    mapCtrl_->SetZoom(restoreZoom_);
    // The tool survives the page; a fresh page pans and draws no box of its own until told.
    if (toolMode_ == maptool::kBoxSelection) {
        if (mapSourceIndex_ != kRegionSourceIndex)
            mapCtrl_->SetRegionABC();
        mapCtrl_->EnablePan(0);
    }
    if (data_.Map().poisShown)
        DrawPois();
    RedrawGpsLayer();
    if (!History().Empty())
        DrawHistoryTrack();
}

void CTabMapView::OnGraphicClicked(const wchar_t* layerId, const wchar_t* graphicId)
{
    if (IsLayer(layerId, maplayer::HISTRACK_POINT)) {
        const auto found = drawnHistory_.find(Narrow(graphicId));
        if (found == drawnHistory_.end())
            return;
        if (auto* frame = qobject_cast<CMainFrame*>(window()))
            frame->ShowPositionInfo(found->second);
        return;
    }
    if (!IsLayer(layerId, maplayer::GPS_LAYER))
        return;
    Gpsinfo position;
    if (!data_.Live().positions.Get(Narrow(graphicId), &position))
        return;
    if (auto* frame = qobject_cast<CMainFrame*>(window()))
        frame->ShowTargetInfo(position);
}

void CTabMapView::OnGraphicRClicked(const wchar_t* layerId, const wchar_t* graphicId)
{
    if (IsLayer(layerId, maplayer::GPS_LAYER))
        ShowMarkerMenu(Narrow(graphicId));
    else if (IsLayer(layerId, maplayer::GPS_LOCKED_LAYER))
        ShowMarkerMenu(data_.GetLockedTarget());
}

void CTabMapView::ShowMarkerMenu(const std::string& contextTargetId)
{
    auto* frame = qobject_cast<CMainFrame*>(window());
    if (!frame)
        return;
    frame->SetContextTargetId(contextTargetId);
    if (!markerMenu_) {
        markerMenu_ = new QMenu(this);
        FillMapMarkerMenu(markerMenu_);
        connect(markerMenu_, &QMenu::triggered, this, [this](QAction* action) {
            if (auto* host = qobject_cast<CMainFrame*>(window()))
                host->RunCommand(CommandIdOf(action));
        });
    }
    // The frame decides, as for its own menus, which items are enabled and how the lock item
    // reads; an item without a handler there shows disabled.
    ApplyCommandUpdates(markerMenu_->actions(), frame, true);
    markerMenu_->popup(QCursor::pos());
}

// --- Map tools ---

void CTabMapView::SetToolMode(int mode)
{
    toolMode_ = mode;
    toolCallback_ = nullptr;
    toolPoints_.clear();
    if (!mapCtrl_)
        return;
    mapCtrl_->ClearOnLayer(Wide(maplayer::DRAW_LAYER).c_str());
    // Every tool but the box ends the page's own selection box, so that a click of the next tool
    // does not start a box.
    if (mapSourceIndex_ != kRegionSourceIndex)
        mapCtrl_->MouseClick();
    mapCtrl_->EnablePan(1);
}

void CTabMapView::SetToolModeWithCallback(MapToolCallback callback, int mode)
{
    toolCallback_ = std::move(callback);
    toolPoints_.clear();
    toolMode_ = mode;
    if (!mapCtrl_)
        return;
    mapCtrl_->ClearOnLayer(Wide(maplayer::DRAW_LAYER).c_str());
    if (mode == maptool::kBoxSelection) {
        if (mapSourceIndex_ != kRegionSourceIndex)
            mapCtrl_->SetRegionABC(); // the page draws the box itself
        mapCtrl_->EnablePan(0);       // dragging draws the box
    } else {
        if (mapSourceIndex_ != kRegionSourceIndex)
            mapCtrl_->MouseClick();
        mapCtrl_->EnablePan(1);
    }
}

bool CTabMapView::ToMapPoint(int x, int y, MapPoint& point) const
{
    return mapCtrl_ && mapCtrl_->ToMap(QPoint(x, y), &point);
}

void CTabMapView::OnMapMouseDown(int x, int y)
{
    MapPoint point;
    if (toolMode_ == maptool::kMeasure && ToMapPoint(x, y, point)) {
        toolPoints_.push_back(point);
        DrawMeasure();
    } else if (toolMode_ == maptool::kBoxSelection && ToMapPoint(x, y, point)) {
        toolPoints_.assign(1, point); // the first corner
    }
    // A press on the map closes a menu that is still open.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void CTabMapView::OnMapMouseMove(int x, int y)
{
    if (toolMode_ != maptool::kBoxSelection || toolPoints_.empty())
        return;
    MapPoint corner;
    if (!ToMapPoint(x, y, corner))
        return;
    const MapPoint first = toolPoints_.front();
    toolPoints_ = {first, MapPoint(first.x, corner.y), corner, MapPoint(corner.x, first.y)};
    DrawSelectRect();
}

void CTabMapView::OnMapMouseUp(int x, int y)
{
    if (toolMode_ == maptool::kBoxSelection) {
        if (!toolCallback_ || toolPoints_.empty())
            return;
        // The callback may set another tool: it gets its own copy of the corners.
        const std::vector<MapPoint> corners = toolPoints_;
        const MapToolCallback callback = toolCallback_;
        callback(corners);
        if (toolMode_ == maptool::kBoxSelection) { // ready for the next box
            if (mapCtrl_)
                mapCtrl_->ClearOnLayer(Wide(maplayer::DRAW_LAYER).c_str());
            toolPoints_.clear();
        }
    } else if (toolMode_ == maptool::kPosition || toolMode_ == maptool::kPlaceName) {
        MapPoint point;
        if (!toolCallback_ || !ToMapPoint(x, y, point))
            return;
        const MapToolCallback callback = toolCallback_;
        callback({point});
    }
}

double CTabMapView::MeasureLengthKm() const
{
    double km = 0;
    for (std::size_t i = 1; i < toolPoints_.size(); ++i)
        km += GeoDistanceKm(toolPoints_[i - 1].x, toolPoints_[i - 1].y, toolPoints_[i].x, toolPoints_[i].y);
    return km;
}

void CTabMapView::DrawMeasure()
{
    if (!mapCtrl_)
        return;
    const std::wstring drawLayer = Wide(maplayer::DRAW_LAYER);
    NuvarLine line;
    line.SetID(kMeasureId);
    line.SetHasLabel(false);
    line.GetLineSymbol().color = 255; // as the page receives it
    line.GetLineSymbol().SetSize(5);
    line.GetPath() = toolPoints_;
    mapCtrl_->SetLine(drawLayer.c_str(), line);
    if (toolPoints_.size() < 2)
        return;

    NuvarMarker label;
    label.SetID(kMeasureLabelId);
    label.SetX(toolPoints_.back().x);
    label.SetY(toolPoints_.back().y);
    label.SetHasLabel(true);
    label.SetSymbolType(SymbolText);
    NuvarTextSymbol& dot = label.GetTextSymbol();
    dot.SetSize(6);
    dot.SetBorder(true);
    dot.SetBorderSize(2);
    dot.SetColor(0xBE6482);
    dot.SetBorderColor(0xFF0000);
    NuvarLabel& text = label.GetLabel();
    // "%0.2f km", with a decimal point whatever the process locale says.
    char length[64];
    const auto end = std::to_chars(length, length + sizeof length - 4, MeasureLengthKm(), std::chars_format::fixed, 2);
    std::memcpy(end.ptr, " km", 4);
    text.SetText(length);
    text.SetBkColor(0xBE6482);
    text.SetBorder(true);
    text.SetBorderColor(0);
    text.SetColor(0xFFFFFF);
    mapCtrl_->SetPoint(drawLayer.c_str(), label);
}

void CTabMapView::DrawSelectRect()
{
    if (!mapCtrl_ || toolPoints_.size() < 2)
        return;
    NuvarRegion box;
    box.SetID(kSelectRectId);
    box.SetHasLabel(false);
    box.GetRegionSymbol().SetAlpha(0.4);
    box.GetRegionSymbol().color = 0x6464C8; // as the page receives it
    box.GetPath() = toolPoints_;
    mapCtrl_->SetRegion(Wide(maplayer::DRAW_LAYER).c_str(), box);
}

// --- Points of interest ---

void CTabMapView::DrawPois()
{
    if (!mapCtrl_)
        return;
    // The visible area is asked before the layer is emptied, so that the emptying and the points
    // reach the page together. A page that gives no area now (busy answering another question)
    // keeps the points it shows and is asked again shortly, rather than showing none until the
    // next page load.
    MapRect screen;
    if (!mapCtrl_->GetScreen(&screen)) {
        if (poiRetries_++ < kPoiRetries)
            QTimer::singleShot(kPoiRetryMs, this, [this] { DrawPois(); });
        return;
    }
    poiRetries_ = 0;
    std::vector<Poi> pois;
    data_.LoadedPois().ListPois(pois);
    mapCtrl_->ClearOnLayer(Wide(maplayer::POI_LAYER).c_str());
    std::vector<const Poi*> inView;
    for (const Poi& poi : pois) {
        if (inView.size() == kMaxPoisDrawn)
            break;
        if (screen.PtInRect(poi.longitude, poi.latitude))
            inView.push_back(&poi);
    }
    for (const Poi* poi : inView)
        DrawPoi(*poi);
}

int CTabMapView::DrawPoi(const Poi& poi)
{
    if (!mapCtrl_)
        return 0;
    PoiType type; // a point without a known type: the default flag and colours
    data_.LoadedPois().FindPoiType(poi.typeId, type);
    NuvarMarker marker;
    marker.SetID(poi.id.c_str());
    marker.SetX(poi.longitude);
    marker.SetY(poi.latitude);
    marker.SetHasLabel(true);
    marker.SetSymbolType(SymbolImage);
    marker.GetImageSymbol().SetSize(kPoiIconSize);
    const std::string icon = IsBareFileName(type.iconFile) ? type.iconFile : std::string(kDefaultPoiIcon);
    marker.GetImageSymbol().SetUrl((data_.Map().symbolStyle.IconFolder() + icon).c_str());
    NuvarLabel& label = marker.GetLabel();
    label.SetText(poi.name.c_str());
    label.SetBorder(true);
    label.SetBkColor(type.backColor);
    label.SetColor(type.textColor);
    label.SetPosition(LabelLeft);
    return mapCtrl_->SetPoint(Wide(maplayer::POI_LAYER).c_str(), marker);
}

// --- Live and locked drawing ---

NuvarMarker CTabMapView::BuildTargetMarker(const Gpsinfo& position, const TargetInfo& target) const
{
    const MapSymbolStyle& style = data_.Map().symbolStyle;
    NuvarMarker marker;
    marker.SetID(target.id.c_str());
    marker.SetX(position.longitude);
    marker.SetY(position.latitude);
    marker.SetSymbolType(SymbolImage);
    IconSet icons;
    IconRegistry::GetInstance().ResolveTargetIcons(target.id, target.groupId, icons);
    NuvarImageSymbol symbol = style.TargetSymbol();
    symbol.SetAngle(position.direction);
    symbol.SetUrl((style.IconFolder() + icons.IconForPosition(position)).c_str());
    marker.GetImageSymbol() = symbol;
    NuvarLabel label = style.MarkerLabel();
    label.SetText(target.DisplayName().c_str());
    marker.GetLabel() = label;
    return marker;
}

bool CTabMapView::PushGps(const TargetInfo& target, const Gpsinfo& position, bool locked)
{
    return updates_.PushGps(target, position, locked);
}

int CTabMapView::OnUpdateQueue()
{
    // A question to the page waits in a nested event loop, where the next drain request may
    // arrive; the drain already running takes those updates after the ones it holds, so the
    // locked trail keeps the order of the positions.
    if (draining_)
        return 1;
    draining_ = true;
    for (;;) {
        std::vector<MapUpdate> waiting = updates_.Drain();
        if (waiting.empty()) {
            draining_ = false;
            return 1;
        }
        for (const MapUpdate& update : waiting) {
            if (update.locked)
                DrawLockedTarget(update.position, update.target);
            else
                DrawTarget(update.position, update.target);
        }
    }
}

bool CTabMapView::DrawTarget(const Gpsinfo& position, const TargetInfo& target)
{
    if (!mapCtrl_)
        return true;
    liveIds_.insert(target.id);
    mapCtrl_->SetPoint(Wide(maplayer::GPS_LAYER).c_str(), BuildTargetMarker(position, target));
    return true;
}

bool CTabMapView::DrawLockedTarget(const Gpsinfo& position, const TargetInfo& target)
{
    if (!mapCtrl_)
        return true;
    const std::wstring lockedLayer = Wide(maplayer::GPS_LOCKED_LAYER);
    const std::wstring lineLayer = Wide(maplayer::HISTRACK_LINE);
    const std::wstring pointLayer = Wide(maplayer::HISTRACK_POINT);
    const MapSymbolStyle& style = data_.Map().symbolStyle;

    mapCtrl_->SetPoint(lockedLayer.c_str(), BuildTargetMarker(position, target));

    NuvarMarker tip;
    tip.SetID(kLockedTipId);
    tip.SetX(position.longitude);
    tip.SetY(position.latitude);
    tip.SetHasLabel(false);
    tip.SetSymbolType(SymbolImage);
    NuvarImageSymbol lock = style.LockSymbol();
    lock.SetAngle(0);
    tip.GetImageSymbol() = lock;
    mapCtrl_->SetPoint(lockedLayer.c_str(), tip);

    mapCtrl_->DelFeature(Wide(maplayer::GPS_LAYER).c_str(), Wide(target.id).c_str());

    if (lastLockedX_ != 0.0) {
        const std::string segmentId = target.id + "." + std::to_string(trailSegment_);
        NuvarLine line;
        line.SetID(segmentId.c_str());
        line.SetHasLabel(false);
        line.GetLineSymbol().color = kTrailColor;
        line.GetLineSymbol().SetSize(kTrailWidth);
        line.GetPath() = {MapPoint(lastLockedX_, lastLockedY_), MapPoint(position.longitude, position.latitude)};
        mapCtrl_->SetLine(lineLayer.c_str(), line);

        NuvarMarker point;
        point.SetID((segmentId + "." + std::to_string(trailPoint_)).c_str());
        point.SetX(position.longitude);
        point.SetY(position.latitude);
        point.SetHasLabel(false);
        point.SetSymbolType(SymbolImage);
        point.GetImageSymbol().SetSize(kTrailPointSize);
        point.GetImageSymbol().SetAngle(position.direction);
        point.GetImageSymbol().SetUrl((style.IconFolder() + "HisPoint.gif").c_str());
        mapCtrl_->SetPoint(pointLayer.c_str(), point);

        ++trailSegment_;
        ++trailPoint_;
    } else {
        mapCtrl_->ClearOnLayer(pointLayer.c_str());
        mapCtrl_->ClearOnLayer(lineLayer.c_str());
        drawnHistory_.clear(); // the history track went with its layers
    }
    lastLockedX_ = position.longitude;
    lastLockedY_ = position.latitude;

    mapCtrl_->SetCenter(position.longitude, position.latitude);
    // A page that gives no zoom (-1) keeps the one it has: the operator's closer zoom must not
    // snap back to 10 because the page was busy.
    const int zoom = mapCtrl_->GetZoom();
    if (zoom >= 0 && zoom < kLockedMinZoom)
        mapCtrl_->SetZoom(kLockedMinZoom);
    return true;
}

void CTabMapView::ClearLockedTrack()
{
    lastLockedX_ = 0;
    lastLockedY_ = 0;
    if (!mapCtrl_)
        return;
    mapCtrl_->ClearOnLayer(Wide(maplayer::HISTRACK_POINT).c_str());
    mapCtrl_->ClearOnLayer(Wide(maplayer::HISTRACK_LINE).c_str());
    mapCtrl_->ClearOnLayer(Wide(maplayer::GPS_LOCKED_LAYER).c_str());
}

void CTabMapView::ResetLockedTrail()
{
    lastLockedX_ = 0;
    lastLockedY_ = 0;
    trailSegment_ = 0;
    trailPoint_ = 0;
}

void CTabMapView::RedrawGpsLayer()
{
    if (!mapCtrl_)
        return;
    // A question to the page waits in a nested event loop, where the next refresh may ask for
    // another redraw: drawn in the middle of this one, the two would mix their calls on the page
    // and lose markers. The redraw under way shows the monitored targets; later changes come
    // with the next refresh.
    if (redrawing_)
        return;
    redrawing_ = true;
    ++redrawGeneration_; // the slices of an earlier redraw stop: this one shows the layer now
    DrawGpsLayer();
    redrawing_ = false;
}

void CTabMapView::DrawGpsLayer()
{
    const std::wstring gpsLayer = Wide(maplayer::GPS_LAYER);
    std::vector<std::string> monitored;
    data_.Live().monitored.GetAll(monitored);
    // Without the visible area (a page not loaded yet, or busy answering another question) the
    // markers stay as they are until the next refresh, rather than all vanishing until then.
    MapRect screen;
    if (!mapCtrl_->GetScreen(&screen))
        return;
    const std::string groupFilter = data_.Live().monitored.GetGroupFilter();
    struct Shown {
        TargetInfo target;
        Gpsinfo position;
    };
    std::vector<Shown> shown;
    Shown next;
    for (const std::string& id : monitored) {
        if (!data_.Account().targets.Find(id, &next.target))
            continue;
        if (!groupFilter.empty() && groupFilter != next.target.groupId)
            continue;
        if (!data_.Live().positions.Get(id, &next.position))
            continue;
        if (!screen.PtInRect(next.position.longitude, next.position.latitude))
            continue;
        shown.push_back(next);
    }

    const auto enableCluster = [&] {
        NuvarCluster cluster;
        cluster.SetAlpha(0.6);
        cluster.SetColor(0xFF9696);
        mapCtrl_->EnableCluster(gpsLayer.c_str(), cluster);
    };
    if (shown.size() > kRedrawSlice) {
        // The markers on the page stay while the slices replace them one by one (each id takes
        // the place of its older marker), so the operator sees no layer emptied and refilled; the
        // ones that are no longer shown go at the end.
        if (!mapCtrl_->IsClusterEnabled(gpsLayer.c_str())) {
            mapCtrl_->ClearOnLayer(gpsLayer.c_str());
            liveIds_.clear();
            enableCluster();
        }
        staleIds_.merge(liveIds_);
        liveIds_.clear();
        sliceIds_.clear();
        sliceIds_.reserve(shown.size());
        for (Shown& s : shown)
            sliceIds_.push_back(std::move(s.target.id));
        nextSliceId_ = 0;
        DrawGpsSlice(redrawGeneration_);
        return;
    }
    sliceIds_.clear();
    staleIds_.clear();
    // The page is asked before the layer is emptied: a question sends what waits before it, so
    // asked after the emptying it would hand the page an empty layer to show until the markers
    // came in a later run of the page's work (a flash of an empty map at every refresh, and
    // while the page is busy for as long as it is busy). Emptying, clustering and markers go
    // together. The clustering is set on the emptied layer, before the markers come: a page that
    // drew a thousand markers one by one and then gathered them would take seconds to do so.
    const bool clustered = shown.size() > static_cast<std::size_t>(kClusterAbove);
    const bool clusterOn = clustered && mapCtrl_->IsClusterEnabled(gpsLayer.c_str());
    mapCtrl_->ClearOnLayer(gpsLayer.c_str());
    liveIds_.clear();
    if (clustered) {
        if (!clusterOn)
            enableCluster();
    } else {
        mapCtrl_->DisableCluster(gpsLayer.c_str());
    }
    for (const Shown& s : shown)
        DrawTarget(s.position, s.target);
}

void CTabMapView::DrawGpsSlice(unsigned generation)
{
    if (generation != redrawGeneration_ || !mapCtrl_)
        return;
    const std::size_t end = std::min(sliceIds_.size(), nextSliceId_ + kRedrawSlice);
    TargetInfo target;
    Gpsinfo position;
    for (; nextSliceId_ < end; ++nextSliceId_) {
        const std::string& id = sliceIds_[nextSliceId_];
        // Read again: between slices a target may leave monitoring or report a newer position.
        if (!data_.Live().monitored.Contains(id) || !data_.Account().targets.Find(id, &target) ||
            !data_.Live().positions.Get(id, &position))
            continue;
        DrawTarget(position, target);
    }
    if (nextSliceId_ < sliceIds_.size()) {
        post_->Post([this, generation] { DrawGpsSlice(generation); });
        return;
    }
    const std::wstring gpsLayer = Wide(maplayer::GPS_LAYER);
    for (const std::string& id : staleIds_)
        if (liveIds_.count(id) == 0)
            mapCtrl_->DelFeature(gpsLayer.c_str(), Wide(id).c_str());
    staleIds_.clear();
    sliceIds_.clear();
    nextSliceId_ = 0;
}

int CTabMapView::ShowPopCircle(double longitude, double latitude)
{
    if (!mapCtrl_)
        return 0;
    NuvarMarker circle;
    circle.SetID(kPopCircleId);
    circle.SetX(longitude);
    circle.SetY(latitude);
    circle.SetHasLabel(false);
    circle.SetSymbolType(SymbolImage);
    NuvarImageSymbol focus = data_.Map().symbolStyle.FocusSymbol();
    focus.SetAngle(0);
    circle.GetImageSymbol() = focus;
    const int result = mapCtrl_->SetPoint(Wide(maplayer::TIP_LAYER).c_str(), circle);
    popTimer_.start(options_.popCircleTime);
    return result;
}

// --- IFrameMapView ---

int CTabMapView::GetZoom()
{
    return mapCtrl_ ? mapCtrl_->GetZoom() : -1;
}

void CTabMapView::SetZoom(int level)
{
    if (mapCtrl_)
        mapCtrl_->SetZoom(level);
}

void CTabMapView::SetCenter(double longitude, double latitude)
{
    if (mapCtrl_)
        mapCtrl_->SetCenter(longitude, latitude);
}

void CTabMapView::ShowPopCircle(const Gpsinfo& position)
{
    ShowPopCircle(position.longitude, position.latitude);
}

void CTabMapView::ClearGpsLayer()
{
    // A sliced redraw under way would go on drawing what the operator no longer shows.
    ++redrawGeneration_;
    sliceIds_.clear();
    staleIds_.clear();
    liveIds_.clear();
    if (mapCtrl_)
        mapCtrl_->ClearOnLayer(Wide(maplayer::GPS_LAYER).c_str());
}

void CTabMapView::DrawTarget(const std::string& targetId, const Gpsinfo& position)
{
    TargetInfo target;
    if (data_.Account().targets.Find(targetId, &target))
        DrawTarget(position, target);
}

// --- Window ---

void CTabMapView::resizeEvent(QResizeEvent* event)
{
    CTabWnd::resizeEvent(event);
    if (mapCtrl_)
        mapCtrl_->MoveWindow(QRect(0, 0, event->size().width(), event->size().height()), 1);
}

void CTabMapView::paintEvent(QPaintEvent*)
{
    // Seen only where the map control does not cover the view.
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
