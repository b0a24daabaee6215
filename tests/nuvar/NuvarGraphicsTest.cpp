#include <gtest/gtest.h>

#include <json/json.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Nuvar.h"

namespace {

std::string Text(const NuvarJsonObject& object)
{
    std::string out;
    object.ToJson(out);
    return out;
}

Json::Value Value(const NuvarJsonObject& object)
{
    Json::Value out;
    object.ToJson(&out);
    return out;
}

const char kLabel[] = R"({
   "alpha" : 1.0,
   "bkColor" : 13158600,
   "bold" : true,
   "border" : true,
   "borderColor" : 0,
   "color" : 0,
   "position" : 7,
   "size" : 15,
   "text" : ""
}
)";

const char kTextSymbol[] = R"({
   "alpha" : 1.0,
   "angle" : 0,
   "border" : true,
   "borderColor" : 16711680,
   "borderSize" : 1,
   "color" : 65280,
   "size" : 15
}
)";

const char kMarker[] = R"({
   "id" : "",
   "label" : {
      "alpha" : 1.0,
      "bkColor" : 13158600,
      "bold" : true,
      "border" : true,
      "borderColor" : 0,
      "color" : 0,
      "position" : 7,
      "size" : 15,
      "text" : ""
   },
   "textSymbol" : {
      "alpha" : 1.0,
      "angle" : 0,
      "border" : true,
      "borderColor" : 16711680,
      "borderSize" : 1,
      "color" : 65280,
      "size" : 15
   },
   "x" : 0.0,
   "y" : 0.0
}
)";

const char kLine[] = R"({
   "id" : "",
   "lineSymbol" : {
      "color" : 0,
      "size" : 1
   },
   "path" : null
}
)";

const char kRegion[] = R"({
   "id" : "",
   "path" : null,
   "regionSymbol" : {
      "alpha" : 1.0,
      "color" : 255
   }
}
)";

const char kCluster[] = R"({
   "alpha" : 1.0,
   "color" : 255,
   "maxCount" : 0,
   "minCount" : 0,
   "size" : 30,
   "sizeInPixels" : 22,
   "textColor" : 16777215,
   "textSize" : 15
}
)";

struct DefaultCase {
    const char* name;
    std::function<std::unique_ptr<NuvarJsonObject>()> make;
    std::string text;
};

TEST(NuvarGraphicsTest, DefaultsWriteTheirExactText)
{
    const std::vector<DefaultCase> cases = {
        {"layer", [] { return std::make_unique<NuvarLayer>(); }, "{\n   \"id\" : \"\"\n}\n"},
        {"label", [] { return std::make_unique<NuvarLabel>(); }, kLabel},
        {"text symbol", [] { return std::make_unique<NuvarTextSymbol>(); }, kTextSymbol},
        {"image symbol", [] { return std::make_unique<NuvarImageSymbol>(); },
         "{\n   \"angle\" : 0,\n   \"size\" : 12,\n   \"url\" : \"\"\n}\n"},
        {"marker", [] { return std::make_unique<NuvarMarker>(); }, kMarker},
        {"line symbol", [] { return std::make_unique<NuvarLineSymbol>(); },
         "{\n   \"color\" : 0,\n   \"size\" : 1\n}\n"},
        {"line", [] { return std::make_unique<NuvarLine>(); }, kLine},
        {"region symbol", [] { return std::make_unique<NuvarRegionSymbol>(); },
         "{\n   \"alpha\" : 1.0,\n   \"color\" : 255\n}\n"},
        {"region", [] { return std::make_unique<NuvarRegion>(); }, kRegion},
        {"cluster", [] { return std::make_unique<NuvarCluster>(); }, kCluster},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(*c.make()), c.text) << c.name;
}

struct ColorCase {
    const char* name;
    std::function<unsigned(unsigned)> setThenGet; // sets 0x0000FF, gives the getter's value
    std::function<Json::Value()> written;          // the JSON number after the set
};

template <class T, class Set, class Get>
ColorCase Colour(const char* name, const char* key, Set set, Get get)
{
    auto object = std::make_shared<T>();
    return {name,
            [object, set, get](unsigned c) { ((*object).*set)(c); return ((*object).*get)(); },
            [object, key] { return Value(*object)[key]; }};
}

