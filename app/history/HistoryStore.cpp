#include "history/HistoryStore.h"

#include "history/TrackTimeReader.h"
#include "rules/GeoMath.h"
#include "util/TimeHelpers.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<HistoryStore>& Instance()
{
    static std::unique_ptr<HistoryStore> instance;
    return instance;
}

std::int32_t Truncated(double degrees)
{
    const double scaled = std::trunc(degrees * 10000.0);
    // Far outside any real coordinate: the saturated value still compares consistently.
    if (scaled >= 2147483647.0)
        return 2147483647;
    if (scaled <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(scaled);
}

bool HasStatus(const Gpsinfo& position, std::uint8_t code)
{
    for (std::uint8_t byte : position.statusBytes)
        if (byte == code)
            return true;
    return false;
}

std::int32_t Clamp32(std::int64_t value)
{
    if (value > 2147483647)
        return 2147483647;
    if (value < -2147483647 - 1)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(value);
}

} // namespace

HistoryStore& HistoryStore::GetInstance()
{
    std::unique_ptr<HistoryStore>& instance = Instance();
    if (!instance)
        instance = std::make_unique<HistoryStore>();
    return *instance;
}

void HistoryStore::DestroyInstance()
{
    Instance().reset();
}

bool HistoryStore::HasInstance()
{
    return Instance() != nullptr;
}

void HistoryStore::Install(const std::string& targetId, std::vector<Gpsinfo> records)
{
    targetId_ = targetId;
    records_ = std::move(records);
    Renumber();
    ++generation_;
}

void HistoryStore::Clear()
{
    targetId_.clear();
    records_.clear();
    ++generation_;
}

int HistoryStore::Renumber()
{
    for (std::size_t i = 0; i < records_.size(); ++i)
        records_[i].sequence = static_cast<std::int32_t>(i);
    return static_cast<int>(records_.size());
}

const Gpsinfo* HistoryStore::Find(std::int32_t sequence) const
{
    if (sequence < 0 || static_cast<std::size_t>(sequence) >= records_.size())
        return nullptr;
    return &records_[static_cast<std::size_t>(sequence)];
}

bool IsSamePlace(const Gpsinfo& a, const Gpsinfo& b)
{
    return Truncated(a.longitude) == Truncated(b.longitude) && Truncated(a.latitude) == Truncated(b.latitude);
}

namespace {

bool BreaksAt(std::int64_t difference, const Gpsinfo& earlier, const Gpsinfo& later)
{
    const std::int64_t gap = std::llabs(static_cast<long long>(Clamp32(difference)));
    if (gap > 3600)
        return true;
    if (gap == 0)
        return true;
    const double km = GeoDistanceKm(earlier.longitude, earlier.latitude, later.longitude, later.latitude);
    return km / (static_cast<double>(gap) / 3600.0) > 300.0;
}

} // namespace

bool HistoryStore::IsSegmentBreak(const Gpsinfo& earlier, const Gpsinfo& later)
{
    return BreaksAt(ParseTimeText(later.gpsTime) - ParseTimeText(earlier.gpsTime), earlier, later);
}

void HistoryStore::SplitSegments(TrackSegments& segments) const
{
    segments.clear();
    std::vector<Gpsinfo> current;
    const Gpsinfo* previous = nullptr;
    std::int64_t previousTime = 0;
    TrackTimeReader times;
    for (const Gpsinfo& record : records_) {
        const std::int64_t time = times.Read(record.gpsTime);
        if (!previous) {
            current.push_back(record);
        } else if (!IsSamePlace(*previous, record)) {
            if (BreaksAt(time - previousTime, *previous, record)) {
                segments.push_back(std::move(current));
                current.clear();
            }
            current.push_back(record);
        }
        // A skipped point is the predecessor of the next one all the same.
        previous = &record;
        previousTime = time;
    }
    if (!current.empty())
        segments.push_back(std::move(current));
}

void HistoryStore::Summarize(TrackSummary& summary) const
{
    if (records_.empty())
        return;
    summary.targetId = targetId_;
    summary.startTime = records_.front().gpsTime;
    summary.endTime = records_.back().gpsTime;
    summary.deviceMileage = records_.back().mileage - records_.front().mileage;
    const Gpsinfo* previous = nullptr;
    std::int64_t previousTime = 0;
    TrackTimeReader times;
    for (const Gpsinfo& record : records_) {
        const std::int64_t time = times.Read(record.gpsTime);
        if (record.speed > summary.maxSpeed)
            summary.maxSpeed = record.speed;
        if (previous) {
            summary.mapMileage +=
                GeoDistanceKm(record.longitude, record.latitude, previous->longitude, previous->latitude);
            const std::int32_t d = Clamp32(time - previousTime);
            (record.speed > 0 ? summary.movingTime : summary.stoppedTime) += d;
            (HasStatus(record, 1) ? summary.ignitionOnTime : summary.ignitionOffTime) += d;
        }
        previous = &record;
        previousTime = time;
    }
}
