// The history track on the map tab: segment lines and numbered points on the history layers,
// the replay marker, and the positions under the drawn points for the graphic click.

#include "ui/map/CTabMapView.h"

#include "live/CDataManager.h"
#include "ui/base/QtText.h"

#include "IMapCtrl.h"
#include "NuvarLine.h"

namespace {

constexpr unsigned kTrackColor = 255; // as the page receives it
constexpr unsigned kTrackWidth = 3;
constexpr unsigned kTrackPointSize = 8;
constexpr int kTrackZoom = 10;

std::wstring Wide(const char* ascii)
{
    return QString::fromLatin1(ascii).toStdWString();
}

} // namespace

void CTabMapView::DrawHistoryTrack()
{
    DrawHistory(0, true, false);
}

void CTabMapView::DrawHistoryTrackByStars(int satellites, bool atLeast)
{
    DrawHistory(satellites, atLeast, true);
}

void CTabMapView::DrawHistory(int satellites, bool atLeast, bool bySatellites)
{
    const HistoryStore& store = History();
    TrackSegments segments;
    store.SplitSegments(segments);
    drawnHistory_.clear();
    if (!mapCtrl_)
        return;
    const std::wstring lineLayer = Wide(maplayer::HISTRACK_LINE);
    const std::wstring pointLayer = Wide(maplayer::HISTRACK_POINT);
    mapCtrl_->ClearOnLayer(pointLayer.c_str());
    mapCtrl_->ClearOnLayer(lineLayer.c_str());
    const std::string pointUrl = data_.Map().symbolStyle.IconFolder() + "HisPoint.gif";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string segmentId = store.TargetId() + "." + std::to_string(i);
        NuvarLine line;
        line.SetID(segmentId.c_str());
        line.SetHasLabel(false);
        line.GetLineSymbol().color = kTrackColor;
        line.GetLineSymbol().SetSize(kTrackWidth);
        const std::vector<Gpsinfo>& segment = segments[i];
        for (std::size_t j = 0; j < segment.size(); ++j) {
            const Gpsinfo& position = segment[j];
            if (bySatellites && !(atLeast ? position.satellites >= satellites : position.satellites <= satellites))
                continue; // the numbers keep their place in the whole segment
            line.GetPath().emplace_back(position.longitude, position.latitude);
            const std::string pointId = segmentId + "." + std::to_string(j);
            NuvarMarker point;
            point.SetID(pointId.c_str());
            point.SetX(position.longitude);
            point.SetY(position.latitude);
            point.SetHasLabel(false);
            point.SetSymbolType(SymbolImage);
            point.GetImageSymbol().SetSize(kTrackPointSize);
            point.GetImageSymbol().SetAngle(position.direction);
            point.GetImageSymbol().SetUrl(pointUrl.c_str());
            mapCtrl_->SetPoint(pointLayer.c_str(), point);
            drawnHistory_[pointId] = position;
        }
        mapCtrl_->SetLine(lineLayer.c_str(), line);
    }
    if (!store.Empty()) {
        const Gpsinfo& first = store.Records().front();
        mapCtrl_->SetCenter(first.longitude, first.latitude);
        mapCtrl_->SetZoom(kTrackZoom);
    }
}

void CTabMapView::ClearHistoryTrack()
{
    drawnHistory_.clear();
    if (!mapCtrl_)
        return;
    mapCtrl_->ClearOnLayer(Wide(maplayer::HISTRACK_LINE).c_str());
    mapCtrl_->ClearOnLayer(Wide(maplayer::HISTRACK_POINT).c_str());
}

bool CTabMapView::DrawHistoryPoint(const Gpsinfo& position, const TargetInfo& target)
{
    if (!mapCtrl_)
        return true;
    NuvarMarker marker = BuildTargetMarker(position, target);
    marker.GetLabel().SetText((target.DisplayName() + "[" + QStringToAnsi(U("轨迹")) + "]").c_str());
    mapCtrl_->SetPoint(Wide(maplayer::HISTRACK_POINT).c_str(), marker);
    return true;
}
