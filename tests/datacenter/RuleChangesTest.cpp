// The operator's rule and binding changes: local stores first, then the server, then the
// registry, and every failure told.

#include "../storage/StoreTestHelpers.h"
#include "../storage/TempFolder.h"

#include "datacenter/RuleChanges.h"
#include "datacenter/RuleServer.h"
#include "datacenter/RuleWorker.h"
#include "rules/RuleChecker.h"
#include "rules/RuleRegistry.h"
#include "rules/SmsTriggerManager.h"
#include "storage/rules/DbRelation.h"
#include "storage/rules/DbRule.h"
#include "storage/sms/DbTrigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Records every request with what the local store and the registry held when it came.
class WitnessServer : public RuleServer {
public:
    struct Call {
        std::string what;
        bool storedLocally = false;   // the rule's row was in Rule.db
        bool inRegistry = false;      // the registry held the rule
        std::size_t checkersOfTarget = 0;
    };

    WitnessServer(const std::string& folder, const RuleRegistry& registry) : folder_(folder), registry_(registry) {}

    bool AddRule(const Rule& rule) override { return Note("add " + rule.id, rule.id); }
    bool EditRule(const Rule& rule) override { return Note("edit " + rule.id, rule.id); }
    bool DeleteRule(const std::string& ruleId) override { return Note("delete " + ruleId, ruleId); }
    bool BindRule(const std::string& targetId, const std::string& ruleId) override
    {
        return Note("bind " + targetId + " " + ruleId, ruleId, targetId);
    }
    bool UnbindRule(const std::string& targetId, const std::string& ruleId) override
    {
        return Note("unbind " + targetId + " " + ruleId, ruleId, targetId);
    }
    bool UnbindAllRules(const std::string& targetId) override { return Note("unbind all " + targetId, "", targetId); }

    std::vector<Call> Calls() const
    {
        std::lock_guard guard(mutex_);
        return calls_;
    }
    std::vector<std::string> What() const
    {
        std::vector<std::string> what;
        for (const Call& call : Calls())
            what.push_back(call.what);
        return what;
    }
    std::atomic<bool> fail{false};

private:
    bool Note(const std::string& what, const std::string& ruleId, const std::string& targetId = {})
    {
        Call call{what};
        const auto stored = Rows(folder_ + "Rule.db", "SELECT rule_id FROM speed_rule") ;
        call.storedLocally = std::find(stored.begin(), stored.end(), ruleId) != stored.end();
        call.inRegistry = registry_.FindRule(ruleId) != nullptr;
        call.checkersOfTarget = targetId.empty() ? 0 : registry_.GetCheckers(targetId).size();
        std::lock_guard guard(mutex_);
        calls_.push_back(call);
        return !fail;
    }

    std::string folder_;
    const RuleRegistry& registry_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

std::shared_ptr<SpeedRule> Speed(const std::string& id, double limit = 60)
{
    auto rule = std::make_shared<SpeedRule>();
    rule->id = id;
    rule->name = "r-" + id;
    rule->limit = limit;
    rule->spans = {RuleTimeSpan{0, 0, 0, 23, 59, 59}};
    return rule;
}

// The outcome a change reports when it is complete.
class Outcome {
public:
    RuleChanges::Done Callback()
    {
        return [this](RuleChangeResult result) { promise_.set_value(result); };
    }
    RuleChangeResult Wait()
    {
        auto future = promise_.get_future();
        return future.wait_for(10s) == std::future_status::ready ? future.get() : RuleChangeResult::OpenFailed;
    }

private:
    std::promise<RuleChangeResult> promise_;
};

class RuleChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DbRule rules;
        ASSERT_TRUE(rules.Open(folder.path));
        ASSERT_TRUE(rules.CreateTables());
        DbRelation relations;
        ASSERT_TRUE(relations.Open(folder.path));
        ASSERT_TRUE(relations.CreateTable());
        linkage.Load(folder.path);
    }

    std::vector<std::string> StoredSpeedRules() const { return Rows(folder.File("Rule.db"), "SELECT rule_id FROM speed_rule"); }
    std::vector<std::string> StoredBindings() const
    {
        auto rows = Rows(folder.File("Relation.db"), "SELECT target_id || '/' || rule_id FROM rule");
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::vector<std::string> Checked(const std::string& targetId) const
    {
        std::vector<std::string> ids;
        for (const auto& checker : registry.GetCheckers(targetId))
            ids.push_back(checker->RuleId());
        return ids;
    }

    // A trigger that makes the table refuse the statement (where `when` holds).
    void Refuse(const char* file, const char* table, const char* statement, const std::string& when = "1")
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(folder.File(file)));
        ASSERT_TRUE(db.Execute(std::string("CREATE TRIGGER refuse BEFORE ") + statement + " ON " + table +
                               " WHEN " + when + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    void Allow(const char* file)
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(folder.File(file)));
        ASSERT_TRUE(db.Execute("DROP TRIGGER refuse"));
    }

    TempFolder folder;
    RuleRegistry registry;
    WitnessServer server{folder.path, registry};
    SmsTriggerManager linkage{std::chrono::milliseconds(5)};
    RuleChanges changes{server, registry, folder.path, &linkage};
};

