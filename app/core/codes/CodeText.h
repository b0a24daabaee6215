#pragma once
// The code tables: texts of the numeric codes that devices report (status bytes, alarm codes,
// return types and channels, cameras), as the web command service names them.

#include "LockMap.h"

#include <array>
#include <cstdint>
#include <string>

struct CodeText {
    std::int32_t code = 0;
    std::string text; // code page 936
};

using CodeTextMap = LockMap<std::int32_t, CodeText>;

// The five tables, in the order the data centre holds them and LumDef.ini stores them.
enum class CodeTable { Status, Alarm, RetType, RetChannel, Camera };
inline constexpr std::array<const char*, 5> kCodeTableSections = {"Status", "Alarm", "RetType", "RetChannel", "Camera"};
