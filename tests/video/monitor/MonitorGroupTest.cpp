// The video wall and its panes: layouts, selection, swaps, zoom, the pane menu, the speed strip,
// the selection frame, the drag payload, and the restart of stalled streams on a fake clock.

#include "WallTestSupport.h"

#include "monitor/CMonitorGroupImpl.h"
#include "monitor/CMonitorImpl.h"
#include "monitor/CScreen.h"
#include "monitor/PanePayload.h"
#include "video/CMonitorGroup.h"

#include <QAction>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using wall_test::App;
using wall_test::FakeDevice;
using wall_test::WaitFor;

namespace {

std::string RectText(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// One line per menu item: "id text" and the marks "+"/"-" (enabled) and "*" (checked); the
// layout items indented.
void Describe(const QMenu& menu, std::vector<std::string>& lines, const std::string& indent = "")
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines.push_back(indent + "---");
        } else if (action->menu()) {
            lines.push_back(indent + ">" + action->text().toStdString());
            Describe(*action->menu(), lines, indent + "  ");
        } else {
            lines.push_back(indent + std::to_string(CMonitorGroupImpl::MenuCommandOf(action)) + " " +
                            action->text().toStdString() + (action->isEnabled() ? " +" : " -") +
                            (action->isChecked() ? "*" : ""));
        }
    }
}

class MonitorGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        host.resize(1000, 700);
        ASSERT_EQ(wall.Create(&host, QRect(0, 0, 1000, 700)), 1);
        wall.SetPlayEvent([this](const char* owner, const char* id, int channel, int action) {
            events.push_back(std::string(owner) + " " + id + " " + std::to_string(channel) + " " +
                             std::to_string(action));
        });
        wall.SetMessageEvent([this](const QString& text) { messages.push_back(text.toStdString()); });
        host.show();
    }

    CMonitorGroupImpl& Impl() { return *wall.Impl(); }
    CMonitorImpl& PaneImpl(int slot) { return *wall.GetMonitor(slot)->Impl(); }

    std::shared_ptr<FakeDevice> PlayOn(int slot, const char* id, int channel = 1, const std::int64_t* clock = nullptr)
    {
        auto device = std::make_shared<FakeDevice>("owner", "bus", id, channel, clock);
        EXPECT_TRUE(wall.GetMonitor(slot)->Play(device));
        return device;
    }

    std::vector<std::string> MenuLines()
    {
        std::unique_ptr<QMenu> menu = Impl().MakePaneMenu();
        std::vector<std::string> lines;
        Describe(*menu, lines);
        return lines;
    }

    QApplication& app = App(); // before any widget
    QWidget host;
    CMonitorGroup wall;
    std::vector<std::string> events;
    std::vector<std::string> messages;
};

} // namespace

TEST_F(MonitorGroupTest, EveryRankPlacesThePanesOfItsLayoutAndHidesTheOthers)
{
    EXPECT_EQ(wall.GetRank(), RANK_4);
    EXPECT_EQ(wall.GetCurSel(), 0) << "made with the first pane selected";
    EXPECT_TRUE(Impl().IsStallTimerActive());
    for (int rank : {4, 6, 8, 9, 10, 12, 16, 25, 36, 1}) {
        wall.Rank(RANK_36);
        wall.SetCurlSel(rank == 1 ? 7 : 0);
        wall.Rank(static_cast<RankMode>(rank));
        const WallPlacement placed = PlaceWallPanes(rank, 1000, 700, wall.GetCurSel());
        for (int slot = 0; slot < kWallPaneCount; ++slot) {
            const PaneRect& where = placed[static_cast<std::size_t>(slot)];
            CMonitor* pane = wall.GetMonitor(slot);
            ASSERT_EQ(pane->IsWindowVisible(), where.shown ? 1 : 0) << "rank " << rank << " slot " << slot;
            if (where.shown) {
                EXPECT_EQ(RectText(pane->GetWindowRect()), RectText(QRect(where.x, where.y, where.width, where.height)))
                    << "rank " << rank << " slot " << slot;
            }
        }
    }
    // At rank 1 the selected pane fills the wall, whichever it is.
    EXPECT_EQ(RectText(wall.GetMonitor(7)->GetWindowRect()), "1,1 998x698");
    // A new size lays the same rank out again.
    wall.Rank(RANK_9);
    wall.MoveWindow(0, 0, 400, 300);
    EXPECT_EQ(RectText(wall.GetMonitor(4)->GetWindowRect()), RectText(QRect(1 + 132 + 1, 1 + 98 + 1, 132, 98)));
}

