#pragma once
// The column settings files of the two position lists (GpsParam.xml for the live list,
// HisGpsParam.xml for the history list, both in the Config folder): UTF-8 XML, root "GpsParams",
// one element per column in display order, named by the column's caption, with the attributes
// "id", "visible" and "width".

#include "ui/model/GpsColumn.h"

#include <string>
#include <vector>

inline constexpr const char* kLiveColumnsFile = "GpsParam.xml";
inline constexpr const char* kHistoryColumnsFile = "HisGpsParam.xml";

// Empties `columns` and fills it from the file at the narrow path. A file that cannot be read
// or does not parse gives the built-in columns; a file without the root gives no column.
void LoadGpsColumns(std::vector<GpsColumn>& columns, const std::string& path);

// Writes every column, hidden ones included, replacing the file. False when it could not be
// written (the old file, if any, stays whole).
bool SaveGpsColumns(const std::string& path, const std::vector<GpsColumn>& columns);

// Whether a caption can name an element of the file and be read back: not empty and free of
// the characters that end or break an element name.
bool IsStorableCaption(const std::string& caption);
