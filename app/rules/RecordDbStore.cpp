#include "rules/RecordDbStore.h"

#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"

void RecordDbStore::SetFolder(const std::string& folder)
{
    std::lock_guard guard(mutex_);
    folder_ = folder;
}

std::string RecordDbStore::Folder() const
{
    {
        std::lock_guard guard(mutex_);
        if (!folder_.empty())
            return folder_;
    }
    return GetDataDir();
}

bool RecordDbStore::Write(const std::vector<AlarmRecord>& records, const std::vector<PlaceNameChange>& names)
{
    if (records.empty() && names.empty())
        return true;
    DbRecord store;
    if (!store.Open(Folder()) || !store.Execute(kBeginTransaction))
        return false;
    bool written = true;
    for (const AlarmRecord& record : records)
        // An insert refused for a record that is there already (stored by a try whose result
        // was lost) is no failure; any other refusal is one of the store.
        if (!store.Insert(record) && !store.Contains(record.recordId)) {
            written = false;
            break;
        }
    for (std::size_t i = 0; written && i < names.size(); ++i)
        written = store.UpdatePlaceName(names[i].recordId, names[i].placeName);
    if (written && store.Execute(kCommitTransaction))
        return true;
    // A full disk may have ended the transaction already; the rollback is what SQLite asks for
    // either way.
    store.Execute(kRollbackTransaction);
    return false;
}
