#pragma once
// What the report tabs need of the rest of the program, one small set per report. The request
// members run on the tab's own worker thread (never on the user-interface thread) and must stay
// callable while the tab lives; the caches must outlive the tab. An unset member is absent: its
// request gives nothing.

#include "history/ReportClock.h"
#include "history/ReportTargets.h"
#include "records/PoiRecords.h"
#include "records/PositionRecords.h"

#include <functional>
#include <string>
#include <vector>

// The ids of the targets ticked in the main frame's target tree, in the tree's order; switches
// the tree's check boxes on. User-interface thread.
using CheckedTargets = std::function<std::vector<std::string>()>;

// The place name of a WGS-84 position into `name`; false, with `name` untouched, when the
// service gave none.
using PlaceNameLookup = std::function<bool(std::string& name, double longitude, double latitude)>;

struct MileageReportSources {
    ReportCaches caches;
    CheckedTargets checkedTargets;
    // The location server's mileage statistics of one target between two local-time texts.
    std::function<bool(MileageStat& stat, const std::string& targetId, const std::string& start,
                       const std::string& end)>
        requestMileage;
    ReportClock clock = SystemReportNow;
};

struct OnlineReportSources {
    ReportCaches caches;
    CheckedTargets checkedTargets;
    // The latest position of each target.
    std::function<bool(std::vector<CurrentPos>& positions, const std::vector<std::string>& targetIds)>
        requestLatestPositions;
    ReportClock clock = SystemReportNow;
};

struct PoiStopReportSources {
    ReportCaches caches;
    CheckedTargets checkedTargets;
    // The history track of one target between two local-time texts.
    std::function<bool(std::vector<Gpsinfo>& points, const std::string& targetId, const std::string& start,
                       const std::string& end)>
        requestHistory;
    // A copy of every point of interest, in ascending id order. User-interface thread.
    std::function<void(std::vector<Poi>& pois)> listPois;
    // For the stop detail's place names.
    PlaceNameLookup lookUpPlaceName;
    ReportClock clock = SystemReportNow;
};

struct AlarmReportSources {
    ReportCaches caches;
    // The Data folder that holds Record.db, ending with its separator.
    std::string dataFolder;
    ReportClock clock = SystemReportNow;
};
