#include "history/CsvExport.h"

#include "storage/ProgramFolders.h"

#include <fstream>

std::string CsvField(const std::string& text)
{
    // Code page 936 never uses these bytes inside a double-byte character, so a byte search on
    // the narrow text finds only real commas, quotes and line breaks.
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (const std::string& field : fields) {
        line += CsvField(field);
        line += ',';
    }
    line += "\r\n";
    return line;
}

std::string CsvText(const std::vector<std::string>& captions, const std::vector<std::vector<std::string>>& rows)
{
    std::string text = CsvLine(captions);
    for (const auto& row : rows)
        text += CsvLine(row);
    return text;
}

bool WriteCsvFile(const std::string& path, const std::string& text)
{
    std::ofstream file(FsPath(path), std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    return !file.fail();
}
