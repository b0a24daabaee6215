// The frame's map commands on a recording map control: the tools with their check marks, the box
// selection into the search pop-up, the position and the details in the information pop-up (the
// place name asked off the user-interface thread), saving the map view, switching the source, the
// points-of-interest switch and the code-table download.

#include "MapToolFixture.h"

#include "rules/ui/CPopMessageDlg.h"
#include "storage/ProgramFolders.h"
#include "ui/base/MessageBox.h"
#include "ui/base/QtText.h"
#include "ui/base/ResourceIds.h"
#include "ui/gps/CKvListCtrl.h"
#include "ui/tree/CSearchDlg.h"
#include "ui/tree/CTargetTree.h"
#include "history/ui/ExportListToCsv.h"

#include <QAction>
#include <QCheckBox>
#include <QImageReader>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A place-name service the test answers: each lookup waits until the test lets it go (or a few
// seconds pass), then gives the test's name or fails.
struct PlaceNames {
    std::mutex mutex;
    std::condition_variable released;
    bool open = true;
    bool fails = false;
    std::string name = Utf8ToAnsi("西湖区文三路");
    std::vector<std::pair<double, double>> asked;

    MapToolOptions Options()
    {
        MapToolOptions options;
        options.placeNameLookup = [this](std::string& out, double longitude, double latitude) {
            std::unique_lock lock(mutex);
            asked.emplace_back(longitude, latitude);
            released.wait_for(lock, 5s, [this] { return open; });
            if (fails)
                return false;
            out = name;
            return true;
        };
        return options;
    }
    void Hold()
    {
        std::lock_guard lock(mutex);
        open = false;
    }
    void Release()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        released.notify_all();
    }
    std::size_t Count()
    {
        std::lock_guard lock(mutex);
        return asked.size();
    }
};

class MapToolCommandsTest : public MapToolFixture {
protected:
    void TearDown() override
    {
        names_.Release();
        SetMessageBoxHook(nullptr);
        MapToolFixture::TearDown();
    }
    CPopMessageDlg& Popup() { return *frame_->PopMessageDlg(); }
    QString PopupText() { return Popup().Text(); }
    bool Checked(int id)
    {
        const QList<QAction*> actions = frame_->CommandActions(id);
        EXPECT_FALSE(actions.isEmpty()) << id;
        for (QAction* a : actions)
            if (!a->isChecked())
                return false;
        return !actions.isEmpty();
    }
    void Box(int x0, int y0, int x1, int y1)
    {
        ctrl_->FireMouseDown(x0, y0);
        ctrl_->FireMouseMove(x1, y1);
        ctrl_->FireMouseUp(x1, y1);
    }
    // Waits for the place-name requests to be answered and their answers posted back.
    bool Settled() { return WaitFor([&] { return commands_->PendingRequests() == 0; }, 8000); }

    PlaceNames names_;
};

TEST_F(MapToolCommandsTest, EachToolCommandSetsItsModeAndOnlyItsButtonIsChecked)
{
    MakeFrame();
    const struct {
        int command;
        int mode;
    } tools[] = {
        {res::ID_MAP_MEASURE, maptool::kMeasure},       {res::ID_MAP_BOX_SELECT, maptool::kBoxSelection},
        {res::ID_MAP_POSITION, maptool::kPosition},     {res::ID_MAP_PLACE_NAME, maptool::kPlaceName},
        {res::ID_MAP_ARROW, maptool::kArrow},
    };
    for (const auto& t : tools) {
        ASSERT_TRUE(frame_->RunCommand(t.command)) << t.command;
        EXPECT_EQ(frameView_->ToolMode(), t.mode);
        for (const auto& other : tools)
            EXPECT_EQ(Checked(other.command), other.command == t.command) << t.command << " / " << other.command;
    }
    // The entries that do nothing stay enabled; those without a handler are disabled.
    for (int id : {res::ID_LIST_ICONS, res::ID_MAPMENU_ICONS, res::ID_MAP_SAVE,
                   res::ID_MAP_TOGGLE_POIS, res::ID_SYS_DOWNLOAD_DEFINITIONS}) {
        CommandState state;
        EXPECT_TRUE(frame_->UpdateCommand(id, state) && state.enabled) << id;
    }
    for (int id : {res::ID_MAP_PAN, res::ID_MAP_ZOOM_IN, res::ID_MAP_ZOOM_OUT}) {
        CommandState state;
        EXPECT_FALSE(frame_->UpdateCommand(id, state)) << id;
    }
    for (QAction* a : frame_->CommandActions(res::ID_LIST_ICONS) + frame_->CommandActions(res::ID_MAPMENU_ICONS))
        EXPECT_TRUE(a->isEnabled());
}

