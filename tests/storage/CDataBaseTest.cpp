#include "storage/db/CDataBase.h"

#include "FileModes.h"
#include "TempFolder.h"
#include "util/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Database : public ::testing::Test {
protected:
    bool OpenWithTable(CDataBase& db)
    {
        return db.Open(folder.File("t.db")) &&
               db.Execute("CREATE TABLE IF NOT EXISTS t(id TEXT PRIMARY KEY, n NUMBERIC, r NUMBERIC, s TEXT)");
    }
    TempFolder folder;
};

} // namespace

TEST_F(Database, BoundValuesComeBackAsTheirTexts)
{
    CDataBase db;
    ASSERT_TRUE(OpenWithTable(db));
    const std::string chinese = Utf8ToAnsi("北京市 '%_\"; DROP TABLE t;--");
    ASSERT_TRUE(db.Execute("INSERT INTO t(id, n, r, s) VALUES(?, ?, ?, ?)",
                           {std::string("a"), std::int64_t{3}, 120.152086, chinese}));
    ASSERT_TRUE(db.Execute("INSERT INTO t(id, n, r, s) VALUES(?, ?, ?, ?)",
                           {std::string("b"), std::int64_t{-4294967296}, 70.0, std::string()}));
    ASSERT_TRUE(db.Execute("INSERT INTO t(id) VALUES(?)", {std::string("c")}));

    QueryResult result;
    ASSERT_TRUE(db.Query("SELECT * FROM t ORDER BY id", {}, result));
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(result.current, 0);
    EXPECT_EQ(QueryField(result, "n"), "3");
    // Reals keep every digit: nothing is rounded to six significant digits on the way in.
    EXPECT_EQ(QueryField(result, "r"), "120.152086");
    EXPECT_DOUBLE_EQ(QueryReal(result, "r"), 120.152086);
    // Stored UTF-8, handed back as stored; the store converts free text back.
    EXPECT_EQ(QueryField(result, "s"), "北京市 '%_\"; DROP TABLE t;--");
    EXPECT_EQ(QueryText(result, "s"), chinese);
    EXPECT_EQ(QueryField(result, "missing"), "");

    result.current = 1;
    EXPECT_EQ(QueryInt64(result, "n"), -4294967296);
    EXPECT_EQ(QueryField(result, "r"), "70"); // numeric affinity keeps a whole real as an integer
    result.current = 2;
    EXPECT_EQ(QueryField(result, "n"), ""); // NULL
    EXPECT_EQ(QueryInt64(result, "n"), 0);
    EXPECT_EQ(QueryReal(result, "r"), 0.0);
    result.current = 3;
    EXPECT_EQ(QueryField(result, "id"), ""); // past the last row
}

TEST_F(Database, ValuesWrittenAsSixDigitTextStillRead)
{
    CDataBase db;
    ASSERT_TRUE(OpenWithTable(db));
    ASSERT_TRUE(db.Execute("INSERT INTO t(id, n, r) VALUES('a', '3', '120.152')"));
    QueryResult result;
    ASSERT_TRUE(db.Query("SELECT n, r, typeof(r) AS kind FROM t", {}, result));
    EXPECT_EQ(QueryInt32(result, "n"), 3);
    EXPECT_DOUBLE_EQ(QueryReal(result, "r"), 120.152);
    EXPECT_EQ(QueryField(result, "kind"), "real");
}

TEST_F(Database, NoRowsIsSuccessAndAFailedQueryLeavesTheResultEmpty)
{
    CDataBase db;
    ASSERT_TRUE(OpenWithTable(db));
    QueryResult result;
    result.rows.push_back({{"x", "y"}});
    result.current = 5;
    EXPECT_TRUE(db.Query("SELECT * FROM t WHERE id = ?", {std::string("none")}, result));
    EXPECT_TRUE(result.rows.empty());
    EXPECT_EQ(result.current, 0);

    ASSERT_TRUE(db.Execute("INSERT INTO t(id) VALUES('a')"));
    EXPECT_FALSE(db.Query("SELECT * FROM no_such_table", {}, result));
    EXPECT_TRUE(result.rows.empty());
    EXPECT_FALSE(db.Execute("INSERT INTO t(id) VALUES('a')")); // primary key
    EXPECT_FALSE(db.Execute("not sql"));
}

TEST_F(Database, SameNamedColumnsKeepTheLaterValue)
{
    CDataBase db;
    ASSERT_TRUE(db.Open(folder.File("t.db")));
    QueryResult result;
    ASSERT_TRUE(db.Query("SELECT 1 AS v, 2 AS v", {}, result));
    EXPECT_EQ(QueryField(result, "v"), "2");
}

TEST_F(Database, UnopenedOrFailedStoreRunsNothingAndCreatesNothing)
{
    {
        CDataBase never;
        EXPECT_FALSE(never.Execute("CREATE TABLE t(a)"));
        QueryResult result;
        EXPECT_FALSE(never.Query("SELECT 1", {}, result));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));

    CDataBase failed;
    EXPECT_FALSE(failed.Open(folder.File("missing/sub/t.db"))); // folders are not made here
    EXPECT_FALSE(failed.Execute("CREATE TABLE t(a)"));
    EXPECT_FALSE(failed.Open(folder.File("t.db"))); // never reopened
    EXPECT_FALSE(folder.Exists("t.db"));
}

TEST_F(Database, ChinesePathIsOpenedInUtf8)
{
    CDataBase db;
    ASSERT_TRUE(db.Open(folder.path + Utf8ToAnsi("数据.db")));
    EXPECT_TRUE(folder.Exists("数据.db"));
}

