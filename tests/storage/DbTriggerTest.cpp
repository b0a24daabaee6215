#include "StoreTestHelpers.h"
#include "TempFolder.h"

#include "storage/sms/DbTrigger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

TEST(TriggerStore, OneRowPerRuleReplacedDeletedAndCleared)
{
    TempFolder folder;
    DbTrigger db;
    ASSERT_TRUE(db.Open(folder.path));
    ASSERT_TRUE(db.CreateTable());
    EXPECT_THAT(TableColumns(folder.File("Trigger.db"), "sms"), ElementsAre("rule_id TEXT pk1", "simnos TEXT"));

    SmsTriggerMap triggers{{"stale", {"stale", "x"}}};
    ASSERT_TRUE(db.SelectAll(triggers));
    EXPECT_TRUE(triggers.empty());

    ASSERT_TRUE(db.Save("r1", {"r1", "13900000001,"}));
    ASSERT_TRUE(db.Save("r1", {"r1", "13900000001,13900000002,"}));
    ASSERT_TRUE(db.Save("r2", {"r2", "1,"}));
    ASSERT_TRUE(db.SelectAll(triggers));
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_EQ(triggers["r1"].ruleId, "r1");
    EXPECT_EQ(triggers["r1"].simNos, "13900000001,13900000002,");

    ASSERT_TRUE(db.Delete("r1"));
    ASSERT_TRUE(db.SelectAll(triggers));
    EXPECT_EQ(triggers.count("r1"), 0u);
    ASSERT_TRUE(db.DeleteAll());
    ASSERT_TRUE(db.SelectAll(triggers));
    EXPECT_TRUE(triggers.empty());
}

TEST(TriggerStore, WithoutTheTableReadsFail)
{
    TempFolder folder;
    DbTrigger db;
    ASSERT_TRUE(db.Open(folder.path));
    SmsTriggerMap triggers;
    EXPECT_FALSE(db.SelectAll(triggers));
}
