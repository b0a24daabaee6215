#include "ui/poi/CPoiPane.h"

#include "ui/base/ResourceIds.h"
#include "ui/base/StringTable.h"
#include "ui/model/PoiEdits.h"
#include "ui/poi/CPoiEditDlg.h"
#include "ui/poi/CPoiTabWnd.h"
#include "ui/poi/CPoiTypeTabWnd.h"

#include <QTabWidget>
#include <QVBoxLayout>

CPoiPane::CPoiPane(PoiEdits& edits, IPoiMap* map, std::string mapFolder, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CPoiPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Tabs171"));
    layout->addWidget(tabs_);
    poiTab_ = new CPoiTabWnd(edits, map, tabs_);
    typeTab_ = new CPoiTypeTabWnd(edits, std::move(mapFolder), tabs_);
    typeTab_->SetTypesChanged([tab = poiTab_] { tab->RefreshTypeCombo(); });
    tabs_->addTab(poiTab_, LoadStringId(res::IDS_POI_PANE));
    tabs_->addTab(typeTab_, LoadStringId(res::IDS_POI_TYPE_TAB));
}

bool CPoiPane::Reload()
{
    typeTab_->ReloadList();
    poiTab_->ReloadList();
    poiTab_->RefreshTypeCombo();
    return true;
}
