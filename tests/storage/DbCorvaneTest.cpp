#include "storage/login/DbCorvane.h"
#include "storage/login/PasswordProtector.h"

#include "StoreTestHelpers.h"
#include "TempFolder.h"
#include "util/TextHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class LoginStore : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", (config.path + "cfg").c_str(), 1); }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    bool Save(const UserLoginInfo& account)
    {
        DbCorvane db;
        return db.Open(data.path) && db.Save(account);
    }
    std::vector<UserLoginInfo> All()
    {
        DbCorvane db;
        std::vector<UserLoginInfo> accounts;
        EXPECT_TRUE(db.Open(data.path) && db.SelectAll(accounts));
        return accounts;
    }
    TempFolder data;
    TempFolder config{"cfg"};
};

UserLoginInfo Account(const std::string& name, const std::string& password, int save = 1, int autoLogin = 0)
{
    return UserLoginInfo{name, password, save, autoLogin};
}

} // namespace

TEST_F(LoginStore, TableIsMadeOnAFreshFile)
{
    DbCorvane db;
    ASSERT_TRUE(db.Open(data.path));
    EXPECT_THAT(TableColumns(data.File("Corvane.db"), "user_login_info"),
                ElementsAre("user_name TEXT pk1", "user_pwd TEXT", "is_save_pwd NUMBERIC", "is_auto_login NUMBERIC"));
}

TEST_F(LoginStore, AccountsRoundTripAndOneRowPerName)
{
    const std::string chinese = Utf8ToAnsi("调度员张三");
    ASSERT_TRUE(Save(Account(chinese, Utf8ToAnsi("密码123"), 1, 1)));
    ASSERT_TRUE(Save(Account("admin", "first", 0, 0)));
    ASSERT_TRUE(Save(Account("admin", "second", 1, 0))); // replaces, never a second row
    ASSERT_TRUE(Save(Account("nopass", "", 0, 0)));

    const auto accounts = All();
    ASSERT_EQ(accounts.size(), 3u);
    DbCorvane db;
    ASSERT_TRUE(db.Open(data.path));
    UserLoginInfo found;
    ASSERT_TRUE(db.Find(chinese, found));
    EXPECT_EQ(found.userName, chinese);
    EXPECT_EQ(found.password, Utf8ToAnsi("密码123"));
    EXPECT_EQ(found.savePassword, 1);
    EXPECT_EQ(found.autoLogin, 1);
    ASSERT_TRUE(db.Find("admin", found));
    EXPECT_EQ(found.password, "second");
    EXPECT_EQ(found.savePassword, 1);
    ASSERT_TRUE(db.Find("nopass", found));
    EXPECT_EQ(found.password, "");
    EXPECT_THAT(Rows(data.File("Corvane.db"), "SELECT user_pwd FROM user_login_info WHERE user_name = 'nopass'"),
                ElementsAre(""));

    UserLoginInfo untouched = Account("keep", "me", 1, 1);
    EXPECT_FALSE(db.Find("unknown", untouched));
    EXPECT_EQ(untouched.userName, "keep");
    EXPECT_EQ(untouched.password, "me");
}

TEST_F(LoginStore, DeleteOneAndAll)
{
    ASSERT_TRUE(Save(Account("a", "1")));
    ASSERT_TRUE(Save(Account("b", "2")));
    {
        DbCorvane db;
        ASSERT_TRUE(db.Open(data.path));
        ASSERT_TRUE(db.Delete("a"));
    }
    ASSERT_EQ(All().size(), 1u);
    EXPECT_EQ(All()[0].userName, "b");
    DbCorvane db;
    ASSERT_TRUE(db.Open(data.path));
    ASSERT_TRUE(db.DeleteAll());
    EXPECT_TRUE(All().empty());
}

TEST_F(LoginStore, PasswordIsNowhereInTheFile)
{
    const std::string password = "Tr0ub4dor&3-secret";
    ASSERT_TRUE(Save(Account("operator", password)));
    const std::string bytes = data.Read("Corvane.db");
    ASSERT_THAT(bytes, HasSubstr("operator"));
    EXPECT_THAT(bytes, Not(HasSubstr(password)));
    EXPECT_THAT(bytes, Not(HasSubstr("VHIwdWI0ZG9y"))); // nor its Base64
    // Each save seals with a fresh nonce.
    std::string once, twice;
    ASSERT_TRUE(PasswordProtector::Protect(password, once));
    ASSERT_TRUE(PasswordProtector::Protect(password, twice));
    EXPECT_NE(once, twice);
    EXPECT_EQ(PasswordProtector::Unprotect(once), password);
}