TEST_F(MonitorGroupTest, SelectionNextSwapAndZoom)
{
    struct Case {
        const char* name;
        RankMode rank;
        int selection;
        std::function<void(CMonitorGroup&)> act;
        RankMode rankAfter;
        RankMode prevAfter;
        int selectionAfter;
    };
    const std::vector<Case> cases = {
        {"next within the layout", RANK_4, 0, [](CMonitorGroup& w) { w.SelectNext(); }, RANK_4, RANK_4, 1},
        {"next past a square layout grows it", RANK_4, 3, [](CMonitorGroup& w) { w.SelectNext(); }, RANK_9, RANK_4, 4},
        {"next past a big-pane layout grows a square grid", RANK_6, 5, [](CMonitorGroup& w) { w.SelectNext(); },
         RANK_9, RANK_4, 6},
        {"next after the last pane is the first", RANK_36, 35, [](CMonitorGroup& w) { w.SelectNext(); }, RANK_36,
         RANK_4, 0},
        {"a slot inside the layout is visible", RANK_8, 0, [](CMonitorGroup& w) { w.EnsureVisible(7); }, RANK_8,
         RANK_4, 0},
        {"a slot past the layout grows it", RANK_6, 0, [](CMonitorGroup& w) { w.EnsureVisible(7); }, RANK_9, RANK_4,
         0},
        {"no slot past 35 or below 0", RANK_4, 1,
         [](CMonitorGroup& w) {
             w.EnsureVisible(36);
             w.EnsureVisible(-1);
             w.SetCurlSel(36);
             w.SetCurlSel(-1);
         },
         RANK_4, RANK_4, 1},
        {"a smaller layout that hides the selection selects the first", RANK_16, 12,
         [](CMonitorGroup& w) { w.Rank(RANK_4); }, RANK_4, RANK_4, 0},
        {"a smaller layout that shows it keeps it", RANK_16, 2, [](CMonitorGroup& w) { w.Rank(RANK_4); }, RANK_4,
         RANK_4, 2},
        {"a swap selects the second slot", RANK_9, 2, [](CMonitorGroup& w) { w.Swap(2, 5); }, RANK_9, RANK_4, 5},
        {"a slot swapped with itself, or with one outside, changes nothing", RANK_9, 2,
         [](CMonitorGroup& w) {
             w.Swap(4, 4);
             w.Swap(2, 36);
             w.Swap(-1, 2);
         },
         RANK_9, RANK_4, 2},
        {"zoom in", RANK_9, 4, [](CMonitorGroup& w) { w.SetZoomIn(); }, RANK_1, RANK_9, 4},
        {"zoom out", RANK_9, 4,
         [](CMonitorGroup& w) {
             w.SetZoomIn();
             w.SetZoomOut();
         },
         RANK_9, RANK_9, 4},
        {"a layout chosen while zoomed leaves the rank to return to", RANK_9, 0,
         [](CMonitorGroup& w) {
             w.SetZoomIn();
             w.Impl()->RunMenuCommand(ID_MONITOR_RANK_16);
         },
         RANK_16, RANK_9, 0},
        {"... and zoom out returns to it", RANK_9, 0,
         [](CMonitorGroup& w) {
             w.SetZoomIn();
             w.Impl()->RunMenuCommand(ID_MONITOR_RANK_16);
             w.SetZoomOut();
         },
         RANK_9, RANK_9, 0},
        {"... while the toggle zooms in again and remembers the layout", RANK_9, 0,
         [](CMonitorGroup& w) {
             w.SetZoomIn();
             w.Impl()->RunMenuCommand(ID_MONITOR_RANK_16);
             w.Impl()->RunMenuCommand(ID_MONITOR_ZOOM);
         },
         RANK_1, RANK_16, 0},
    };
    for (const Case& c : cases) {
        QWidget parent;
        parent.resize(1000, 700);
        CMonitorGroup w;
        ASSERT_EQ(w.Create(&parent, QRect(0, 0, 1000, 700)), 1);
        w.Rank(RANK_36);
        w.SetCurlSel(c.selection);
        w.Rank(c.rank);
        ASSERT_EQ(w.GetCurSel(), c.selection) << c.name;
        c.act(w);
        EXPECT_EQ(w.GetRank(), c.rankAfter) << c.name;
        EXPECT_EQ(w.GetPrevRank(), c.prevAfter) << c.name;
        EXPECT_EQ(w.GetCurSel(), c.selectionAfter) << c.name;
        // The frame is on the selected pane and on no other.
        for (int slot = 0; slot < kWallPaneCount; ++slot)
            EXPECT_EQ(w.GetMonitor(slot)->GetSel(), slot == w.GetCurSel() ? 1 : 0) << c.name << " slot " << slot;
    }
    EXPECT_EQ(wall.SetCurlSel(3), 0) << "the previous selection";
    EXPECT_EQ(wall.SetCurlSel(3), 3);
    EXPECT_EQ(wall.SetCurlSel(40), 3);
    EXPECT_EQ(CMonitorGroup::CheckIndex(35), 1);
    EXPECT_EQ(CMonitorGroup::CheckIndex(36), 0);
    EXPECT_EQ(CMonitorGroup::CheckIndex(-1), 0);
    EXPECT_EQ(wall.GetMonitor(36), nullptr);
}

