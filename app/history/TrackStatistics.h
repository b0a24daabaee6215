#pragma once
// The stops and driving periods of a history track: runs of consecutive points slower than
// 5 km/h lasting at least 300 s, runs carrying status code 2 (ignition off) and runs carrying
// status code 1 (ignition on). Each always covers the whole track, never a filtered list.

#include "records/PositionRecords.h"

#include <cstdint>
#include <string>
#include <vector>

struct StopRecord {
    std::string targetId;
    std::string startTime;
    std::string endTime;
    std::int64_t duration = 0; // s, the sum of the run's time differences
    std::int32_t firstSequence = 0;
};

struct DriveRecord {
    std::string targetId;
    std::string startTime;
    std::string endTime;
    std::int64_t drivingTime = 0; // s, pairs whose later point moves
    double maxSpeed = 0;
    double averageSpeed = 0;
};

inline constexpr double kStopSpeed = 5.0;       // km/h: slower is stopped
inline constexpr std::int64_t kMinSpeedStop = 300; // s

void CollectSpeedStops(const std::string& targetId, const std::vector<Gpsinfo>& track, std::vector<StopRecord>& out);
void CollectIgnitionStops(const std::string& targetId, const std::vector<Gpsinfo>& track,
                          std::vector<StopRecord>& out);
void CollectDrives(const std::string& targetId, const std::vector<Gpsinfo>& track, std::vector<DriveRecord>& out);
