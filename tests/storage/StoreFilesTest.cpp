// Every SQLite file the program keeps in its Data folder is the user's only, however the
// process's umask is set.

#include "FileModes.h"
#include "TempFolder.h"

#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"
#include "storage/icon/DbTargetIcon.h"
#include "storage/login/DbCorvane.h"
#include "storage/poi/DbPoi.h"
#include "storage/rules/DbRelation.h"
#include "storage/rules/DbRule.h"
#include "storage/sms/DbTrigger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

template <typename Store>
bool OpenAndWrite(const std::string& folder)
{
    Store store;
    return store.Open(folder) && store.Execute("CREATE TABLE IF NOT EXISTS probe(a)");
}

struct StoreCase {
    const char* fileName;
    bool (*openAndWrite)(const std::string& folder);
};

const StoreCase kStores[] = {
    {DbCorvane::kFileName, OpenAndWrite<DbCorvane>},     {DbRecord::kFileName, OpenAndWrite<DbRecord>},
    {DbRule::kFileName, OpenAndWrite<DbRule>},           {DbRelation::kFileName, OpenAndWrite<DbRelation>},
    {DbTrigger::kFileName, OpenAndWrite<DbTrigger>},     {DbPoi::kFileName, OpenAndWrite<DbPoi>},
    {DbTargetIcon::kFileName, OpenAndWrite<DbTargetIcon>},
};

} // namespace

TEST(StoreFiles, EveryStoreInTheDataFolderIsTheUsersOnly)
{
    TempFolder home;
    setenv("CORVANE_HOME", home.path.c_str(), 1);
    UmaskGuard permissive(0);
    const std::string data = GetDataDir();
    EXPECT_EQ(ModeOf(data), 0700);
    for (const StoreCase& store : kStores) {
        SCOPED_TRACE(store.fileName);
        ASSERT_TRUE(store.openAndWrite(data));
        EXPECT_EQ(ModeOf(data + store.fileName), 0600);
    }
    unsetenv("CORVANE_HOME");
}
