#include "video/VexorDevice.h"
#include "video/VexorServer.h"

#include <gtest/gtest.h>

TEST(PtzTable, EveryCommandMapsToItsPlatformCodeAndAnyOtherValueTo17)
{
    const std::pair<int, int> table[] = {{1, 1},   {3, 3},   {5, 4},   {7, 2},   {9, 6},   {10, 5},
                                         {11, 7},  {12, 8},  {13, 9},  {14, 10}, {16, 14}, {17, 15},
                                         {18, 19}, {19, 20}, {20, 21}, {21, 22}};
    for (auto [command, code] : table)
        EXPECT_EQ(VexorDevice::s_PtzConvert(static_cast<PtzCommand>(command)), code) << command;
    for (int other : {0, 2, 4, 6, 8, 15, 22, -1, 1000})
        EXPECT_EQ(VexorDevice::s_PtzConvert(static_cast<PtzCommand>(other)), 17) << other;
}

TEST(DevRecFile, TheListedNameIsKeptAndItsChannelAndTimesReadWhenItCarriesThem)
{
    struct Case {
        const char* name;
        int channel;
        VideoTime start;
        VideoTime end;
    } cases[] = {
        {"ch01_20261225080000_20261225083000.264", 1, {2026, 12, 25, 8, 0, 0}, {2026, 12, 25, 8, 30, 0}},
        {"2-20261225235959-20261226000010.avi", 2, {2026, 12, 25, 23, 59, 59}, {2026, 12, 26, 0, 0, 10}},
        {"CH3 20261225080000.mp4", 3, {2026, 12, 25, 8, 0, 0}, {}},
        {"record.264", 0, {}, {}},
        {"ch01_20261399080000_x.264", 1, {}, {}}, // month 13: no time
        {"", 0, {}, {}},
    };
    const auto same = [](const VideoTime& a, const VideoTime& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
               a.second == b.second;
    };
    for (const Case& c : cases) {
        VexorServer::DevRecFile entry;
        ASSERT_TRUE(VexorServer::ParseDevRecFile(c.name, &entry));
        EXPECT_EQ(entry.fileName, c.name);
        EXPECT_EQ(entry.channel, c.channel) << c.name;
        EXPECT_TRUE(same(entry.start, c.start)) << c.name;
        EXPECT_TRUE(same(entry.end, c.end)) << c.name;
    }
    EXPECT_FALSE(VexorServer::ParseDevRecFile(nullptr, nullptr));
}
