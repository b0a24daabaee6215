#pragma once
// The accounts of "Corvane.db" (table user_login_info, one row per user name). The password is
// kept only when the account's save-password flag is set, and then only in protected form
// (PasswordProtector); an account without the flag keeps its name and an empty password.

#include "storage/db/CDataBase.h"
#include "storage/login/UserLoginInfo.h"

#include <string>
#include <vector>

class DbCorvane : public CDataBase {
public:
    static constexpr const char* kFileName = "Corvane.db";

    // Opens the file and makes the table when it is missing; drops any password that a row
    // without the save-password flag still holds.
    bool Open(const std::string& folder);

    // Replaces the row of the account's user name; the password is stored only when
    // `savePassword` is set. Fails, storing nothing, when that password cannot be protected.
    bool Save(const UserLoginInfo& account);
    bool Delete(const std::string& userName);
    bool DeleteAll();
    // False, and `account` untouched, when no row has the name.
    bool Find(const std::string& userName, UserLoginInfo& account);
    bool SelectAll(std::vector<UserLoginInfo>& accounts);
};
