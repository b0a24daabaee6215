#include "history/OnlineReport.h"

#include "util/TextHelpers.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <limits>

namespace {

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

const OnlineBucketDef kBuckets[kOnlineBucketCount] = {
    {"T1", "最新数据(1小时以内)", 60}, {"D1", "当天（不包含1小时以内）", 1440}, {"D2", "3天以内（不包含当天）", 4320},
    {"D3", "7天以内3天以上", 10080},   {"D4", "15天以内7天以上", 21600},        {"D5", "30天以内15天以上", 43200},
    {"OR", "30天以上", kNoLimit},
};
constexpr std::size_t kOlderBucket = kOnlineBucketCount - 1;

// A reader of the text as the scan pattern reads it: a number skips the white space before it,
// a literal character must follow at once.
class PatternReader {
public:
    explicit PatternReader(const std::string& text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool Number(int& value)
    {
        SkipBlanks();
        // from_chars reads no plus sign; the scan does, but not a second sign after it.
        if (at_ != end_ && *at_ == '+') {
            ++at_;
            if (at_ == end_ || *at_ == '-')
                return false;
        }
        const auto [next, error] = std::from_chars(at_, end_, value);
        if (error != std::errc())
            return false;
        at_ = next;
        return true;
    }
    bool Literal(char c)
    {
        if (at_ == end_ || *at_ != c)
            return false;
        ++at_;
        return true;
    }
    void SkipBlanks()
    {
        while (at_ != end_ && std::isspace(static_cast<unsigned char>(*at_)))
            ++at_;
    }

private:
    const char* at_;
    const char* end_;
};

} // namespace

const OnlineBucketDef* OnlineBuckets()
{
    return kBuckets;
}

std::optional<std::int64_t> ReadGpsTimeText(const std::string& text)
{
    PatternReader reader(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // A number out of the int range fails here instead of reading an undefined value.
    if (!reader.Number(year) || !reader.Literal('-') || !reader.Number(month) || !reader.Literal('-') ||
        !reader.Number(day) || !reader.Number(hour) || !reader.Literal(':') || !reader.Number(minute) ||
        !reader.Literal(':') || !reader.Number(second))
        return std::nullopt;
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return std::nullopt;
    return static_cast<std::int64_t>(t);
}

std::size_t OnlineBucketOf(const std::string& gpsTime, std::int64_t now)
{
    const std::optional<std::int64_t> fix = ReadGpsTimeText(gpsTime);
    if (!fix)
        return kOlderBucket;
    // Both lie within the platform's time range, so the difference cannot overflow.
    const std::int64_t minutes = (now - *fix) / 60;
    for (std::size_t i = 0; i < kOlderBucket; ++i) {
        if (minutes <= kBuckets[i].maxMinutes)
            return i;
    }
    return kOlderBucket;
}

std::string OnlineRateText(std::size_t count, std::size_t total)
{
    const std::size_t rate = total == 0 ? 0 : count * 100 / total;
    return std::to_string(rate) + "%";
}

OnlineReport BuildOnlineReport(const std::vector<CurrentPos>& positions, std::int64_t now)
{
    OnlineReport report;
    for (std::size_t i = 0; i < kOnlineBucketCount; ++i)
        report.buckets[kBuckets[i].code];
    for (const CurrentPos& position : positions)
        report.buckets[kBuckets[OnlineBucketOf(position.gpsTime, now)].code].push_back(position);
    for (std::size_t i = 0; i < kOnlineBucketCount; ++i) {
        OnlineBucketRow row;
        row.code = kBuckets[i].code;
        row.description = Utf8ToAnsi(kBuckets[i].description);
        row.count = report.buckets[row.code].size();
        row.rate = OnlineRateText(row.count, positions.size());
        report.rows.push_back(std::move(row));
    }
    return report;
}

std::vector<OnlineDetailRow> OnlineDetailRows(const ReportCaches& caches, const std::vector<CurrentPos>& positions)
{
    std::vector<OnlineDetailRow> rows;
    for (const CurrentPos& position : positions) {
        TargetInfo target;
        if (!FindReportTarget(caches, position.targetId, target))
            continue;
        rows.push_back({ReportGroupName(caches, target.groupId), target.name});
    }
    return rows;
}
