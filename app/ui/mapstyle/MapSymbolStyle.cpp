#include "ui/mapstyle/MapSymbolStyle.h"

#include "storage/ProgramFolders.h"

MapSymbolStyle::MapSymbolStyle() = default;

MapSymbolStyle::~MapSymbolStyle() = default;

bool MapSymbolStyle::LoadDefaults()
{
    // Built from the program folder rather than GetMapDir: the style only names files and must
    // not create folders.
    const std::string mapFolder = GetAppDir() + "Map";
    iconFolder_ = mapFolder + "/";

    targetSymbol_.SetSize(15);
    targetSymbol_.SetAngle(0);
    targetSymbol_.SetUrl((mapFolder + "/Vehicle.GIF").c_str());

    markerLabel_.SetAlpha(0.8);
    markerLabel_.SetBkColor(0x3CC83C);
    markerLabel_.SetBold(false);
    markerLabel_.SetBorderColor(0);
    markerLabel_.SetColor(0xFFFFFF);
    markerLabel_.SetPosition(LabelLeft);
    markerLabel_.SetSize(15);

    focusSymbol_.SetAngle(0);
    focusSymbol_.SetSize(15);
    focusSymbol_.SetUrl((mapFolder + "/Focus.gif").c_str());

    lockSymbol_.SetAngle(0);
    lockSymbol_.SetSize(20);
    lockSymbol_.SetUrl((mapFolder + "/Lock.gif").c_str());
    return true;
}
