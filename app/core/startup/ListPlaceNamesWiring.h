#pragma once
// The live list pop-up's "位置描述" (and the list's "一键位置描述"): the place names of the selected
// rows from the place-name service, on the program's data manager and live list pane.

class CDataManager;
class CMainFrame;

void RegisterListPlaceNames(CDataManager& data, CMainFrame& frame);
