// Each monitoring entry of the frame's pop-ups reaches its own handler, on the target of its own
// pop-up: the tree's selected item, the live list's selected row or the pop-up's context target.
#include "GuiTestSupport.h"

#include "live/MonitorList.h"
#include "live/PositionCache.h"
#include "ui/CMainFrame.h"
#include "ui/MonitoringCommandTable.h"
#include "ui/base/ResourceIds.h"
#include "ui/model/MonitoringCommands.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(MonitoringCommandTable, EveryEntryRunsItsOwnHandlerOnItsOwnTarget)
{
    GuiApp();
    struct Case {
        int command;
        std::vector<std::string> done;
    };
    const Case cases[] = {
        {res::ID_TREE_MONITOR, {"subscribe tree", "query tree"}},
        {res::ID_TREE_UNMONITOR, {"unsubscribe tree"}},
        {res::ID_LIST_UNMONITOR, {"unsubscribe row"}},
        {res::ID_MAPMENU_UNMONITOR, {"unsubscribe context"}},
        {res::ID_LIST_UNMONITOR_ALL, {"send-unsubscribe row"}},
        {res::ID_TREE_LOCK, {"lock tree"}},
        {res::ID_LIST_LOCK, {"lock row"}},
        {res::ID_MAPMENU_LOCK, {"lock context"}},
    };
    for (const Case& c : cases) {
        CMainFrame frame{FrameServices{}};
        ASSERT_TRUE(frame.Create());
        frame.SetContextTargetId("context");
        PositionCache positions;
        MonitorList monitored;
        for (const char* id : {"tree", "row", "context"}) {
            Gpsinfo position;
            position.targetId = id;
            positions.Update(&position);
        }
        std::vector<std::string> done;
        auto record = [&done](const std::string& what) {
            return [&done, what](const std::string& id, const std::string&) {
                done.push_back(what + " " + id);
                return true;
            };
        };
        MonitorLink link;
        link.loggedIn = [] { return true; };
        link.subscribe = record("subscribe");
        link.queryPosition = record("query");
        link.unsubscribe = record("unsubscribe");
        link.sendUnsubscribe = [&done](const std::string&, const std::string& id, const std::string&) {
            done.push_back("send-unsubscribe " + id);
            return true;
        };
        MonitoringViews views;
        views.selectedTreeItem = [](MonitorTreeItem& item) {
            item = {"tree", 2};
            return true;
        };
        views.selectedRowIds = [] { return std::vector<std::string>{"row"}; };
        views.rowIds = [] { return std::vector<std::string>{"row"}; };
        views.contextTargetId = [&frame] { return frame.ContextTargetId(); };
        std::string locked;
        MonitoringData data{positions, monitored, [](const std::string&, TargetInfo*) { return true; },
                            [&locked] { return locked; },
                            [&](const std::string& id) {
                                locked = id;
                                done.push_back("lock " + id);
                            }};
        RegisterMonitoringCommands(frame, std::make_shared<MonitoringCommands>(link, data, views));

        EXPECT_TRUE(frame.RunCommand(c.command)) << c.command;
        EXPECT_EQ(done, c.done) << c.command;
    }
}

} // namespace
