#pragma once
// The place names of a history track: every distinct point (shifted to the GCJ-02 grid, each
// coordinate "%0.6f") asked of the place-name service in batches of 20, then written into the
// points. Gathering and writing run on the user-interface thread; the requests on a worker.

#include "net/PlaceNameRequests.h"
#include "records/PositionRecords.h"

#include <cstddef>
#include <functional>
#include <vector>

inline constexpr std::size_t kPlaceNameBatch = 20;
// Above this many distinct points the operator is asked first.
inline constexpr std::size_t kPlaceNameAskAbove = 100;

// The distinct points of the track, ordered by the value of x, then of y.
std::vector<PointText> DistinctPlacePoints(const std::vector<Gpsinfo>& track);

// Asks one batch; its result is not examined (a failed batch leaves its points unanswered).
using PlaceNameBatchRequest = std::function<void(const std::vector<PointText>& batch, PlaceNames& names)>;

// Every point in batches of at most kPlaceNameBatch, in order, all answers into one map.
PlaceNames RequestPlaceNamesInBatches(const std::vector<PointText>& points, const PlaceNameBatchRequest& request);

// An answered point whose place name is empty gets the answer, an answered point that has one
// keeps it, a point without an answer gets "未找到匹配". Answers match a point by value.
void ApplyPlaceNames(std::vector<Gpsinfo>& track, const PlaceNames& names);
