#include "history/MileageReport.h"

std::int64_t MileageStartReading(const MileageStat& stat)
{
    if (stat.distanceAtStart != 0)
        return stat.distanceAtStart;
    if (stat.distanceAtEnd != 0)
        return std::int64_t{stat.distanceAtEnd} - stat.trackDistance;
    return 0;
}

std::vector<std::string> MileageReadingCells(const MileageStat& stat)
{
    if (stat.endGpsTime.empty())
        return std::vector<std::string>(kMileageColumns - 2, "-");
    return {stat.startGpsTime,
            stat.endGpsTime,
            std::to_string(MileageStartReading(stat)),
            std::to_string(stat.distanceAtEnd),
            std::to_string(stat.trackDistance),
            std::to_string(stat.deviceDistance)};
}

bool MakeMileageRow(const ReportCaches& caches, const std::string& targetId, const MileageStat& stat, MileageRow& row)
{
    TargetInfo target;
    if (!FindReportTarget(caches, targetId, target))
        return false;
    row.targetId = targetId;
    row.cells = {target.DisplayName(), ReportGroupName(caches, target.groupId)};
    for (std::string& cell : MileageReadingCells(stat))
        row.cells.push_back(std::move(cell));
    return true;
}
