#pragma once
// The settings of the stop-alarm check and their file StopAlarmConfig.xml in the Config folder.
// Read by every live position and by the check's worker while the settings dialog may replace
// them: every access copies or replaces the whole record under one mutex.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Seconds since midnight, both ends inclusive.
struct TimeSpan {
    std::int64_t begin = 0;
    std::int64_t end = 0;

    bool operator==(const TimeSpan&) const = default;
};

struct StopAlarmSettings {
    std::vector<TimeSpan> TimeSpans;
    int PoiTimeout = 300;  // seconds a stop near a point of interest may last
    int DefTimeout = 300;  // seconds a stop elsewhere may last
    int PoiDistance = 500; // metres that still count as near a point of interest
    bool PoiEnabled = false;
    bool DefEnabled = false;

    bool operator==(const StopAlarmSettings&) const = default;
};

class StopAlarmConfig {
public:
    StopAlarmConfig();
    StopAlarmConfig(const StopAlarmConfig&) = delete;
    StopAlarmConfig& operator=(const StopAlarmConfig&) = delete;

    void Get(StopAlarmSettings& out) const;
    void Set(const StopAlarmSettings& settings);
    // The current record without copying it, for the per-position path.
    std::shared_ptr<const StopAlarmSettings> Snapshot() const;

    // Reads the file over the record: elements that are missing keep their values, the span list
    // is always replaced. False (and nothing changed) when the file cannot be read, is no XML or
    // has no Config root.
    bool Load();
    // Writes the record to the file through a temporary file that replaces it, so that a failed
    // write leaves the previous file whole. False when the file could not be written.
    bool Save() const;

    // "StopAlarmConfig.xml" in the program's Config folder.
    static std::string FilePath();

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const StopAlarmSettings> settings_;
};
