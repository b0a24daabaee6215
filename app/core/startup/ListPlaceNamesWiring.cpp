#include "startup/ListPlaceNamesWiring.h"

#include "live/CDataManager.h"
#include "ui/CMainFrame.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CGpsPane.h"
#include "ui/model/ListPlaceNames.h"

#include <QPointer>

void RegisterListPlaceNames(CDataManager& data, CMainFrame& frame)
{
    QPointer<CMainFrame> guard(&frame);
    CDataManager* dm = &data;
    frame.SetCommandHandler(res::ID_LIST_PLACE_NAMES, [guard, dm] {
        CGpsPane* pane = guard ? guard->PaneContent<CGpsPane>(res::ID_GPS_PANE) : nullptr;
        if (!pane)
            return;
        // The requests run on the pane's place-name worker, so that a slow or silent service
        // never holds up the window; the named rows are drawn again through the pane's queue,
        // which lives as long as the worker.
        GpsTargetQueue* rows = &pane->Queue();
        pane->RunPlaceNameLookup([dm, rows, ids = pane->SelectedTargetIds()] {
            ListPlaceNameSources sources{dm->Live().positions,
                                         [dm](PlaceNames& names, const std::vector<PointText>& points) {
                                             return dm->GetAddresses(names, points);
                                         },
                                         [rows](const std::string& id) { rows->PushTarget(id); }};
            LookUpListPlaceNames(sources, ids);
        });
    });
}
