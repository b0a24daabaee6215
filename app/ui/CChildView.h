#pragma once
// The tab host in the middle of the main window: the map tab and the report tabs.

#include <QWidget>

class CTabWnd;
class CViewTabCtrl;

class CChildView : public QWidget {
    Q_OBJECT
public:
    explicit CChildView(QWidget* parent = nullptr);

    // Adds the window with its window text as the label and makes it the active tab.
    void AddTab(CTabWnd* window);
    // The index of the first tab whose window has `kind`, -1 when none.
    int FindTabByKind(int kind) const;
    // Sets every label to its window's current text.
    void RefreshTabLabels();

    CViewTabCtrl* TabCtrl() const { return tabs_; }

private:
    CViewTabCtrl* tabs_;
};
