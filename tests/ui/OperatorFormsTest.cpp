// The operator dialogs' forms on their own: the point form and its tab, the icon dialog's file
// check, and the text-message dialog's ticks.

#include "storage/icon/IconRegistry.h"
#include "storage/poi/PoiRegistry.h"
#include "ui/base/FileOpenDialog.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/icon/CTargetIconDlg.h"
#include "ui/model/PoiEdits.h"
#include "ui/poi/CPoiEditDlg.h"
#include "ui/poi/CPoiTabWnd.h"
#include "ui/poi/IPoiMap.h"
#include "ui/sms/CSendSmsDlg.h"
#include "ui/tree/CTargetTree.h"
#include "ui/tree/TargetTreeItem.h"

#include "GuiTestSupport.h"
#include "../storage/TempFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::ElementsAre;

namespace {

class NoServer : public IPoiServer {
public:
    void AddPoi(const Poi&) override { ++sent; }
    void EditPoi(const Poi&) override { ++sent; }
    void DeletePoi(const std::string&) override { ++sent; }
    void AddPoiType(const PoiType&) override { ++sent; }
    void EditPoiType(const PoiType&) override { ++sent; }
    void DeletePoiType(const std::string&) override { ++sent; }
    int sent = 0;
};

class RecordingPoiMap : public IPoiMap {
public:
    void DrawPoi(const Poi& poi) override { calls.push_back("draw " + poi.name); }
    void RemovePoi(const std::string& id) override { calls.push_back("remove " + id); }
    void CentreOn(const Poi& poi) override { calls.push_back("centre " + poi.name); }
    void RedrawPois() override { calls.push_back("redraw"); }
    void StartPicking(std::function<void(double, double)> picked) override
    {
        calls.push_back("pick");
        this->picked = std::move(picked);
    }
    void StopPicking() override { calls.push_back("stop"); }
    std::vector<std::string> calls;
    std::function<void(double, double)> picked;
};

class OperatorForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        SetMessageBoxHook([this](const QString&, const QString& text, int) {
            messages.push_back(text);
            return IDOK;
        });
        ASSERT_TRUE(registry.LoadFromDb(folder.path));
    }
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        SetOpenFileDialogHook(nullptr);
    }
    TempFolder folder;
    PoiRegistry registry;
    NoServer server;
    PoiEdits edits{registry, folder.path, server};
    RecordingPoiMap map;
    std::vector<QString> messages;
};

TEST_F(OperatorForms, ThePointFormExpandsCollapsesAndPicksItsPositionOnTheMap)
{
    CPoiTabWnd tab(edits, &map);
    tab.resize(220, 500);
    CPoiEditDlg* form = tab.Form();
    EXPECT_EQ(form->height(), CPoiEditDlg::kCollapsedHeight);
    form->ToggleExpand();
    EXPECT_EQ(form->height(), CPoiEditDlg::kExpandedHeight);
    EXPECT_EQ(tab.List()->y(), CPoiEditDlg::kExpandedHeight);
    form->ToggleExpand();
    EXPECT_EQ(form->height(), CPoiEditDlg::kCollapsedHeight);
    EXPECT_EQ(form->ExpandButton()->text(), U("▼"));

    // The map pick: on, a point (the box goes off and the coordinates take it), off.
    form->PickButton()->click();
    ASSERT_TRUE(map.picked);
    map.picked(116.123456, 39.654321);
    EXPECT_FALSE(form->PickButton()->isChecked());
    EXPECT_EQ(form->LongitudeEdit()->text(), "116.123456");
    EXPECT_EQ(form->LatitudeEdit()->text(), "39.654321");
    form->PickButton()->click();
    form->PickButton()->click();
    EXPECT_THAT(map.calls, ElementsAre("pick", "pick", "stop"));
}

TEST_F(OperatorForms, ChangesNeedARowAndANumberAndAPointThatIsGoneIsTold)
{
    CPoiTabWnd tab(edits, &map);
    CPoiEditDlg* form = tab.Form();
    form->Button(1133)->click();
    form->Button(1132)->click();
    EXPECT_THAT(messages, ElementsAre(U("请选择一列."), U("请选择一列.")));
    messages.clear();

    // Coordinates that are no numbers in range are refused before anything is stored.
    for (const char* text : {"", "abc", "116,4", "181", "nan", "1e999"}) {
        form->NameEdit()->setText("p");
        form->LongitudeEdit()->setText(QString::fromLatin1(text));
        form->LatitudeEdit()->setText("39.9");
        form->Button(1131)->click();
    }
    EXPECT_EQ(messages.size(), 6u);
    EXPECT_EQ(tab.List()->count(), 0);
    EXPECT_EQ(server.sent, 0);
    messages.clear();

    form->LongitudeEdit()->setText(" 116.4 ");
    form->Button(1131)->click();
    ASSERT_EQ(tab.List()->count(), 1);
    EXPECT_THAT(map.calls, ElementsAre("draw p"));

    // The point goes out of the registry behind the list (another window's download): changing
    // its row says so and shows the list anew instead of saving nothing.
    QListWidgetItem* row = tab.List()->item(0);
    tab.List()->setCurrentItem(row);
    registry.RemovePoi(CPoiTabWnd::RowId(row));
    form->NameEdit()->setText("q");
    form->Button(1133)->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(tab.List()->count(), 0);
    EXPECT_EQ(server.sent, 1); // only the add
}

