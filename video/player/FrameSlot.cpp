#include "video/FrameSlot.h"

void FrameSlot::SetWantedSize(int width, int height)
{
    wantedWidth_.store(width > 0 ? width : 0);
    wantedHeight_.store(height > 0 ? height : 0);
}

void FrameSlot::WantedSize(int* width, int* height) const
{
    *width = wantedWidth_.load();
    *height = wantedHeight_.load();
}

void FrameSlot::SetWake(Wake wake)
{
    std::lock_guard<std::mutex> guard(lock_);
    wake_ = std::move(wake);
}

void FrameSlot::Offer(std::shared_ptr<const VideoImage> picture)
{
    if (!picture)
        return;
    std::shared_ptr<const VideoImage> replaced;
    {
        std::lock_guard<std::mutex> guard(lock_);
        ++offered_;
        const bool waiting = newest_ != nullptr;
        replaced = std::move(newest_); // freed outside the lock
        newest_ = std::move(picture);
        if (waiting)
            ++dropped_;
        else if (wake_)
            wake_(); // one wake-up per picture waiting: a slow painter gets no pile of them
    }
}

std::shared_ptr<const VideoImage> FrameSlot::Take()
{
    std::lock_guard<std::mutex> guard(lock_);
    if (newest_)
        ++taken_;
    return std::move(newest_);
}
