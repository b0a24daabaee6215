#pragma once
// What a map view needs of a data manager in the tests: the default symbol style, the built-in
// icons as the global set, and two map sources, "街道图" (0, the current one) and "卫星图" (1),
// at a known centre and zoom.

#include "live/CDataManager.h"
#include "storage/icon/IconRegistry.h"
#include "util/TextHelpers.h"

inline void PrepareMapViewData(CDataManager& data)
{
    data.Map().symbolStyle.LoadDefaults();
    IconSet global;
    global.id = GlobalIconSetId();
    for (const BuiltInIcon& icon : kBuiltInIcons)
        global.icons[icon.state] = icon.icon;
    IconRegistry::GetInstance().SetGlobalIcons(global);
    MapConfig& config = data.Map().config;
    config.sources.clear();
    config.sources["0"] = MapSource{"0", Utf8ToAnsi("街道图"), "\\page\\index.html"};
    config.sources["1"] = MapSource{"1", Utf8ToAnsi("卫星图"), "http://127.0.0.1:9/map.html"};
    config.CurMapID = "0";
    config.CenterX = 120.152086;
    config.CenterY = 30.297688;
    config.Level = 7;
}