TEST_F(OperatorForms, TheIconDialogTakesOnlyFilesDirectlyInTheMapFolder)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder.Root() / "Map" / "sub");
    std::ofstream(folder.Root() / "Map" / "Car.gif") << "GIF89a";
    std::ofstream(folder.Root() / "Map" / "sub" / "Deep.gif") << "GIF89a";
    IconRegistry icons;
    icons.SetFolder(folder.path);
    ASSERT_TRUE(icons.Load());
    const std::string map = folder.path + "Map/";
    CTargetIconDlg dialog("target-1", CTargetIconDlg::kTarget, "000100010001", icons, map);
    QString chosen;
    SetOpenFileDialogHook([&chosen](const QString&, const QString&) { return chosen; });
    QLineEdit* run = dialog.Edit(1);
    const QString before = run->text();
    for (const std::string& path : {map + "sub/Deep.gif", folder.path + "MAP/Car.gif", map + "car.gif"}) {
        chosen = QString::fromStdString(path);
        dialog.findChild<QPushButton*>("Button1163")->click();
        EXPECT_EQ(run->text(), before) << path;
    }
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], U("图标必须在 %1 目录内.").arg(QString::fromStdString(map)));
    chosen = QString::fromStdString(map + "Car.gif");
    dialog.findChild<QPushButton*>("Button1163")->click();
    EXPECT_EQ(run->text(), "\\Car.gif");
    chosen.clear(); // a cancel changes nothing
    dialog.findChild<QPushButton*>("Button1163")->click();
    EXPECT_EQ(run->text(), "\\Car.gif");

    // An edit left empty is stored as an empty icon for its state.
    dialog.Edit(2)->clear();
    ASSERT_TRUE(dialog.SaveIcons());
    IconSet set;
    ASSERT_TRUE(icons.GetTargetIcons("target-1", set));
    EXPECT_EQ(set.icons.size(), 8u);
    EXPECT_EQ(set.IconForState(1), "\\Car.gif");
    EXPECT_EQ(set.IconForState(2), "");
}

TEST_F(OperatorForms, TickingAGroupInTheTextMessageTreeTicksEverythingBelowIt)
{
    LockMap<std::string, GroupInfo> groups;
    LockMap<std::string, TargetInfo> targets;
    groups.Set("000100010001", GroupInfo{"000100010001", "branch"}, true);
    groups.Set("00010001000101", GroupInfo{"00010001000101", "team"}, true);
    for (const char* id : {"t1", "t2", "t3"}) {
        TargetInfo target;
        target.id = id;
        target.name = id;
        target.groupId = std::string(id) == "t3" ? "000100010001" : "00010001000101";
        targets.Set(id, target, true);
    }
    std::vector<std::string> sent;
    int sentMode = 0;
    CSendSmsDlg dialog(TargetTreeSource{&groups, &targets, nullptr},
                       [&](int mode, const std::vector<std::string>& ids, const std::string&) {
                           sentMode = mode;
                           sent = ids;
                       });
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.TickedTargets().empty()); // nothing preselected
    EXPECT_TRUE(dialog.Tree()->RootItem()->isExpanded());
    EXPECT_TRUE(dialog.SimButton()->isChecked());
    QTreeWidgetItem* branch = dialog.Tree()->FindItem(dialog.Tree()->RootItem(), "000100010001", 1);
    ASSERT_NE(branch, nullptr);
    dialog.Tree()->SetCheck(branch, true);
    emit dialog.Tree()->checkClicked(branch, true);
    EXPECT_EQ(dialog.TickedTargets().size(), 3u);
    QTreeWidgetItem* team = dialog.Tree()->FindItem(dialog.Tree()->RootItem(), "00010001000101", 1);
    dialog.Tree()->SetCheck(team, false);
    emit dialog.Tree()->checkClicked(team, false);
    EXPECT_THAT(dialog.TickedTargets(), ElementsAre("t3"));
    dialog.DeviceButton()->setChecked(true);
    dialog.OnSend();
    EXPECT_EQ(sentMode, CSendSmsDlg::kDeviceMessage);
    EXPECT_THAT(sent, ElementsAre("t3"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
