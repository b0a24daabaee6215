// The operator dialogs in the running program against the simulators: the point-of-interest pane
// from the download to the server, the icon dialog through "Icon.db" to the markers of the map,
// and the text-message dialog's requests as the web command service and the push server
// receive them.

#include "ProgramHarness.h"

#include "rules/ui/ModalRun.h"
#include "startup/OperatorDialogsWiring.h"
#include "storage/ProgramFolders.h"
#include "storage/icon/IconRegistry.h"
#include "storage/poi/PoiRegistry.h"
#include "ui/CMainFrame.h"
#include "ui/base/FileOpenDialog.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/icon/CTargetIconDlg.h"
#include "ui/map/CTabMapView.h"
#include "ui/poi/CPoiEditDlg.h"
#include "ui/poi/CPoiPane.h"
#include "ui/poi/CPoiTabWnd.h"
#include "ui/poi/CPoiTypeEditDlg.h"
#include "ui/poi/CPoiTypeTabWnd.h"
#include "ui/sms/CSendSmsDlg.h"
#include "ui/tree/CTargetPane.h"
#include "ui/tree/CTargetTree.h"
#include "ui/tree/TargetTreeItem.h"
#include "util/TextHelpers.h"
#include "../storage/StoreTestHelpers.h"

#include <QComboBox>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidgetItemIterator>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

const char kFirstTeam[] = "0001000100010101";  // 城区配送部一队, 20 vehicles
const char kSecondTeam[] = "0001000100010102"; // 城区配送部二队, 20 vehicles

class OperatorDialogsProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        ASSERT_TRUE(sims.started);
        SetMessageBoxHook([this](const QString&, const QString& text, int) {
            messages.push_back(text);
            return IDYES;
        });
        backend = std::make_unique<ProgramBackend>(sims.BackendOptions());
        CCorvaneApp::Options options;
        options.runLogin = [](CCorvaneApp& a) {
            return ProgramHarness::LogInThroughDialog(a, QStringLiteral("demo"), {QStringLiteral("demo123")});
        };
        app = std::make_unique<CCorvaneApp>(*backend, video, history, options);
        ASSERT_TRUE(app->InitInstance());
        pane = Frame().PaneContent<CPoiPane>(res::ID_POI_PANE);
        ASSERT_NE(pane, nullptr);
        tree = Frame().PaneContent<CTargetPane>(res::ID_TARGET_PANE)->Tree();
        auto* view = qobject_cast<CTabMapView*>(Frame().MapView());
        ASSERT_NE(view, nullptr);
        mapView = view;
        map = dynamic_cast<RecordingMapCtrl*>(view->GetMapCtrl());
        ASSERT_NE(map, nullptr);
        map->screen = MapRect{41, 39, 115, 118}; // Beijing: every demo point in view
    }
    void TearDown() override
    {
        SetModalHook(nullptr);
        SetOpenFileDialogHook(nullptr);
        if (app && app->MainFrame()) {
            app->MainFrame()->close();
            app->ExitInstance();
        }
        app.reset();
        backend.reset();
        SetMessageBoxHook(nullptr);
    }
    CMainFrame& Frame() const { return *app->MainFrame(); }
    CDataManager& Data() const { return *backend->DataManager(); }
    // The worker has sent what was asked and its answer has reached the windows.
    bool Settled()
    {
        const bool idle = WaitOperatorWorkIdle(*backend->OperatorWorkOf(), 20000);
        WaitFor([] { return false; }, 50);
        return idle;
    }
    bool Download()
    {
        messages.clear();
        if (!Frame().RunCommand(res::ID_SYS_DOWNLOAD_POIS))
            return false;
        return Settled() && WaitFor([this] { return !messages.empty(); }, 5000);
    }
    std::vector<std::string> StoredPoiNames() const
    {
        return Rows(GetDataDir() + "Poi.db", "SELECT poi_name FROM poi ORDER BY poi_id");
    }
    QStringList RowTexts(QListWidget* list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    QTreeWidgetItem* Item(const std::string& id, int kind) const { return tree->FindItem(tree->RootItem(), id, kind); }
    static void Click(QWidget* form, int id) { form->findChild<QPushButton*>(QStringLiteral("Button%1").arg(id))->click(); }

    ProgramHarness sims;
    NullVideoLibrary video;
    NullHistoryStore history;
    std::unique_ptr<ProgramBackend> backend;
    std::unique_ptr<CCorvaneApp> app;
    CPoiPane* pane = nullptr;
    CTargetTree* tree = nullptr;
    CTabMapView* mapView = nullptr;
    RecordingMapCtrl* map = nullptr;
    std::vector<QString> messages;
};

