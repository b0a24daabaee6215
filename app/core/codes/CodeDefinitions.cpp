#include "codes/CodeDefinitions.h"

#include "codes/IniFile.h"
#include "util/CodePage936.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace {

// The profile functions read into a buffer of 127 wide characters: 126 characters and the end.
constexpr std::size_t kMaxValueChars = 126;
constexpr int kHighestCode = 255;

// The first `limit` characters of a code-page-936 text (a double-byte character counts once).
std::string FirstChars(const std::string& text, std::size_t limit)
{
    std::size_t chars = 0, i = 0;
    while (i < text.size() && chars < limit) {
        const auto byte = static_cast<unsigned char>(text[i]);
        i += (cp936::IsLeadByte(byte) && i + 1 < text.size()) ? 2 : 1;
        ++chars;
    }
    return text.substr(0, i);
}

} // namespace

bool LoadDefinitions(const std::string& path, const CodeTableSet& tables)
{
    IniFile file;
    file.Load(path); // a missing file reads as one without sections
    for (std::size_t t = 0; t < tables.size(); ++t) {
        CodeTextMap* table = tables[t];
        if (!table)
            continue;
        {
            std::unique_lock guard(table->lock);
            table->ClearUnlocked();
        }
        for (int code = 0; code <= kHighestCode; ++code) {
            const std::string value = FirstChars(file.Value(kCodeTableSections[t], std::to_string(code)), kMaxValueChars);
            if (value.empty())
                continue;
            std::unique_lock guard(table->lock);
            table->Insert(code, CodeText{code, value}, false);
        }
    }
    return true;
}

bool SaveDefinitions(const std::string& path, const CodeTableSet& tables)
{
    IniFile file;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        if (!tables[t])
            continue;
        std::map<std::int32_t, CodeText> rows;
        {
            std::shared_lock guard(tables[t]->lock);
            rows = tables[t]->map;
        }
        for (const auto& [code, row] : rows)
            file.Set(kCodeTableSections[t], std::to_string(code), row.text);
    }
    return file.Save(path);
}
