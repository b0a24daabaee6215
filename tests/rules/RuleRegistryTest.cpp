#include "rules/LocalClock.h"
#include "rules/RuleChecker.h"
#include "rules/RuleRegistry.h"
#include "rules/SpeedRule.h"

#include "records/PositionRecords.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const RuleTimeSpan kWholeDay{0, 0, 0, 23, 59, 59};

std::shared_ptr<SpeedRule> Speed(const char* id, double limit, int alarmCount = 3)
{
    auto rule = std::make_shared<SpeedRule>();
    rule->id = std::string(id); // not operator=(const char*): GCC 12 warns wrongly at -O3
    rule->limit = limit;
    rule->alarmCount = alarmCount;
    rule->spans = {kWholeDay};
    return rule;
}

Gpsinfo At(const char* target, double speed)
{
    Gpsinfo p;
    p.targetId = target;
    p.gpsTime = "2026-12-23 12:00:00";
    p.longitude = 120;
    p.latitude = 30;
    p.speed = speed;
    return p;
}

std::vector<std::string> RuleIdsOf(const std::vector<RuleRegistry::CheckerPtr>& checkers)
{
    std::vector<std::string> ids;
    for (const auto& c : checkers)
        ids.push_back(c->RuleId());
    return ids;
}

// The C library reads the time zone on its first conversion under a lock of its own that the
// thread sanitizer cannot see; do that once before the threads start.
void SetUpTimeZone() { LocalClockOfText("2026-12-23 12:00:00"); }

} // namespace

TEST(RuleRegistry, RulesByIdReplacedWholeAndListedInIdOrder)
{
    RuleRegistry registry;
    registry.SetRule(Speed("b", 50));
    registry.SetRule(Speed("a", 60));
    registry.SetRule(nullptr);
    const auto first = registry.FindRule("b");
    registry.SetRule(Speed("b", 80));

    ASSERT_NE(registry.FindRule("b"), nullptr);
    EXPECT_EQ(std::static_pointer_cast<const SpeedRule>(registry.FindRule("b"))->limit, 80);
    EXPECT_EQ(std::static_pointer_cast<const SpeedRule>(first)->limit, 50); // a holder keeps the old one
    EXPECT_EQ(registry.FindRule("c"), nullptr);

    const auto list = registry.ListRules();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "a");
    EXPECT_EQ(list[1]->id, "b");

    registry.RemoveRule("a");
    registry.RemoveRule("missing");
    EXPECT_EQ(registry.ListRules().size(), 1u);
}

TEST(RuleRegistry, BindingKeepsOneCheckerPerRuleInBindingOrder)
{
    RuleRegistry registry;
    registry.SetRule(Speed("r2", 50));
    registry.SetRule(Speed("r1", 60));
    SpeedRule noKind;
    noKind.id = "odd";
    noKind.type = 9;
    registry.SetRule(std::make_shared<SpeedRule>(noKind));

    EXPECT_TRUE(registry.BindRule("r2", "t1"));
    EXPECT_TRUE(registry.BindRule("r1", "t1"));
    EXPECT_FALSE(registry.BindRule("missing", "t1"));
    EXPECT_FALSE(registry.BindRule("odd", "t1"));
    EXPECT_EQ(RuleIdsOf(registry.GetCheckers("t1")), (std::vector<std::string>{"r2", "r1"}));

    // Binding the same pair again starts a new checker in the old place.
    std::vector<std::string> fired;
    registry.CheckPosition(At("t1", 100), fired);
    const auto before = registry.GetCheckers("t1");
    EXPECT_EQ(before[0]->Counter(), 1);
    EXPECT_TRUE(registry.BindRule("r2", "t1"));
    const auto after = registry.GetCheckers("t1");
    EXPECT_EQ(RuleIdsOf(after), (std::vector<std::string>{"r2", "r1"}));
    EXPECT_EQ(after[0]->Counter(), 0);
    EXPECT_EQ(after[1], before[1]);

    registry.UnbindRule("t1", "r2");
    registry.UnbindRule("t1", "missing");
    registry.UnbindRule("nobody", "r1");
    EXPECT_EQ(RuleIdsOf(registry.GetCheckers("t1")), std::vector<std::string>{"r1"});
    registry.UnbindRule("t1", "r1");
    EXPECT_TRUE(registry.GetCheckers("t1").empty());
}