TEST_F(OperatorDialogsProgramTest, PointsOfInterestGoFromTheStoreToTheRegistryThePaneTheMapAndTheServer)
{
    CPoiTabWnd* tab = pane->PoiTab();
    CPoiEditDlg* form = tab->Form();
    ASSERT_EQ(tab->List()->count(), 0); // a fresh program folder: nothing stored yet

    ASSERT_TRUE(Download());
    EXPECT_EQ(messages.back(), U("操作成功."));
    const Json::Value& demo = DemoFixture().root["pois"];
    ASSERT_EQ(tab->List()->count(), static_cast<int>(demo.size()));
    EXPECT_EQ(StoredPoiNames().size(), demo.size());
    EXPECT_EQ(map->PointCount("POI_LAYER"), demo.size());
    EXPECT_EQ(pane->TypeTab()->List()->count(), static_cast<int>(DemoFixture().root["poiTypes"].size()));
    EXPECT_EQ(form->TypeCombo()->count(), static_cast<int>(DemoFixture().root["poiTypes"].size()));

    // Add: the form expanded, filled, a type chosen, "增加".
    form->ToggleExpand();
    EXPECT_EQ(form->ExpandButton()->text(), U("▲"));
    form->NameEdit()->setText(U("测试仓库"));
    form->LongitudeEdit()->setText("116.4");
    form->LatitudeEdit()->setText("39.95");
    form->TypeCombo()->setCurrentIndex(form->TypeCombo()->findText(U("仓库")));
    sims.web->Received().Clear();
    Click(form, 1131);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(tab->List()->count(), static_cast<int>(demo.size()) + 1);
    QListWidgetItem* added = tab->List()->item(tab->List()->count() - 1);
    const std::string id = CPoiTabWnd::RowId(added);
    Poi poi;
    ASSERT_TRUE(Data().LoadedPois().FindPoi(id, poi));
    EXPECT_EQ(AnsiToQString(poi.name), U("测试仓库"));
    PoiType type;
    ASSERT_TRUE(Data().LoadedPois().FindPoiType(poi.typeId, type));
    EXPECT_EQ(AnsiToQString(type.name), U("仓库"));
    EXPECT_THAT(Rows(GetDataDir() + "Poi.db", "SELECT x || ',' || y FROM poi WHERE poi_id = '" + id + "'"),
                ::testing::ElementsAre("116.4,39.95"));
    ASSERT_NE(map->Point("POI_LAYER", id), nullptr);
    ASSERT_EQ(sims.web->Received().OfKind("LUWEPPoiAdd2").size(), 1u);
    EXPECT_NE(sims.web->Received().OfKind("LUWEPPoiAdd2")[0].raw.find("<POIID>" + id + "</POIID>"), std::string::npos);

    // Edit: the row selected fills the form; a new name and "修改".
    tab->List()->setCurrentItem(added);
    EXPECT_EQ(form->NameEdit()->text(), U("测试仓库"));
    EXPECT_EQ(form->TypeCombo()->currentText(), U("仓库"));
    form->NameEdit()->setText(U("测试仓库东"));
    Click(form, 1133);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(added->text(), U("测试仓库东"));
    ASSERT_TRUE(Data().LoadedPois().FindPoi(id, poi));
    EXPECT_EQ(AnsiToQString(poi.name), U("测试仓库东"));
    ASSERT_EQ(sims.web->Received().OfKind("LUWEPPoiEdit2").size(), 1u);
    EXPECT_EQ(AnsiToQString(map->Point("POI_LAYER", id)->GetLabel().GetText()), U("测试仓库东"));

    // A latitude that is no number stops the change: nothing stored, nothing sent.
    form->LatitudeEdit()->setText("39,9x");
    messages.clear();
    Click(form, 1133);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(U("纬度"))) << messages[0].toStdString();
    EXPECT_EQ(sims.web->Received().OfKind("LUWEPPoiEdit2").size(), 1u);
    ASSERT_TRUE(Data().LoadedPois().FindPoi(id, poi));
    EXPECT_DOUBLE_EQ(poi.latitude, 39.95);

    // Search: every row whose name holds the text is marked; an empty text clears the marks.
    form->SearchEdit()->setText(U("仓库"));
    int marked = 0, holding = 0;
    for (int i = 0; i < tab->List()->count(); ++i) {
        marked += CPoiTabWnd::IsMarked(tab->List()->item(i));
        holding += tab->List()->item(i)->text().contains(U("仓库"));
    }
    EXPECT_GT(marked, 1);
    EXPECT_EQ(marked, holding);
    form->SearchEdit()->clear();
    for (int i = 0; i < tab->List()->count(); ++i)
        EXPECT_FALSE(CPoiTabWnd::IsMarked(tab->List()->item(i)));

    // Centre: a double click on the row.
    map->zoom = 7;
    map->log.clear();
    emit tab->List()->itemDoubleClicked(added);
    EXPECT_THAT(map->CallsOf("SetCenter"), ::testing::ElementsAre(std::to_string(116.4) + "," + std::to_string(39.95)));
    EXPECT_THAT(map->CallsOf("SetZoom"), ::testing::ElementsAre("10"));

    // Delete: gone from the store, the registry, the list, the map and the server.
    Click(form, 1132);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(tab->RowOf(id), nullptr);
    EXPECT_FALSE(Data().LoadedPois().FindPoi(id, poi));
    EXPECT_EQ(map->Point("POI_LAYER", id), nullptr);
    EXPECT_EQ(StoredPoiNames().size(), demo.size());
    ASSERT_EQ(sims.web->Received().OfKind("LUWEPPoiDel2").size(), 1u);
    EXPECT_NE(sims.web->Received().OfKind("LUWEPPoiDel2")[0].raw.find(id), std::string::npos);
}

