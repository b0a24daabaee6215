#include "motrak/media/MediaNames.h"

#include "motrak/media/MediaMessages.h"

namespace motrak {

bool IsBareFileName(const std::string& name)
{
    if (name.empty() || name.size() > 127 || name == "." || name.find("..") != std::string::npos)
        return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool HasMarkup(const std::string& text)
{
    return text.find_first_of("<>&'\"") != std::string::npos;
}

std::string SnapshotDefaultName(const std::string& puid, int channel, const std::tm& t)
{
    return FormatMediaText("%s%02d%04d%02d%02d%02d%02d%02d.jpg", puid.c_str(), channel, t.tm_year + 1900, t.tm_mon + 1,
                      t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

std::string DownloadNameByTime(int channel, int fileType, const MediaTime& s, const MediaTime& e)
{
    return FormatMediaText("ch%02d%02x%04d%02d%02d%02d%02d%02d%04d%02d%02d%02d%02d%02d", channel,
                      static_cast<unsigned>(fileType), s.year, s.month, s.day, s.hour, s.minute, s.second, e.year,
                      e.month, e.day, e.hour, e.minute, e.second);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return (folder.empty() ? std::string(".") : folder) + "/" + name;
}

} // namespace motrak
