#pragma once
// The program's operator dialogs on its data manager: the point-of-interest pane (pane 173) with
// its edits and the map tab, and the frame's commands that open the text-message dialog (32868,
// 32916, 32957), the device-command page (32907, 32918, 32958) and the icon dialog (32961), and
// the point-of-interest download (32976). The server requests of the pane, the text messages and
// the download run on one worker of their own, so that no window waits for a server.

#include <memory>

class CDataManager;
class CMainFrame;
class CPoiPane;
class QWidget;
struct OperatorWork;

// The worker and the edits of the points of interest; the data manager must outlive them. Stop
// it before the data manager goes.
std::shared_ptr<OperatorWork> MakeOperatorWork(CDataManager& data);
void StopOperatorWork(OperatorWork& work);
// Waits until the worker has nothing to do (tests); false after the time-out.
bool WaitOperatorWorkIdle(OperatorWork& work, int timeoutMs);

// The pane under `parent`; it reaches the map tab of the frame that `parent` belongs to.
CPoiPane* MakePoiPane(CDataManager& data, OperatorWork& work, QWidget* parent);

void RegisterOperatorDialogCommands(CDataManager& data, std::shared_ptr<OperatorWork> work, CMainFrame& frame);
