#pragma once
// One account remembered by the login dialog. Texts are narrow (code page 936).

#include <cstdint>
#include <string>

struct UserLoginInfo {
    std::string userName;
    std::string password;
    std::int32_t savePassword = 0; // 0 or 1
    std::int32_t autoLogin = 0;    // 0 or 1; kept, acted on by nothing
};
