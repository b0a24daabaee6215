#pragma once
// The "path" member shared by lines and regions.

#include <json/value.h>

#include <vector>

#include "MapPoint.h"

namespace nuvar {

// An array of {"x", "y"} objects in order; a path without points is null.
Json::Value PathToJson(const std::vector<MapPoint>& path);

// Every element that is an object (or null) adds a point, missing coordinates reading as 0;
// other elements are skipped. Anything but an array gives an empty path.
std::vector<MapPoint> PathFromJson(const Json::Value& value);

} // namespace nuvar
