#pragma once
// The base of the alarm rules: what every kind shares, and the test of its active days and hours.
// Rules are values; once one is in the RuleRegistry it is never changed in place.

#include "rules/GeoMath.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LocalClock;

// The rule kinds. The same codes are stored in Rule.db and carried in the server's rule text;
// every other code names no kind.
enum RuleTypeCode : std::uint32_t {
    kSpeedRuleType = 1,
    kRegionRuleType = 2,
    kLineRuleType = 3,
    kPointRuleType = 4,
};

// One daily active interval in local time of day. Both ends are inclusive; a span whose start
// lies after its end never matches (no span crosses midnight).
struct RuleTimeSpan {
    std::int32_t startHour = 0;
    std::int32_t startMinute = 0;
    std::int32_t startSecond = 0;
    std::int32_t endHour = 0;
    std::int32_t endMinute = 0;
    std::int32_t endSecond = 0;

    std::int64_t StartSeconds() const;
    std::int64_t EndSeconds() const;
    bool Contains(std::int64_t secondOfDay) const;

    // The span of `start` to `end` seconds of the day, split into hours, minutes and seconds.
    static RuleTimeSpan FromSeconds(std::int64_t start, std::int64_t end);

    bool operator==(const RuleTimeSpan&) const = default;
};

class Rule {
public:
    Rule() = default;
    Rule(const Rule&) = default;
    Rule& operator=(const Rule&) = default;
    virtual ~Rule() = default;

    std::string id;
    std::string name; // code page 936
    std::uint32_t type = 0;
    std::int32_t alarmCount = 3; // an episode raises alarmCount + 1 alarms
    std::vector<RuleTimeSpan> spans;
    std::array<char, 7> week{'1', '1', '1', '1', '1', '1', '1'}; // index 0 Sunday; '0' is off

    // True when the rule is active at the local time of `time` (seconds since 1970).
    bool IsActiveAt(std::int64_t time) const;
    bool IsActiveAt(const LocalClock& clock) const;

    // The seven week characters, Sunday first, as the week column and the dialogs hold them.
    std::string GetWeekText() const;
    // Takes the first seven characters of `text`; days the text does not reach stay on.
    void SetWeekText(std::string_view text);

    // A day is on unless its character is '0'. Switching a day to the state it already has keeps
    // its character, so a stored flag other than '0' or '1' keeps its meaning through an edit.
    bool IsDayOn(int weekday) const;
    void SetDayOn(int weekday, bool on);

protected:
    explicit Rule(std::uint32_t kindType) : type(kindType) {}
};
