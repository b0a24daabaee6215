#include "ui/model/GpsTargetCells.h"

#include "live/PositionCache.h"

#include <cctype>

namespace {

std::string AsciiLower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

bool BuildTargetCells(const std::string& targetId, const GpsListSources& sources, GpsCellTexts& texts)
{
    TargetInfo target;
    if (!sources.targets || !sources.targets->Find(targetId, &target))
        return false;
    GpsCellTexts built;
    built[kColTargetName] = target.name;
    built[kColCustomName] = target.customName;
    built[kColDeviceNo] = target.devNo;
    built[kColSimNo] = target.simNo;
    GroupInfo group;
    if (sources.groups && sources.groups->Find(target.groupId, &group))
        built[kColGroup] = group.name;
    TargetInfoEx extra;
    if (sources.targetsEx && sources.targetsEx->Find(AsciiLower(targetId), &extra))
        built[kColRoute] = extra.route;
    Gpsinfo position;
    if (sources.positions && sources.positions->Get(targetId, &position)) {
        for (int id = kColSatellites; id < kGpsColumnCount; ++id)
            built[id] = FormatPositionCell(id, position, sources.cells);
    }
    texts = std::move(built);
    return true;
}
