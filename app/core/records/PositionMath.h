#pragma once
// Computations on positions shared by several parts of the program.

#include "records/PositionRecords.h"

#include <cstdint>
#include <set>

// Shifts a WGS-84 position to the GCJ-02 grid that the place-name service expects. Positions
// outside the grid's area come back unchanged.
void WgsToGcj(double& latitudeOut, double& longitudeOut, double latitude, double longitude);

// any: some status byte of the position is in the set (an empty set never matches).
// all (any false): every code of the set is among the status bytes (an empty set always matches).
bool MatchStatusCodes(const std::set<std::uint8_t>& codes, const Gpsinfo& position, bool any);
