#pragma once
// The monitoring and lock commands of the program's main window, on its data manager, its push
// link and the frame's target pane, live list pane and map view.

#include <memory>

class CDataManager;
class CMainFrame;
class MonitoringCommands;

std::shared_ptr<MonitoringCommands> MakeMonitoringCommands(CDataManager& data, CMainFrame& frame);