TEST_F(MonitorGroupTest, ASwapExchangesThePanesPlacesAndIndicesAndTheyKeepTheirDevices)
{
    wall.Rank(RANK_9);
    CMonitor* two = wall.GetMonitor(2);
    CMonitor* five = wall.GetMonitor(5);
    const QRect rectTwo = two->GetWindowRect();
    const QRect rectFive = five->GetWindowRect();
    auto device = PlayOn(2, "100000002");
    wall.Swap(2, 5);
    EXPECT_EQ(wall.GetMonitor(2), five);
    EXPECT_EQ(wall.GetMonitor(5), two);
    EXPECT_EQ(five->GetIndex(), 2);
    EXPECT_EQ(two->GetIndex(), 5);
    EXPECT_EQ(five->GetWindowRect(), rectTwo);
    EXPECT_EQ(two->GetWindowRect(), rectFive);
    EXPECT_EQ(wall.GetMonitor(5)->GetDevice(), device);
    EXPECT_EQ(device->stops, 0) << "a swap moves a stream, it does not restart it";
}

TEST_F(MonitorGroupTest, ThePaneMenuShowsTheStateOfTheSelectedPaneAndTheWall)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> lines;
    };
    std::shared_ptr<FakeDevice> device;
    const std::vector<Case> cases = {
        {"an empty pane at rank 4", [] {},
         {"32787 停止(&S) -", "32788 停止所有(&A) +", "---", "32789 抓图(&P) -", "32790 开始录像 -", "---",
          ">多画面(&D)", "  32793 4 +*", "  32794 6 +", "  32795 8 +", "  32796 9 +", "  32797 10 +",
          "  32798 12 +", "  32799 16 +", "  32800 25 +", "  32801 36 +", "32791 放大 +", "32792 全屏(&F) +"}},
        {"a playing pane at rank 9",
         [&] {
             wall.Rank(RANK_9);
             device = PlayOn(0, "100000001");
         },
         {"32787 停止(&S) +", "32788 停止所有(&A) +", "---", "32789 抓图(&P) +", "32790 开始录像 +", "---",
          ">多画面(&D)", "  32793 4 +", "  32794 6 +", "  32795 8 +", "  32796 9 +*", "  32797 10 +",
          "  32798 12 +", "  32799 16 +", "  32800 25 +", "  32801 36 +", "32791 放大 +", "32792 全屏(&F) +"}},
        {"a recording pane, zoomed",
         [&] {
             device->recording = true;
             wall.SetZoomIn();
         },
         {"32787 停止(&S) +", "32788 停止所有(&A) +", "---", "32789 抓图(&P) +", "32790 停止录像 +", "---",
          ">多画面(&D)", "  32793 4 +", "  32794 6 +", "  32795 8 +", "  32796 9 +", "  32797 10 +",
          "  32798 12 +", "  32799 16 +", "  32800 25 +", "  32801 36 +", "32791 返回 +", "32792 全屏(&F) +"}},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(MenuLines(), c.lines) << c.name;
    }
}

