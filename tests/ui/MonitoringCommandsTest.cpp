// The monitoring and lock commands on a recorded push link and recorded views.
#include "ui/model/MonitoringCommands.h"

#include "live/MonitorList.h"
#include "live/PositionCache.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Request {
    std::string kind; // subscribe, query, unsubscribe, send-unsubscribe
    std::string target;
    std::string messageId;
    std::string session;
};

struct Fixture {
    PositionCache positions;
    MonitorList monitored;
    std::map<std::string, TargetInfo> targets;
    std::string locked;
    bool loggedIn = true;

    std::vector<Request> requests;
    std::vector<std::string> events; // what the views were asked, in order
    MonitorTreeItem selected{"", -1};
    std::vector<MonitorTreeItem> under;
    std::vector<std::string> rows;
    std::vector<std::string> selectedRows;
    std::string context;
    std::function<void(const std::vector<std::string>&)> subscribeAndQuery;
    std::function<void(const std::vector<std::string>&)> updateRows;
    std::function<void(const std::vector<std::string>&)> removeRows;

    MonitoringCommands Make()
    {
        MonitorLink link;
        link.subscribe = [this](const std::string& id, const std::string& m) {
            requests.push_back({"subscribe", id, m, ""});
            return true;
        };
        link.queryPosition = [this](const std::string& id, const std::string& m) {
            requests.push_back({"query", id, m, ""});
            return true;
        };
        link.unsubscribe = [this](const std::string& id, const std::string& m) {
            requests.push_back({"unsubscribe", id, m, ""});
            return false; // a refused request changes nothing of what the operator sees
        };
        link.sendUnsubscribe = [this](const std::string& m, const std::string& id, const std::string& s) {
            requests.push_back({"send-unsubscribe", id, m, s});
            return true;
        };
        link.sessionId = [] { return std::string("session-7"); };
        link.subscribeAndQuery = subscribeAndQuery;
        link.loggedIn = [this] { return loggedIn; };

        MonitoringViews views;
        views.selectedTreeItem = [this](MonitorTreeItem& item) {
            if (selected.kind < 0)
                return false;
            item = selected;
            return true;
        };
        views.itemsUnderSelected = [this] { return under; };
        views.showTree = [this](bool shown) { events.push_back(shown ? "show-tree" : "hide-tree"); };
        views.updateRow = [this](const std::string& id) { events.push_back("row " + id); };
        views.updateRows = updateRows;
        views.removeRows = removeRows;
        views.removeRow = [this](const std::string& id) {
            events.push_back("remove-row " + id);
            rows.erase(std::remove(rows.begin(), rows.end(), id), rows.end());
        };
        views.updateCountLabel = [this] { events.push_back("count"); };
        views.selectedRowIds = [this] { return selectedRows; };
        views.rowIds = [this] { return rows; };
        views.pushGps = [this](const TargetInfo& t, const Gpsinfo& p, bool isLocked) {
            events.push_back("push " + t.id + (isLocked ? " locked" : " unlocked") + " at " + p.targetId);
        };
        views.resetLockedTrail = [this] { events.push_back("reset-trail"); };
        views.clearLockedTrack = [this] { events.push_back("clear-locked"); };
        views.removeLiveMarker = [this](const std::string& id) { events.push_back("remove-marker " + id); };
        views.clearLiveLayer = [this] { events.push_back("clear-layer"); };
        views.contextTargetId = [this] { return context; };

        MonitoringData data{positions, monitored,
                            [this](const std::string& id, TargetInfo* out) {
                                const auto it = targets.find(id);
                                if (it == targets.end())
                                    return false;
                                *out = it->second;
                                return true;
                            },
                            [this] { return locked; }, [this](const std::string& id) { locked = id; }};
        return MonitoringCommands(link, data, views);
    }

    void AddTarget(const std::string& id, bool located)
    {
        TargetInfo t;
        t.id = id;
        targets[id] = t;
        if (located) {
            Gpsinfo p;
            p.targetId = id;
            p.longitude = 116.4;
            p.latitude = 39.9;
            positions.Update(&p);
        }
    }

    std::vector<std::string> Monitored() const
    {
        std::vector<std::string> ids;
        monitored.GetAll(ids);
        return ids;
    }

