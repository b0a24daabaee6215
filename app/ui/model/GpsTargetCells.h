#pragma once
// The 22 cell texts of a monitored target's row in the live list: the target columns from the
// target, group and extra caches, the position columns from its latest position.

#include "LockMap.h"
#include "records/TargetRecords.h"
#include "ui/model/GpsCellFormat.h"
#include "ui/model/GpsColumn.h"

#include <array>
#include <string>

class PositionCache;

struct GpsListSources {
    const LockMap<std::string, TargetInfo>* targets = nullptr;
    const LockMap<std::string, GroupInfo>* groups = nullptr;
    const LockMap<std::string, TargetInfoEx>* targetsEx = nullptr; // keyed by lower-cased id
    const PositionCache* positions = nullptr;
    GpsCellSources cells;
};

using GpsCellTexts = std::array<std::string, kGpsColumnCount>;

// Fills `texts` by column id; without a latest position the columns 7 to 21 stay empty. False
// (and `texts` untouched) when the target is not in the target cache.
bool BuildTargetCells(const std::string& targetId, const GpsListSources& sources, GpsCellTexts& texts);
