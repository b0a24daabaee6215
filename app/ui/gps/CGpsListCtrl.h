#pragma once
// The live list's control: a row's text is red while its target's latest position is an alarm,
// dark blue while the target moves, black otherwise. Rows carry their target id as item data.

#include "ui/gps/CKvListCtrl.h"

class PositionCache;

class CGpsListCtrl : public CKvListCtrl {
    Q_OBJECT
public:
    explicit CGpsListCtrl(const PositionCache* positions, QWidget* parent = nullptr);

    QColor OnGetCellTextColor(int row, int column) const override;

private:
    const PositionCache* positions_;
};