    std::vector<Request> Of(const std::string& kind) const
    {
        std::vector<Request> out;
        for (const Request& r : requests)
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }
};

std::string Id(int n)
{
    return "target-" + std::to_string(100 + n);
}

} // namespace

TEST(MonitoringCommands, MonitoringAGroupSubscribesAndQueriesEveryTargetBelowIt)
{
    Fixture f;
    f.selected = {"0001", 1};
    // Thirty targets spread over the group and two sub-groups, with a video channel between.
    for (int n = 0; n < 30; ++n) {
        if (n == 10)
            f.under.push_back({"00010001", 1});
        if (n == 20)
            f.under.push_back({"00010002", 1});
        f.under.push_back({Id(n), 2});
        if (n == 5)
            f.under.push_back({Id(n) + ".1", 3});
    }
    auto commands = f.Make();
    commands.OnMonitor();

    const auto subscribes = f.Of("subscribe");
    const auto queries = f.Of("query");
    ASSERT_EQ(subscribes.size(), 30u);
    ASSERT_EQ(queries.size(), 30u);
    std::set<std::string> messageIds;
    for (int n = 0; n < 30; ++n) {
        EXPECT_EQ(subscribes[n].target, Id(n));
        EXPECT_EQ(queries[n].target, Id(n));
        messageIds.insert(subscribes[n].messageId);
        messageIds.insert(queries[n].messageId);
    }
    EXPECT_EQ(messageIds.size(), 60u) << "every request has its own message id";
    EXPECT_EQ(f.Monitored().size(), 30u);
    ASSERT_EQ(f.events.size(), 33u);
    EXPECT_EQ(f.events.front(), "hide-tree");
    EXPECT_EQ(f.events[1], "row " + Id(0));
    EXPECT_EQ(f.events[31], "count");
    EXPECT_EQ(f.events.back(), "show-tree");

    // Again on one target that is already monitored: the requests go again, nothing else changes.
    f.requests.clear();
    f.selected = {Id(3), 2};
    f.under.clear();
    commands.OnMonitor();
    ASSERT_EQ(f.requests.size(), 2u);
    EXPECT_EQ(f.requests[0].kind, "subscribe");
    EXPECT_EQ(f.requests[1].kind, "query");
    EXPECT_EQ(f.Monitored().size(), 30u);

    // Nothing selected: nothing at all.
    f.requests.clear();
    f.events.clear();
    f.selected.kind = -1;
    commands.OnMonitor();
    commands.OnUnmonitorTree();
    EXPECT_TRUE(f.requests.empty());
    EXPECT_TRUE(f.events.empty());
}

// With the program's paced sender and the list's batch, a whole account costs the window one
// hand-over of every id (in the tree's order) and one batch of rows, not two requests and a row
// update per target.
TEST(MonitoringCommands, MonitoringTheRootHandsEveryTargetOverOnceForRequestsAndRows)
{
    Fixture f;
    f.selected = {"", 0};
    for (int n = 0; n < 5; ++n) {
        f.under.push_back({Id(n), 2});
        f.under.push_back({Id(n) + ".1", 3});
    }
    std::vector<std::vector<std::string>> handedOver;
    std::vector<std::vector<std::string>> rowBatches;
    f.subscribeAndQuery = [&](const std::vector<std::string>& ids) { handedOver.push_back(ids); };
    f.updateRows = [&](const std::vector<std::string>& ids) { rowBatches.push_back(ids); };
    auto commands = f.Make();
    commands.OnMonitor();

    const std::vector<std::string> all{Id(0), Id(1), Id(2), Id(3), Id(4)};
    ASSERT_EQ(handedOver.size(), 1u);
    EXPECT_EQ(handedOver[0], all);
    EXPECT_TRUE(f.requests.empty()) << "no request is sent on the window's thread";
    EXPECT_EQ(f.Monitored(), all);
    ASSERT_EQ(rowBatches.size(), 1u);
    EXPECT_EQ(rowBatches[0], all);
    EXPECT_EQ(f.events, (std::vector<std::string>{"hide-tree", "count", "show-tree"}));

    // Removing them again: each is unsubscribed and its marker removed, the rows go in one batch.
    f.events.clear();
    f.removeRows = [&](const std::vector<std::string>& ids) { rowBatches.push_back(ids); };
    auto removing = f.Make();
    removing.OnUnmonitorTree();
    const auto unsubscribed = f.Of("unsubscribe");
    ASSERT_EQ(unsubscribed.size(), 5u);
    EXPECT_EQ(unsubscribed.back().target, Id(4));
    ASSERT_EQ(rowBatches.size(), 2u);
    EXPECT_EQ(rowBatches[1], all);
    EXPECT_TRUE(f.Monitored().empty());
    EXPECT_EQ(std::count(f.events.begin(), f.events.end(), "remove-marker " + Id(2)), 1);
    EXPECT_EQ(f.events.back(), "show-tree");
}

