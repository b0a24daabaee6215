#include "codes/IniFile.h"

#include "util/FileReplace.h"
#include "util/TextHelpers.h"

#include <fstream>
#include <sstream>

namespace {

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

bool IniFile::Load(const std::string& path)
{
    // Paths are narrow code-page-936 text; the file system speaks UTF-8.
    std::ifstream in(AnsiToUtf8(path), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    Parse(text.str());
    return true;
}

void IniFile::Parse(const std::string& text)
{
    sections_.clear();
    Section* current = nullptr;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            const std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            current = nullptr;
            for (auto& s : sections_)
                if (SameName(s.name, name))
                    current = &s;
            if (!current) {
                sections_.push_back({name, {}});
                current = &sections_.back();
            }
            continue;
        }
        const auto equals = line.find('=');
        if (!current || equals == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        bool replaced = false;
        for (auto& entry : current->entries)
            if (SameName(entry.first, key)) {
                replaced = true; // the first occurrence wins, as the profile functions read it
                break;
            }
        if (!replaced)
            current->entries.emplace_back(key, value);
    }
}

const IniFile::Section* IniFile::FindSection(const std::string& name) const
{
    for (const auto& s : sections_)
        if (SameName(s.name, name))
            return &s;
    return nullptr;
}

std::string IniFile::Value(const std::string& section, const std::string& key, const std::string& fallback) const
{
    const Section* s = FindSection(section);
    if (!s)
        return fallback;
    for (const auto& entry : s->entries)
        if (SameName(entry.first, key))
            return entry.second;
    return fallback;
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value)
{
    Section* target = nullptr;
    for (auto& s : sections_)
        if (SameName(s.name, section))
            target = &s;
    if (!target) {
        sections_.push_back({section, {}});
        target = &sections_.back();
    }
    for (auto& entry : target->entries)
        if (SameName(entry.first, key)) {
            entry.second = value;
            return;
        }
    target->entries.emplace_back(key, value);
}

std::string IniFile::Text() const
{
    std::string out;
    for (const auto& s : sections_) {
        out += "[" + s.name + "]\r\n";
        for (const auto& entry : s.entries)
            out += entry.first + "=" + entry.second + "\r\n";
    }
    return out;
}

bool IniFile::Save(const std::string& path) const { return ReplaceFileContents(path, Text()); }
