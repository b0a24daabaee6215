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