TEST(MonitoringCommands, RemovalsFromTreeListAndMapDifferInWhatTheyForget)
{
    Fixture f;
    for (int n = 0; n < 5; ++n) {
        f.AddTarget(Id(n), true);
        f.monitored.Add(Id(n));
        f.rows.push_back(Id(n));
    }
    auto commands = f.Make();

    // The list: the three selected rows, last first; their positions are forgotten.
    f.selectedRows = {Id(0), Id(2), Id(4)};
    commands.OnUnmonitorList();
    const auto unsubscribed = f.Of("unsubscribe");
    ASSERT_EQ(unsubscribed.size(), 3u);
    EXPECT_EQ(unsubscribed[0].target, Id(4));
    EXPECT_EQ(unsubscribed[2].target, Id(0));
    EXPECT_EQ(f.rows, (std::vector<std::string>{Id(1), Id(3)}));
    EXPECT_EQ(f.Monitored(), (std::vector<std::string>{Id(1), Id(3)}));
    Gpsinfo p;
    EXPECT_FALSE(f.positions.Get(Id(0), &p));
    EXPECT_FALSE(f.positions.Get(Id(4), &p));
    EXPECT_TRUE(f.positions.Get(Id(1), &p));
    EXPECT_EQ(f.events, (std::vector<std::string>{"remove-marker " + Id(4), "remove-row " + Id(4),
                                                  "remove-marker " + Id(2), "remove-row " + Id(2),
                                                  "remove-marker " + Id(0), "remove-row " + Id(0), "count"}));

    // The tree: the group's targets leave monitoring, their positions stay.
    f.events.clear();
    f.selected = {"0001", 1};
    f.under = {{Id(1), 2}, {Id(3), 2}};
    commands.OnUnmonitorTree();
    EXPECT_TRUE(f.Monitored().empty());
    EXPECT_TRUE(f.rows.empty());
    EXPECT_TRUE(f.positions.Get(Id(1), &p));
    EXPECT_EQ(f.events, (std::vector<std::string>{"hide-tree", "remove-row " + Id(1), "remove-marker " + Id(1),
                                                  "remove-row " + Id(3), "remove-marker " + Id(3), "count",
                                                  "show-tree"}));

    // The map: the context target; its position stays, and the count waits for the next refresh.
    f.events.clear();
    f.monitored.Add(Id(1));
    f.context = Id(1);
    commands.OnUnmonitorMap();
    EXPECT_TRUE(f.Monitored().empty());
    EXPECT_EQ(f.events, (std::vector<std::string>{"remove-marker " + Id(1), "remove-row " + Id(1)}));
    EXPECT_TRUE(f.positions.Get(Id(1), &p));
    EXPECT_EQ(f.Of("unsubscribe").back().target, Id(1));
}

