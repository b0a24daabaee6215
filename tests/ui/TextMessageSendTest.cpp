// What the text-message dialog sends for its ticked targets.

#include "ui/model/TextMessageSend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

using ::testing::ElementsAre;

namespace {

struct Recorder {
    std::vector<std::pair<std::string, std::string>> sms;
    std::vector<std::vector<std::string>> device; // target, sim, text, message id
    TextMessageLink Link(const std::map<std::string, std::string>& simOf)
    {
        TextMessageLink link;
        link.findTarget = [simOf](const std::string& id, TargetInfo& target) {
            auto it = simOf.find(id);
            if (it == simOf.end())
                return false;
            target.id = id;
            target.simNo = it->second;
            return true;
        };
        link.sendSms = [this](const std::string& list, const std::string& text) { sms.emplace_back(list, text); };
        link.sendDeviceMessage = [this](const std::string& id, const std::string& sim, const std::string& text,
                                        const std::string& messageId) { device.push_back({id, sim, text, messageId}); };
        return link;
    }
};

TEST(TextMessageSend, OneRequestWithEverySimInTickOrderEachFollowedByAComma)
{
    Recorder recorder;
    const TextMessageLink link = recorder.Link({{"b", "13900000002"}, {"a", "13900000001"}, {"empty", ""}});
    SendSimMessages({"b", "gone", "a", "empty"}, "hello", link);
    // Unknown targets are skipped; a target without a number still adds its comma.
    EXPECT_THAT(recorder.sms, ElementsAre(std::pair<std::string, std::string>{"13900000002,13900000001,,", "hello"}));
    // Nothing ticked: the request goes all the same, with an empty list.
    SendSimMessages({}, "x", link);
    EXPECT_EQ(recorder.sms.back().first, "");
    EXPECT_TRUE(recorder.device.empty());
}

TEST(TextMessageSend, OneDeviceMessagePerKnownTargetEachWithItsOwnId)
{
    Recorder recorder;
    SendDeviceMessages({"a", "gone", "b", "c"}, "text",
                       recorder.Link({{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    ASSERT_EQ(recorder.device.size(), 3u);
    std::set<std::string> ids;
    for (const auto& message : recorder.device) {
        EXPECT_EQ(message[2], "text");
        EXPECT_EQ(message[3].size(), 36u);
        ids.insert(message[3]);
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(recorder.device[1][0], "b");
    EXPECT_EQ(recorder.device[1][1], "2");
    EXPECT_TRUE(recorder.sms.empty());
}

} // namespace
