#include "rules/ui/CHideFrameDlg.h"

#include "rules/ui/DialogUnits.h"
#include "ui/base/ResourceIds.h"

namespace {
CHideFrameDlg* g_hideFrame = nullptr;
}

CHideFrameDlg::CHideFrameDlg() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("Dialog%1").arg(res::IDD_HIDE_FRAME));
    resize(DluSize(185, 93));
    hide();
}

CHideFrameDlg& CHideFrameDlg::Instance()
{
    if (!g_hideFrame)
        g_hideFrame = new CHideFrameDlg();
    return *g_hideFrame;
}

void CHideFrameDlg::DestroyInstance()
{
    delete g_hideFrame;
    g_hideFrame = nullptr;
}