TEST_F(Database, RollbackLeavesTheFileAsItWas)
{
    {
        CDataBase db;
        ASSERT_TRUE(OpenWithTable(db));
        ASSERT_TRUE(db.Execute("INSERT INTO t(id, n) VALUES('a', 1)"));
    }
    const std::string before = folder.Read("t.db");
    {
        CDataBase db;
        ASSERT_TRUE(db.Open(folder.File("t.db")));
        ASSERT_TRUE(db.Execute(kBeginTransaction));
        ASSERT_TRUE(db.Execute("UPDATE t SET n = 2"));
        ASSERT_TRUE(db.Execute("INSERT INTO t(id, n) VALUES('b', 3)"));
        EXPECT_FALSE(db.Execute("INSERT INTO t(id, n) VALUES('a', 4)"));
        ASSERT_TRUE(db.Execute(kRollbackTransaction));
    }
    EXPECT_EQ(folder.Read("t.db"), before);
    CDataBase db;
    ASSERT_TRUE(db.Open(folder.File("t.db")));
    QueryResult result;
    ASSERT_TRUE(db.Query("SELECT * FROM t", {}, result));
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(QueryField(result, "n"), "1");
}

TEST_F(Database, FileAndJournalsAreTheUsersOnlyWhateverTheUmask)
{
    // A permissive umask lets the default mode through; one without the user's write bit would
    // make a file nobody can write.
    for (const mode_t mask : {mode_t{0}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        UmaskGuard guard(mask);
        const std::string file = folder.File("modes" + std::to_string(mask) + ".db");
        CDataBase db;
        ASSERT_TRUE(db.Open(file));
        EXPECT_EQ(ModeOf(file), 0600);
        ASSERT_TRUE(db.Execute(kBeginTransaction));
        ASSERT_TRUE(db.Execute("CREATE TABLE t(a)"));
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES(1)"));
        EXPECT_EQ(ModeOf(file + "-journal"), 0600); // held open until the commit
        ASSERT_TRUE(db.Execute(kCommitTransaction));

        QueryResult result;
        ASSERT_TRUE(db.Query("PRAGMA journal_mode=WAL", {}, result));
        ASSERT_EQ(QueryField(result, "journal_mode"), "wal");
        ASSERT_TRUE(db.Execute("INSERT INTO t VALUES(2)"));
        EXPECT_EQ(ModeOf(file + "-wal"), 0600);
        EXPECT_EQ(ModeOf(file + "-shm"), 0600);
    }
}

TEST_F(Database, AnExistingFileOthersCouldReachIsTightenedOnOpen)
{
    struct Case {
        int before;
        int after;
    };
    // Only the group's and others' bits go: a file the user made read-only stays read-only.
    for (const Case c : {Case{0666, 0600}, Case{0644, 0600}, Case{0640, 0600}, Case{0600, 0600}, Case{0444, 0400}}) {
        SCOPED_TRACE(c.before);
        const std::string file = folder.File("old" + std::to_string(c.before) + ".db");
        {
            CDataBase db;
            ASSERT_TRUE(db.Open(file));
            ASSERT_TRUE(db.Execute("CREATE TABLE t(a)"));
        }
        ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(c.before)), 0);
        CDataBase db;
        ASSERT_TRUE(db.Open(file));
        EXPECT_EQ(ModeOf(file), c.after);
        QueryResult result;
        EXPECT_TRUE(db.Query("SELECT * FROM t", {}, result)); // the content is untouched
    }
}

TEST_F(Database, RowByRowReadsGiveTheTextsThatWholeReadsKeep)
{
    CDataBase db;
    ASSERT_TRUE(OpenWithTable(db));
    ASSERT_TRUE(db.Execute("INSERT INTO t(id, n, r, s) VALUES(?, ?, ?, ?)",
                           {std::string("a"), std::int64_t{3}, 120.152086, Utf8ToAnsi("北京市")}));
    ASSERT_TRUE(db.Execute("INSERT INTO t(id, n, r, s) VALUES(?, ?, ?, ?)",
                           {std::string("b"), std::int64_t{-4294967296}, 0.1, std::string()}));
    ASSERT_TRUE(db.Execute("INSERT INTO t(id) VALUES(?)", {std::string("c")}));

    QueryResult whole;
    ASSERT_TRUE(db.Query("SELECT id, n, r, s FROM t ORDER BY id", {}, whole));
    std::vector<std::vector<std::string>> rows;
    ASSERT_TRUE(db.QueryEach("SELECT id, n, r, s FROM t ORDER BY id", {}, [&](const std::vector<std::string_view>& v) {
        rows.push_back({std::string(v[0]), std::string(v[1]), std::string(v[2]), std::string(v[3])});
    }));
    ASSERT_EQ(rows.size(), whole.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        whole.current = static_cast<std::int32_t>(i);
        EXPECT_EQ(rows[i], (std::vector<std::string>{QueryField(whole, "id"), QueryField(whole, "n"),
                                                     QueryField(whole, "r"), QueryField(whole, "s")}))
            << i;
    }
    EXPECT_EQ(rows[0][2], "120.152086"); // every digit of the real
    EXPECT_EQ(rows[0][3], "\xE5\x8C\x97\xE4\xBA\xAC\xE5\xB8\x82"); // as stored: UTF-8
    EXPECT_EQ(rows[2][1], "");                                      // NULL
    EXPECT_EQ(Int64FromText(rows[1][1]), -4294967296);
    EXPECT_EQ(RealFromText(rows[1][2]), 0.1);

    int called = 0;
    EXPECT_FALSE(db.QueryEach("SELECT nothing FROM nowhere", {}, [&](const std::vector<std::string_view>&) { ++called; }));
    EXPECT_EQ(called, 0);
}
