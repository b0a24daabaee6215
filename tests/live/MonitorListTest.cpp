#include "live/MonitorList.h"

#include <gtest/gtest.h>

TEST(MonitorList, SetOfIdsAndFilter)
{
    MonitorList list;
    list.Add("b");
    list.Add("a");
    list.Add("b");
    list.Remove("absent");
    std::vector<std::string> ids{"stale"};
    list.GetAll(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(list.Contains("a"));
    list.Remove("a");
    EXPECT_FALSE(list.Contains("a"));

    EXPECT_EQ(list.GetGroupFilter(), "");
    list.SetGroupFilter("g01");
    EXPECT_EQ(list.GetGroupFilter(), "g01");

    // Removing every target from monitoring keeps the live list's filter.
    list.Add("c");
    list.Clear();
    list.GetAll(ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(list.Contains("b"));
    EXPECT_EQ(list.GetGroupFilter(), "g01");
}

// A target the operator took out of monitoring is not brought back by the positions that were
// still on their way; one that was never taken out joins with its first position.
TEST(MonitorList, ThePositionsOfATargetTakenOutDoNotBringItBack)
{
    MonitorList list;
    EXPECT_TRUE(list.Join("never-monitored"));
    EXPECT_TRUE(list.Contains("never-monitored"));

    list.Add("a");
    list.Remove("a");
    EXPECT_FALSE(list.Join("a"));
    EXPECT_FALSE(list.Contains("a"));
    list.Add("a"); // the operator's "添加监控"
    EXPECT_TRUE(list.Contains("a"));
    EXPECT_TRUE(list.Join("a"));

    list.Add("b");
    list.Clear();
    EXPECT_FALSE(list.Join("a"));
    EXPECT_FALSE(list.Join("b"));
    EXPECT_FALSE(list.Join("never-monitored"));
    std::vector<std::string> ids;
    list.GetAll(ids);
    EXPECT_TRUE(ids.empty());
}