TEST_F(RuleChangesTest, AddEditAndDeleteReachTheStoreThenTheServerThenTheRegistry)
{
    Outcome added;
    ASSERT_EQ(changes.AddRule(Speed("a"), added.Callback()), RuleChangeResult::Done);
    EXPECT_EQ(StoredSpeedRules(), std::vector<std::string>{"a"}) << "stored before the call returns";
    EXPECT_EQ(added.Wait(), RuleChangeResult::Done);
    ASSERT_NE(registry.FindRule("a"), nullptr);

    Outcome edited;
    ASSERT_EQ(changes.EditRule(Speed("a", 80), edited.Callback()), RuleChangeResult::Done);
    EXPECT_EQ(edited.Wait(), RuleChangeResult::Done);
    EXPECT_EQ(dynamic_cast<const SpeedRule&>(*registry.FindRule("a")).limit, 80);

    Outcome deleted;
    ASSERT_EQ(changes.DeleteRule(registry.FindRule("a"), deleted.Callback()), RuleChangeResult::Done);
    EXPECT_TRUE(StoredSpeedRules().empty());
    EXPECT_EQ(deleted.Wait(), RuleChangeResult::Done);
    EXPECT_EQ(registry.FindRule("a"), nullptr);

    const auto calls = server.Calls();
    ASSERT_EQ(server.What(), (std::vector<std::string>{"add a", "edit a", "delete a"}));
    // When the server heard of each change the store had it already and the registry not yet.
    EXPECT_TRUE(calls[0].storedLocally);
    EXPECT_FALSE(calls[0].inRegistry);
    EXPECT_TRUE(calls[1].storedLocally);
    EXPECT_FALSE(calls[2].storedLocally);
    EXPECT_TRUE(calls[2].inRegistry);
}

TEST_F(RuleChangesTest, AStoreThatFailsChangesNothingElseAndAFailedRequestIsReported)
{
    // The folder is gone: Rule.db cannot be opened.
    TempFolder elsewhere("-gone");
    const std::string gone = elsewhere.path + "missing/";
    RuleChanges lost(server, registry, gone, &linkage);
    EXPECT_EQ(lost.AddRule(Speed("x")), RuleChangeResult::OpenFailed);
    EXPECT_EQ(lost.ClearRules(), RuleChangeResult::OpenFailed);
    EXPECT_EQ(lost.SetTargetRules("t", {"x"}), RuleChangeResult::OpenFailed);
    EXPECT_EQ(lost.BatchBind({"t"}, {"x"}, true), RuleChangeResult::OpenFailed);
    EXPECT_TRUE(lost.Worker().WaitIdle(5s));
    EXPECT_TRUE(server.Calls().empty());
    EXPECT_EQ(registry.FindRule("x"), nullptr);

    server.fail = true;
    Outcome added;
    ASSERT_EQ(changes.AddRule(Speed("b"), added.Callback()), RuleChangeResult::Done);
    EXPECT_EQ(added.Wait(), RuleChangeResult::ServerFailed);
    EXPECT_NE(registry.FindRule("b"), nullptr) << "the local change stands";
    EXPECT_FALSE(RuleChangeMessage(RuleChangeResult::ServerFailed).empty());
}

