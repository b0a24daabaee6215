#include "ui/model/GpsColumnFile.h"

#include "util/TextHelpers.h"
#include "storage/settings/SettingsFile.h"
#include "storage/settings/XmlDocument.h"

#include <string_view>

namespace {

constexpr const char* kRoot = "GpsParams";

void ReadNumber(const settings::XmlDocument::Node* element, const char* name, int& value)
{
    if (const auto* attribute = element->first_attribute(name))
        value = AtoiValue(std::string_view(attribute->value(), attribute->value_size()));
}

// A document without any element (an empty or blank file) counts as one that does not parse.
bool HasElement(const settings::XmlDocument& document)
{
    for (const auto* node = document.First(nullptr); node; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_element)
            return true;
    }
    return false;
}

} // namespace

void LoadGpsColumns(std::vector<GpsColumn>& columns, const std::string& path)
{
    columns.clear();
    std::string bytes;
    settings::XmlDocument document;
    if (!settings::ReadWholeFile(path, bytes) || !document.Parse(bytes) || !HasElement(document)) {
        DefaultGpsColumns(columns);
        return;
    }
    const settings::XmlDocument::Node* root = document.First(kRoot);
    if (!root)
        return;
    for (const auto* element = root->first_node(); element; element = element->next_sibling()) {
        if (element->type() != rapidxml::node_element)
            continue;
        GpsColumn column;
        column.caption = Utf8ToAnsi(std::string(element->name(), element->name_size()));
        ReadNumber(element, "id", column.id);
        ReadNumber(element, "visible", column.visible);
        ReadNumber(element, "width", column.width);
        columns.push_back(std::move(column));
    }
}

bool SaveGpsColumns(const std::string& path, const std::vector<GpsColumn>& columns)
{
    settings::XmlDocument document;
    auto* root = document.NewRoot(kRoot);
    // The document is built in the system code page and converted to UTF-8 as a whole; the
    // element names point into `columns`, which outlives the printing.
    for (const GpsColumn& column : columns) {
        auto* element = document.Add(root, column.caption.c_str());
        document.Attribute(element, "id", settings::IntText(column.id));
        document.Attribute(element, "visible", settings::IntText(column.visible));
        document.Attribute(element, "width", std::to_string(static_cast<unsigned>(column.width)));
    }
    return settings::ReplaceFile(path, AnsiToUtf8(document.Print()));
}

bool IsStorableCaption(const std::string& caption)
{
    if (caption.empty())
        return false;
    for (const char c : caption) {
        switch (c) {
        case ' ': case '\t': case '\r': case '\n': case '<': case '>': case '/': case '?':
        case '&': case '"': case '\'': case '=': case '!':
            return false;
        default:
            break;
        }
    }
    return true;
}
