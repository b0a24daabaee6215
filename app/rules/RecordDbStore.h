#pragma once
// The alarm records in "Record.db" of a data folder, one connection and one transaction per write.

#include "rules/AlarmStore.h"

#include <mutex>
#include <string>

class RecordDbStore : public AlarmStore {
public:
    // Empty means the program's Data folder.
    void SetFolder(const std::string& folder);
    std::string Folder() const;

    bool Write(const std::vector<AlarmRecord>& records, const std::vector<PlaceNameChange>& names) override;

private:
    mutable std::mutex mutex_;
    std::string folder_;
};