TEST_F(LoginStore, KeyIsMadeOnceAndReadableOnlyByTheUser)
{
    const std::string keyFile = config.path + "cfg/corvane/login.key";
    EXPECT_EQ(PasswordProtector::KeyFilePath(), keyFile);
    EXPECT_FALSE(std::filesystem::exists(keyFile));
    std::string sealed;
    ASSERT_TRUE(PasswordProtector::Protect("pw", sealed));
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    const std::string key = config.Read("cfg/corvane/login.key");
    ASSERT_TRUE(PasswordProtector::Protect("pw2", sealed));
    EXPECT_EQ(config.Read("cfg/corvane/login.key"), key); // kept, not remade
    EXPECT_EQ(PasswordProtector::Unprotect(sealed), "pw2");

    // A key others may read is refused: nothing is sealed under it, nothing opened with it.
    ASSERT_EQ(::chmod(keyFile.c_str(), 0644), 0);
    std::string refused = "unchanged";
    EXPECT_FALSE(PasswordProtector::Protect("pw", refused));
    EXPECT_EQ(refused, "unchanged");
    EXPECT_EQ(PasswordProtector::Unprotect(sealed), sealed);
    EXPECT_FALSE(Save(Account("someone", "pw")));
    EXPECT_TRUE(All().empty());
    // An account that keeps no password needs no key.
    EXPECT_TRUE(Save(Account("someone", "pw", 0)));
    ASSERT_EQ(All().size(), 1u);
    EXPECT_EQ(All()[0].password, "");
}

TEST_F(LoginStore, TextsNotInOurFormReadBackUnchanged)
{
    std::string sealed;
    ASSERT_TRUE(PasswordProtector::Protect("pw", sealed));
    std::string damaged = sealed;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    {
        CDataBase raw;
        DbCorvane make;
        ASSERT_TRUE(make.Open(data.path));
        ASSERT_TRUE(raw.Open(data.File("Corvane.db")));
        for (const std::string& stored : {std::string("plain"), std::string("cGxhaW4="), damaged, sealed})
            ASSERT_TRUE(raw.Execute("INSERT INTO user_login_info VALUES(?, ?, 1, 0)", {"u-" + stored, stored}));
    }
    DbCorvane db;
    ASSERT_TRUE(db.Open(data.path));
    UserLoginInfo found;
    ASSERT_TRUE(db.Find("u-plain", found));
    EXPECT_EQ(found.password, "plain");
    ASSERT_TRUE(db.Find("u-cGxhaW4=", found)); // Base64, but not ours
    EXPECT_EQ(found.password, "cGxhaW4=");
    ASSERT_TRUE(db.Find("u-" + damaged, found));
    EXPECT_EQ(found.password, damaged);
    ASSERT_TRUE(db.Find("u-" + sealed, found));
    EXPECT_EQ(found.password, "pw");

    // Another user's key (here: another configuration folder) cannot open it.
    setenv("XDG_CONFIG_HOME", (config.path + "other").c_str(), 1);
    ASSERT_TRUE(db.Find("u-" + sealed, found));
    EXPECT_EQ(found.password, sealed);
}

TEST_F(LoginStore, AnAccountSavedWithoutTheFlagKeepsItsNameAndNoPassword)
{
    const std::string file = data.File("Corvane.db");
    const auto storedPassword = [&] {
        return Rows(file, "SELECT ifnull(user_pwd, '<null>') FROM user_login_info WHERE user_name = 'operator'");
    };
    const auto found = [&] {
        DbCorvane db;
        UserLoginInfo account;
        EXPECT_TRUE(db.Open(data.path) && db.Find("operator", account));
        return account;
    };

    ASSERT_TRUE(Save(Account("operator", "s3cret", 0)));
    EXPECT_THAT(storedPassword(), ElementsAre(""));
    EXPECT_EQ(found().password, "");
    EXPECT_EQ(found().savePassword, 0);

    // Ticked again, the password is kept (sealed) and given back.
    ASSERT_TRUE(Save(Account("operator", "s3cret", 1)));
    const std::vector<std::string> sealed = storedPassword();
    ASSERT_EQ(sealed.size(), 1u);
    EXPECT_NE(sealed[0], "");
    EXPECT_EQ(found().password, "s3cret");
    EXPECT_EQ(found().savePassword, 1);

    // Unticked once more, it is dropped, and its sealed bytes are nowhere in the file.
    ASSERT_TRUE(Save(Account("operator", "s3cret", 0)));
    EXPECT_THAT(storedPassword(), ElementsAre(""));
    EXPECT_EQ(found().password, "");
    EXPECT_THAT(data.Read("Corvane.db"), Not(HasSubstr(sealed[0])));
}

TEST_F(LoginStore, PasswordsThatEarlierVersionsKeptWithoutTheFlagAreDropped)
{
    std::string sealed;
    ASSERT_TRUE(PasswordProtector::Protect("old-secret", sealed));
    {
        DbCorvane make;
        ASSERT_TRUE(make.Open(data.path));
        CDataBase raw;
        ASSERT_TRUE(raw.Open(data.File("Corvane.db")));
        ASSERT_TRUE(raw.Execute("INSERT INTO user_login_info VALUES('unticked', ?, 0, 0)", {sealed}));
        ASSERT_TRUE(raw.Execute("INSERT INTO user_login_info VALUES('no-flag', 'plain', NULL, 0)"));
        ASSERT_TRUE(raw.Execute("INSERT INTO user_login_info VALUES('ticked', ?, 1, 0)", {sealed}));
    }
    const auto accounts = All(); // the first open after the upgrade
    ASSERT_EQ(accounts.size(), 3u);
    for (const UserLoginInfo& account : accounts)
        EXPECT_EQ(account.password, account.userName == "ticked" ? "old-secret" : "") << account.userName;
    EXPECT_THAT(Rows(data.File("Corvane.db"), "SELECT user_name || '=' || user_pwd FROM user_login_info ORDER BY user_name"),
                ElementsAre("no-flag=", "ticked=" + sealed, "unticked="));
}
