#include "live/PositionCache.h"

#include "records/PlaceNameText.h"

#include <mutex>

namespace {

bool SameCell(const Gpsinfo& a, const Gpsinfo& b)
{
    return static_cast<long long>(a.longitude * 10000) == static_cast<long long>(b.longitude * 10000) &&
           static_cast<long long>(a.latitude * 10000) == static_cast<long long>(b.latitude * 10000);
}

} // namespace

bool PositionCache::Update(const Gpsinfo* position)
{
    if (!position)
        return false;
    std::unique_lock guard(lock_);
    auto [it, inserted] = entries_.try_emplace(position->targetId);
    Entry& entry = it->second;
    if (!inserted && position->gpsTime < entry.position.gpsTime)
        return false;
    // A found name stays with its cell; the text of a lookup that found nothing gives way to a
    // name found later.
    const std::string& cachedName = entry.position.placeName;
    const bool keepName = !inserted && !cachedName.empty() && SameCell(entry.position, *position) &&
                          (IsFoundPlaceName(cachedName) || !IsFoundPlaceName(position->placeName));
    if (keepName) {
        std::string keptName = std::move(entry.position.placeName);
        entry.position = *position;
        entry.position.placeName = std::move(keptName);
    } else {
        entry.position = *position;
    }
    entry.changed = true;
    return true;
}

bool PositionCache::FillPlaceName(const Gpsinfo& looked)
{
    if (looked.placeName.empty())
        return false;
    std::unique_lock guard(lock_);
    auto it = entries_.find(looked.targetId);
    if (it == entries_.end())
        return false;
    Gpsinfo& cached = it->second.position;
    if (IsFoundPlaceName(cached.placeName) || cached.gpsTime != looked.gpsTime || cached.longitude != looked.longitude ||
        cached.latitude != looked.latitude)
        return false;
    cached.placeName = looked.placeName;
    it->second.changed = true;
    return true;
}

bool PositionCache::Get(const std::string& targetId, Gpsinfo* out) const
{
    std::shared_lock guard(lock_);
    auto it = entries_.find(targetId);
    if (it == entries_.end())
        return false;
    if (out)
        *out = it->second.position;
    return true;
}

bool PositionCache::Remove(const std::string& targetId)
{
    std::unique_lock guard(lock_);
    return entries_.erase(targetId) > 0;
}

void PositionCache::Clear()
{
    std::unique_lock guard(lock_);
    entries_.clear();
}

void PositionCache::GetAll(std::vector<Gpsinfo>& out) const
{
    std::shared_lock guard(lock_);
    out.reserve(out.size() + entries_.size());
    for (const auto& [id, entry] : entries_)
        out.push_back(entry.position);
}

void PositionCache::TakeChanged(std::vector<Gpsinfo>& out)
{
    std::unique_lock guard(lock_);
    for (auto& [id, entry] : entries_) {
        if (entry.changed) {
            out.push_back(entry.position);
            entry.changed = false;
        }
    }
}

std::size_t PositionCache::Size() const
{
    std::shared_lock guard(lock_);
    return entries_.size();
}
