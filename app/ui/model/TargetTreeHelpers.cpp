#include "ui/model/TargetTreeHelpers.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::size_t kTopGroupIdLength = 12;
constexpr std::size_t kGroupLevelLength = 2;

char16_t UpperLatin(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

} // namespace

std::vector<GroupInfo> GroupsInInsertOrder(const std::map<std::string, GroupInfo>& groups)
{
    std::vector<GroupInfo> order;
    for (std::size_t length = kTopGroupIdLength;; length += kGroupLevelLength) {
        bool any = false;
        for (const auto& [id, group] : groups) {
            if (id.size() == length) {
                order.push_back(group);
                any = true;
            }
        }
        if (!any)
            break;
    }
    return order;
}

bool CameraText(const CodeTextMap* cameraCodes, int code, std::string& text)
{
    CodeText entry;
    if (!cameraCodes || !cameraCodes->Find(code, &entry))
        return false;
    text = entry.text;
    return true;
}

std::vector<ChannelEntry> ChannelItemsOf(const TargetInfo& target, const CodeTextMap* cameraCodes)
{
    // Numbered by position, as the video menu and the play command number them: an item and the
    // menu entry of the same camera play the same channel.
    std::vector<ChannelEntry> entries;
    const std::size_t count = std::min<std::size_t>(target.channels.size(), kMaxVideoMenuEntries);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t code = target.channels[i];
        if (code == 0)
            continue;
        ChannelEntry entry;
        entry.id = ChannelKey(target.id, static_cast<int>(i) + 1);
        if (!CameraText(cameraCodes, code, entry.text))
            entry.text = " ";
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string ChannelKey(const std::string& targetId, int channel)
{
    return targetId + "." + std::to_string(channel);
}

std::vector<VideoMenuEntry> VideoMenuEntriesOf(const TargetInfo& target, const CodeTextMap* cameraCodes)
{
    std::vector<VideoMenuEntry> entries;
    if (target.videoDevice.empty())
        return entries;
    const std::size_t count = std::min<std::size_t>(target.channels.size(), kMaxVideoMenuEntries);
    for (std::size_t i = 0; i < count; ++i) {
        VideoMenuEntry entry;
        entry.command = kVideoCommandBase + static_cast<int>(i) + 1;
        CameraText(cameraCodes, target.channels[i], entry.text);
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool SplitChannelId(const std::string& channelId, std::string& targetId, int& channel)
{
    const std::size_t dot = channelId.find('.');
    if (dot == std::string::npos)
        return false;
    const char* first = channelId.data() + dot + 1;
    const char* last = channelId.data() + channelId.size();
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end == first)
        return false;
    targetId = channelId.substr(0, dot);
    channel = number;
    return true;
}

int CompareItemText(const std::string& a, const std::string& b)
{
    // std::char_traits<char> compares as unsigned char: lead bytes first, so the order of the
    // bytes is the order of the two-byte character codes.
    const int result = a.compare(b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool SearchTextMatches(const std::u16string& text, const std::u16string& search)
{
    if (search.empty())
        return true;
    const auto found = std::search(text.begin(), text.end(), search.begin(), search.end(),
                                   [](char16_t a, char16_t b) { return UpperLatin(a) == UpperLatin(b); });
    return found != text.end();
}