TEST_F(RuleChangesTest, ClearingEmptiesTheStoresFirstAndTellsOfRequestsThatFailed)
{
    for (const char* id : {"a", "b"}) {
        Outcome added;
        changes.AddRule(Speed(id), added.Callback());
        added.Wait();
    }
    ASSERT_EQ(changes.SetTargetRules("t1", {"a", "b"}), RuleChangeResult::Done);
    ASSERT_TRUE(linkage.SetTrigger(SmsTrigger{"a", "13800000000,"}));
    ASSERT_TRUE(changes.Worker().WaitIdle(5s));

    server.fail = true;
    Outcome cleared;
    ASSERT_EQ(changes.ClearRules(cleared.Callback()), RuleChangeResult::Done);
    EXPECT_TRUE(StoredSpeedRules().empty());
    EXPECT_TRUE(StoredBindings().empty());
    EXPECT_FALSE(linkage.FindTrigger("a", nullptr)) << "the link leaves the linkage's memory too";
    EXPECT_EQ(cleared.Wait(), RuleChangeResult::ServerFailed);
    EXPECT_TRUE(registry.ListRules().empty());
    const auto calls = server.Calls();
    ASSERT_GE(calls.size(), 2u);
    const auto& last = calls[calls.size() - 1];
    const auto& before = calls[calls.size() - 2];
    EXPECT_EQ((std::vector<std::string>{before.what, last.what}), (std::vector<std::string>{"delete a", "delete b"}));
    EXPECT_FALSE(before.storedLocally) << "the server heard of it only once Rule.db was empty";
}

TEST_F(RuleChangesTest, AClearWhoseTransactionFailsSendsNothing)
{
    Outcome added;
    changes.AddRule(Speed("a"), added.Callback());
    added.Wait();
    const std::size_t before = server.Calls().size();
    // A rule row that refuses to go: the deletion's transaction fails.
    Refuse("Rule.db", "time_span", "DELETE");
    EXPECT_EQ(changes.ClearRules(), RuleChangeResult::SaveFailed);
    EXPECT_TRUE(changes.Worker().WaitIdle(5s));
    EXPECT_EQ(server.Calls().size(), before);
    EXPECT_EQ(StoredSpeedRules(), std::vector<std::string>{"a"});
    EXPECT_NE(registry.FindRule("a"), nullptr);
}

TEST_F(RuleChangesTest, DeletingARuleDropsItsBindingsAndItsTextMessageLink)
{
    Outcome added;
    changes.AddRule(Speed("a"), added.Callback());
    added.Wait();
    ASSERT_EQ(changes.SetTargetRules("t1", {"a"}), RuleChangeResult::Done);
    ASSERT_TRUE(linkage.SetTrigger(SmsTrigger{"a", "13800000000,"}));
    Outcome deleted;
    ASSERT_EQ(changes.DeleteRule(registry.FindRule("a"), deleted.Callback()), RuleChangeResult::Done);
    EXPECT_FALSE(linkage.FindTrigger("a", nullptr));
    DbTrigger triggers;
    ASSERT_TRUE(triggers.Open(folder.path));
    SmsTriggerMap stored;
    ASSERT_TRUE(triggers.SelectAll(stored));
    EXPECT_TRUE(stored.empty());
    EXPECT_TRUE(StoredBindings().empty());
    EXPECT_EQ(deleted.Wait(), RuleChangeResult::Done);
}

