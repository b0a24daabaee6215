// The operator dialogs of the running program on the real map page, in a virtual display: the
// points of interest downloaded into their pane and drawn on the map, one of them looked at and
// opened in the edit form, the icon dialog of a vehicle and the text-message dialog of a team.
// The pictures go to the build folder.

#include "ProgramHarness.h"
#include "RealMapProgram.h"

#include "nuvar/WebMapHarness.h"
#include "rules/ui/ModalRun.h"
#include "startup/OperatorDialogsWiring.h"
#include "ui/CMainFrame.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/icon/CTargetIconDlg.h"
#include "ui/map/CTabMapView.h"
#include "ui/poi/CPoiEditDlg.h"
#include "ui/poi/CPoiPane.h"
#include "ui/poi/CPoiTabWnd.h"
#include "ui/poi/CPoiTypeTabWnd.h"
#include "ui/sms/CSendSmsDlg.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"

#include "CWebMapCtrl.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace nuvartest;

namespace {

const QString kFolder = QStringLiteral(CORVANE_SCREENSHOT_DIR) + QStringLiteral("/");

class OperatorDialogsDemo : public RealMapProgram {
protected:
    void SetUp() override
    {
        StartProgram({"", "116.39", "39.95", "10"}, history);
    }
    void TearDown() override
    {
        SetModalHook(nullptr);
        StopProgram();
    }

    int PoiLayerSize()
    {
        return Js("nuvarMap.layers.find(function(l){return l.id==='POI_LAYER';}).graphics.size").toInt();
    }
    static void Settle(int ms = 800) { WaitUntil([] { return false; }, ms); }
    static void Shoot(QWidget* window, const QString& name)
    {
        Settle();
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
        QPixmap all = screen ? screen->grabWindow(0) : QPixmap();
        const QPixmap picture = all.isNull() ? window->grab() : all.copy(area);
        ASSERT_TRUE(picture.save(kFolder + name));
        std::printf("screenshot: %s\n", (kFolder + name).toStdString().c_str());
    }
    CTargetTree* Tree() { return frame->PaneContent<CTargetPane>(res::ID_TARGET_PANE)->Tree(); }

    NullHistoryStore history;
};

TEST_F(OperatorDialogsDemo, ThePointsOfInterestTheEditFormTheIconAndTheTextMessageDialogs)
{
    // "系统" › "下载兴趣信息(T)": the demo's points into the pane and onto the map.
    ASSERT_TRUE(frame->RunCommand(res::ID_SYS_DOWNLOAD_POIS));
    ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }, 20000));
    EXPECT_EQ(messages.back(), U("操作成功."));
    auto* pane = frame->PaneContent<CPoiPane>(res::ID_POI_PANE);
    ASSERT_NE(pane, nullptr);
    QDockWidget* dock = frame->Pane(res::ID_POI_PANE);
    dock->show();
    dock->raise();
    CPoiTabWnd* tab = pane->PoiTab();
    ASSERT_EQ(tab->List()->count(), static_cast<int>(DemoFixture().root["pois"].size()));
    ASSERT_TRUE(WaitUntil([&] { return PoiLayerSize() > 10; }, 10000)) << PoiLayerSize();
    Shoot(frame, "corvane-poi-pane.png");

    // A point looked at: selected (the form shows it), expanded, double-clicked (the map centres).
    tab->Form()->ToggleExpand();
    QListWidgetItem* row = tab->List()->item(0);
    tab->List()->setCurrentItem(row);
    emit tab->List()->itemDoubleClicked(row);
    ASSERT_FALSE(tab->Form()->NameEdit()->text().isEmpty());
    Settle(1500);
    Shoot(frame, "corvane-poi-edit-form.png");
    Shoot(dock, "corvane-poi-edit-form-pane.png");

    // The tab of the types, one of them selected.
    pane->Tabs()->setCurrentIndex(1);
    pane->TypeTab()->List()->setCurrentRow(0);
    Shoot(dock, "corvane-poi-types-pane.png");
    pane->Tabs()->setCurrentIndex(0);

    // "图标" on a vehicle of the tree.
    const std::string vehicle = DemoFixture().root["targets"][0]["id"].asString();
    Tree()->SelectItem(Tree()->FindItem(Tree()->RootItem(), vehicle, 2));
    bool iconShown = false;
    SetModalHook([&](QDialog& dialog) {
        auto* icons = qobject_cast<CTargetIconDlg*>(&dialog);
        if (!icons)
            return int(QDialog::Rejected);
        icons->show();
        iconShown = !icons->Edit(1)->text().isEmpty();
        Shoot(icons, "corvane-icon-dialog.png");
        icons->reject();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(frame->RunCommand(res::ID_TREE_ICONS));
    EXPECT_TRUE(iconShown);

    // "发送短信" on a team: its twenty vehicles ticked.
    QTreeWidgetItem* team = Tree()->FindItem(Tree()->RootItem(), "0001000100010101", 1);
    ASSERT_NE(team, nullptr);
    Tree()->SelectItem(team);
    std::size_t ticked = 0;
    SetModalHook([&](QDialog& dialog) {
        auto* sms = qobject_cast<CSendSmsDlg*>(&dialog);
        if (!sms)
            return int(QDialog::Rejected);
        sms->show();
        sms->MessageEdit()->setPlainText(U("请各车辆于18:00前返回车场。"));
        ticked = sms->TickedTargets().size();
        Shoot(sms, "corvane-sms-dialog.png");
        sms->reject();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(frame->RunCommand(res::ID_TREE_SMS));
    EXPECT_EQ(ticked, 20u);
}

} // namespace
