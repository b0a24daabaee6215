#pragma once
// The pop-up "地图" of menu 130: what the operator can do with a target marker on the map. Its
// commands go to the main frame, which acts on its context target.

class QMenu;

// Appends the pop-up's items, each carrying its command id, to `menu`.
void FillMapMarkerMenu(QMenu* menu);