TEST_F(RuleChangesTest, TargetRulesAreStoredBeforeAnyCheckerGoes)
{
    for (const char* id : {"a", "b", "c"}) {
        Outcome added;
        changes.AddRule(Speed(id), added.Callback());
        added.Wait();
    }
    ASSERT_EQ(changes.SetTargetRules("t1", {"a", "b"}), RuleChangeResult::Done);
    ASSERT_TRUE(changes.Worker().WaitIdle(5s));
    ASSERT_EQ(Checked("t1"), (std::vector<std::string>{"a", "b"}));

    // The store refuses the new row: the save fails and t1 keeps its checkers.
    Refuse("Relation.db", "rule", "INSERT");
    EXPECT_EQ(changes.SetTargetRules("t1", {"c"}), RuleChangeResult::SaveFailed);
    Allow("Relation.db");
    ASSERT_TRUE(changes.Worker().WaitIdle(5s));
    EXPECT_EQ(Checked("t1"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(StoredBindings(), (std::vector<std::string>{"t1/a", "t1/b"}));

    Outcome saved;
    ASSERT_EQ(changes.SetTargetRules("t1", {"c"}, saved.Callback()), RuleChangeResult::Done);
    EXPECT_EQ(saved.Wait(), RuleChangeResult::Done);
    EXPECT_EQ(Checked("t1"), std::vector<std::string>{"c"});
    EXPECT_EQ(StoredBindings(), std::vector<std::string>{"t1/c"});
    const auto calls = server.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].what, "unbind all t1");
    EXPECT_EQ(calls[calls.size() - 2].checkersOfTarget, 2u) << "the old checkers stay until the server has it";
    EXPECT_EQ(calls.back().what, "bind t1 c");
}

TEST_F(RuleChangesTest, BatchBindingWritesEveryPairInOneTransactionOrNone)
{
    for (const char* id : {"a", "b"}) {
        Outcome added;
        changes.AddRule(Speed(id), added.Callback());
        added.Wait();
    }
    const std::vector<std::string> targets{"t1", "t2", "t3"};
    // The last row is refused: the rows before it go too, and the batch says so.
    Refuse("Relation.db", "rule", "INSERT", "NEW.target_id = 't3' AND NEW.rule_id = 'b'");
    EXPECT_EQ(changes.BatchBind(targets, {"a", "b"}, true), RuleChangeResult::SaveFailed)
        << "a batch that cannot be committed is no success";
    Allow("Relation.db");
    EXPECT_TRUE(StoredBindings().empty());
    EXPECT_TRUE(Checked("t1").empty());

    Outcome bound;
    ASSERT_EQ(changes.BatchBind(targets, {"a", "b"}, true, bound.Callback()), RuleChangeResult::Done);
    EXPECT_EQ(StoredBindings().size(), 6u);
    EXPECT_EQ(bound.Wait(), RuleChangeResult::Done);
    for (const auto& target : targets)
        EXPECT_EQ(Checked(target), (std::vector<std::string>{"a", "b"}));

    Outcome unbound;
    ASSERT_EQ(changes.BatchBind({"t2"}, {"a"}, false, unbound.Callback()), RuleChangeResult::Done);
    EXPECT_EQ(unbound.Wait(), RuleChangeResult::Done);
    EXPECT_EQ(Checked("t2"), std::vector<std::string>{"b"});
    EXPECT_EQ(StoredBindings().size(), 5u);
    EXPECT_EQ(server.What().back(), "unbind t2 a");
}

TEST(RuleWorkerTest, RunsInOrderAndAStopDropsWhatWaits)
{
    RuleWorker worker;
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::vector<int> ran;
    std::mutex mutex;
    ASSERT_TRUE(worker.Post([gate] { gate.wait(); }));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(worker.Post([&, i] {
            std::lock_guard guard(mutex);
            ran.push_back(i);
        }));
    EXPECT_FALSE(worker.IsIdle());
    EXPECT_FALSE(worker.WaitIdle(10ms));
    release.set_value();
    ASSERT_TRUE(worker.WaitIdle(5s));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));

    std::promise<void> stopGate;
    std::shared_future<void> held = stopGate.get_future().share();
    std::atomic<bool> started{false};
    std::atomic<int> after{0};
    worker.Post([&] {
        started = true;
        held.wait();
    });
    worker.Post([&] { ++after; });
    while (!started)
        std::this_thread::sleep_for(1ms);
    std::thread stopper([&] { worker.Stop(); });
    std::this_thread::sleep_for(20ms);
    stopGate.set_value(); // the running job ends; the queued one never runs
    stopper.join();
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(worker.Post([] {}));
    EXPECT_TRUE(worker.IsIdle());
}

} // namespace
