#include "storage/login/DbCorvane.h"

#include "storage/login/PasswordProtector.h"

namespace {

UserLoginInfo ReadRow(const QueryResult& result)
{
    UserLoginInfo account;
    account.userName = QueryText(result, "user_name");
    account.savePassword = QueryInt32(result, "is_save_pwd");
    // A row that was not to keep its password gives none, whatever an older file still holds.
    if (account.savePassword != 0)
        account.password = PasswordProtector::Unprotect(QueryText(result, "user_pwd"));
    account.autoLogin = QueryInt32(result, "is_auto_login");
    return account;
}

} // namespace

bool DbCorvane::Open(const std::string& folder)
{
    if (!OpenFile(folder, kFileName) ||
        !Execute("CREATE TABLE IF NOT EXISTS user_login_info(user_name TEXT PRIMARY KEY, user_pwd TEXT, "
                 "is_save_pwd NUMBERIC, is_auto_login NUMBERIC)"))
        return false;
    // A replaced or deleted row's bytes are overwritten, not left in the file's free space, so a
    // password that is dropped is gone from the file too (whatever default SQLite was built with).
    Execute("PRAGMA secure_delete = ON");
    // Earlier versions kept the password of every account, whatever the box said. Best effort: a
    // file we may not write still opens, and ReadRow gives no such password anyway.
    Execute("UPDATE user_login_info SET user_pwd = '' "
            "WHERE CAST(ifnull(is_save_pwd, 0) AS INTEGER) = 0 AND ifnull(user_pwd, '') <> ''");
    return true;
}

bool DbCorvane::Save(const UserLoginInfo& account)
{
    std::string protectedPassword;
    if (account.savePassword != 0 && !PasswordProtector::Protect(account.password, protectedPassword))
        return false;
    return Execute("INSERT OR REPLACE INTO user_login_info(user_name, user_pwd, is_save_pwd, is_auto_login) "
                   "VALUES(?, ?, ?, ?)",
                   {account.userName, protectedPassword, std::int64_t{account.savePassword},
                    std::int64_t{account.autoLogin}});
}

bool DbCorvane::Delete(const std::string& userName)
{
    return Execute("DELETE FROM user_login_info WHERE user_name = ?", {userName});
}

bool DbCorvane::DeleteAll() { return Execute("DELETE FROM user_login_info"); }

bool DbCorvane::Find(const std::string& userName, UserLoginInfo& account)
{
    QueryResult result;
    if (!Query("SELECT * FROM user_login_info WHERE user_name = ?", {userName}, result) || result.AtEnd())
        return false;
    account = ReadRow(result);
    return true;
}

bool DbCorvane::SelectAll(std::vector<UserLoginInfo>& accounts)
{
    accounts.clear();
    QueryResult result;
    if (!Query("SELECT* FROM user_login_info", {}, result))
        return false;
    for (; !result.AtEnd(); ++result.current)
        accounts.push_back(ReadRow(result));
    return true;
}
