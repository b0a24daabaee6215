#pragma once
// Points of interest and their types, as the server and the local store hold them.

#include <cstdint>
#include <string>

struct Poi {
    std::string id;
    std::string name;
    std::string typeId;
    double longitude = 0;
    double latitude = 0;
};

struct PoiType {
    std::string id;
    std::string name;
    std::string iconFile = "Flag.gif";
    std::uint32_t backColor = 0;
    std::uint32_t textColor = 0xFFFFFFFF;
};