TEST_F(OperatorDialogsProgramTest, AFailingDownloadKeepsThePointsThePaneAndTheMapShow)
{
    ASSERT_TRUE(Download());
    const QStringList before = RowTexts(pane->PoiTab()->List());
    ASSERT_FALSE(before.isEmpty());
    const std::size_t drawn = map->PointCount("POI_LAYER");

    sims.web->SetFailure(sim::HttpFailure::Http500);
    ASSERT_TRUE(Download());
    EXPECT_EQ(messages.back(), U("下载失败"));
    EXPECT_EQ(RowTexts(pane->PoiTab()->List()), before);
    std::vector<Poi> pois;
    Data().LoadedPois().ListPois(pois);
    EXPECT_EQ(pois.size(), static_cast<std::size_t>(before.size()));
    EXPECT_EQ(StoredPoiNames().size(), static_cast<std::size_t>(before.size()));
    EXPECT_EQ(map->PointCount("POI_LAYER"), drawn);
    EXPECT_TRUE(Frame().CommandActions(res::ID_SYS_DOWNLOAD_POIS).front()->isEnabled());
}

TEST_F(OperatorDialogsProgramTest, ATypeAddedIsOfferedToThePointsAtOnceAndItsIconMustLieInTheMapFolder)
{
    CPoiTypeEditDlg* form = pane->TypeTab()->Form();
    std::filesystem::create_directories(GetMapDir() + "sub");
    std::ofstream(GetMapDir() + "Depot.gif") << "GIF89a";
    std::ofstream(GetMapDir() + "sub/Deep.gif") << "GIF89a";
    QString chosen = AnsiToQString(GetMapDir() + "Depot.gif");
    SetOpenFileDialogHook([&chosen](const QString&, const QString&) { return chosen; });
    Click(form, 1139);
    EXPECT_EQ(form->IconEdit()->text(), "Depot.gif");
    chosen = AnsiToQString(GetMapDir() + "sub/Deep.gif");
    Click(form, 1139);
    EXPECT_EQ(form->IconEdit()->text(), "Depot.gif");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U("兴趣点图标必须在 %1 目录内.").arg(AnsiToQString(GetMapDir())));

    form->NameEdit()->setText(U("维修厂"));
    Click(form, 1131);
    ASSERT_TRUE(Settled());
    EXPECT_NE(pane->PoiTab()->Form()->TypeCombo()->findText(U("维修厂")), -1);
    EXPECT_EQ(sims.web->Received().OfKind("LUWEPPoiGroupAdd").size(), 1u);
    EXPECT_THAT(Rows(GetDataDir() + "Poi.db", "SELECT icon FROM poi_type"), ::testing::ElementsAre("Depot.gif"));

    // Renamed and then deleted: the point form's type box follows each time, the map is left alone.
    QListWidget* types = pane->TypeTab()->List();
    ASSERT_EQ(types->count(), 1);
    types->setCurrentRow(0);
    EXPECT_EQ(form->NameEdit()->text(), U("维修厂"));
    EXPECT_EQ(form->BackColorButton()->Color(), 0x00FF96FFu); // the form's first colours, RGB(255, 150, 255)
    form->NameEdit()->setText(U("修理厂"));
    map->log.clear();
    Click(form, 1133);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(types->item(0)->text(), U("修理厂"));
    QComboBox* offered = pane->PoiTab()->Form()->TypeCombo();
    EXPECT_EQ(offered->findText(U("维修厂")), -1);
    EXPECT_NE(offered->findText(U("修理厂")), -1);
    Click(form, 1132);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(types->count(), 0);
    EXPECT_EQ(offered->count(), 0);
    EXPECT_TRUE(Rows(GetDataDir() + "Poi.db", "SELECT * FROM poi_type").empty());
    EXPECT_EQ(sims.web->Received().OfKind("LUWEPPoiGroupEdit").size(), 1u);
    EXPECT_EQ(sims.web->Received().OfKind("LUWEPPoiGroupDel").size(), 1u);
    for (const auto& [op, what] : map->log)
        EXPECT_EQ(what.find("POI_LAYER"), std::string::npos) << op << " " << what;
}

