#include "history/TrackStatistics.h"

#include "history/TrackTimeReader.h"

#include <functional>

namespace {

bool HasStatus(const Gpsinfo& position, std::uint8_t code)
{
    for (std::uint8_t byte : position.statusBytes)
        if (byte == code)
            return true;
    return false;
}

// Walks the runs of consecutive points that meet the condition; the point that ends a run is
// stepped over with it.
void ForEachRun(const std::vector<Gpsinfo>& track, const std::function<bool(const Gpsinfo&)>& meets,
                const std::function<void(std::size_t first, std::size_t end)>& onRun)
{
    std::size_t i = 0;
    while (i < track.size()) {
        const std::size_t first = i;
        while (i < track.size() && meets(track[i]))
            ++i;
        const std::size_t end = i;
        if (i < track.size())
            ++i;
        if (end > first)
            onRun(first, end);
    }
}

std::int64_t RunSpan(const std::vector<Gpsinfo>& track, std::size_t first, std::size_t end)
{
    TrackTimeReader times;
    std::int64_t span = 0;
    std::int64_t previous = times.Read(track[first].gpsTime);
    for (std::size_t i = first + 1; i < end; ++i) {
        const std::int64_t time = times.Read(track[i].gpsTime);
        span += time - previous;
        previous = time;
    }
    return span;
}

StopRecord MakeStop(const std::string& targetId, const std::vector<Gpsinfo>& track, std::size_t first, std::size_t end)
{
    StopRecord stop;
    stop.targetId = targetId;
    stop.startTime = track[first].gpsTime;
    stop.endTime = track[end - 1].gpsTime;
    stop.duration = RunSpan(track, first, end);
    stop.firstSequence = track[first].sequence;
    return stop;
}

} // namespace

void CollectSpeedStops(const std::string& targetId, const std::vector<Gpsinfo>& track, std::vector<StopRecord>& out)
{
    ForEachRun(
        track, [](const Gpsinfo& p) { return p.speed < kStopSpeed; },
        [&](std::size_t first, std::size_t end) {
            StopRecord stop = MakeStop(targetId, track, first, end);
            if (stop.duration >= kMinSpeedStop)
                out.push_back(std::move(stop));
        });
}

void CollectIgnitionStops(const std::string& targetId, const std::vector<Gpsinfo>& track,
                          std::vector<StopRecord>& out)
{
    ForEachRun(
        track, [](const Gpsinfo& p) { return HasStatus(p, 2); },
        [&](std::size_t first, std::size_t end) { out.push_back(MakeStop(targetId, track, first, end)); });
}

void CollectDrives(const std::string& targetId, const std::vector<Gpsinfo>& track, std::vector<DriveRecord>& out)
{
    ForEachRun(
        track, [](const Gpsinfo& p) { return HasStatus(p, 1); },
        [&](std::size_t first, std::size_t end) {
            DriveRecord drive;
            drive.targetId = targetId;
            drive.startTime = track[first].gpsTime;
            drive.endTime = track[end - 1].gpsTime;
            double sum = 0;
            TrackTimeReader times;
            std::int64_t previous = 0;
            for (std::size_t i = first; i < end; ++i) {
                const Gpsinfo& point = track[i];
                const std::int64_t time = times.Read(point.gpsTime);
                if (i > first && point.speed > 0)
                    drive.drivingTime += time - previous;
                previous = time;
                if (point.speed >= drive.maxSpeed)
                    drive.maxSpeed = point.speed;
                sum += point.speed;
            }
            drive.averageSpeed = sum / static_cast<double>(end - first);
            out.push_back(std::move(drive));
        });
}
