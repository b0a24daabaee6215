#pragma once
// The map entries of the frame's command table: the menu "地图(&M)" and the map tool bar with the
// tools' check marks, the two "图标" entries of the target pop-ups, and the code-table download
// of the menu "系统(&S)".

#include <memory>

class CMainFrame;
class MapToolCommands;

// Attaches the commands to the frame and registers their handlers and update rules.
void RegisterMapToolCommands(CMainFrame& frame, std::shared_ptr<MapToolCommands> commands);