// Windows colours come in with red in the low byte; the page gets red in the high byte.
TEST(NuvarGraphicsTest, ColourSettersSwapRedAndBlue)
{
    const std::vector<ColorCase> cases = {
        Colour<NuvarLabel>("label color", "color", &NuvarLabel::SetColor, &NuvarLabel::GetColor),
        Colour<NuvarLabel>("label border", "borderColor", &NuvarLabel::SetBorderColor, &NuvarLabel::GetBorderColor),
        Colour<NuvarLabel>("label background", "bkColor", &NuvarLabel::SetBkColor, &NuvarLabel::GetBkColor),
        Colour<NuvarTextSymbol>("text color", "color", &NuvarTextSymbol::SetColor, &NuvarTextSymbol::GetColor),
        Colour<NuvarTextSymbol>("text border", "borderColor", &NuvarTextSymbol::SetBorderColor,
                                &NuvarTextSymbol::GetBorderColor),
        Colour<NuvarLineSymbol>("line", "color", &NuvarLineSymbol::SetColor, &NuvarLineSymbol::GetColor),
        Colour<NuvarRegionSymbol>("region", "color", &NuvarRegionSymbol::SetColor, &NuvarRegionSymbol::GetColor),
        Colour<NuvarCluster>("cluster", "color", &NuvarCluster::SetColor, &NuvarCluster::GetColor),
        Colour<NuvarCluster>("cluster text", "textColor", &NuvarCluster::SetTextColor, &NuvarCluster::GetTextColor),
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.setThenGet(0x0000FF), 0x0000FFu) << c.name;
        EXPECT_EQ(c.written().asUInt(), 16711680u) << c.name;
        EXPECT_EQ(c.setThenGet(0x123456), 0x123456u) << c.name;
        EXPECT_EQ(c.written().asUInt(), 0x563412u) << c.name;
    }
    NuvarCluster cluster; // the live layer's cluster colour (red 150, green 150, blue 255)
    cluster.SetColor(0xFF9696);
    EXPECT_EQ(Value(cluster)["color"].asUInt(), 0x9696FFu);
}

TEST(NuvarGraphicsTest, MarkerWritesExactlyOneSymbolAndOptionalLabel)
{
    NuvarMarker marker;
    marker.SetSymbolType(SymbolImage);
    Json::Value v = Value(marker);
    EXPECT_TRUE(v.isMember("imageSymbol"));
    EXPECT_FALSE(v.isMember("textSymbol"));
    EXPECT_TRUE(v.isMember("label"));
    EXPECT_EQ(v["label"].size(), 9u);

    marker.SetSymbolType(SymbolText);
    marker.SetHasLabel(false);
    v = Value(marker);
    EXPECT_FALSE(v.isMember("imageSymbol"));
    EXPECT_EQ(v["textSymbol"].size(), 7u);
    EXPECT_FALSE(v.isMember("label"));
    EXPECT_EQ(v.getMemberNames(), (std::vector<std::string>{"id", "textSymbol", "x", "y"}));
}

TEST(NuvarGraphicsTest, ClusterWritesWeightsOnlyWhenSet)
{
    NuvarCluster cluster;
    cluster.SetMinWeight(3);
    Json::Value v = Value(cluster);
    EXPECT_EQ(v["minWeight"].asUInt(), 3u);
    EXPECT_FALSE(v.isMember("maxWeight"));
    cluster.SetMinWeight(0);
    cluster.SetMaxWeight(9);
    v = Value(cluster);
    EXPECT_FALSE(v.isMember("minWeight"));
    EXPECT_EQ(v["maxWeight"].asUInt(), 9u);
}

TEST(NuvarGraphicsTest, PathIsWrittenInOrderAndLabelOnlyWhenShown)
{
    NuvarLine line;
    line.GetPath() = {{1, 2}, {3, 4}};
    line.GetLabel().SetText("L");
    std::string text = Text(line);
    EXPECT_NE(text.find("\"path\" : [\n      {\n         \"x\" : 1.0,\n         \"y\" : 2.0\n      },\n"
                        "      {\n         \"x\" : 3.0,\n         \"y\" : 4.0\n      }\n   ]"),
              std::string::npos) << text;
    EXPECT_EQ(text.find("label"), std::string::npos);
    line.SetHasLabel(true);
    EXPECT_EQ(Value(line)["label"]["text"].asString(), "L");

    NuvarRegion region;
    region.GetPath() = {{5, 6}};
    region.SetHasLabel(true);
    const Json::Value v = Value(region);
    EXPECT_EQ(v["path"][0]["x"].asDouble(), 5.0);
    EXPECT_TRUE(v.isMember("label"));
    EXPECT_TRUE(v.isMember("regionSymbol"));
    EXPECT_FALSE(v.isMember("lineSymbol"));
}

