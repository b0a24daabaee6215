#pragma once
// The place names of the live list's selected rows: their targets' latest positions are asked of
// the place-name service twenty distinct points to a request, and each position without a place
// name (or with only "未找到匹配") gets the service's name, or "未找到匹配" when the service names
// none for its point. A
// position that moved while the service was asked is left for a later lookup.

#include "net/PlaceNameRequests.h"

#include <functional>
#include <string>
#include <vector>

class PositionCache;

struct ListPlaceNameSources {
    PositionCache& positions;
    // One request of the place-name service; its answers are added to `names`. False on failure.
    std::function<bool(PlaceNames& names, const std::vector<PointText>& points)> getAddresses;
    // Shows the target's row again with its cached position; called on the lookup's thread.
    std::function<void(const std::string& targetId)> updateRow;
};

// `targetIds`: the targets of the selected rows, first row first.
void LookUpListPlaceNames(const ListPlaceNameSources& sources, const std::vector<std::string>& targetIds);