// The box: the monitored targets inside it or on its edge are listed in the search pop-up, a
// target that is not monitored never is; a box without any shows no pop-up.
TEST_F(MapToolCommandsTest, TheBoxListsTheMonitoredTargetsInsideItAndOnItsEdge)
{
    AddTarget("a-inside", 121, 31);
    AddTarget("b-edge", 122, 31.5);      // on the east edge
    AddTarget("c-corner", 120, 30);      // on the first corner
    AddTarget("d-unmonitored", 121, 31, false);
    AddTarget("e-outside", 122.5, 31);
    MakeFrame();
    ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_BOX_SELECT));

    Box(1300, 400, 1310, 410); // nobody there
    ASSERT_NE(frame_->SearchDlg(), nullptr);
    EXPECT_FALSE(frame_->SearchDlg()->isVisible());

    Box(1200, 300, 1220, 320); // 120..122 east, 30..32 north
    CSearchDlg* search = frame_->SearchDlg();
    EXPECT_TRUE(search->isVisible());
    ASSERT_EQ(search->List()->ItemCount(), 3);
    EXPECT_EQ(search->List()->ItemData(0), "a-inside");
    EXPECT_EQ(search->List()->ItemData(1), "b-edge");
    EXPECT_EQ(search->List()->ItemData(2), "c-corner");
    EXPECT_EQ(search->List()->ItemText(0, 0), U("name-a-inside"));

    // The next box replaces the rows; one without a monitored target leaves the pop-up empty.
    Box(1215, 305, 1224, 315);
    ASSERT_EQ(search->List()->ItemCount(), 1);
    EXPECT_EQ(search->List()->ItemData(0), "b-edge");
    Box(1300, 400, 1310, 410);
    EXPECT_EQ(search->List()->ItemCount(), 0);
    EXPECT_EQ(frame_->SearchDlg(), search) << "one pop-up, a member of the frame";
}

// The position tool: the coordinates at once, the place name when the service answers, with the
// window free meanwhile; without the box ticked, or when the service fails, the coordinates alone.
TEST_F(MapToolCommandsTest, ThePositionShowsTheCoordinatesThenThePlaceName)
{
    MakeFrame(names_.Options());
    ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_POSITION));
    names_.Hold();
    ctrl_->FireMouseUp(1201, 302);
    EXPECT_TRUE(Popup().isVisible());
    EXPECT_EQ(PopupText(), QStringLiteral("X=120.100000\nY=30.200000\n")) << "the coordinates come at once";
    ASSERT_TRUE(WaitFor([&] { return names_.Count() == 1; }));
    EXPECT_DOUBLE_EQ(names_.asked[0].first, 120.1);
    EXPECT_DOUBLE_EQ(names_.asked[0].second, 30.2);

    // While the service is silent the window goes on: another click shows its own point, and the
    // first point's name, when it comes, does not land under it.
    ctrl_->FireMouseUp(1250, 350);
    EXPECT_EQ(PopupText(), QStringLiteral("X=125.000000\nY=35.000000\n"));
    names_.Release();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(PopupText(), QStringLiteral("X=125.000000\nY=35.000000\n") + U("西湖区文三路"));
    EXPECT_EQ(names_.Count(), 2u);

    names_.fails = true;
    ctrl_->FireMouseUp(1201, 302);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(PopupText(), QStringLiteral("X=120.100000\nY=30.200000\n"));

    names_.fails = false;
    Popup().PlaceNameBox()->setChecked(false);
    ctrl_->FireMouseUp(1201, 302);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(PopupText(), QStringLiteral("X=120.100000\nY=30.200000\n"));
    EXPECT_EQ(names_.Count(), 3u) << "no request without the box";

    // The position-description tool only makes sure the pop-up exists.
    Popup().hide();
    ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_PLACE_NAME));
    ctrl_->FireMouseUp(1300, 300);
    EXPECT_FALSE(Popup().isVisible());
}