TEST(MonitoringCommands, RemovingAllEmptiesListLayerCacheAndSetButKeepsTheLock)
{
    Fixture f;
    for (int n = 0; n < 4; ++n) {
        f.AddTarget(Id(n), true);
        f.monitored.Add(Id(n));
    }
    f.rows = {Id(0), Id(1)}; // the other two belong to a group the list does not show
    f.monitored.SetGroupFilter("00010002");
    f.locked = Id(1);
    auto commands = f.Make();
    commands.OnUnmonitorAll();

    // Every monitored target is unsubscribed, the rows first (last row first), then those the
    // list does not show: the push server would go on sending them.
    const auto sent = f.Of("send-unsubscribe");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].target, Id(1));
    EXPECT_EQ(sent[1].target, Id(0));
    EXPECT_EQ(sent[2].target, Id(2));
    EXPECT_EQ(sent[3].target, Id(3));
    for (const auto& s : sent)
        EXPECT_EQ(s.session, "session-7");
    EXPECT_NE(sent[0].messageId, sent[1].messageId);
    EXPECT_TRUE(f.rows.empty());
    EXPECT_TRUE(f.Monitored().empty());
    EXPECT_EQ(f.monitored.GetGroupFilter(), "00010002");
    std::vector<Gpsinfo> all;
    f.positions.GetAll(all);
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(f.locked, Id(1));
    ASSERT_GE(f.events.size(), 2u);
    EXPECT_EQ(f.events[f.events.size() - 2], "clear-layer");
}

TEST(MonitoringCommands, LockingMovesTheLockAndStartsAFreshTrail)
{
    Fixture f;
    f.AddTarget("A", true);
    f.AddTarget("B", true);
    f.AddTarget("C", false); // known but never located
    auto commands = f.Make();

    f.selected = {"A", 2};
    commands.OnToggleLockTree();
    EXPECT_EQ(f.locked, "A");

    // B from the map's pop-up while A is locked.
    f.events.clear();
    f.context = "B";
    commands.OnToggleLockMap();
    EXPECT_EQ(f.locked, "B");
    EXPECT_EQ(f.events, (std::vector<std::string>{"reset-trail", "push B locked at B"}));

    // B again, from the list: unlocked, its locked marker and trail gone, back as a plain marker.
    f.events.clear();
    f.selectedRows = {"B", "A"};
    commands.OnToggleLockList();
    EXPECT_EQ(f.locked, "");
    EXPECT_EQ(f.events, (std::vector<std::string>{"reset-trail", "clear-locked", "push B unlocked at B"}));

    // A target without a position: the tree locks it (its first position draws it), the list and
    // the map do nothing; an unknown target is never locked.
    f.events.clear();
    f.context = "C";
    commands.OnToggleLockMap();
    f.selectedRows = {"C"};
    commands.OnToggleLockList();
    EXPECT_EQ(f.locked, "");
    EXPECT_TRUE(f.events.empty());
    f.selected = {"C", 2};
    commands.OnToggleLockTree();
    EXPECT_EQ(f.locked, "C");
    EXPECT_EQ(f.events, (std::vector<std::string>{"reset-trail"}));
    f.selected = {"nobody", 2};
    commands.OnToggleLockTree();
    EXPECT_EQ(f.locked, "C");
    // A group item is not a target to lock.
    f.selected = {"0001", 1};
    commands.OnToggleLockTree();
    EXPECT_EQ(f.locked, "C");
}

TEST(MonitoringCommands, EnableAndLabelRules)
{
    struct Case {
        const char* name;
        bool loggedIn;
        std::string locked, context;
        MonitorTreeItem selected;
        bool monitorEnabled, unmonitorEnabled, contextLocked;
        std::optional<bool> treeLocked;
    };
    const Case cases[] = {
        {"logged in, nothing locked", true, "", "A", {"A", 2}, true, true, false, false},
        {"not logged in", false, "", "A", {"A", 2}, false, false, false, false},
        {"the context target is locked", true, "A", "A", {"A", 2}, true, false, true, true},
        {"another target is locked", true, "B", "A", {"A", 2}, true, true, false, false},
        {"a group is selected", true, "A", "", {"0001", 1}, true, true, false, std::nullopt},
        // No lock and no target's pop-up opened yet: the two empty ids do not make a locked target.
        {"nothing locked, no context target", true, "", "", {"0001", 1}, true, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.loggedIn = c.loggedIn;
        f.locked = c.locked;
        f.context = c.context;
        f.selected = c.selected;
        const auto commands = f.Make();
        EXPECT_EQ(commands.LoggedIn(), c.monitorEnabled) << c.name;
        EXPECT_EQ(commands.UnmonitorEnabled(), c.unmonitorEnabled) << c.name;
        EXPECT_EQ(commands.ContextIsLocked(), c.contextLocked) << c.name;
        EXPECT_EQ(commands.TreeItemIsLocked(), c.treeLocked) << c.name;
    }
}
