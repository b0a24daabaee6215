#pragma once
// Version texts of the program and of the version service ("5.0.0.227").

#include <cstdint>
#include <string>

// 1 when `remote` is newer than `own`, -1 when older, 0 when equal. The texts are split at every
// "." and compared part by part as atoi reads each part (no leading digits: 0), up to the shorter
// list: "5.0.1" equals "5.0.1.7".
int CompareVersion(const std::string& remote, const std::string& own);

// The program's version text "%d.%d.%d.%d" of its four version parts, each in full: a part of
// 300 reads 300, never its low byte (44), which would make every newer remote version look newer
// again after the update.
std::string VersionText(std::uint32_t major, std::uint32_t minor, std::uint32_t build, std::uint32_t revision);

// The version of this program.
std::string ProgramVersion();
