#pragma once
// The monitoring and lock entries of the frame's context pop-ups: their handlers and their enable
// and label rules, registered in the frame's command table.

#include <memory>

class CMainFrame;
class MonitoringCommands;

void RegisterMonitoringCommands(CMainFrame& frame, std::shared_ptr<MonitoringCommands> commands);
