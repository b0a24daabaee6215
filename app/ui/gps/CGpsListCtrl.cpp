#include "ui/gps/CGpsListCtrl.h"

#include "live/PositionCache.h"

CGpsListCtrl::CGpsListCtrl(const PositionCache* positions, QWidget* parent)
    : CKvListCtrl(parent), positions_(positions)
{
}

QColor CGpsListCtrl::OnGetCellTextColor(int row, int) const
{
    Gpsinfo position;
    if (positions_ && positions_->Get(ItemData(row), &position)) {
        if (position.alarmCode != 0 || !position.brokenRule.empty())
            return QColor(255, 0, 0);
        if (position.speed > 0)
            return QColor(0, 0, 200);
    }
    return QColor(0, 0, 0);
}
