#include "SignalingFormat.h"

#include <cctype>
#include <limits>

namespace motrak {
namespace {

// Rows of the namespace table; names that begin with "video:" live under the video prefix.
constexpr std::string_view kRows[] = {
    "register",      "heartbeat",         "video:invite",      "notify",         "onlinequery",
    "videoget",      "videoset",          "alarm",             "gps",            "itinfo",
    "carinfo",       "ptzcontrol",        "pictureset",        "pictureget",     "cmsheartbeat",
    "video:getvtduaddr", "drheartbeat",   "video:ack",         "video:bye",      "video:startmedia",
    "video:stopmedia", "video:exception", "video:idleave",     "video:makeiframe", "video:stoppuvideo",
    "video:puvideoexception", "osdset",   "osdget",            "resume",         "upgrade",
    "deviceinfo",    "reboot",            "searchfile",        "loginparamset",  "gpsintervalset",
    "gpsintervalget", "itintervalget",    "itintervalset",     "cdataset",       "cdata",
    "alarmout",      "picturenotify",     "alarmoutset",       "alarmoutget",    "manualrecordset",
    "manualrecordstatusget", "switchvideo", "message",         "gpsget",         "msgfeedback",
};
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

std::string RowText(std::string_view row)
{
    if (row.substr(0, 6) == "video:")
        return std::string(kNamespacePrefix) + std::string(row);
    return std::string(kSignalingPrefix) + std::string(row);
}

std::size_t FindIn(std::string_view s, std::string_view what, std::size_t from = 0)
{
    return s.find(what, from);
}

} // namespace

std::string NamespaceText(int index)
{
    if (index < 0 || index >= kRowCount)
        return "UNKNOWN";
    return RowText(kRows[index]);
}

int NamespaceIndex(std::string_view ns)
{
    for (int i = 0; i < kRowCount; ++i)
        if (RowText(kRows[i]) == ns)
            return i;
    return NS_UNKNOWN;
}

std::string SignalingNamespaceText(std::string_view name)
{
    return std::string(kSignalingPrefix) + std::string(name);
}

int getonemsglen(const char* text, int length)
{
    if (text == nullptr || length < 0)
        return -1;
    std::string_view s(text, static_cast<std::size_t>(length));
    const auto endOfFirstIq = [&s] {
        std::size_t end = FindIn(s, "</iq>");
        return end == std::string_view::npos ? 0 : static_cast<int>(end + 5);
    };
    std::size_t end = FindIn(s, "</iq>");
    std::size_t cdata = FindIn(s, "<CDATA>");
    if (cdata == std::string_view::npos || (end != std::string_view::npos && end < cdata))
        return endOfFirstIq();

    // The block's length is read as the parser reads it: a "datalen" (or a feedback's "msglen")
    // with at least one character, its decimal value. Without one, or with a value of 0 or less,
    // the message has no block, the parser reads "<CDATA>" as a plain element, and the message
    // ends at its first end mark.
    std::string_view head = s.substr(0, cdata);
    std::size_t open = head.find("<datalen>");
    std::size_t valueAt = open == std::string_view::npos ? open : open + 9;
    std::string_view closeTag = "</datalen>";
    if (open == std::string_view::npos) {
        open = head.find("<msglen>");
        valueAt = open == std::string_view::npos ? open : open + 8;
        closeTag = "</msglen>";
    }
    if (open == std::string_view::npos)
        return endOfFirstIq();
    std::size_t close = head.find(closeTag, valueAt);
    if (close == std::string_view::npos || close == valueAt)
        return endOfFirstIq();
    std::int64_t n = DecimalValue64(head.substr(valueAt, close - valueAt));
    if (n <= 0)
        return endOfFirstIq();
    // A block: its announced length decides where the message can end, so that block bytes
    // (a NUL, or an end mark) are never taken for the end of the message.
    if (n > static_cast<std::int64_t>(kMaxBlockLength))
        return -1;
    std::size_t blockEnd = cdata + 7 + static_cast<std::size_t>(n);
    if (blockEnd + 8 > s.size())
        return 0;
    if (s.substr(blockEnd, 8) != "</CDATA>")
        return -1;
    std::size_t e = FindIn(s, "</iq>", blockEnd + 8);
    return e == std::string_view::npos ? 0 : static_cast<int>(e + 5);
}

std::int64_t DecimalValue64(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10 - 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > limit) {
            value = std::numeric_limits<std::int64_t>::max();
            break;
        }
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

int DecimalValue(std::string_view text)
{
    std::int64_t v = DecimalValue64(text);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

bool IsPlainValue(std::string_view value)
{
    return value.find_first_of("<>&") == std::string_view::npos;
}

} // namespace motrak
