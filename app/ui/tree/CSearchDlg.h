#pragma once
// The modeless "搜索结果" pop-up of the main frame: the monitored targets found inside an area the
// operator selected on the map, with their latest speed, time and status. Choosing a row selects
// that target in the target tree.

#include "records/TargetRecords.h"
#include "ui/model/GpsCellFormat.h"

#include <QDialog>
#include <QPointer>
#include <string>

class CKvListCtrl;
class CTargetTree;
class PositionCache;
class QPushButton;

class CSearchDlg : public QDialog {
    Q_OBJECT
public:
    // `positions` gives each row its cells, `cells` the status texts; both must outlive the dialog.
    CSearchDlg(const PositionCache* positions, GpsCellSources cells, QWidget* parent = nullptr);
    ~CSearchDlg() override;

    // The tree whose target item a chosen row selects.
    void SetTargetTree(CTargetTree* tree) { tree_ = tree; }
    // Puts the dialog at the top right corner of the map view, its size unchanged.
    void PlaceBeside(const QWidget* mapView);

    // Appends a row for the target, its cells from the target's latest position (an empty
    // position when none is cached).
    void AddTarget(const TargetInfo& target);
    void ClearRows();
    // Selects the first selected row's target in the tree; nothing when no row is selected or
    // the tree has no item for it.
    void LocateSelected();

    CKvListCtrl* List() const { return list_; }
    QPushButton* SelectButton() const { return select_; }
    QPushButton* CloseButton() const { return close_; }

private:
    const PositionCache* positions_;
    GpsCellSources cells_;
    QPointer<CTargetTree> tree_;
    CKvListCtrl* list_ = nullptr;
    QPushButton* select_ = nullptr;
    QPushButton* close_ = nullptr;
};
