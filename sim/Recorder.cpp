#include "sim/Recorder.h"

namespace sim {

void Recorder::Add(std::string kind, std::string raw)
{
    std::lock_guard guard(mutex_);
    items_.push_back({std::chrono::steady_clock::now(), std::move(kind), std::move(raw)});
}

std::vector<Received> Recorder::All() const
{
    std::lock_guard guard(mutex_);
    return items_;
}

std::vector<Received> Recorder::OfKind(const std::string& kind) const
{
    std::lock_guard guard(mutex_);
    std::vector<Received> out;
    for (const auto& item : items_)
        if (item.kind == kind)
            out.push_back(item);
    return out;
}

std::size_t Recorder::Count() const
{
    std::lock_guard guard(mutex_);
    return items_.size();
}

void Recorder::Clear()
{
    std::lock_guard guard(mutex_);
    items_.clear();
}

} // namespace sim
