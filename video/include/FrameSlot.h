#pragma once
// Where a player leaves its newest picture for the pane that paints it. The player offers every
// decoded picture on its own thread; the painter takes the newest on the user-interface thread.
// A picture not yet taken is replaced by the next one, so a slow painter drops pictures and never
// holds up the player, which holds up nothing of the platform's reader either.

#include "video/VideoExport.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// One picture in 32-bit pixels 0xffRRGGBB (byte order B, G, R, 255), rows `stride` bytes apart.
struct VideoImage {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<unsigned char> pixels;
};

class VIDEO_EXPORT FrameSlot {
public:
    // Called on the player's thread when a picture arrives and none is waiting to be taken; it
    // must only post a wake-up (it runs under the slot's lock) and must not call back into the slot.
    using Wake = std::function<void()>;

    FrameSlot() = default;
    FrameSlot(const FrameSlot&) = delete;
    FrameSlot& operator=(const FrameSlot&) = delete;

    // The painter's size for pictures; 0 by 0 asks for the stream's own size. Any thread.
    void SetWantedSize(int width, int height);
    void WantedSize(int* width, int* height) const;

    // The painter's wake-up; an empty one (the painter going away) returns only once no wake-up
    // runs any more.
    void SetWake(Wake wake);

    // The player's side: the newest picture, replacing one that was not taken.
    void Offer(std::shared_ptr<const VideoImage> picture);
    // The painter's side: the newest picture since the last call, or null.
    std::shared_ptr<const VideoImage> Take();

    std::uint64_t Offered() const { return offered_.load(); }
    std::uint64_t Dropped() const { return dropped_.load(); }
    std::uint64_t Taken() const { return taken_.load(); }

private:
    std::atomic<int> wantedWidth_{0};
    std::atomic<int> wantedHeight_{0};
    mutable std::mutex lock_;
    std::shared_ptr<const VideoImage> newest_;
    Wake wake_;
    std::atomic<std::uint64_t> offered_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::atomic<std::uint64_t> taken_{0};
};
