// The coordinates of a picked point as the information pop-up shows them.
#include "ui/model/TargetDetailsText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(TargetDetailsText, APickedPointIsTwoLinesOfSixDecimalsWhateverTheLocale)
{
    // A locale with a decimal comma, when the machine has one: the texts keep their point.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name))
            break;
    const struct {
        double x, y;
        const char* text;
    } cases[] = {
        {120.1, 30.2, "X=120.100000\nY=30.200000\n"},
        {116.3974284, 39.9092301, "X=116.397428\nY=39.909230\n"},
        {-0.0000004, 0, "X=-0.000000\nY=0.000000\n"},
        {-73.9857, -40.5, "X=-73.985700\nY=-40.500000\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPickedPoint(c.x, c.y), c.text) << c.x << "," << c.y;
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