// A target's details (clicked on the map, or its row double-clicked) and a position's details.
TEST_F(MapToolCommandsTest, TheDetailsOfATargetAndOfAPosition)
{
    data_.Account().groups.Set("g1", GroupInfo{"g1", Utf8ToAnsi("一车队")}, true);
    data_.Codes().Status.Set(1, CodeText{1, Utf8ToAnsi("点火")}, true);
    data_.Codes().Alarm.Set(2, CodeText{2, Utf8ToAnsi("超速报警")}, true);
    AddTarget("car", 120.1, 30.2);
    TargetInfo named;
    data_.Account().targets.Find("car", &named);
    named.customName = Utf8ToAnsi("浙A12345");
    named.showCustomName = true;
    data_.Account().targets.Set("car", named, true);
    Gpsinfo position;
    data_.Live().positions.Get("car", &position);
    position.gpsTime = "2026-05-25 10:20:30";
    position.speed = 42.5;
    position.mileage = 1234.5;
    position.statusBytes = {1};
    data_.Live().positions.Update(&position);
    MakeFrame(names_.Options());
    Popup().PlaceNameBox()->setChecked(false);

    const QString lines = U("定位时间:2026-05-25 10:20:30\n速度:42.50 km/h\n星数:8\n里程:1234.50 km\n状态:点火|\n");
    ctrl_->FireClick("GPS_LAYER", "car");
    EXPECT_TRUE(Popup().isVisible());
    EXPECT_EQ(PopupText(), U("目标:浙A12345\n所属分组:一车队\n") + lines);
    EXPECT_EQ(PopupText().count('\n'), 7);

    Gpsinfo alarmed = position;
    alarmed.alarmCode = 2;
    frame_->ShowTargetInfo(alarmed);
    EXPECT_EQ(PopupText(), U("目标:浙A12345\n所属分组:一车队\n") + lines + U("设备报警:超速报警\n"));

    Gpsinfo stranger = position;
    stranger.targetId = "unknown";
    frame_->ShowTargetInfo(stranger);
    EXPECT_TRUE(PopupText().startsWith(U("目标:\n所属分组:\n定位时间:"))) << PopupText().toStdString();

    frame_->ShowPositionInfo(alarmed);
    EXPECT_EQ(PopupText(), U("时间:2026-05-25 10:20:30\n速度:42.50 km/h\n星数:8\n里程:1234.50 km\n状态:点火|\n"
                             "设备报警:超速报警\n"));

    // With the box ticked the place name follows as the last line.
    Popup().PlaceNameBox()->setChecked(true);
    frame_->ShowTargetInfo(position);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(PopupText(), U("目标:浙A12345\n所属分组:一车队\n") + lines + U("西湖区文三路"));
    ASSERT_EQ(names_.Count(), 1u);
    EXPECT_DOUBLE_EQ(names_.asked[0].first, 120.1);
}

// "保存": the centre, zoom and source into Map.xml; a page that gives no answer keeps what was
// saved before; a file that cannot be written says "保存失败.".
TEST_F(MapToolCommandsTest, SavingTheMapViewWritesMapXmlAndKeepsTheOldViewWhenThePageIsSilent)
{
    std::vector<QString> messages;
    SetMessageBoxHook([&](const QString&, const QString& text, int style) {
        messages.push_back(text);
        EXPECT_EQ(style & 0xF0, MB_ICONSTOP);
        return IDOK;
    });
    std::filesystem::create_directories(GetConfigDir());
    const std::string file = GetConfigDir() + "Map.xml";
    MakeFrame();
    ctrl_->centerX = 116.39;
    ctrl_->centerY = 39.9;
    ctrl_->zoom = 12;
    ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_SAVE));
    MapConfig saved;
    ASSERT_TRUE(saved.Load(file));
    EXPECT_DOUBLE_EQ(saved.CenterX, 116.39);
    EXPECT_DOUBLE_EQ(saved.CenterY, 39.9);
    EXPECT_EQ(saved.Level, 12);
    EXPECT_EQ(saved.CurMapID, "0");
    EXPECT_TRUE(messages.empty()) << "success shows nothing";

    ctrl_->answers = false; // the page is loading, or hung
    ctrl_->centerX = 0;
    ctrl_->centerY = 0;
    ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_SAVE));
    ASSERT_TRUE(saved.Load(file));
    EXPECT_DOUBLE_EQ(saved.CenterX, 116.39);
    EXPECT_DOUBLE_EQ(saved.CenterY, 39.9);
    EXPECT_EQ(saved.Level, 12);

    ctrl_->answers = true;
    std::filesystem::remove(file);
    std::filesystem::create_directory(file); // nothing can be written there
    ctrl_->zoom = 5;
    ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_SAVE));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U("保存失败."));
    EXPECT_EQ(data_.Map().config.Level, 5) << "the new values stay in memory";
}

