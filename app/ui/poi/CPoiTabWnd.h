#pragma once
// The tab of the points of interest: the point form above a one-row-per-point list. Each change
// goes through the edits (the local store, the registry, the server), then to the list and the
// map; a change the store refuses is told and changes nothing.

#include <QWidget>

#include <string>

class CPoiEditDlg;
class IPoiMap;
class PoiEdits;
class QListWidget;
class QListWidgetItem;

class CPoiTabWnd : public QWidget {
    Q_OBJECT
public:
    // `map` may be null (no map: the list alone changes); it must outlive the tab.
    CPoiTabWnd(PoiEdits& edits, IPoiMap* map, QWidget* parent = nullptr);
    ~CPoiTabWnd() override;

    // The list anew, one row per point of the registry in its order.
    void ReloadList();
    void ClearList();
    void AddPoi();
    void EditPoi();
    void DeletePoi();
    // Marks every row whose name holds the text, in any letter case, and scrolls to the last;
    // an empty text removes the marks.
    void SearchList(const QString& text);
    void ShowSelected();
    // The first selected row's point: the map centres on it.
    void CentreOnPoi();
    void RefreshTypeCombo();
    void ResizeForm(bool expanded);

    CPoiEditDlg* Form() const { return form_; }
    QListWidget* List() const { return list_; }
    // The row of a point, null when none.
    QListWidgetItem* RowOf(const std::string& poiId) const;
    static std::string RowId(const QListWidgetItem* row);
    // Whether the search marked the row.
    static bool IsMarked(const QListWidgetItem* row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QListWidgetItem* AppendRow(const QString& name, const std::string& id);
    void Layout();

    PoiEdits& edits_;
    IPoiMap* map_;
    CPoiEditDlg* form_ = nullptr;
    QListWidget* list_ = nullptr;
};