TEST_F(MonitorGroupTest, ThePaneMenuCommands)
{
    wall.Rank(RANK_9);
    auto first = PlayOn(0, "100000001", 1);
    auto fourth = PlayOn(3, "100000004", 2);
    auto eighth = PlayOn(7, "100000008", 3);

    // A right click selects the pane and shows the menu there.
    int shown = 0;
    Impl().SetMenuPresenter([&](QMenu&, const QPoint&) { ++shown; });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), PaneImpl(3).mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&PaneImpl(3), &click);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(wall.GetCurSel(), 3);

    struct Case {
        const char* name;
        int command;
        std::function<bool()> expect;
    };
    const std::vector<Case> cases = {
        {"record starts a local recording", ID_MONITOR_RECORD, [&] { return fourth->recording; }},
        {"record again stops it", ID_MONITOR_RECORD, [&] { return !fourth->recording; }},
        {"snapshot tells it worked", ID_MONITOR_SNAPSHOT,
         [&] { return fourth->snapshots == 1 && messages.back() == "抓图成功!"; }},
        {"snapshot tells it failed",
         ID_MONITOR_SNAPSHOT,
         [&] { return fourth->snapshots == 2 && messages.back() == "抓图失败!"; }},
        {"stop reports the device first, then empties the pane", ID_MONITOR_STOP,
         [&] {
             return events == std::vector<std::string>{"owner 100000004 2 2"} && !wall.GetMonitor(3)->GetDevice() &&
                    wall.GetMonitor(3)->GetText().isEmpty() && wall.GetMonitor(3)->GetTipText().isEmpty();
         }},
        {"stop all, slot by slot", ID_MONITOR_STOP_ALL,
         [&] {
             return events == std::vector<std::string>{"owner 100000004 2 2", "owner 100000001 1 2",
                                                       "owner 100000008 3 2"} &&
                    !wall.GetMonitor(0)->GetDevice() && !wall.GetMonitor(7)->GetDevice();
         }},
        {"a layout item applies its rank", ID_MONITOR_RANK_25, [&] { return wall.GetRank() == RANK_25; }},
        {"zoom", ID_MONITOR_ZOOM, [&] { return wall.GetRank() == RANK_1 && wall.GetPrevRank() == RANK_25; }},
        {"zoom back", ID_MONITOR_ZOOM, [&] { return wall.GetRank() == RANK_25; }},
        {"full screen", ID_MONITOR_FULL_SCREEN, [&] { return host.isFullScreen(); }},
        {"and back", ID_MONITOR_FULL_SCREEN, [&] { return !host.isFullScreen(); }},
    };
    for (const Case& c : cases) {
        if (c.command == ID_MONITOR_SNAPSHOT && fourth->snapshots == 1)
            fourth->snapshotResult = false;
        Impl().RunMenuCommand(c.command);
        EXPECT_TRUE(c.expect()) << c.name;
    }
    // A command that is disabled does nothing: the selected pane is empty now.
    const std::size_t told = messages.size();
    Impl().RunMenuCommand(ID_MONITOR_SNAPSHOT);
    Impl().RunMenuCommand(ID_MONITOR_STOP);
    EXPECT_EQ(messages.size(), told);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(MonitorGroupTest, TheSelectionFrameIsOrangeAndEveryOtherPaneDarkGrey)
{
    wall.Rank(RANK_4);
    wall.SetCurlSel(1);
    const QImage selected = wall.GetMonitor(1)->Window()->grab().toImage();
    const QImage other = wall.GetMonitor(2)->Window()->grab().toImage();
    for (const QPoint& edge : {QPoint(0, 0), QPoint(selected.width() - 1, selected.height() / 2),
                               QPoint(selected.width() / 2, selected.height() - 1)}) {
        EXPECT_EQ(selected.pixelColor(edge), QColor(255, 128, 0)) << edge.x() << "," << edge.y();
        EXPECT_EQ(other.pixelColor(edge), QColor(50, 50, 50)) << edge.x() << "," << edge.y();
    }
    // Inside: the surface's dark grey; below it the black strip.
    EXPECT_EQ(selected.pixelColor(selected.width() / 2, selected.height() / 2), QColor(50, 50, 50));
    EXPECT_EQ(selected.pixelColor(3, selected.height() - 8), QColor(Qt::black));
}