TEST_F(OperatorDialogsProgramTest, IconSetsRoundTripThroughIconDbAndTheMapResolvesTargetGroupParentsGlobal)
{
    const std::string& targetId = DemoFixture().root["targets"][0]["id"].asString();
    TargetInfo target;
    ASSERT_TRUE(Data().Account().targets.Find(targetId, &target));
    const std::string group = target.groupId;
    const std::string parent = ParentGroupId(group);
    ASSERT_FALSE(parent.empty());
    for (const char* file : {"T.gif", "G.gif", "P.gif", "A.gif"})
        std::ofstream(GetMapDir() + file) << "GIF89a";
    Gpsinfo moving;
    moving.targetId = targetId;
    moving.speed = 40;
    moving.satellites = 8;
    moving.longitude = 116.4;
    moving.latitude = 39.9;
    moving.gpsTime = "2026-12-29 08:00:00";
    // The vehicle under monitoring with a position in view: the icon dialog's OK redraws the live
    // layer, and the marker there shows the icon in effect.
    ASSERT_TRUE(Data().Live().positions.Update(&moving));
    Data().Live().monitored.Add(targetId);
    const auto shownIcon = [&] {
        const NuvarMarker* marker = map->Point("GPS_LAYER", targetId);
        return marker ? marker->GetImageSymbol().GetUrl() : std::string("no marker");
    };
    const std::string folder = Data().Map().symbolStyle.IconFolder();

    // The operator's icon for the driving state of an item, picked through "...", then "保存".
    const auto choose = [&](QTreeWidgetItem* item, const char* file, bool clear = false) {
        tree->SelectItem(item);
        SetOpenFileDialogHook([file](const QString&, const QString&) { return AnsiToQString(GetMapDir() + file); });
        std::map<int, QString> shown;
        bool clearEnabled = false;
        SetModalHook([&](QDialog& dialog) {
            auto* icons = qobject_cast<CTargetIconDlg*>(&dialog);
            if (!icons)
                return int(QDialog::Rejected);
            for (const auto& row : CTargetIconDlg::kRows)
                shown[row.state] = icons->Edit(row.state)->text();
            clearEnabled = icons->ClearButton()->isEnabled();
            if (clear) {
                icons->ClearButton()->click();
            } else {
                icons->findChild<QPushButton*>("Button1163")->click();
                icons->SaveButton()->click();
            }
            return icons->result();
        });
        EXPECT_TRUE(Frame().RunCommand(res::ID_TREE_ICONS));
        return std::pair{shown, clearEnabled};
    };

    // The global set first: opened from the root, shown with the built-in icons, no "清除".
    auto [global, globalClear] = choose(tree->RootItem(), "A.gif");
    EXPECT_EQ(global[1], "\\NormalRun.GIF");
    EXPECT_EQ(global[14], "\\InvalidAlarmStop.GIF");
    EXPECT_FALSE(globalClear);
    EXPECT_EQ(shownIcon(), folder + "\\A.gif");

    choose(Item(parent, 1), "P.gif");
    EXPECT_EQ(shownIcon(), folder + "\\P.gif");
    auto [groupShown, groupClear] = choose(Item(group, 1), "G.gif");
    EXPECT_EQ(groupShown[1], "\\P.gif"); // the parent's icons were in effect
    EXPECT_TRUE(groupClear);
    EXPECT_EQ(shownIcon(), folder + "\\G.gif");
    auto [targetShown, targetClear] = choose(Item(targetId, 2), "T.gif");
    EXPECT_EQ(targetShown[1], "\\G.gif");
    EXPECT_EQ(targetShown[2], "\\NormalStop.GIF"); // inherited from the global set through the group
    EXPECT_EQ(shownIcon(), folder + "\\T.gif");

    // Each set is in "Icon.db", all eight states of it (the inherited ones became its own).
    const std::string db = GetDataDir() + "Icon.db";
    EXPECT_THAT(Rows(db, "SELECT icon FROM target_icon WHERE id = '" + targetId + "' AND state = 1"),
                ::testing::ElementsAre("\\T.gif"));
    EXPECT_EQ(Rows(db, "SELECT state FROM target_icon WHERE id = '" + targetId + "'").size(), 8u);
    EXPECT_THAT(Rows(db, "SELECT icon FROM group_icon WHERE id = '" + group + "' AND state = 1"),
                ::testing::ElementsAre("\\G.gif"));
    EXPECT_THAT(Rows(db, "SELECT icon FROM global_icon WHERE state = 1"), ::testing::ElementsAre("\\A.gif"));

    // A fresh registry from the file resolves the same way.
    IconRegistry reread;
    reread.SetFolder(GetDataDir());
    ASSERT_TRUE(reread.Load());
    IconSet set;
    reread.ResolveTargetIcons(targetId, group, set);
    EXPECT_EQ(set.IconForState(1), "\\T.gif");

    // Clearing the target and then the group falls back to the group, then the parent.
    choose(Item(targetId, 2), "", true);
    EXPECT_EQ(shownIcon(), folder + "\\G.gif");
    EXPECT_TRUE(Rows(db, "SELECT * FROM target_icon WHERE id = '" + targetId + "'").empty());
    choose(Item(group, 1), "", true);
    EXPECT_EQ(shownIcon(), folder + "\\P.gif");
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
}

