#pragma once
// The running sessions of one kind, by media id. Create takes the id from the shared pool; Remove
// gives it back and deletes the session (outside the lock: a session's destructor joins threads).

#include "motrak/media/MediaIdPool.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace motrak {

template <class Session>
class SessionManager {
public:
    explicit SessionManager(MediaIdPool& ids) : ids_(ids) {}

    // A new session constructed with (id, args...), or nullptr when no media id is free.
    template <class... Args>
    Session* Create(Args&&... args)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const int id = ids_.Take();
        if (id < 0)
            return nullptr;
        auto session = std::make_unique<Session>(id, std::forward<Args>(args)...);
        Session* raw = session.get();
        sessions_[id] = std::move(session);
        return raw;
    }

    Session* Find(int id) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = sessions_.find(id);
        return it == sessions_.end() ? nullptr : it->second.get();
    }

    int Remove(Session* session)
    {
        std::unique_ptr<Session> doomed;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = sessions_.find(session->MediaId());
            if (it == sessions_.end() || it->second.get() != session)
                return -1;
            doomed = std::move(it->second);
            sessions_.erase(it);
            ids_.GiveBack(doomed->MediaId());
        }
        return 0;
    }

    // The sessions for which match(session) holds, in id order.
    template <class Match>
    std::vector<Session*> Matching(Match match) const
    {
        std::vector<Session*> out;
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [id, session] : sessions_)
            if (match(*session))
                out.push_back(session.get());
        return out;
    }

    std::size_t Count() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return sessions_.size();
    }

private:
    MediaIdPool& ids_;
    mutable std::mutex mutex_;
    std::map<int, std::unique_ptr<Session>> sessions_;
};

} // namespace motrak
