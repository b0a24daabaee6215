#include "startup/CompareVersion.h"

#include "util/TextHelpers.h"

#include "ProgramVersion.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string> SplitAtDots(const std::string& text)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

} // namespace

int CompareVersion(const std::string& remote, const std::string& own)
{
    const std::vector<std::string> remoteParts = SplitAtDots(remote);
    const std::vector<std::string> ownParts = SplitAtDots(own);
    const std::size_t n = std::min(remoteParts.size(), ownParts.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int r = AtoiValue(remoteParts[i]);
        const int o = AtoiValue(ownParts[i]);
        if (r != o)
            return r > o ? 1 : -1;
    }
    return 0;
}

std::string VersionText(std::uint32_t major, std::uint32_t minor, std::uint32_t build, std::uint32_t revision)
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build) + "." +
           std::to_string(revision);
}

std::string ProgramVersion()
{
    return VersionText(CORVANE_VERSION_MAJOR, CORVANE_VERSION_MINOR, CORVANE_VERSION_PATCH, CORVANE_VERSION_TWEAK);
}
