#pragma once
// Where the video wall places its 36 panes for a rank (the number of panes shown), in the wall's
// client area. No window: the wall applies the rectangles, tests read them.

#include "video/VideoExport.h"

#include <array>

// The pane counts of the wall's layouts.
enum RankMode : int {
    RANK_1 = 1,
    RANK_4 = 4,
    RANK_6 = 6,
    RANK_8 = 8,
    RANK_9 = 9,
    RANK_10 = 10,
    RANK_12 = 12,
    RANK_16 = 16,
    RANK_25 = 25,
    RANK_36 = 36,
};

constexpr int kWallPaneCount = 36;

struct PaneRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool shown = false;
};

using WallPlacement = std::array<PaneRect, kWallPaneCount>;

// The rectangles of every slot for a rank in a client area of width by height; `selected` is
// the slot that fills the wall at rank 1. A value that is no rank shows nothing.
VIDEO_EXPORT WallPlacement PlaceWallPanes(int rank, int width, int height, int selected);

// Whether the value is one of the ranks.
VIDEO_EXPORT bool IsWallRank(int rank);

// The first square rank (1, 4, 9, 16, 25, 36) greater than the slot index; 36 past the last.
VIDEO_EXPORT int SquareRankShowing(int index);
