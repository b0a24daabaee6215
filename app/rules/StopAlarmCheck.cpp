#include "rules/StopAlarmCheck.h"

#include "rules/GeoMath.h"
#include "rules/LocalClock.h"
#include "rules/PoiSource.h"

#include <cmath>
#include <ctime>
#include <system_error>

namespace {

std::int64_t SystemSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

} // namespace

StopAlarmCheck* StopAlarmCheck::Instance()
{
    // Made on first use without a race, and never deleted while a push-link thread may still
    // deliver a position: a static lives until the process ends.
    static StopAlarmCheck instance;
    return &instance;
}

StopAlarmCheck::StopAlarmCheck(Clock clock, std::chrono::milliseconds wake)
    : clock_(clock ? std::move(clock) : Clock(SystemSeconds)), wake_(wake)
{
}

StopAlarmCheck::~StopAlarmCheck() { Stop(); }

bool StopAlarmCheck::Start(Callback callback)
{
    std::lock_guard startStop(startStopLock_);
    if (worker_.joinable()) {
        std::lock_guard guard(runLock_);
        if (running_)
            return false;
        worker_.join(); // stopped from its own callback: ended or ending
    }
    {
        std::lock_guard guard(callbackLock_);
        callback_ = std::move(callback);
    }
    {
        std::lock_guard guard(runLock_);
        running_ = true;
    }
    try {
        worker_ = std::thread(&StopAlarmCheck::Run, this);
    } catch (const std::system_error&) {
        std::lock_guard guard(runLock_);
        running_ = false;
        return false;
    }
    return true;
}

void StopAlarmCheck::Stop()
{
    {
        std::lock_guard guard(runLock_);
        running_ = false;
    }
    wakeUp_.notify_all();
    if (workerId_.load() == std::this_thread::get_id())
        return; // from the callback: the worker ends when it returns
    std::lock_guard startStop(startStopLock_);
    if (worker_.joinable())
        worker_.join();
}

void StopAlarmCheck::Run()
{
    workerId_.store(std::this_thread::get_id());
    int wakes = 0;
    std::unique_lock guard(runLock_);
    while (running_) {
        if (wakes >= kWakesPerExamination) {
            guard.unlock();
            Examine();
            guard.lock();
            wakes = 0;
            if (!running_)
                break;
        }
        wakeUp_.wait_for(guard, wake_, [this] { return !running_; });
        ++wakes;
    }
    workerId_.store(std::thread::id());
}

bool StopAlarmCheck::InTimeSpans(const std::vector<TimeSpan>& spans, std::int64_t secondOfDay)
{
    for (const TimeSpan& span : spans) {
        if (span.begin <= secondOfDay && secondOfDay <= span.end)
            return true;
    }
    return false;
}

void StopAlarmCheck::OnGpsData(const Gpsinfo& position)
{
    const std::shared_ptr<const StopAlarmSettings> settings = config_.Snapshot();
    const bool stopped = position.speed == 0.0 && !settings->TimeSpans.empty() &&
                         InTimeSpans(settings->TimeSpans, LocalClockOfText(position.gpsTime).secondOfDay);

    std::lock_guard guard(mapLock_);
    auto it = stopped_.find(position.targetId);
    if (stopped) {
        if (it == stopped_.end())
            stopped_.emplace(position.targetId, position);
    } else if (it != stopped_.end()) {
        stopped_.erase(it);
    }
}

bool StopAlarmCheck::IsStopped(std::string_view targetId, Gpsinfo* first) const
{
    std::lock_guard guard(mapLock_);
    auto it = stopped_.find(targetId);
    if (it == stopped_.end())
        return false;
    if (first)
        *first = it->second;
    return true;
}

bool StopAlarmCheck::FindNearPoiIn(const std::vector<Poi>& pois, int distanceLimit, const Gpsinfo& position, Poi& found)
{
    for (const Poi& poi : pois) {
        const double metres =
            std::trunc(GeoDistanceKm(poi.longitude, poi.latitude, position.longitude, position.latitude) * 1000.0);
        if (metres <= distanceLimit) {
            found = poi;
            return true;
        }
    }
    return false;
}

bool StopAlarmCheck::FindNearPoi(int distanceLimit, const Gpsinfo& position, Poi& found) const
{
    const PoiSource* source = poiSource_.load();
    if (!source)
        return false;
    std::vector<Poi> pois;
    source->ListPois(pois);
    return FindNearPoiIn(pois, distanceLimit, position, found);
}

void StopAlarmCheck::Examine()
{
    std::map<std::string, Gpsinfo, std::less<>> stopped;
    {
        std::lock_guard guard(mapLock_);
        stopped = stopped_;
    }
    const std::shared_ptr<const StopAlarmSettings> settings = config_.Snapshot();
    const std::int64_t now = clock_();
    Callback callback;
    {
        std::lock_guard guard(callbackLock_);
        callback = callback_;
    }
    if (!callback || stopped.empty())
        return;

    // The points are listed once for the whole examination.
    std::vector<Poi> pois;
    if (settings->PoiEnabled) {
        if (const PoiSource* source = poiSource_.load())
            source->ListPois(pois);
    }
    for (const auto& [targetId, position] : stopped) {
        const std::int64_t elapsed = now - LocalClockOfText(position.receiveTime).time;
        if (settings->PoiEnabled) {
            Poi poi;
            if (FindNearPoiIn(pois, settings->PoiDistance, position, poi) && elapsed >= settings->PoiTimeout) {
                callback(&position, &poi);
                continue;
            }
        }
        if (settings->DefEnabled && elapsed >= settings->DefTimeout)
            callback(&position, nullptr);
    }
}
