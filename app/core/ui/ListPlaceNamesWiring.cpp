#include "core/ui/ListPlaceNamesWiring.h"

#include "core/live/CDataManager.h"
#include "ui/CMainFrame.h"
#include "ui/ResourceIds.h"
#include "ui/gps/CGpsListCtrl.h"
#include "ui/gps/CGpsPane.h"
#include "ui/model/ListPlaceNames.h"

#include <QApplication>
#include <QDockWidget>
#include <QPointer>

void RegisterListPlaceNames(CDataManager& data, CMainFrame& frame)
{
    QPointer<CMainFrame> guard(&frame);
    CDataManager* dm = &data;
    frame.SetCommandHandler(res::ID_LIST_PLACE_NAMES, [guard, dm] {
        QDockWidget* dock = guard ? guard->Pane(res::ID_GPS_PANE) : nullptr;
        auto* pane = dock ? qobject_cast<CGpsPane*>(dock->widget()) : nullptr;
        if (!pane)
            return;
        std::vector<int> rows;
        pane->GetSelectedRows(rows);
        std::vector<std::string> ids;
        for (int row : rows)
            ids.push_back(pane->List()->ItemData(row));
        QPointer<CGpsPane> livePane(pane);
        ListPlaceNameSources sources{dm->positions,
                                     [dm](PlaceNames& names, const std::vector<PointText>& points) {
                                         return dm->GetAddresses(names, points);
                                     },
                                     [livePane](const std::string& id) {
                                         if (livePane)
                                             livePane->UpdateRow(id);
                                     }};
        // The requests run on this thread, as the list's other place-name lookups do.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        LookUpListPlaceNames(sources, ids);
        QApplication::restoreOverrideCursor();
    });
}
