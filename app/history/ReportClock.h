#pragma once
// Where the reports read "now" (the online report's ages, the pickers' default day): the system
// clock in the program, a fixed instant in tests.

#include <cstdint>
#include <ctime>
#include <functional>

// Seconds since 1970-01-01 00:00:00 UTC.
using ReportClock = std::function<std::int64_t()>;

inline std::int64_t SystemReportNow()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}
