#include "history/ReportCellNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(ReportCellNumberTest, ACellCountsAsTheNumberItStartsWith)
{
    const std::pair<std::string, double> cases[] = {
        {"1300", 1300},
        {"-150", -150},
        {"+7", 7},
        {"  42 km", 42},
        {"66%", 66},
        {"0%", 0},
        {"65.58", 65.58},
        {"3.", 3},
        {".5", 0.5},
        {"-", 0},
        {"", 0},
        {"abc", 0},
        {"1e5", 1},
        {"inf", 0},
        {"nan", 0},
        {"2026-12-25 08:00:00", 2026},
        {std::string(400, '9'), std::numeric_limits<double>::max()},
    };
    for (const auto& [cell, value] : cases) {
        const double read = ReportCellNumber(cell);
        EXPECT_FALSE(std::isnan(read)) << cell;
        EXPECT_EQ(read, value) << cell;
    }
}

} // namespace