// Narrow text stays in its code page: only quotes, backslashes and control characters are escaped.
TEST(NuvarGraphicsTest, NarrowTextPassesThroughWithJsonEscapes)
{
    NuvarMarker marker;
    marker.SetID("\xD6\xD0\xCE\xC4\"q\\b\x01/\x7F");
    const std::string text = Text(marker);
    EXPECT_NE(text.find("\"id\" : \"\xD6\xD0\xCE\xC4\\\"q\\\\b\\u0001/\x7F\""), std::string::npos) << text;

    NuvarMarker back;
    ASSERT_TRUE(back.FromJson(text));
    EXPECT_EQ(back.GetID(), marker.GetID());
}

TEST(NuvarGraphicsTest, RealsKeepSixteenSignificantDigits)
{
    NuvarMarker marker;
    marker.SetX(0.1);
    marker.SetY(120.15208612345678);
    const std::string text = Text(marker);
    EXPECT_NE(text.find("\"x\" : 0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"y\" : 120.1520861234568\n"), std::string::npos) << text;
}

TEST(NuvarGraphicsTest, LineRoundTripKeepsEveryValue)
{
    NuvarLine line;
    line.SetID("route \xC2\xB7 7");
    line.SetHasLabel(true);
    line.GetLabel().SetText("\xBA\xBC\xD6\xDD");
    line.GetLabel().SetSize(9);
    line.GetLabel().SetBold(false);
    line.GetLabel().SetAlpha(0.35);
    line.GetLabel().SetPosition(LabelRight);
    line.GetLabel().SetBkColor(0xBE6482);
    line.GetLineSymbol().SetColor(0x00FF00);
    line.GetLineSymbol().SetSize(5);
    line.GetPath() = {{120.15208612345678, 30.297688}, {-0.000123456789012345, 1e-9}, {179.999999, -89.5}};

    NuvarLine back;
    ASSERT_TRUE(back.FromJson(Text(line)));
    EXPECT_EQ(back.GetID(), line.GetID());
    EXPECT_TRUE(back.HasLabel());
    EXPECT_EQ(Text(back.GetLabel()), Text(line.GetLabel()));
    EXPECT_EQ(back.GetLineSymbol().color, line.GetLineSymbol().color);
    EXPECT_EQ(back.GetLineSymbol().size, 5u);
    ASSERT_EQ(back.GetPath().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(back.GetPath()[i].x, line.GetPath()[i].x, std::abs(line.GetPath()[i].x) * 1e-15);
        EXPECT_NEAR(back.GetPath()[i].y, line.GetPath()[i].y, std::abs(line.GetPath()[i].y) * 1e-15);
    }
}

TEST(NuvarGraphicsTest, MarkerRoundTripLeavesHasLabelAsItWas)
{
    NuvarMarker marker;
    marker.SetID("m");
    marker.SetX(1.5);
    marker.SetY(-2.25);
    marker.SetSymbolType(SymbolImage);
    marker.GetImageSymbol().SetUrl("/icons/car.gif");
    marker.GetImageSymbol().SetAngle(-90);
    marker.GetLabel().SetText("car");

    NuvarMarker back;
    back.SetHasLabel(false);
    back.GetLabel().SetText("old");
    ASSERT_TRUE(back.FromJson(Text(marker)));
    EXPECT_FALSE(back.HasLabel());
    EXPECT_EQ(back.GetLabel().GetText(), "car");
    EXPECT_EQ(back.GetSymbolType(), SymbolImage);
    EXPECT_EQ(back.GetImageSymbol().GetUrl(), "/icons/car.gif");
    EXPECT_EQ(back.GetImageSymbol().GetAngle(), -90);
    EXPECT_EQ(back.GetX(), 1.5);
    EXPECT_EQ(back.GetY(), -2.25);
}

