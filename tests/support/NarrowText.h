#pragma once
// Test texts are written in UTF-8; records and files hold them narrow, in code page 936.

#include "util/TextHelpers.h"

#include <string>

inline std::string G(const char* utf8)
{
    return Utf8ToAnsi(utf8);
}
