#include "startup/ListPlaceNamesWiring.h"

#include "live/CDataManager.h"
#include "ui/CMainFrame.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsPane.h"
#include "ui/model/ListPlaceNames.h"

#include <QApplication>
#include <QPointer>

void RegisterListPlaceNames(CDataManager& data, CMainFrame& frame)
{
    QPointer<CMainFrame> guard(&frame);
    CDataManager* dm = &data;
    frame.SetCommandHandler(res::ID_LIST_PLACE_NAMES, [guard, dm] {
        CGpsPane* pane = guard ? guard->PaneContent<CGpsPane>(res::ID_GPS_PANE) : nullptr;
        if (!pane)
            return;
        const std::vector<std::string> ids = pane->SelectedTargetIds();
        QPointer<CGpsPane> livePane(pane);
        ListPlaceNameSources sources{dm->Live().positions,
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
