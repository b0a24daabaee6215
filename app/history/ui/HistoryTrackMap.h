#pragma once
// What the history windows ask of the main window's map: the track drawn from the history store
// (whole, or only the points with enough or few enough satellites), the replay marker "[轨迹]"
// of one point, and the map's centre. The start-up hands the pane the map view behind it.

#include "records/PositionRecords.h"

class IHistoryTrackMap {
public:
    virtual ~IHistoryTrackMap() = default;
    virtual void DrawHistoryTrack() = 0;
    virtual void DrawHistoryTrackByStars(int satellites, bool atLeast) = 0;
    virtual void ClearHistoryTrack() = 0;
    // The target's replay marker at the point, replacing the previous one.
    virtual void DrawHistoryPoint(const Gpsinfo& position) = 0;
    virtual void SetCenter(double longitude, double latitude) = 0;
};
