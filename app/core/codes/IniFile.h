#pragma once
// A small INI reader and writer in the form the Windows profile-string functions use: sections
// "[name]", lines "key=value", CRLF line ends, text in code page 936 as it stands. Section and key
// names match without regard to ASCII case; blanks around keys and values are not part of them.

#include <string>
#include <utility>
#include <vector>

class IniFile {
public:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries; // in file order
    };

    // Reads the file; false (and nothing read) when it cannot be opened.
    bool Load(const std::string& path);
    void Parse(const std::string& text);

    // The value of key in section, or `fallback` when either is missing.
    std::string Value(const std::string& section, const std::string& key, const std::string& fallback = {}) const;

    // Sets key in section, adding the section and the key at the end when missing.
    void Set(const std::string& section, const std::string& key, const std::string& value);

    std::string Text() const;
    // Writes the file anew through a temporary file renamed over it; false when it cannot be
    // written, and then the old file is left exactly as it was.
    bool Save(const std::string& path) const;

    const std::vector<Section>& Sections() const { return sections_; }

private:
    const Section* FindSection(const std::string& name) const;
    std::vector<Section> sections_;
};