TEST(NuvarGraphicsTest, FromJsonOfOddInputs)
{
    NuvarLabel label;
    label.SetText("keep");
    EXPECT_FALSE(label.FromJson(std::string("{ \"text\" : ")));
    EXPECT_FALSE(label.FromJson(std::string("not json")));
    EXPECT_EQ(Text(label), Text([] { NuvarLabel l; l.SetText("keep"); return l; }()));

    // Missing keys read as zero, not as the constructor's defaults.
    ASSERT_TRUE(label.FromJson(std::string(R"({"text":"t","bold":1})")));
    EXPECT_EQ(label.GetText(), "t");
    EXPECT_EQ(label.GetSize(), 0u);
    EXPECT_TRUE(label.GetBold());
    EXPECT_FALSE(label.GetBorder());
    EXPECT_EQ(label.alpha, 0.0);
    EXPECT_EQ(label.bkColor, 0u);
    EXPECT_EQ(label.GetPosition(), 0);

    // Kinds that cannot be converted read as zero and never throw.
    NuvarTextSymbol symbol;
    EXPECT_TRUE(symbol.FromJson(std::string(
        R"({"color":-5,"size":"12","alpha":"x","border":"yes","borderSize":2.9,"angle":[1]})")));
    EXPECT_EQ(symbol.color, 0u);
    EXPECT_EQ(symbol.size, 0u);
    EXPECT_EQ(symbol.alpha, 0.0);
    EXPECT_TRUE(symbol.border); // a non-empty text is true
    EXPECT_EQ(symbol.borderSize, 2u);
    EXPECT_EQ(symbol.angle, 0);
    EXPECT_TRUE(symbol.FromJson(std::string("[1, 2]")));
    EXPECT_EQ(symbol.borderSize, 0u);

    NuvarLine line;
    line.GetPath() = {{9, 9}};
    ASSERT_TRUE(line.FromJson(std::string(R"({"path":[{"x":1,"y":2}, 5, {"x":3}, null, "p"]})")));
    ASSERT_EQ(line.GetPath().size(), 3u);
    EXPECT_EQ(line.GetPath()[0].x, 1);
    EXPECT_EQ(line.GetPath()[0].y, 2);
    EXPECT_EQ(line.GetPath()[1].x, 3);
    EXPECT_EQ(line.GetPath()[1].y, 0);
    EXPECT_EQ(line.GetPath()[2].x, 0);
    EXPECT_FALSE(line.HasLabel());
    ASSERT_TRUE(line.FromJson(std::string(R"({"path":{"x":1}, "label":{"text":"a"}})")));
    EXPECT_TRUE(line.GetPath().empty());
    EXPECT_TRUE(line.HasLabel());
    EXPECT_EQ(line.GetLabel().GetText(), "a");

    NuvarMarker both;
    both.SetSymbolType(SymbolImage);
    ASSERT_TRUE(both.FromJson(std::string(R"({"imageSymbol":{"url":"u"},"textSymbol":{"size":4}})")));
    EXPECT_EQ(both.GetSymbolType(), SymbolText);
    EXPECT_EQ(both.GetImageSymbol().GetUrl(), "u");
    EXPECT_EQ(both.GetTextSymbol().GetSize(), 4u);
    ASSERT_TRUE(both.FromJson(std::string(R"({"imageSymbol":{"url":"v"}})")));
    EXPECT_EQ(both.GetSymbolType(), SymbolImage);

    NuvarCluster cluster;
    ASSERT_TRUE(cluster.FromJson(std::string(R"({"minWeight":3,"color":16711680})")));
    EXPECT_EQ(cluster.GetMinWeight(), 3u);
    EXPECT_EQ(cluster.GetColor(), 0x0000FFu); // the JSON number is stored as it comes
    EXPECT_EQ(cluster.GetSizeInPixels(), 0u);
}

TEST(NuvarGraphicsTest, CopiesAreDeep)
{
    NuvarRegion region;
    region.SetID("r");
    region.GetPath() = {{1, 1}, {2, 2}, {3, 1}};
    region.GetLabel().SetText("a");
    NuvarRegion copy(region);
    region.GetPath()[0].SetX(7);
    region.GetLabel().SetText("b");
    EXPECT_EQ(copy.GetPath()[0].GetX(), 1);
    EXPECT_EQ(copy.GetLabel().GetText(), "a");
    copy = region;
    EXPECT_EQ(Text(copy), Text(region));
}

} // namespace
