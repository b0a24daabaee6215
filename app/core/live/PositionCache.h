#pragma once
// The latest position of every target the push link reported, each marked when it changed
// since the main window last looked. A position that stays in the same 0.0001-degree cell keeps
// the cached place name, sparing the place-name service (a "not found" text only until a name is
// found, see PlaceNameText.h). A position older (by GPS time) than the
// cached one does not replace it: the map and the list never step back.

#include "records/PositionRecords.h"

#include <map>
#include <shared_mutex>
#include <string>
#include <vector>

class PositionCache {
public:
    // False (nothing changed) for a null position or one whose GPS time text is before the
    // cached one's; times of the same form compare as texts.
    bool Update(const Gpsinfo* position);
    bool Get(const std::string& targetId, Gpsinfo* out) const;
    bool Remove(const std::string& targetId);
    // Forgets every position (the operator removed all targets from monitoring).
    void Clear();
    // Gives the cached position the place name that an alarm looked up for it, when the entry is
    // still that position (same time and place) and has no name yet (or only "not found"); marks
    // it changed. True when the name was taken.
    bool FillPlaceName(const Gpsinfo& looked);
    // Both append in target-id order; the vector is not emptied first.
    void GetAll(std::vector<Gpsinfo>& out) const;
    void TakeChanged(std::vector<Gpsinfo>& out);
    // The number of cached positions.
    std::size_t Size() const;

private:
    struct Entry {
        Gpsinfo position;
        bool changed = false;
    };
    mutable std::shared_mutex lock_;
    std::map<std::string, Entry> entries_;
};