// "快照": what the map control shows, saved where the save dialog says; a picture type the name
// does not give is PNG; disabled while no page is loaded (also while the next source loads).
TEST_F(MapToolCommandsTest, TheSnapshotSavesWhatTheMapShowsAndWaitsForALoadedPage)
{
    std::vector<QString> messages;
    SetMessageBoxHook([&](const QString&, const QString& text, int) {
        messages.push_back(text);
        return IDOK;
    });
    std::vector<QString> proposed;
    QString chosen;
    SetSaveFileDialogHook([&](const QString& defaultName) {
        proposed.push_back(defaultName);
        return chosen;
    });
    MakeFrame();
    QWidget* map = ctrl_->GetSafeHwnd();
    map->setGeometry(0, 0, 320, 200);
    map->setAutoFillBackground(true);
    QPalette green = map->palette();
    green.setColor(QPalette::Window, QColor(0, 160, 0));
    map->setPalette(green);
    map->show();
    TempFolder folder;
    const struct {
        const char* name;
        const char* format;
    } files[] = {{"快照.png", "png"}, {"snap.jpg", "jpeg"}, {"snap", "png"}, {"snap.txt", "png"}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        chosen = QString::fromStdString(folder.path) + U(file.name);
        ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_SNAPSHOT));
        QImageReader reader(chosen);
        EXPECT_EQ(reader.format(), QByteArray(file.format));
        const QImage saved = reader.read();
        ASSERT_FALSE(saved.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(saved.size(), QSize(320, 200));
        const QColor middle = saved.pixelColor(160, 100);
        EXPECT_LT(std::abs(middle.green() - 160) + middle.red() + middle.blue(), 24) << middle.name().toStdString();
    }
    ASSERT_FALSE(proposed.empty());
    EXPECT_TRUE(proposed.front().startsWith(U("地图快照")) && proposed.front().endsWith(QStringLiteral(".png")))
        << proposed.front().toStdString();
    EXPECT_TRUE(messages.empty()) << "success shows nothing";

    chosen.clear(); // the dialog cancelled
    const auto before = std::distance(std::filesystem::directory_iterator(folder.path), {});
    ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_SNAPSHOT));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), before);
    chosen = QString::fromStdString(folder.path + "missing/snap.png");
    ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_SNAPSHOT));
    EXPECT_EQ(messages, std::vector<QString>{U("保存失败.")});

    // The next source is loading: nothing to take a picture of.
    ASSERT_TRUE(frameView_->SwitchMapSource(1, "1"));
    frame_->UpdateCommandUi();
    for (QAction* action : frame_->CommandActions(res::ID_MAP_SNAPSHOT))
        EXPECT_FALSE(action->isEnabled());
    proposed.clear();
    EXPECT_FALSE(frame_->RunCommand(res::ID_MAP_SNAPSHOT));
    EXPECT_TRUE(proposed.empty());
    ctrl_->FireLoaded();
    frame_->UpdateCommandUi();
    for (QAction* action : frame_->CommandActions(res::ID_MAP_SNAPSHOT))
        EXPECT_TRUE(action->isEnabled());
    SetSaveFileDialogHook(nullptr);
}

