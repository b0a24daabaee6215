#pragma once
// The history track in the program: the pane "历史轨迹" on the data manager and the map tab, the
// three "查看轨迹" commands that download a target's track and show it, and the history store's
// end at exit.

#include "startup/AppParts.h"

class CDataManager;
class CMainFrame;
class QWidget;

// The pane's content; `parent` is in the main frame, whose map tab draws the track.
QWidget* MakeHistoryPane(CDataManager& data, QWidget* parent);

// 32905 (the tree's selected target), 32915 and 32956 (the live list's and the map's context
// target).
void RegisterHistoryCommands(CDataManager& data, CMainFrame& frame);

// Downloads the target's track in the download dialog and, when it ends with OK, lists it in the
// pane (filtered by the settings' satellite count) and draws it on the map.
void ShowHistory(CDataManager& data, CMainFrame& frame, const std::string& targetId);

// The program's history store, deleted at exit.
class ProgramHistoryStore : public IHistoryStore {
public:
    void Destroy() override;
};
