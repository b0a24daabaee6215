#pragma once
// The docking pane of the points of interest and their types: two tabs, "兴趣点" and
// "兴趣点类型", each a form above a list.

#include <QWidget>

#include <string>

class CPoiTabWnd;
class CPoiTypeTabWnd;
class IPoiMap;
class PoiEdits;
class QTabWidget;

class CPoiPane : public QWidget {
    Q_OBJECT
public:
    // `edits` and `map` (may be null) must outlive the pane; `mapFolder` is the program's map
    // folder, narrow, with its trailing separator.
    CPoiPane(PoiEdits& edits, IPoiMap* map, std::string mapFolder, QWidget* parent = nullptr);

    // Both lists and the point form's type box anew from the registry (after a download).
    bool Reload();

    CPoiTabWnd* PoiTab() const { return poiTab_; }
    CPoiTypeTabWnd* TypeTab() const { return typeTab_; }
    QTabWidget* Tabs() const { return tabs_; }

private:
    QTabWidget* tabs_ = nullptr;
    CPoiTabWnd* poiTab_ = nullptr;
    CPoiTypeTabWnd* typeTab_ = nullptr;
};
