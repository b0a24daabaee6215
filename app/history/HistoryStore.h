#pragma once
// The history track of the one target being examined: its positions in the server's order,
// each numbered with its index, cut into drawable segments and summarised. The track lists,
// the map and the statistics read it on the user-interface thread only; a download fills a
// list of its own on its worker, which the user-interface thread then installs here, so nobody
// reads a track that is being written.

#include "records/PositionRecords.h"

#include <cstdint>
#include <string>
#include <vector>

struct TrackSummary {
    std::string targetId;
    std::string startTime;
    std::string endTime;
    double deviceMileage = 0; // km: last odometer minus first
    double mapMileage = 0;    // km: great-circle distances of consecutive points
    double maxSpeed = 0;      // km/h
    std::int32_t movingTime = 0;     // s, pairs whose later point moves
    std::int32_t stoppedTime = 0;    // s, the other pairs
    std::int32_t ignitionOnTime = 0; // s, pairs whose later point carries status code 1
    std::int32_t ignitionOffTime = 0;
};

using TrackSegments = std::vector<std::vector<Gpsinfo>>;

class HistoryStore {
public:
    // The program's one store, made on first use; DestroyInstance deletes it at exit.
    static HistoryStore& GetInstance();
    static void DestroyInstance();
    static bool HasInstance();

    HistoryStore() = default;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Replaces the track by a downloaded one and numbers its points; the target id and the
    // points change together.
    void Install(const std::string& targetId, std::vector<Gpsinfo> records);
    // No track, no target.
    void Clear();
    // Writes each point's index into its sequence number; the number of points.
    int Renumber();

    const std::string& TargetId() const { return targetId_; }
    // Changes with every install and clear, so that work begun on one track (the place-name
    // import) can tell when it ends whether that track is still the one shown.
    std::uint64_t Generation() const { return generation_; }
    const std::vector<Gpsinfo>& Records() const { return records_; }
    std::vector<Gpsinfo>& MutableRecords() { return records_; } // place names are filled in
    std::size_t Size() const { return records_.size(); }
    bool Empty() const { return records_.empty(); }
    // The point of a sequence number; null when the track has none of that number.
    const Gpsinfo* Find(std::int32_t sequence) const;

    // The drawable segments of the track: a point at the same place (1e-4 degree) as the point
    // before it is skipped, and the line breaks where IsSegmentBreak says so.
    void SplitSegments(TrackSegments& segments) const;
    // More than an hour between the two, the same second, or faster than 300 km/h between them.
    static bool IsSegmentBreak(const Gpsinfo& earlier, const Gpsinfo& later);
    // Adds the track's figures to a zeroed summary; an empty track leaves it as it is.
    void Summarize(TrackSummary& summary) const;

private:
    std::string targetId_;
    std::vector<Gpsinfo> records_;
    std::uint64_t generation_ = 0;
};

// Whether two points lie at the same place when compared at 1e-4 degree.
bool IsSamePlace(const Gpsinfo& a, const Gpsinfo& b);
