#include "video/WallLayout.h"

namespace {

struct Grid {
    int rank;
    int n;      // cells per side
    int margin; // taken off both ends of each side before it is divided
    bool bigPane;
};

constexpr Grid kGrids[] = {
    {RANK_4, 2, 2, false},  {RANK_9, 3, 2, false},  {RANK_16, 4, 3, false}, {RANK_25, 5, 3, false},
    {RANK_36, 6, 4, false}, {RANK_6, 3, 2, true},   {RANK_8, 4, 2, true},   {RANK_10, 5, 3, true},
    {RANK_12, 6, 3, true},
};

const Grid* FindGrid(int rank)
{
    for (const Grid& grid : kGrids) {
        if (grid.rank == rank)
            return &grid;
    }
    return nullptr;
}

PaneRect Cell(int column, int row, int w, int h)
{
    return PaneRect{1 + column * (w + 1), 1 + row * (h + 1), w, h, true};
}

} // namespace

bool IsWallRank(int rank)
{
    return rank == RANK_1 || FindGrid(rank) != nullptr;
}

int SquareRankShowing(int index)
{
    for (const int rank : {RANK_1, RANK_4, RANK_9, RANK_16, RANK_25, RANK_36}) {
        if (rank > index)
            return rank;
    }
    return RANK_36;
}

WallPlacement PlaceWallPanes(int rank, int width, int height, int selected)
{
    WallPlacement placed{};
    if (rank == RANK_1) {
        if (selected >= 0 && selected < kWallPaneCount)
            placed[static_cast<std::size_t>(selected)] = PaneRect{1, 1, width - 2, height - 2, true};
        return placed;
    }
    const Grid* grid = FindGrid(rank);
    if (!grid)
        return placed;
    const int n = grid->n;
    const int w = (width - 2 * grid->margin) / n;
    const int h = (height - 2 * grid->margin) / n;
    if (!grid->bigPane) {
        for (int k = 0; k < n * n; ++k)
            placed[static_cast<std::size_t>(k)] = Cell(k % n, k / n, w, h);
        return placed;
    }
    // One big pane over (n - 1) by (n - 1) cells, the right column top to bottom, then the bottom
    // row right to left.
    placed[0] = PaneRect{1, 1, (n - 1) * w + n - 2, (n - 1) * h + n - 2, true};
    for (int k = 1; k <= n; ++k)
        placed[static_cast<std::size_t>(k)] = Cell(n - 1, k - 1, w, h);
    for (int k = n + 1; k <= 2 * n - 1; ++k)
        placed[static_cast<std::size_t>(k)] = Cell(2 * n - 1 - k, n - 1, w, h);
    return placed;
}
