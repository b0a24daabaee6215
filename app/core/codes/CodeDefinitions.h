#pragma once
// LumDef.ini: the five code tables kept between runs, one section per table ("Status", "Alarm",
// "RetType", "RetChannel", "Camera"), one key per row: the code in decimal, the text as value.

#include "codes/CodeText.h"

#include <array>
#include <string>

using CodeTableSet = std::array<CodeTextMap*, 5>; // in the order of CodeTable

// Empties each table and reads codes 0 to 255 of its section; a value keeps at most its first
// 126 characters, an empty value is no row. A missing file or section leaves the table empty.
// Always true.
bool LoadDefinitions(const std::string& path, const CodeTableSet& tables);

// Writes the file anew with exactly the rows of the tables, in code order; an empty table writes
// no section. True when the file was written; false when it could not be, and then the old file is
// left byte for byte as it was (never half of a table).
bool SaveDefinitions(const std::string& path, const CodeTableSet& tables);
