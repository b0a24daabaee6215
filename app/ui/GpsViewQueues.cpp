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
    bool ask = false;
    {
        std::lock_guard guard(mutex_);
        view_ = std::move(view);
        drain_ = std::move(drain);
        ask = !queue_.empty() && view_ && drain_;
        drainAsked_ = ask;
        if (ask) {
            view = view_;
            drain = drain_;
        }
    }
    if (ask)
        Notify(view, drain);
}

bool GpsTargetQueue::Append(const std::string& targetId)
{
    if (!waiting_.insert(targetId).second)
        return false;
    queue_.push_back(targetId);
    if (drainAsked_ || !view_ || !drain_)
        return false;
    drainAsked_ = true;
    return true;
}

void GpsTargetQueue::PushTarget(const std::string& targetId)
{
    WindowPostHandle view;
    std::function<void()> drain;
    {
        std::lock_guard guard(mutex_);
        if (!Append(targetId))
            return;
        view = view_;
        drain = drain_;
    }
    Notify(view, drain);
}

void GpsTargetQueue::PushTargets(const std::vector<std::string>& targetIds)
{
    WindowPostHandle view;
    std::function<void()> drain;
    bool ask = false;
    {
        std::lock_guard guard(mutex_);
        for (const std::string& id : targetIds)
            ask = Append(id) || ask;
        if (!ask)
            return;
        view = view_;
        drain = drain_;
    }
    Notify(view, drain);
}

std::vector<std::string> GpsTargetQueue::Drain()
{
    std::lock_guard guard(mutex_);
    std::vector<std::string> out(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();
    waiting_.clear();
    // The ids pushed from now on need a drain of their own.
    drainAsked_ = false;
    return out;
}

std::size_t GpsTargetQueue::Size() const
{
    std::lock_guard guard(mutex_);
    return queue_.size();
}
