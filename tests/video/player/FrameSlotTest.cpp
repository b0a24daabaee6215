#include "video/FrameSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

std::shared_ptr<const VideoImage> Picture(int width)
{
    auto image = std::make_shared<VideoImage>();
    image->width = width;
    image->height = 1;
    image->stride = width * 4;
    image->pixels.assign(static_cast<std::size_t>(image->stride), 0);
    return image;
}

} // namespace

TEST(FrameSlot, APainterThatFallsBehindGetsTheNewestAndOneWakeUpPerWaitingPicture)
{
    FrameSlot slot;
    int wakes = 0;
    slot.SetWake([&] { ++wakes; });
    slot.Offer(Picture(1));
    slot.Offer(Picture(2));
    slot.Offer(Picture(3));
    EXPECT_EQ(wakes, 1) << "no pile of wake-ups for a slow painter";
    auto taken = slot.Take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->width, 3);
    EXPECT_EQ(slot.Take(), nullptr);
    EXPECT_EQ(slot.Offered(), 3u);
    EXPECT_EQ(slot.Dropped(), 2u);
    EXPECT_EQ(slot.Taken(), 1u);
    slot.Offer(Picture(4));
    EXPECT_EQ(wakes, 2) << "the next picture after a take wakes the painter again";
}

TEST(FrameSlot, ClearingTheWakeUpWaitsForOneInProgressAndNoneRunsAfter)
{
    FrameSlot slot;
    std::atomic<bool> inWake{false};
    std::atomic<bool> cleared{false};
    std::atomic<int> afterClear{0};
    slot.SetWake([&] {
        inWake = true;
        if (cleared)
            ++afterClear;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    std::thread player([&] {
        for (int i = 0; i < 200; ++i) {
            slot.Offer(Picture(i + 1));
            slot.Take();
        }
    });
    while (!inWake)
        std::this_thread::yield();
    slot.SetWake({});
    cleared = true;
    player.join();
    EXPECT_EQ(afterClear.load(), 0);
}

TEST(FrameSlot, WantedSizeIsNeverNegative)
{
    FrameSlot slot;
    int w = -1, h = -1;
    slot.WantedSize(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    slot.SetWantedSize(-5, 120);
    slot.WantedSize(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 120);
}
