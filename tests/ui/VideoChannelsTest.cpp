// The video commands' decisions: the devices the online poll asks for, the target a
// notification is about, and the name a played channel shows.

#include "ui/model/VideoChannels.h"
#include "util/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

TargetInfo Target(const std::string& id, const std::string& device, std::vector<std::uint8_t> channels = {})
{
    TargetInfo target;
    target.id = id;
    target.name = Utf8ToAnsi("京A001");
    target.customName = Utf8ToAnsi("一号车");
    target.videoDevice = device;
    target.channels = std::move(channels);
    return target;
}

} // namespace

TEST(VideoChannels, ThePollAsksForEveryVideoDeviceButEmptyAndNullOnes)
{
    std::map<std::string, TargetInfo> targets;
    for (const TargetInfo& t : {Target("a", "100000002"), Target("b", ""), Target("c", "null"), Target("d", "100000001"),
                                Target("e", "100000002")})
        targets[t.id] = t;
    // In target order; a device two targets share is asked for twice.
    EXPECT_EQ(PolledVideoDevices(targets), (std::vector<std::string>{"100000002", "100000001", "100000002"}));
    EXPECT_EQ(TargetOfVideoDevice(targets, "100000002"), "a") << "the first in map order";
    EXPECT_EQ(TargetOfVideoDevice(targets, "100000001"), "d");
    EXPECT_EQ(TargetOfVideoDevice(targets, "199999999"), "");
    EXPECT_EQ(TargetOfVideoDevice(targets, ""), "") << "not the targets without a device";
    EXPECT_EQ(TargetOfVideoDevice(targets, "null"), "");
}

TEST(VideoChannels, APlayedChannelIsNamedByItsTargetAndItsCamera)
{
    const auto cameraText = [](int code, std::string& text) {
        if (code == 5)
            text = Utf8ToAnsi("前门");
        return code == 5;
    };
    TargetInfo target = Target("a", "100000001", {0, 5});
    struct Case {
        bool custom;
        int channel;
        const char* name;
    };
    const std::vector<Case> cases = {
        {false, 2, "京A001-前门"}, {true, 2, "一号车-前门"}, {false, 1, "京A001"}, // code 0 has no text
        {false, 3, "京A001"},                                                        // past the list
        {false, 0, "京A001"},
    };
    for (const Case& c : cases) {
        target.showCustomName = c.custom;
        EXPECT_EQ(VideoChannelName(target, c.channel, cameraText), Utf8ToAnsi(c.name)) << c.channel;
    }
    EXPECT_EQ(VideoChannelName(target, 2, {}), Utf8ToAnsi("京A001"));
}
