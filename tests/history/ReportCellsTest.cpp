#include "history/ReportCells.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportCellsTest, CellsKeepTheirTextsInOneBuffer)
{
    ReportCells cells{"a", "",
                      "\xBE\xA9"
                      "A1",
                      "1300"};
    EXPECT_EQ(cells.Count(), 4u);
    EXPECT_EQ(cells.At(0), "a");
    EXPECT_EQ(cells.At(1), "");
    EXPECT_EQ(cells.At(2), "\xBE\xA9"
                           "A1");
    EXPECT_EQ(cells.At(3), "1300");
    EXPECT_EQ(cells.At(4), ""); // beyond the last cell
    cells.Set(1, "filled");
    cells.Set(3, "");
    cells.Set(6, "far"); // two empty cells come before it
    EXPECT_EQ(cells.ToVector(), (std::vector<std::string>{"a", "filled",
                                                          "\xBE\xA9"
                                                          "A1",
                                                          "", "", "", "far"}));
    // A NUL ends a text, so it cannot split a cell in two.
    ReportCells cut;
    cut.Append(std::string_view("ab\0cd", 5));
    cut.Append("e");
    EXPECT_EQ(cut.ToVector(), (std::vector<std::string>{"ab", "e"}));
    EXPECT_EQ(ReportCells(std::vector<std::string>{"x", "y"}), (ReportCells{"x", "y"}));
    EXPECT_EQ(ReportCells().Count(), 0u);
}

} // namespace
