#pragma once
// Where the alarm thread keeps the alarm records: Record.db in the program (RecordDbStore), a
// store of their own in tests.

#include "records/PositionRecords.h"

#include <string>
#include <vector>

// A place name that arrived after its alarm was handed to the store.
struct PlaceNameChange {
    std::string recordId;
    std::string placeName;
};

class AlarmStore {
public:
    virtual ~AlarmStore() = default;
    // Inserts `records`, then gives the stored records named in `names` their place names, all
    // or nothing. A record already stored (same id) counts as stored; a name of a record that is
    // not stored changes nothing. False when the store refused (it cannot be opened, the disk is
    // full, the file cannot be written): nothing was changed, and the caller keeps everything for
    // a later try. Runs on the alarm thread.
    virtual bool Write(const std::vector<AlarmRecord>& records, const std::vector<PlaceNameChange>& names) = 0;
};