TEST_F(OperatorDialogsProgramTest, AnIconClearTheStoreRefusesIsToldAndTheDialogStaysOpen)
{
    const std::string& targetId = DemoFixture().root["targets"][0]["id"].asString();
    tree->SelectItem(Item(targetId, 2));
    IconRegistry& icons = IconRegistry::GetInstance();
    const std::string folder = icons.Folder();
    icons.SetFolder(GetDataDir() + "missing/");
    bool stayed = false;
    SetModalHook([&](QDialog& dialog) {
        auto* dlg = qobject_cast<CTargetIconDlg*>(&dialog);
        dlg->ClearButton()->click();
        stayed = dlg->result() != QDialog::Accepted;
        return dlg->result();
    });
    EXPECT_TRUE(Frame().RunCommand(res::ID_TREE_ICONS));
    icons.SetFolder(folder);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U("保存到数据库文件失败."));
}

// The dialog as the operator fills it: the text typed, the mode chosen, "发送".
ModalHook SendText(const QString& text, bool device, std::vector<std::string>* ticked = nullptr)
{
    return [=](QDialog& dialog) {
        auto* sms = qobject_cast<CSendSmsDlg*>(&dialog);
        if (!sms)
            return int(QDialog::Rejected);
        sms->OnInitDialog();
        if (ticked)
            *ticked = sms->TickedTargets();
        sms->MessageEdit()->setPlainText(text);
        (device ? sms->DeviceButton() : sms->SimButton())->setChecked(true);
        sms->findChild<QPushButton*>("Button1")->click();
        return sms->result();
    };
}

