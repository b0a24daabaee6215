#pragma once
// An ordered map behind its own reader/writer lock. Values cross the boundary only as copies:
// nothing hands out a pointer or reference to a stored value, so a reader never sees a value
// that a writer is changing. Callers that need several steps under one lock take `lock`
// themselves and work on `map` with the *Unlocked operations.

#include <map>
#include <mutex>
#include <new>
#include <shared_mutex>

template <typename K, typename V>
class LockMap {
public:
    using MapType = std::map<K, V>;

    LockMap() = default;
    LockMap(const LockMap&) = delete;
    LockMap& operator=(const LockMap&) = delete;

    // Copies the value of `key` into *out; false (and *out untouched) when absent.
    bool Find(K key, V* out) const
    {
        std::shared_lock guard(lock);
        return FindUnlocked(std::move(key), out);
    }

    // As Find; the caller holds `lock` in either mode.
    bool FindUnlocked(K key, V* out) const
    {
        auto it = map.find(key);
        if (it == map.end())
            return false;
        if (out)
            *out = it->second;
        return true;
    }
    bool Lookup(K key, V* out) const { return FindUnlocked(std::move(key), out); }

    bool Set(K key, const V& value, bool replace)
    {
        std::unique_lock guard(lock);
        return Insert(std::move(key), value, replace);
    }
    bool Add(K key, const V& value, bool replace) { return Set(std::move(key), value, replace); }

    // The caller holds `lock` exclusively. A present key is assigned only with `replace`.
    bool Insert(K key, const V& value, bool replace)
    {
        try {
            auto it = map.find(key);
            if (it != map.end()) {
                if (!replace)
                    return false;
                it->second = value;
                return true;
            }
            map.emplace(std::move(key), value);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    bool Remove(K key)
    {
        std::unique_lock guard(lock);
        return map.erase(key) > 0;
    }

    void Assign(const MapType& other)
    {
        std::unique_lock guard(lock);
        if (&other != &map)
            map = other;
    }

    // Swaps a fully built map in under one exclusive lock, so no reader sees a half-refilled cache.
    void Replace(MapType&& fresh)
    {
        std::unique_lock guard(lock);
        map.swap(fresh);
    }

    // The caller holds `lock` exclusively.
    void ClearUnlocked() { map.clear(); }

    mutable std::shared_mutex lock;
    MapType map;
};
