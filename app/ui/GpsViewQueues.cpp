#include "ui/GpsViewQueues.h"

namespace {

void Notify(const WindowPostHandle& view, const std::function<void()>& drain)
{
    if (view && drain)
        view->Post(drain);
}

} // namespace

void MapUpdateQueue::SetView(WindowPostHandle view, std::function<void()> drain)
{
    std::lock_guard guard(mutex_);
    view_ = std::move(view);
    drain_ = std::move(drain);
}

bool MapUpdateQueue::PushGps(const TargetInfo& target, const Gpsinfo& position, bool locked)
{
    WindowPostHandle view;
    std::function<void()> drain;
    {
        std::lock_guard guard(mutex_);
        if (queue_.size() > kMaxWaiting)
            return false;
        queue_.push_back(MapUpdate{target, position, locked});
        view = view_;
        drain = drain_;
    }
    Notify(view, drain);
    return true;
}

std::vector<MapUpdate> MapUpdateQueue::Drain()
{
    std::lock_guard guard(mutex_);
    std::vector<MapUpdate> out(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();
    return out;
}

std::size_t MapUpdateQueue::Size() const
{
    std::lock_guard guard(mutex_);
    return queue_.size();
}

void GpsTargetQueue::SetView(WindowPostHandle view, std::function<void()> drain)
{
    std::lock_guard guard(mutex_);
    view_ = std::move(view);
    drain_ = std::move(drain);
}

void GpsTargetQueue::PushTarget(const std::string& targetId)
{
    WindowPostHandle view;
    std::function<void()> drain;
    {
        std::lock_guard guard(mutex_);
        queue_.push_back(targetId);
        view = view_;
        drain = drain_;
    }
    Notify(view, drain);
}

std::vector<std::string> GpsTargetQueue::Drain()
{
    std::lock_guard guard(mutex_);
    std::vector<std::string> out(queue_.begin(), queue_.end());
    queue_.clear();
    return out;
}

std::size_t GpsTargetQueue::Size() const
{
    std::lock_guard guard(mutex_);
    return queue_.size();
}
