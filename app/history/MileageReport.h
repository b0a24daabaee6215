#pragma once
// The rows of the mileage report: one per target, from the location server's mileage statistics
// of the target over the chosen period. Texts are narrow (code page 936).

#include "history/ReportTargets.h"
#include "records/PositionRecords.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kMileageColumns = 8;

// The reading at the start of the period: STARTDIS when the server gives one, else what the end
// reading and the distance driven imply, else 0. In 64 bits, so that readings near the 32-bit
// limits do not overflow.
std::int64_t MileageStartReading(const MileageStat& stat);

// Columns 2 to 7 (first time, last time, start reading, end reading, distance, device mileage):
// all "-" when the reply has no last time (a failed request leaves it empty).
std::vector<std::string> MileageReadingCells(const MileageStat& stat);

struct MileageRow {
    std::string targetId;
    std::vector<std::string> cells; // kMileageColumns texts
};

// The row of a target: its shown name, its group's name and the reading cells. False (no row)
// when the target is no longer in the target cache.
bool MakeMileageRow(const ReportCaches& caches, const std::string& targetId, const MileageStat& stat, MileageRow& row);
