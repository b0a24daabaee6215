#pragma once
// The comma-separated text of an exported result list: code page 936, no byte-order mark, one
// line per row after the header line of captions, every field followed by a comma and every
// line ended by CR LF. A field that holds a comma, a double quote or a line break is quoted
// (its quotes doubled), so that it stays one field of its line.

#include <string>
#include <vector>

// One field as it goes into a line, without its trailing comma. Narrow text (code page 936).
std::string CsvField(const std::string& text);

// One line: every field and its comma, then CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

// The whole text: the header line, then one line per row.
std::string CsvText(const std::vector<std::string>& captions, const std::vector<std::vector<std::string>>& rows);

// Writes the text to the narrow path, replacing what the file held. False when the file could
// not be written.
bool WriteCsvFile(const std::string& path, const std::string& text);
