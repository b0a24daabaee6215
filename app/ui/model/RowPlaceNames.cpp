#include "ui/model/RowPlaceNames.h"

#include "ui/model/PlaceNameWorker.h"

#include <algorithm>

RowPlaceNames::RowPlaceNames(PlaceNameWorker& worker, Lookup lookup, Arrived arrived, RowPlaceNameOptions options)
    : worker_(worker), lookup_(std::move(lookup)), arrived_(std::move(arrived)), options_(std::move(options))
{
}

std::string RowPlaceNames::NameFor(const Gpsinfo& position)
{
    // The service is never asked about a 0 coordinate (the data centre refuses it at once).
    if (position.longitude == 0 || position.latitude == 0 || !lookup_)
        return std::string();
    const PointText point = GcjPointText(position.longitude, position.latitude);
    {
        std::lock_guard guard(mutex_);
        if (const auto named = names_.find(point); named != names_.end())
            return named->second;
        if (const auto asked = asked_.find(point); asked != asked_.end()) {
            std::vector<std::string>& waiting = asked->second;
            if (std::find(waiting.begin(), waiting.end(), position.targetId) == waiting.end())
                waiting.push_back(position.targetId);
            return std::string();
        }
        if (const auto held = heldUntil_.find(point); held != heldUntil_.end()) {
            if (options_.clock() < held->second)
                return std::string();
            heldUntil_.erase(held);
        }
        asked_[point] = {position.targetId};
    }
    const double longitude = position.longitude;
    const double latitude = position.latitude;
    if (!worker_.Post([this, point, longitude, latitude] { Resolve(point, longitude, latitude); })) {
        // The worker is full or stopped: the row asks again when it is next drawn.
        std::lock_guard guard(mutex_);
        asked_.erase(point);
    }
    return std::string();
}

void RowPlaceNames::Resolve(const PointText& point, double longitude, double latitude)
{
    std::string name;
    bool answered = false;
    try {
        answered = lookup_(name, longitude, latitude);
    } catch (...) {
        answered = false;
    }
    std::vector<std::string> waiting;
    {
        std::lock_guard guard(mutex_);
        if (const auto asked = asked_.find(point); asked != asked_.end()) {
            waiting = std::move(asked->second);
            asked_.erase(asked);
        }
        if (answered)
            Remember(point, std::move(name));
        else
            Hold(point);
    }
    if (answered && arrived_ && !waiting.empty())
        arrived_(waiting);
}

void RowPlaceNames::Remember(const PointText& point, std::string name)
{
    if (!names_.emplace(point, std::move(name)).second)
        return;
    namesInOrder_.push_back(point);
    while (names_.size() > options_.maxKept) {
        names_.erase(namesInOrder_.front());
        namesInOrder_.pop_front();
    }
}

void RowPlaceNames::Hold(const PointText& point)
{
    const auto now = options_.clock();
    heldUntil_[point] = now + options_.failureHold;
    if (heldUntil_.size() <= options_.maxKept)
        return;
    std::erase_if(heldUntil_, [now](const auto& entry) { return entry.second <= now; });
    // Still full of points held: the one whose hold ends first goes.
    while (heldUntil_.size() > options_.maxKept)
        heldUntil_.erase(std::min_element(heldUntil_.begin(), heldUntil_.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        }));
}

bool RowPlaceNames::IsKnown(const PointText& point) const
{
    std::lock_guard guard(mutex_);
    return names_.count(point) != 0;
}

bool RowPlaceNames::IsHeld(const PointText& point) const
{
    std::lock_guard guard(mutex_);
    const auto held = heldUntil_.find(point);
    return held != heldUntil_.end() && options_.clock() < held->second;
}

bool RowPlaceNames::IsAsked(const PointText& point) const
{
    std::lock_guard guard(mutex_);
    return asked_.count(point) != 0;
}
