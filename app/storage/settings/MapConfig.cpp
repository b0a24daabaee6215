#include "storage/settings/MapConfig.h"

#include "util/TextHelpers.h"
#include "storage/ProgramFolders.h"
#include "storage/settings/SettingsFile.h"
#include "storage/settings/XmlDocument.h"

using settings::XmlDocument;

namespace {

std::string AttributeText(const XmlDocument::Node* node, const char* name)
{
    const rapidxml::xml_attribute<>* attribute = node->first_attribute(name);
    return attribute ? Utf8ToAnsi(std::string(attribute->value(), attribute->value_size())) : std::string();
}

} // namespace

MapConfig::MapConfig() : CenterX(120.152086), CenterY(30.297688), Level(7) {}

bool MapConfig::Load(const std::string& path)
{
    std::string bytes;
    XmlDocument doc;
    if (!settings::ReadWholeFile(path, bytes) || !doc.Parse(bytes))
        return false;
    const XmlDocument::Node* root = doc.First("Map");
    const XmlDocument::Node* list = root ? root->first_node("Source") : nullptr;
    if (!list)
        return false;

    sources.clear();
    for (const XmlDocument::Node* ms = list->first_node("MS"); ms; ms = ms->next_sibling("MS")) {
        // The whole file is written in UTF-8, ids too, so ids are read back from UTF-8 like
        // every other text; otherwise a non-ASCII id would change at every save.
        const std::string id = AttributeText(ms, "id");
        sources[id] = MapSource{id, AttributeText(ms, "title"), AttributeText(ms, "source")};
    }
    if (const XmlDocument::Node* node = root->first_node("Resource"))
        Resource = Utf8ToAnsi(XmlDocument::Text(node));
    if (const XmlDocument::Node* node = root->first_node("CenterX"))
        CenterX = settings::RealValue(XmlDocument::Text(node));
    if (const XmlDocument::Node* node = root->first_node("CenterY"))
        CenterY = settings::RealValue(XmlDocument::Text(node));
    if (const XmlDocument::Node* node = root->first_node("Level"))
        Level = AtoiValue(XmlDocument::Text(node));
    if (const XmlDocument::Node* node = root->first_node("CurMapID"))
        CurMapID = Utf8ToAnsi(XmlDocument::Text(node));
    return true;
}

bool MapConfig::Save(const std::string& path) const
{
    XmlDocument doc;
    XmlDocument::Node* root = doc.NewRoot("Map");
    XmlDocument::Node* list = doc.Add(root, "Source");
    for (const auto& [id, source] : sources) {
        XmlDocument::Node* ms = doc.Add(list, "MS");
        doc.Attribute(ms, "id", id);
        doc.Attribute(ms, "title", source.title);
        doc.Attribute(ms, "source", source.source);
    }
    doc.Add(root, "CenterX", settings::FixedText(CenterX));
    doc.Add(root, "CenterY", settings::FixedText(CenterY));
    doc.Add(root, "Level", settings::IntText(Level));
    doc.Add(root, "CurMapID", CurMapID);
    return settings::ReplaceFile(path, AnsiToUtf8(doc.Print()));
}

bool MapConfig::FindSource(const std::string& id, MapSource& source) const
{
    auto it = sources.find(id);
    if (it == sources.end())
        return false;
    source = it->second;
    return true;
}

void MapConfig::ListSources(std::vector<MapSource>& list) const
{
    list.clear();
    for (const auto& entry : sources)
        list.push_back(entry.second);
}

std::string ResolveMapPath(const std::string& source)
{
    if (source.empty() || source[0] != '\\')
        return source;
    // The stored form separates with backslashes; the file system here wants "/". Code page 936
    // has backslash bytes inside two-byte characters, so lead bytes carry their trail byte along.
    std::string path = GetMapDir(false);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const auto byte = static_cast<unsigned char>(source[i]);
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < source.size()) {
            path += source[i];
            path += source[++i];
        } else {
            path += byte == '\\' ? '/' : source[i];
        }
    }
    return path;
}
