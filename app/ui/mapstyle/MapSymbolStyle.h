#pragma once
// The look of the map view's target markers and fixed symbols: the target label, the target,
// focus and lock images, and the folder of the map icons. Filled once at start-up, read
// afterwards on the user-interface thread only, so it has no lock; readers take copies.

#include "NuvarImageSymbol.h"
#include "NuvarLabel.h"

#include <string>

class MapSymbolStyle {
public:
    MapSymbolStyle();
    ~MapSymbolStyle();
    MapSymbolStyle(const MapSymbolStyle&) = default;
    MapSymbolStyle& operator=(const MapSymbolStyle&) = default;

    // Fills every member from the program folder; nothing is read from a file. Always true.
    bool LoadDefaults();

    NuvarLabel MarkerLabel() const { return markerLabel_; }
    NuvarImageSymbol TargetSymbol() const { return targetSymbol_; }
    NuvarImageSymbol FocusSymbol() const { return focusSymbol_; }
    NuvarImageSymbol LockSymbol() const { return lockSymbol_; }
    // The Map folder with its closing separator; empty before LoadDefaults.
    const std::string& IconFolder() const { return iconFolder_; }

private:
    NuvarLabel markerLabel_;
    NuvarImageSymbol targetSymbol_;
    NuvarImageSymbol focusSymbol_;
    NuvarImageSymbol lockSymbol_;
    std::string iconFolder_;
};
