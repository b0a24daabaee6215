#include "rules/Rule.h"

#include "rules/LocalClock.h"

std::int64_t RuleTimeSpan::StartSeconds() const
{
    return std::int64_t{startHour} * 3600 + std::int64_t{startMinute} * 60 + startSecond;
}

std::int64_t RuleTimeSpan::EndSeconds() const
{
    return std::int64_t{endHour} * 3600 + std::int64_t{endMinute} * 60 + endSecond;
}

bool RuleTimeSpan::Contains(std::int64_t secondOfDay) const
{
    return StartSeconds() <= secondOfDay && secondOfDay <= EndSeconds();
}

RuleTimeSpan RuleTimeSpan::FromSeconds(std::int64_t start, std::int64_t end)
{
    RuleTimeSpan span;
    span.startHour = static_cast<std::int32_t>(start / 3600);
    span.startMinute = static_cast<std::int32_t>(start / 60 - std::int64_t{span.startHour} * 60);
    span.startSecond = static_cast<std::int32_t>(start % 60);
    span.endHour = static_cast<std::int32_t>(end / 3600);
    span.endMinute = static_cast<std::int32_t>(end / 60 - std::int64_t{span.endHour} * 60);
    span.endSecond = static_cast<std::int32_t>(end % 60);
    return span;
}

bool Rule::IsActiveAt(std::int64_t time) const { return IsActiveAt(LocalClockAt(time)); }

bool Rule::IsActiveAt(const LocalClock& clock) const
{
    if (!IsDayOn(clock.weekday))
        return false;
    for (const RuleTimeSpan& span : spans) {
        if (span.Contains(clock.secondOfDay))
            return true;
    }
    return false;
}

std::string Rule::GetWeekText() const { return std::string(week.begin(), week.end()); }

void Rule::SetWeekText(std::string_view text)
{
    for (std::size_t i = 0; i < week.size(); ++i)
        week[i] = i < text.size() ? text[i] : '1';
}

bool Rule::IsDayOn(int weekday) const
{
    return weekday < 0 || weekday >= 7 || week[static_cast<std::size_t>(weekday)] != '0';
}

void Rule::SetDayOn(int weekday, bool on)
{
    if (weekday < 0 || weekday >= 7 || IsDayOn(weekday) == on)
        return;
    week[static_cast<std::size_t>(weekday)] = on ? '1' : '0';
}