TEST(RuleRegistry, CheckPositionRunsEveryCheckerAndReturnsTheFiredInBindingOrder)
{
    RuleRegistry registry;
    registry.SetRule(Speed("fast", 90));
    registry.SetRule(Speed("faster", 110));
    registry.SetRule(Speed("slow", 60));
    ASSERT_TRUE(registry.BindRule("slow", "t1"));
    ASSERT_TRUE(registry.BindRule("faster", "t1"));
    ASSERT_TRUE(registry.BindRule("fast", "t1"));
    ASSERT_TRUE(registry.BindRule("fast", "t2"));

    std::vector<std::string> fired = {"left over"};
    EXPECT_TRUE(registry.CheckPosition(At("t1", 100), fired));
    EXPECT_EQ(fired, (std::vector<std::string>{"slow", "fast"}));
    // The checker that did not fire saw the position too: it resets, the others count on.
    const auto checkers = registry.GetCheckers("t1");
    EXPECT_EQ(checkers[0]->Counter(), 1);
    EXPECT_EQ(checkers[1]->Counter(), 0);
    EXPECT_EQ(checkers[2]->Counter(), 1);
    EXPECT_EQ(registry.GetCheckers("t2")[0]->Counter(), 0);

    EXPECT_FALSE(registry.CheckPosition(At("t1", 10), fired));
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(registry.CheckPosition(At("unbound", 200), fired));
}

TEST(RuleRegistry, ClearingRulesKeepsTheBindingsSilentAndClearingBindingsDropsThem)
{
    RuleRegistry registry;
    registry.SetRule(Speed("r", 50));
    ASSERT_TRUE(registry.BindRule("r", "t1"));
    std::vector<std::string> fired;

    registry.ClearRules();
    EXPECT_TRUE(registry.ListRules().empty());
    EXPECT_EQ(registry.GetCheckers("t1").size(), 1u);
    EXPECT_FALSE(registry.CheckPosition(At("t1", 100), fired));

    registry.SetRule(Speed("r", 50)); // reloaded: the old binding checks again
    EXPECT_TRUE(registry.CheckPosition(At("t1", 100), fired));

    registry.ClearBindings();
    EXPECT_TRUE(registry.GetCheckers("t1").empty());
    EXPECT_FALSE(registry.CheckPosition(At("t1", 100), fired));
}

TEST(RuleRegistry, ReplacingAllRulesIsOneStep)
{
    RuleRegistry registry;
    registry.SetRule(Speed("old", 50));
    registry.SetRule(Speed("kept", 50));
    ASSERT_TRUE(registry.BindRule("kept", "t1"));
    std::vector<std::string> fired;
    ASSERT_TRUE(registry.CheckPosition(At("t1", 60), fired));

    registry.ReplaceRules({Speed("kept", 70), nullptr, Speed("new", 10), Speed("new", 20)});
    const auto list = registry.ListRules();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "kept");
    EXPECT_EQ(list[1]->id, "new");
    EXPECT_EQ(std::static_pointer_cast<const SpeedRule>(list[1])->limit, 20); // the later one of an id
    // The binding stays and checks the new rule at once.
    EXPECT_FALSE(registry.CheckPosition(At("t1", 60), fired));
    EXPECT_TRUE(registry.CheckPosition(At("t1", 80), fired));
}

