#include "storage/login/DbCorvane.h"

#include "storage/login/PasswordProtector.h"

namespace {

UserLoginInfo ReadRow(const QueryResult& result)
{
    UserLoginInfo account;
    account.userName = QueryText(result, "user_name");
    account.password = PasswordProtector::Unprotect(QueryText(result, "user_pwd"));
    account.savePassword = QueryInt32(result, "is_save_pwd");
    account.autoLogin = QueryInt32(result, "is_auto_login");
    return account;
}

} // namespace

bool DbCorvane::Open(const std::string& folder)
{
    return OpenFile(folder, kFileName) &&
           Execute("CREATE TABLE IF NOT EXISTS user_login_info(user_name TEXT PRIMARY KEY, user_pwd TEXT, "
                   "is_save_pwd NUMBERIC, is_auto_login NUMBERIC)");
}

bool DbCorvane::Save(const UserLoginInfo& account)
{
    std::string protectedPassword;
    if (!PasswordProtector::Protect(account.password, protectedPassword))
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
