#include "FakeAlarmSources.h"
#include "TempFolder.h"

#include "util/TextHelpers.h"
#include "rules/SmsTriggerManager.h"
#include "storage/sms/DbTrigger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char* kTarget = "0a0b0c0d-1111-2222-3333-444455556666";

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return done();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

struct SentMessage {
    SmsSender::Message message;
    std::string account;
    std::string password;
};

class SmsLinkage : public ::testing::Test {
protected:
    void SetUp() override
    {
        TargetInfo target;
        target.id = kTarget;
        target.name = Utf8ToAnsi("浙B00001");
        target.customName = Utf8ToAnsi("送货车");
        sources.targets[kTarget] = target;
        sources.codes[{CodeTable::Alarm, 2}] = Utf8ToAnsi("断电");
        sources.AddSpeedRule("speed-1", Utf8ToAnsi("限速70"));
        linkage.SetSources(&sources);
        linkage.Sender().SetRequest([this](const SmsSender::Message& m, const std::string& account,
                                           const std::string& password, const ServerProfile&) {
            std::lock_guard guard(mutex);
            sent.push_back({m, account, password});
            return 0;
        });
        linkage.Sender().Start("demo", "pass word", "http://127.0.0.1:1");
    }

    std::vector<SentMessage> Sent()
    {
        std::lock_guard guard(mutex);
        return sent;
    }

    Gpsinfo Broken(const std::string& ruleId, double speed = 75.5, std::int32_t alarmCode = 0)
    {
        Gpsinfo p;
        p.targetId = kTarget;
        p.brokenRule = ruleId;
        p.speed = speed;
        p.alarmCode = alarmCode;
        return p;
    }

    TempFolder folder;
    FakeAlarmSources sources;
    SmsTriggerManager linkage{5ms};
    std::mutex mutex;
    std::vector<SentMessage> sent;
};

TEST_F(SmsLinkage, RuleAlarmSendsTheStoredNumbersAndTheMessage)
{
    {
        DbTrigger store;
        ASSERT_TRUE(store.Open(folder.path));
        ASSERT_TRUE(store.CreateTable());
        ASSERT_TRUE(store.Save("speed-1", {"speed-1", "13900000001,13900000002,"}));
    }
    ASSERT_TRUE(linkage.Load(folder.path));
    EXPECT_TRUE(linkage.NotifyAlarm(Broken("speed-1")));
    ASSERT_TRUE(WaitFor([&] { return Sent().size() == 1; }));
    const SentMessage m = Sent()[0];
    EXPECT_EQ(m.message.simNos, "13900000001,13900000002,");
    EXPECT_EQ(m.message.content, Utf8ToAnsi("Lumora电子提醒您:浙B00001 违反规则:限速70 当前速度:75.50 km/h."));
    EXPECT_EQ(m.message.msgType, 0);
    EXPECT_EQ(m.message.msgFormat, 15);
    EXPECT_EQ(m.account, "demo");
    EXPECT_EQ(m.password, "pass word");
}

TEST_F(SmsLinkage, CustomNameAndTheFormOfALinkWhoseRuleIsGone)
{
    ASSERT_TRUE(linkage.Load(folder.path));
    sources.targets[kTarget].showCustomName = true;
    ASSERT_TRUE(linkage.SetTrigger({"speed-1", "1,"}));
    ASSERT_TRUE(linkage.SetTrigger({"deleted-rule", "2,"}));
    EXPECT_TRUE(linkage.NotifyAlarm(Broken("speed-1", 80)));
    // A link kept for a rule that no longer exists names the device alarm instead.
    EXPECT_TRUE(linkage.NotifyAlarm(Broken("deleted-rule", 0, 2)));
    ASSERT_TRUE(WaitFor([&] { return Sent().size() == 2; }));
    EXPECT_EQ(Sent()[0].message.content, Utf8ToAnsi("Lumora电子提醒您:送货车 违反规则:限速70 当前速度:80.00 km/h."));
    EXPECT_EQ(Sent()[1].message.content, Utf8ToAnsi("Lumora电子提醒您:送货车 发生报警:断电 当前速度:0.00 km/h."));
}

TEST_F(SmsLinkage, AlarmsWithoutALinkSendNothing)
{
    ASSERT_TRUE(linkage.Load(folder.path));
    ASSERT_TRUE(linkage.SetTrigger({"speed-1", "1,"}));
    sources.AddSpeedRule("speed-2", "unlinked");
    EXPECT_TRUE(linkage.NotifyAlarm(Broken("speed-2")));   // a rule without numbers
    EXPECT_TRUE(linkage.NotifyAlarm(Broken("", 50, 2)));   // a device alarm carries no rule id
    EXPECT_FALSE(linkage.NotifyAlarm(Broken("", 50, 0)));  // a stop alarm: no rule, no code
    EXPECT_FALSE(linkage.NotifyAlarm(Broken("unknown"))); // a rule not loaded, no code
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SmsLinkage, MapChangesOnlyWithTheStore)
{
    ASSERT_TRUE(linkage.Load(folder.path));
    ASSERT_TRUE(linkage.SetTrigger({"speed-1", "1,"}));
    ASSERT_TRUE(linkage.SetTrigger({"speed-1", "1,2,"}));
    SmsTrigger found;
    ASSERT_TRUE(linkage.FindTrigger("speed-1", &found));
    EXPECT_EQ(found.simNos, "1,2,");

    // A folder that cannot hold the file: neither the store nor the map changes.
    SmsTriggerManager broken;
    EXPECT_FALSE(broken.Load(folder.path + "missing/folder/"));
    EXPECT_FALSE(broken.SetTrigger({"speed-1", "9,"}));
    EXPECT_FALSE(broken.FindTrigger("speed-1", nullptr));

    ASSERT_TRUE(linkage.RemoveTrigger("speed-1"));
    EXPECT_FALSE(linkage.FindTrigger("speed-1", nullptr));

    // What was removed stays removed after the next login; what is stored comes back.
    ASSERT_TRUE(linkage.SetTrigger({"other", "3,"}));
    SmsTriggerManager next;
    ASSERT_TRUE(next.Load(folder.path));
    EXPECT_FALSE(next.FindTrigger("speed-1", nullptr));
    EXPECT_TRUE(next.FindTrigger("other", nullptr));
}

TEST(SmsSenderQueue, DropsWhileMoreThanAThousandWait)
{
    SmsSender sender; // not started: nothing is taken off the queue
    for (std::size_t i = 0; i <= SmsSender::kMaxWaiting; ++i)
        EXPECT_TRUE(sender.Send("1,", "text"));
    EXPECT_FALSE(sender.Send("1,", "one too many"));
    EXPECT_EQ(sender.WaitingCount(), SmsSender::kMaxWaiting + 1);
}

TEST(SmsTriggerManagerInstance, FirstCallsFromManyThreadsMakeOneManager)
{
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::set<SmsTriggerManager*> seen;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            SmsTriggerManager* m = SmsTriggerManager::Instance();
            std::lock_guard guard(mutex);
            seen.insert(m);
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(seen.size(), 1u);
    SmsTriggerManager::DestroyInstance();
}

} // namespace
