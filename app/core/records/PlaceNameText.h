#pragma once
// The place text a position gets when the place-name service named nothing for its point. It is
// shown like a name, but it names no place: any name found later replaces it, where a name that
// was found is kept.

#include <string>

// "未找到匹配", in code page 936.
const std::string& PlaceNameNotFound();
// A place text that names a place: neither empty nor PlaceNameNotFound.
bool IsFoundPlaceName(const std::string& text);
