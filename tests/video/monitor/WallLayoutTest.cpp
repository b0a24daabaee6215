// Where the wall puts its panes for each rank on a client area of 1000 by 700.

#include "video/WallLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Slot {
    int slot;
    int x, y, width, height;
};

struct RankCase {
    int rank;
    int shown;               // panes placed
    std::vector<Slot> slots; // a sample: the first, the corners, the turns of a border row
};

std::string Describe(const PaneRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + (r.shown ? "" : " hidden");
}

} // namespace

TEST(WallLayout, EveryRankOnAThousandBySevenHundredArea)
{
    // Cells: w = (1000 - 2m) / n, h = (700 - 2m) / n, truncated; a cell at 1 + column (w + 1),
    // 1 + row (h + 1). The big-pane layouts fill their right column top down, then their bottom
    // row right to left.
    const std::vector<RankCase> cases = {
        {4, 4, {{0, 1, 1, 498, 348}, {1, 500, 1, 498, 348}, {2, 1, 350, 498, 348}, {3, 500, 350, 498, 348}}},
        {9, 9, {{0, 1, 1, 332, 232}, {2, 667, 1, 332, 232}, {4, 334, 234, 332, 232}, {8, 667, 467, 332, 232}}},
        {16, 16, {{0, 1, 1, 248, 173}, {3, 748, 1, 248, 173}, {4, 1, 175, 248, 173}, {15, 748, 523, 248, 173}}},
        {25, 25, {{0, 1, 1, 198, 138}, {4, 797, 1, 198, 138}, {5, 1, 140, 198, 138}, {24, 797, 557, 198, 138}}},
        {36, 36, {{0, 1, 1, 165, 115}, {5, 831, 1, 165, 115}, {6, 1, 117, 165, 115}, {35, 831, 581, 165, 115}}},
        {6, 6,
         {{0, 1, 1, 665, 465}, {1, 667, 1, 332, 232}, {2, 667, 234, 332, 232}, {3, 667, 467, 332, 232},
          {4, 334, 467, 332, 232}, {5, 1, 467, 332, 232}}},
        {8, 8,
         {{0, 1, 1, 749, 524}, {1, 751, 1, 249, 174}, {4, 751, 526, 249, 174}, {5, 501, 526, 249, 174},
          {7, 1, 526, 249, 174}}},
        {10, 10,
         {{0, 1, 1, 795, 555}, {1, 797, 1, 198, 138}, {5, 797, 557, 198, 138}, {6, 598, 557, 198, 138},
          {9, 1, 557, 198, 138}}},
        {12, 12,
         {{0, 1, 1, 829, 579}, {1, 831, 1, 165, 115}, {6, 831, 581, 165, 115}, {7, 665, 581, 165, 115},
          {11, 1, 581, 165, 115}}},
        // The selected pane alone fills the wall, whichever it is.
        {1, 1, {{7, 1, 1, 998, 698}}},
        // Not a rank: nothing is placed.
        {5, 0, {}},
    };
    for (const RankCase& c : cases) {
        const WallPlacement placed = PlaceWallPanes(c.rank, 1000, 700, 7);
        int shown = 0;
        for (int slot = 0; slot < kWallPaneCount; ++slot) {
            if (placed[static_cast<std::size_t>(slot)].shown) {
                ++shown;
                // The panes shown are the first ones (the selected one alone at rank 1).
                EXPECT_TRUE(c.rank == 1 ? slot == 7 : slot < c.rank) << "rank " << c.rank << " slot " << slot;
            }
        }
        EXPECT_EQ(shown, c.shown) << "rank " << c.rank;
        for (const Slot& s : c.slots) {
            const PaneRect expected{s.x, s.y, s.width, s.height, true};
            EXPECT_EQ(Describe(placed[static_cast<std::size_t>(s.slot)]), Describe(expected))
                << "rank " << c.rank << " slot " << s.slot;
        }
        EXPECT_EQ(IsWallRank(c.rank), c.rank != 5);
    }
}

TEST(WallLayout, PanesOfAGridNeitherOverlapNorLeaveTheArea)
{
    for (int rank : {4, 6, 8, 9, 10, 12, 16, 25, 36}) {
        for (const auto& [width, height] : {std::pair{1000, 700}, std::pair{333, 211}, std::pair{1920, 1080}}) {
            const WallPlacement placed = PlaceWallPanes(rank, width, height, 0);
            for (int a = 0; a < rank; ++a) {
                const PaneRect& p = placed[static_cast<std::size_t>(a)];
                EXPECT_GE(p.x, 1);
                EXPECT_GE(p.y, 1);
                EXPECT_LE(p.x + p.width, width) << rank << " " << a;
                EXPECT_LE(p.y + p.height, height) << rank << " " << a;
                for (int b = a + 1; b < rank; ++b) {
                    const PaneRect& q = placed[static_cast<std::size_t>(b)];
                    const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y ||
                                       q.y + q.height <= p.y;
                    EXPECT_TRUE(apart) << "rank " << rank << ": slots " << a << " and " << b;
                }
            }
        }
    }
}

TEST(WallLayout, TheSquareRankThatShowsASlot)
{
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {1, 4}, {3, 4}, {4, 9}, {8, 9}, {9, 16},
                                                    {15, 16}, {16, 25}, {24, 25}, {25, 36}, {35, 36}};
    for (const auto& [index, rank] : cases)
        EXPECT_EQ(SquareRankShowing(index), rank) << index;
}
