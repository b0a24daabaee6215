#include <gtest/gtest.h>

#include <json/json.h>

#include "JsonText.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

Json::Value Parse(const char* text)
{
    Json::Value v;
    EXPECT_TRUE(nuvar::ParseJson(text, &v)) << text;
    return v;
}

// For plain ASCII and reals that need no more than 16 digits, the text is byte for byte what
// jsoncpp's own styled writer makes, so whatever reads the one reads the other.
TEST(JsonTextTest, LayoutMatchesTheStyledWriter)
{
    const char* cases[] = {
        R"({"a":1,"b":-2,"c":1.5,"d":true,"e":null,"f":"x"})",
        R"({"nested":{"inner":{"deep":[]}},"empty":{}})",
        R"([1,2,3])",
        R"(["alpha","beta"])",
        R"({"ids":["GPS_LAYER.0001","GPS_LAYER.0002","GPS_LAYER.0003","GPS_LAYER.0004","GPS_LAYER.0005"]})",
        R"({"path":[{"x":1.25,"y":2},{"x":3,"y":4}]})",
        R"([[1,2],[3]])",
        R"([[],{}])",
        R"({"n":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25]})",
        R"("just text")",
        R"(null)",
    };
    Json::StyledWriter reference;
    for (const char* c : cases) {
        const Json::Value v = Parse(c);
        EXPECT_EQ(nuvar::WriteStyledJson(v), reference.write(v)) << c;
    }
}

TEST(JsonTextTest, ParseFailsCleanly)
{
    Json::Value v(5);
    EXPECT_FALSE(nuvar::ParseJson("", &v));
    EXPECT_FALSE(nuvar::ParseJson("{\"a\":", &v));
    EXPECT_FALSE(nuvar::ParseJson(std::string(5000, '['), &v)); // past the reader's nesting limit
    EXPECT_EQ(v.asInt(), 5);
}

} // namespace
