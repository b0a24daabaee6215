#include "PathJson.h"

#include "JsonText.h"

namespace nuvar {

Json::Value PathToJson(const std::vector<MapPoint>& path)
{
    if (path.empty())
        return Json::Value();
    Json::Value array(Json::arrayValue);
    for (const MapPoint& point : path) {
        Json::Value item(Json::objectValue);
        item["x"] = point.x;
        item["y"] = point.y;
        array.append(std::move(item));
    }
    return array;
}

std::vector<MapPoint> PathFromJson(const Json::Value& value)
{
    std::vector<MapPoint> path;
    if (!value.isArray())
        return path;
    path.reserve(value.size());
    for (const Json::Value& item : value) {
        if (!item.isObject() && !item.isNull())
            continue;
        path.emplace_back(ReadDouble(Member(item, "x")), ReadDouble(Member(item, "y")));
    }
    return path;
}

} // namespace nuvar
