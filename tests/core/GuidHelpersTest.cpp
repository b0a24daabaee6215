#include "util/GuidHelpers.h"

#include <gtest/gtest.h>

#include <set>

TEST(GuidText, WindowsLayoutBothWays)
{
    unsigned char bytes[16];
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<unsigned char>(i * 0x11);
    EXPECT_EQ(GuidToText(bytes), "33221100-5544-7766-8899-aabbccddeeff");
    EXPECT_EQ(TextToGuid("33221100-5544-7766-8899-aabbccddeeff"), std::string(reinterpret_cast<char*>(bytes), 16));
}

TEST(GuidText, ReaderForms)
{
    const std::string expected = TextToGuid("33221100-5544-7766-8899-aabbccddeeff");
    ASSERT_EQ(expected.size(), 16u);
    for (const char* form : {"33221100-5544-7766-8899-AABBCCDDEEFF", "{33221100-5544-7766-8899-aabbccddeeff}",
                             "33221100554477668899aabbccddeeff", "33221100-5544-7766-8899-aabbccddeeffXYZ"})
        EXPECT_EQ(TextToGuid(form), expected) << form;
    EXPECT_EQ(GuidToText(expected), "33221100-5544-7766-8899-aabbccddeeff");

    EXPECT_EQ(TextToGuid(""), std::string(16, '\0'));
    EXPECT_EQ(TextToGuid(static_cast<const char*>(nullptr)), std::string(16, '\0'));
    EXPECT_EQ(GuidToText(std::string(16, '\0')), "00000000-0000-0000-0000-000000000000");
    for (const char* bad : {"33221100-5544", "33221100-55447766-8899-aabbccddeeff", "{33221100-5544-7766-8899-aabbccddeeff",
                            "zz221100-5544-7766-8899-aabbccddeeff"})
        EXPECT_EQ(TextToGuid(bad), "") << bad;
}

TEST(NewUuidText, RandomVersionFour)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = NewUuidText();
        ASSERT_EQ(id.size(), 36u);
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        EXPECT_EQ(TextToGuid(id).size(), 16u);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}