TEST_F(MonitorGroupTest, TheSpeedStripShowsTheNameAndTheKilobytesOfTheLastSecond)
{
    wall.Rank(RANK_4);
    // "京A001" in code page 936, as the client program names its devices.
    auto device = std::make_shared<FakeDevice>("owner", "\xBE\xA9" "A001", "100000001", 1);
    device->speed = 1536;
    CMonitor* pane = wall.GetMonitor(0);
    ASSERT_TRUE(pane->Play(device));
    EXPECT_EQ(pane->GetText(), QString::fromUtf8("正在缓冲..."));
    EXPECT_TRUE(PaneImpl(0).IsTipTimerActive()) << "every second while it plays";
    PaneImpl(0).OnTipTimer();
    EXPECT_EQ(pane->GetTipText(), QString::fromUtf8("[京A001]1.50 KB/S"));
    device->speed = 0;
    PaneImpl(0).OnTipTimer();
    EXPECT_EQ(pane->GetTipText(), QString::fromUtf8("[京A001]0.00 KB/S"));
    EXPECT_EQ(FormatTipText("bus", 1024 * 1024), QString::fromUtf8("[bus]1024.00 KB/S"));

    // The strip is drawn below the picture in layout 1 only; the text stays stored in the others.
    device->speed = 1536;
    PaneImpl(0).OnTipTimer();
    auto whiteInStrip = [&] {
        const QImage picture = pane->Window()->grab().toImage();
        const QRect strip = PaneImpl(0).TipRect();
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            for (int x = strip.left(); x <= strip.right(); ++x) {
                if (picture.pixelColor(x, y) == QColor(Qt::white))
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(whiteInStrip());
    const QSize size = pane->GetWindowRect().size();
    const std::vector<std::pair<LayoutMode, QRect>> layouts = {
        {LAYOUT_NO_STRIP, QRect(1, 1, size.width() - 2, size.height() - 2)},
        {LAYOUT_STRIP_BELOW, QRect(1, 1, size.width() - 2, size.height() - 17)},
        {LAYOUT_STRIP_ABOVE, QRect(1, 16, size.width() - 2, size.height() - 17)},
        {LAYOUT_STRIP_BOTH, QRect(1, 16, size.width() - 2, size.height() - 32)},
    };
    for (const auto& [layout, surface] : layouts) {
        pane->SetLayout(layout);
        EXPECT_EQ(PaneImpl(0).Screen()->geometry(), surface) << layout;
        EXPECT_EQ(whiteInStrip(), layout == LAYOUT_STRIP_BELOW) << layout;
        EXPECT_EQ(pane->GetTipText(), QString::fromUtf8("[京A001]1.50 KB/S")) << layout;
    }

    // A start that fails keeps the device and its buffering text, without the timer.
    auto refused = std::make_shared<FakeDevice>("owner", "bus", "100000002", 1);
    refused->playResult = false;
    EXPECT_FALSE(wall.GetMonitor(1)->Play(refused));
    EXPECT_EQ(wall.GetMonitor(1)->GetDevice(), refused);
    EXPECT_EQ(wall.GetMonitor(1)->GetText(), QString::fromUtf8("正在缓冲..."));
    EXPECT_FALSE(PaneImpl(1).IsTipTimerActive());
    // A stop clears both texts; the pane's stop on an empty pane does the same.
    pane->Stop();
    EXPECT_FALSE(PaneImpl(0).IsTipTimerActive());
    EXPECT_TRUE(pane->GetText().isEmpty());
    EXPECT_TRUE(pane->GetTipText().isEmpty());
    pane->Stop();
    EXPECT_EQ(pane->GetDevice(), nullptr);
    EXPECT_FALSE(pane->Snapshot());
    EXPECT_FALSE(pane->StartLocalRecord());
    EXPECT_FALSE(pane->SendPtz(PTZ_UP));
}

TEST_F(MonitorGroupTest, OnlyTheSwapPayloadOfAPaneIsTakenByADrop)
{
    EXPECT_EQ(MakeSwapPayload(7), QByteArray("{\"cmd\":\"swap\",\"params\":{\"wnd\":7}}\n"));
    struct Case {
        const char* payload;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"{\"cmd\":\"swap\",\"params\":{\"wnd\":3}}\n", true},
        {"{\"params\":{\"wnd\":3},\"cmd\":\"swap\"}", true}, // members in any order
        {"{\"cmd\":\"play\",\"params\":{\"wnd\":3}}", false},
        {"{\"cmd\":\"Swap\",\"params\":{\"wnd\":3}}", false},
        {"{\"cmd\":\"swap\"}", false},
        {"{\"cmd\":\"swap\",\"params\":3}", false},
        {"{\"cmd\":\"swap\",\"params\":{\"wnd\":\"3\"}}", false},
        {"{\"cmd\":\"swap\",\"params\":{\"wnd\":3.5}}", false},
        {"{\"cmd\":\"swap\",\"params\":{\"wnd\":36}}", false}, // no such pane
        {"{\"cmd\":\"swap\",\"params\":{\"wnd\":-1}}", false},
        {"{\"cmd\":\"swap\",\"params\":{\"wnd\":1e12}}", false},
        {"{\"cmd\":\"swap\",\"params\":{\"wnd\":3,\"x\":1}}", false},
        {"{\"cmd\":\"swap\",\"params\":{\"wnd\":3},\"x\":1}", false},
        {"{\"cmd\":\"swap\",\"params\":{\"wnd\":3}} trailing", false},
        {"[\"swap\",3]", false},
        {"hello", false},
        {"", false},
    };
    wall.Rank(RANK_9);
    int swaps = 0;
    wall.GetMonitor(5)->SetSwapEvent([&](int target, int source) {
        EXPECT_EQ(target, 5);
        EXPECT_EQ(source, 3);
        ++swaps;
    });
    for (const Case& c : cases) {
        QMimeData data;
        data.setText(QString::fromUtf8(c.payload));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&PaneImpl(5), &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken) << c.payload;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&PaneImpl(5), &drop);
        EXPECT_EQ(drop.isAccepted(), c.taken) << c.payload;
    }
    EXPECT_EQ(swaps, 2);
    // A drop that is not text at all.
    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&PaneImpl(5), &drop);
    EXPECT_FALSE(drop.isAccepted());
}

