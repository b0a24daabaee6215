#pragma once
// Where the stop-alarm check reads the points of interest from (the point-of-interest registry in
// the program, a fixed list in tests).

#include "records/PoiRecords.h"

#include <vector>

class PoiSource {
public:
    virtual ~PoiSource() = default;
    // Empties `pois` and fills it with a copy of every point, in the source's order.
    virtual void ListPois(std::vector<Poi>& pois) const = 0;
};
