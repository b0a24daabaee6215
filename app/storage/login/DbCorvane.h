#pragma once
// The accounts of "Corvane.db" (table user_login_info, one row per user name). The password is
// stored only in protected form (PasswordProtector).

#include "storage/db/CDataBase.h"
#include "storage/login/UserLoginInfo.h"

#include <string>
#include <vector>

class DbCorvane : public CDataBase {
public:
    static constexpr const char* kFileName = "Corvane.db";

    // Opens the file and makes the table when it is missing.
    bool Open(const std::string& folder);

    // Replaces the row of the account's user name. Fails, storing nothing, when the password
    // cannot be protected.
    bool Save(const UserLoginInfo& account);
    bool Delete(const std::string& userName);
    bool DeleteAll();
    // False, and `account` untouched, when no row has the name.
    bool Find(const std::string& userName, UserLoginInfo& account);
    bool SelectAll(std::vector<UserLoginInfo>& accounts);
};