TEST_F(MonitorGroupTest, ADroppedPaneSwapsWithTheOneUnderItAndADoubleClickZooms)
{
    wall.Rank(RANK_9);
    CMonitor* source = wall.GetMonitor(3);
    auto dropOn = [&](int slot, int from) {
        QMimeData data;
        data.setText(QString::fromUtf8(MakeSwapPayload(from)));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&PaneImpl(slot), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&PaneImpl(slot), &drop);
    };
    dropOn(5, 3);
    EXPECT_EQ(wall.GetMonitor(5), source);
    EXPECT_EQ(source->GetIndex(), 5);
    EXPECT_EQ(wall.GetCurSel(), 3);
    // Onto itself: the wall ignores it.
    dropOn(5, 5);
    EXPECT_EQ(wall.GetMonitor(5), source);
    EXPECT_EQ(wall.GetCurSel(), 3);

    // A press selects; a double click on a pane (its picture included) reaches the wall.
    QWidget* surface = PaneImpl(4).Screen();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), surface->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    EXPECT_EQ(wall.GetCurSel(), 4);
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), surface->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &twice);
    EXPECT_EQ(wall.GetRank(), RANK_1);
    EXPECT_EQ(RectText(wall.GetMonitor(4)->GetWindowRect()), "1,1 998x698");
    QApplication::sendEvent(surface, &twice);
    EXPECT_EQ(wall.GetRank(), RANK_9);
}

TEST_F(MonitorGroupTest, AStalledStreamIsRestartedOnItsPaneAndNothingElseChanges)
{
    std::int64_t now = 1000;
    wall.Rank(RANK_9);
    auto early = PlayOn(0, "100000001", 1, &now);
    auto stalledNever = PlayOn(1, "100000002", 1, nullptr); // a device that never stalls
    now = 1010;
    auto late = PlayOn(2, "100000003", 1, &now);
    events.clear();

    auto restarts = [](const FakeDevice& d) { return d.plays - 1; };
    now = 1029;
    Impl().OnStallTimer();
    EXPECT_EQ(restarts(*early), 0) << "29 s without data";
    now = 1030;
    Impl().OnStallTimer();
    EXPECT_EQ(restarts(*early), 1);
    EXPECT_EQ(early->stops, 1) << "stopped, then started";
    EXPECT_EQ(restarts(*late), 0);
    now = 1040;
    Impl().OnStallTimer();
    EXPECT_EQ(restarts(*late), 1);
    EXPECT_EQ(restarts(*early), 1) << "its start counts as data: 30 s from the restart";
    now = 1060;
    Impl().OnStallTimer();
    EXPECT_EQ(restarts(*early), 2);
    EXPECT_EQ(restarts(*stalledNever), 0);
    // Same pane, same picture, same texts; no play event.
    EXPECT_EQ(wall.GetMonitor(0)->GetDevice(), early);
    EXPECT_EQ(wall.GetMonitor(0)->GetText(), QString::fromUtf8("正在缓冲..."));
    EXPECT_TRUE(PaneImpl(0).IsTipTimerActive());
    EXPECT_TRUE(events.empty());
}