TEST(RuleRegistry, ConcurrentPositionsNeverExceedTheEpisodesAlarms)
{
    // Many threads push violating positions of one target at once: the test of the counter and
    // its increment must be one step, or two threads both pass "counter <= alarm count".
    constexpr int kThreads = 8;
    constexpr int kPositionsEach = 2000;
    SetUpTimeZone();
    for (int alarmCount : {0, 3}) {
        RuleRegistry registry;
        registry.SetRule(Speed("r", 50, alarmCount));
        ASSERT_TRUE(registry.BindRule("r", "t1"));
        std::atomic<int> alarms{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                const Gpsinfo fast = At("t1", 100);
                std::vector<std::string> fired;
                while (!go.load())
                    std::this_thread::yield();
                for (int i = 0; i < kPositionsEach; ++i) {
                    if (registry.CheckPosition(fast, fired))
                        alarms.fetch_add(1);
                }
            });
        }
        go.store(true);
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(alarms.load(), alarmCount + 1);
    }
}

TEST(RuleRegistry, ChecksRunWhileRulesAndBindingsChange)
{
    // Writers replace rules and rebind while readers check: every check finishes on a whole rule
    // and a whole checker list (run under the thread sanitizer as well).
    SetUpTimeZone();
    RuleRegistry registry;
    registry.SetRule(Speed("r1", 50));
    registry.SetRule(Speed("r2", 50));
    ASSERT_TRUE(registry.BindRule("r1", "t1"));
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            std::vector<std::string> fired;
            const Gpsinfo p = At("t1", 100);
            while (!stop.load())
                registry.CheckPosition(p, fired);
        });
    }
    for (int i = 0; i < 500; ++i) {
        registry.SetRule(Speed(i % 2 ? "r1" : "r2", 40 + i % 30));
        registry.BindRule("r2", "t1");
        if (i % 3 == 0)
            registry.UnbindRule("t1", "r1");
        else
            registry.BindRule("r1", "t1");
        if (i % 50 == 0)
            registry.ClearBindings();
        if (i % 70 == 0)
            registry.RemoveRule("r2");
        if (i % 40 == 0)
            registry.ReplaceRules({Speed("r1", 50), Speed("r2", 60)});
    }
    stop.store(true);
    for (auto& t : readers)
        t.join();
    SUCCEED();
}

// Rebinding a target or every target in one step: a position checked meanwhile finds the old
// checkers or the new ones, never none.
TEST(RuleRegistry, RebindingSwapsWholeListsSoPositionsNeverFindATargetUnchecked)
{
    RuleRegistry registry;
    registry.SetRule(Speed("a", 10));
    registry.SetRule(Speed("b", 10));
    registry.BindRule("a", "t1");
    registry.BindRule("a", "t2");

    std::atomic<bool> stop{false};
    std::atomic<int> unchecked{0};
    std::thread reader([&] {
        while (!stop) {
            for (const char* target : {"t1", "t2"})
                if (registry.GetCheckers(target).empty())
                    ++unchecked;
        }
    });
    for (int round = 0; round < 300; ++round) {
        registry.SetTargetRules("t1", round % 2 ? std::vector<std::string>{"a"} : std::vector<std::string>{"b", "a"});
        registry.ReplaceBindings({{"t1", round % 2 ? "b" : "a"}, {"t2", "b"}, {"t2", "a"}});
    }
    stop = true;
    reader.join();
    EXPECT_EQ(unchecked, 0);

    // The swapped-in lists: binding order kept, one checker per rule, rules not registered and
    // targets left without rules dropped, fresh counters.
    registry.ReplaceBindings({{"t1", "b"}, {"t1", "a"}, {"t1", "b"}, {"t3", "gone"}});
    std::vector<std::string> t1;
    for (const auto& checker : registry.GetCheckers("t1"))
        t1.push_back(checker->RuleId());
    EXPECT_EQ(t1, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(registry.GetCheckers("t2").empty());
    EXPECT_TRUE(registry.GetCheckers("t3").empty());
    registry.SetTargetRules("t1", {});
    EXPECT_TRUE(registry.GetCheckers("t1").empty());
}
