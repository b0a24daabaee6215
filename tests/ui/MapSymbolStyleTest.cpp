#include "storage/icon/IconSet.h"
#include "ui/mapstyle/MapSymbolStyle.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Json(const NuvarJsonObject& graphic)
{
    std::string text;
    graphic.ToJson(text);
    return text;
}

// The style names files of the program folder; each test gives it one of its own.
class ProgramFolderGuard {
public:
    explicit ProgramFolderGuard(const char* folder)
    {
        if (const char* old = std::getenv("CORVANE_HOME"))
            previous_ = old;
        setenv("CORVANE_HOME", folder, 1);
    }
    ~ProgramFolderGuard()
    {
        if (previous_.empty())
            unsetenv("CORVANE_HOME");
        else
            setenv("CORVANE_HOME", previous_.c_str(), 1);
    }

private:
    std::string previous_;
};

TEST(MapSymbolStyleTest, BeforeLoadingEveryMemberHoldsTheGraphicClassDefaults)
{
    const MapSymbolStyle style;
    const NuvarLabel plainLabel;
    const NuvarImageSymbol plainSymbol;
    EXPECT_EQ(Json(style.MarkerLabel()), Json(plainLabel));
    EXPECT_EQ(Json(style.TargetSymbol()), Json(plainSymbol));
    EXPECT_EQ(Json(style.FocusSymbol()), Json(plainSymbol));
    EXPECT_EQ(Json(style.LockSymbol()), Json(plainSymbol));
    EXPECT_TRUE(style.IconFolder().empty());
}

TEST(MapSymbolStyleTest, SymbolsNameTheFilesOfTheMapFolderBesideTheProgram)
{
    const ProgramFolderGuard folder("/opt/App");
    MapSymbolStyle style;
    ASSERT_TRUE(style.LoadDefaults());

    EXPECT_EQ(style.IconFolder(), "/opt/App/Map/");
    struct Case {
        const char* name;
        NuvarImageSymbol symbol;
        const char* url;
        unsigned size;
    };
    const Case cases[] = {
        {"target", style.TargetSymbol(), "/opt/App/Map/Vehicle.GIF", 15},
        {"focus", style.FocusSymbol(), "/opt/App/Map/Focus.gif", 15},
        {"lock", style.LockSymbol(), "/opt/App/Map/Lock.gif", 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.symbol.GetUrl(), c.url) << c.name;
        EXPECT_EQ(c.symbol.GetSize(), c.size) << c.name;
        EXPECT_EQ(c.symbol.GetAngle(), 0) << c.name;
    }
}

TEST(MapSymbolStyleTest, StateIconTextsAppendToTheIconFolderWithTheirOwnSeparator)
{
    // Icon texts keep their stored leading backslash; the page reads it as a separator, so the
    // address holds two in a row, as it always has.
    const ProgramFolderGuard folder("/opt/App/");
    MapSymbolStyle style;
    style.LoadDefaults();
    IconSet icons;
    icons.icons[kIconRun] = "\\NormalRun.GIF";
    Gpsinfo moving;
    moving.speed = 40;
    moving.satellites = 8;
    EXPECT_EQ(style.IconFolder() + icons.IconForPosition(moving), "/opt/App/Map/\\NormalRun.GIF");
}

TEST(MapSymbolStyleTest, MarkerLabelIsWhiteOnGreenWithABlackBorderLeftOfTheMarker)
{
    const ProgramFolderGuard folder("/opt/App");
    MapSymbolStyle style;
    style.LoadDefaults();
    const NuvarLabel label = style.MarkerLabel();
    EXPECT_EQ(label.GetSize(), 15u);
    EXPECT_FALSE(label.GetBold());
    EXPECT_TRUE(label.GetBorder());
    // The page receives red in the high byte: background red 60, green 200, blue 60.
    EXPECT_EQ(label.bkColor, 0x3CC83Cu);
    EXPECT_EQ(label.color, 0xFFFFFFu);
    EXPECT_EQ(label.borderColor, 0u);
    EXPECT_DOUBLE_EQ(label.GetAlpha(), 0.8);
    EXPECT_EQ(label.GetPosition(), 3);
    EXPECT_TRUE(label.GetText().empty());
}

} // namespace
