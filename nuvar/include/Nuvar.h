#pragma once
// The map graphics, the geometry and the map interface; the web map control that implements the
// interface is in CWebMapCtrl.h.

#include "IMapCtrl.h"
#include "MapPoint.h"
#include "MapRect.h"
#include "NuvarCluster.h"
#include "NuvarImageSymbol.h"
#include "NuvarLabel.h"
#include "NuvarLayer.h"
#include "NuvarLine.h"
#include "NuvarLineSymbol.h"
#include "NuvarMarker.h"
#include "NuvarRegion.h"
#include "NuvarRegionSymbol.h"
#include "NuvarTextSymbol.h"
#include "PointInPolygon.h"
