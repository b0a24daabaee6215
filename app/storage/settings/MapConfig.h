#pragma once
// The map pages, the selected one, and the last saved view, kept in "Map.xml" of the Config
// folder. Texts are narrow (code page 936).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct MapSource {
    std::string id;
    std::string title;  // shown in the map selection
    std::string source; // a page address, or "\..." for a page of the program's Map folder
};

class MapConfig {
public:
    MapConfig();

    // Reads the file; false, with nothing changed, when it is missing, broken, or lacks the Map
    // root or its Source element. Elements the file lacks keep their values.
    bool Load(const std::string& path);
    // Writes the whole record (Resource is read only), replacing the file at once.
    bool Save(const std::string& path) const;

    bool FindSource(const std::string& id, MapSource& source) const;
    // Every source in ascending id order.
    void ListSources(std::vector<MapSource>& list) const;

    std::map<std::string, MapSource> sources;
    double CenterX;  // longitude of the map centre, degrees
    double CenterY;  // latitude
    std::int32_t Level;
    std::string CurMapID;
    std::string Resource;
};

// The address the map control opens for a source: "\..." names a file of the Map folder; any
// other text (a page address, or empty) is returned unchanged.
std::string ResolveMapPath(const std::string& source);
