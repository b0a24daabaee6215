#include "IMapCtrl.h"

IMapCtrl::IMapCtrl() = default;
IMapCtrl::IMapCtrl(const IMapCtrl& other) = default;
IMapCtrl& IMapCtrl::operator=(const IMapCtrl& other) = default;

IMapCtrl::~IMapCtrl()
{
    m_mapInited = nullptr;
    m_graphicClick = nullptr;
    m_graphicRClick = nullptr;
    m_mapPan = nullptr;
    m_mapZoom = nullptr;
    m_mouseDown = nullptr;
    m_mouseUp = nullptr;
    m_mouseMove = nullptr;
    m_mapRClicked = nullptr;
    m_mapDoubleClicked = nullptr;
}