TEST_F(OperatorDialogsProgramTest, OneVehicleFromTheMapMenuGetsOneRequestAndOneDeviceMessage)
{
    const Json::Value& vehicle = DemoFixture().root["targets"][3];
    Frame().SetContextTargetId(vehicle["id"].asString());
    std::vector<std::string> ticked;
    SetModalHook(SendText(U("请 回电&确认"), false, &ticked));
    ASSERT_TRUE(Frame().RunCommand(res::ID_MAPMENU_SMS));
    ASSERT_TRUE(Settled());
    EXPECT_THAT(ticked, ::testing::ElementsAre(vehicle["id"].asString()));
    const auto sent = sims.web->Received().OfKind("ZRCSMSMT");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].raw, "/?ACCOUNT=demo&PASSWORD=demo123&CMDID=ZRCSMSMT&SMSTYPE=0&MSGFMT=15&SIMNOS=" +
                               UrlEncodeGbk(vehicle["simNo"].asString() + ",") +
                               "&MSGCONTENT=" + UrlEncodeGbk(Utf8ToAnsi("请 回电&确认")));

    ASSERT_TRUE(WaitFor([this] { return Data().Live().pushLink.IsLoggedIn(); }, 10000));
    SetModalHook(SendText(U("到站请停车"), true));
    ASSERT_TRUE(Frame().RunCommand(res::ID_MAPMENU_SMS));
    ASSERT_TRUE(WaitFor([this] { return sims.push->Received().OfKind("device-message").size() == 1; }, 5000));
    const std::string frame = sims.push->Received().OfKind("device-message")[0].raw;
    EXPECT_NE(frame.find(Utf8ToAnsi("到站请停车")), std::string::npos);
    EXPECT_NE(frame.find(vehicle["simNo"].asString()), std::string::npos);
    EXPECT_EQ(sims.web->Received().OfKind("ZRCSMSMT").size(), 1u); // no second text message

    // A text longer than a push frame carries is refused by the link; nothing reaches the server.
    SetModalHook(SendText(QString(70000, QChar('x')), true));
    ASSERT_TRUE(Frame().RunCommand(res::ID_MAPMENU_SMS));
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(sims.push->Received().OfKind("device-message").size(), 1u);
}

