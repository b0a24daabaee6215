#include "storage/icon/IconSet.h"

#include "util/GuidHelpers.h"

std::string IconSet::IconForState(std::int32_t state) const
{
    auto it = icons.find(state);
    return it == icons.end() ? std::string() : it->second;
}

std::string IconSet::IconForPosition(const Gpsinfo& position) const { return IconForState(IconStateOf(position)); }

std::int32_t IconStateOf(const Gpsinfo& position)
{
    std::int32_t state = position.speed > 0 ? kIconRun : kIconStop;
    if (position.satellites < 3)
        state += kIconInvalid;
    if (position.alarmCode != 0 || !position.brokenRule.empty())
        state += kIconAlarm;
    return state;
}

const std::string& GlobalIconSetId()
{
    static const std::string id = [] {
        const unsigned char zeros[16] = {};
        return GuidToText(zeros);
    }();
    return id;
}
