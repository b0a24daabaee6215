#pragma once
// Frame parts for the tests of windows that sit in the main frame: the latest positions and
// known targets of the test's own caches, and a map part that makes the test's map tab.

#include "LockMap.h"
#include "live/PositionCache.h"
#include "records/TargetRecords.h"
#include "ui/FrameServices.h"

#include <functional>
#include <string>

class CachedLiveData : public NullFrameLiveData {
public:
    CachedLiveData(const PositionCache& positions, const LockMap<std::string, TargetInfo>& targets)
        : positions_(positions), targets_(targets)
    {
    }
    bool GetCachedPosition(const std::string& targetId, Gpsinfo& position) const override
    {
        return positions_.Get(targetId, &position);
    }
    bool IsKnownTarget(const std::string& targetId) const override { return targets_.Find(targetId, nullptr); }

private:
    const PositionCache& positions_;
    const LockMap<std::string, TargetInfo>& targets_;
};

class MapTabMaker : public NullFrameMap {
public:
    explicit MapTabMaker(std::function<CTabWnd*(QWidget* parent)> make) : make_(std::move(make)) {}
    CTabWnd* CreateMapView(QWidget* parent) override { return make_(parent); }

private:
    std::function<CTabWnd*(QWidget* parent)> make_;
};