TEST_F(OperatorDialogsProgramTest, AGroupOfThirtyFromTheTreeGetsOneRequestWithThirtyNumbersAndThirtyDeviceMessages)
{
    // The first team takes in ten vehicles of the second: a group of thirty, in the caches and in
    // the frame's tree alike.
    std::vector<std::string> moved;
    for (QTreeWidgetItemIterator it(tree); *it && moved.size() < 10; ++it) {
        const TargetTreeItem* data = CTargetTree::ItemData(*it);
        if (data && data->kind == 2 && (*it)->parent() == Item(kSecondTeam, 1))
            moved.push_back(data->id);
    }
    ASSERT_EQ(moved.size(), 10u);
    for (const std::string& id : moved) {
        TargetInfo target;
        ASSERT_TRUE(Data().Account().targets.Find(id, &target));
        target.groupId = kFirstTeam;
        Data().Account().targets.Set(id, target, true);
        QTreeWidgetItem* item = Item(id, 2);
        Item(kFirstTeam, 1)->addChild(item->parent()->takeChild(item->parent()->indexOfChild(item)));
    }
    tree->SelectItem(Item(kFirstTeam, 1));
    std::vector<std::string> ticked;
    SetModalHook(SendText(U("集合"), false, &ticked));
    ASSERT_TRUE(Frame().RunCommand(res::ID_TREE_SMS));
    ASSERT_TRUE(Settled());
    ASSERT_EQ(ticked.size(), 30u);
    for (const std::string& id : moved)
        EXPECT_NE(std::find(ticked.begin(), ticked.end(), id), ticked.end());
    std::string numbers;
    for (const std::string& id : ticked) {
        TargetInfo target;
        ASSERT_TRUE(Data().Account().targets.Find(id, &target));
        EXPECT_EQ(target.groupId, kFirstTeam);
        numbers += target.simNo + ",";
    }
    const auto sent = sims.web->Received().OfKind("ZRCSMSMT");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].raw, "/?ACCOUNT=demo&PASSWORD=demo123&CMDID=ZRCSMSMT&SMSTYPE=0&MSGFMT=15&SIMNOS=" +
                               UrlEncodeGbk(numbers) + "&MSGCONTENT=" + UrlEncodeGbk(Utf8ToAnsi("集合")));

    ASSERT_TRUE(WaitFor([this] { return Data().Live().pushLink.IsLoggedIn(); }, 10000));
    SetModalHook(SendText(U("集合"), true));
    ASSERT_TRUE(Frame().RunCommand(res::ID_TREE_SMS));
    ASSERT_TRUE(WaitFor([this] { return sims.push->Received().OfKind("device-message").size() == 30; }, 5000));
    std::set<std::string> framesOf;
    for (const auto& frame : sims.push->Received().OfKind("device-message"))
        for (const std::string& id : ticked) {
            TargetInfo target;
            Data().Account().targets.Find(id, &target);
            if (frame.raw.find(target.simNo) != std::string::npos)
                framesOf.insert(id);
        }
    EXPECT_EQ(framesOf.size(), 30u);
}

TEST_F(OperatorDialogsProgramTest, TheDeviceCommandEntriesNeedALoggedInPushLinkAndATarget)
{
    ASSERT_TRUE(WaitFor([this] { return Data().Live().pushLink.IsLoggedIn(); }, 10000));
    tree->SelectItem(Item(kFirstTeam, 1));
    CommandState state;
    ASSERT_TRUE(Frame().UpdateCommand(res::ID_TREE_DEVICE_COMMAND, state));
    EXPECT_FALSE(state.enabled); // a group is no device
    tree->SelectItem(Item(DemoFixture().root["targets"][0]["id"].asString(), 2));
    ASSERT_TRUE(Frame().UpdateCommand(res::ID_TREE_DEVICE_COMMAND, state));
    EXPECT_TRUE(state.enabled);
    Frame().SetContextTargetId("");
    ASSERT_TRUE(Frame().UpdateCommand(res::ID_MAPMENU_DEVICE_COMMAND, state));
    EXPECT_FALSE(state.enabled);
}

} // namespace