// A source switch: the control's map-select value follows the list position, the new page opens
// at the view last seen, the points of interest stay as the switch left them.
TEST_F(MapToolCommandsTest, SwitchingTheSourceKeepsTheViewAndThePointsOfInterestSwitch)
{
    AddPoi("p1", 120, 30);
    MakeFrame();
    ASSERT_NE(ctrl_->Point("POI_LAYER", "p1"), nullptr) << "shown from the start";
    ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_TOGGLE_POIS));
    EXPECT_EQ(ctrl_->Point("POI_LAYER", "p1"), nullptr) << "cleared at once";
    EXPECT_FALSE(frame_->PoisShown());
    EXPECT_FALSE(data_.Map().poisShown);

    ctrl_->centerX = 116.4;
    ctrl_->centerY = 39.9;
    ctrl_->zoom = 12;
    ASSERT_TRUE(frameView_->SwitchMapSource(1, "1"));
    EXPECT_EQ(ctrl_->mapSelect, 1);
    EXPECT_EQ(ctrl_->source, "http://127.0.0.1:9/map.html");
    EXPECT_EQ(frameView_->windowTitle(), U("卫星图"));
    ctrl_->layers.clear(); // a fresh page
    ctrl_->zoom = 3;
    ctrl_->FireLoaded();
    EXPECT_EQ(ctrl_->zoom, 12);
    EXPECT_DOUBLE_EQ(ctrl_->centerX, 116.4);
    EXPECT_EQ(ctrl_->PointCount("POI_LAYER"), 0u) << "still off after the switch";

    // On the second source the box is the control's region; the page draws none of its own.
    ctrl_->log.clear();
    ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_BOX_SELECT));
    EXPECT_TRUE(ctrl_->CallsOf("SetRegionABC").empty());
    ctrl_->FireMouseDown(1200, 300);
    ctrl_->FireMouseMove(1210, 310);
    EXPECT_NE(ctrl_->Region("DRAW_LAYER", "RECT_SEL"), nullptr);

    ASSERT_TRUE(frame_->RunCommand(res::ID_MAP_TOGGLE_POIS));
    EXPECT_NE(ctrl_->Point("POI_LAYER", "p1"), nullptr);
    EXPECT_TRUE(data_.Map().poisShown);

    // A source the settings no longer hold: only the index and the map-select value change.
    EXPECT_FALSE(frameView_->SwitchMapSource(0, "gone"));
    EXPECT_EQ(ctrl_->mapSelect, 0);
    EXPECT_EQ(frameView_->GetMapSourceId(), "1");
}

// "下载定义": off the user-interface thread, one at a time; "操作成功." or "下载失败" at the end.
TEST_F(MapToolCommandsTest, TheCodeTableDownloadRunsOffTheWindowAndReportsItsEnd)
{
    std::vector<std::pair<QString, int>> messages;
    SetMessageBoxHook([&](const QString&, const QString& text, int style) {
        messages.emplace_back(text, style);
        return IDOK;
    });
    std::mutex mutex;
    std::condition_variable go;
    bool released = false;
    std::atomic<bool> succeeds{true};
    std::atomic<int> downloads{0};
    MapToolOptions options;
    options.definitionsPath = home_.File("LumDef.ini");
    options.downloadCodeTables = [&] {
        ++downloads;
        std::unique_lock lock(mutex);
        go.wait_for(lock, 5s, [&] { return released; });
        return succeeds.load();
    };
    MakeFrame(options);

    ASSERT_TRUE(frame_->RunCommand(res::ID_SYS_DOWNLOAD_DEFINITIONS));
    ASSERT_TRUE(WaitFor([&] { return downloads == 1; }));
    CommandState state;
    ASSERT_TRUE(frame_->UpdateCommand(res::ID_SYS_DOWNLOAD_DEFINITIONS, state));
    EXPECT_FALSE(state.enabled) << "one download at a time";
    EXPECT_FALSE(frame_->RunCommand(res::ID_SYS_DOWNLOAD_DEFINITIONS));
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    go.notify_all();
    ASSERT_TRUE(WaitFor([&] { return !messages.empty(); }));
    EXPECT_EQ(messages[0].first, U("操作成功."));
    EXPECT_EQ(messages[0].second & 0xF0, 0);
    EXPECT_TRUE(std::filesystem::exists(home_.File("LumDef.ini")));

    succeeds = false;
    ASSERT_TRUE(frame_->RunCommand(res::ID_SYS_DOWNLOAD_DEFINITIONS));
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 2; }));
    EXPECT_EQ(messages[1].first, U("下载失败"));
    EXPECT_EQ(messages[1].second & 0xF0, MB_ICONSTOP);
    EXPECT_EQ(downloads, 2);
}

} // namespace
