#pragma once
// The report tabs of the main frame's tab host, on the data manager: the alarm records (kind 2),
// the online report (3), the mileage report (4) and the stops at points of interest (6). Each
// tab asks the location server, the place-name service and Record.db on its own worker, reads
// the account's caches and takes its targets from the ticks of the frame's target tree.

class CDataManager;
class CTabWnd;
class QWidget;

// Whether the kind is one of the report tabs made here.
bool IsReportTabKind(int kind);

// A new tab window of the kind under `parent` (the frame's tab control), holding the report's
// view; null for another kind.
CTabWnd* CreateReportTabWindow(CDataManager& data, int kind, QWidget* parent);
