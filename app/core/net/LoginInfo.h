#pragma once
// The session record of the location-server login. Texts are narrow (code page 936).

#include <cstdint>
#include <mutex>
#include <string>

struct LoginInfo {
    LoginInfo();

    std::string sessionId;       // SESSIONID
    std::string userName;        // USERNAME; the account as typed after a successful login
    std::string userId;          // USERID
    std::string enterpriseId;    // EPID
    std::string groupId;         // GROUPID
    std::int32_t watchType = 0;  // WATCHTYPE
    std::int32_t userKind = 0;   // USERKIND
    std::string roleId;          // ROLEID
    std::int32_t span = 0;       // RSPAN
    std::string simNo;           // SIMNO
    std::string centerX;         // CENTERX
    std::string centerY;         // CENTERY
    std::int32_t level = 0;      // LEVEL
    std::string passwordEndDate; // PWDEDATE
    std::string enterpriseName;  // EPNAME
    std::int32_t strongPassword = 0; // STRONGPWD
    std::string videoAccount;    // VACCOUNT
    std::string videoPassword;   // VPASSWORD
    std::string videoServerAddress; // VSVRIP
    std::int32_t videoServerPort = 0; // VSVRPORT
    std::string contact;         // LINKMAN
    std::string contactTel;      // LINKTEL
    std::string password;        // the login password as typed; in memory only, never logged
    std::string pushServerAddress;
    std::int32_t pushServerPort = 8011;

    // The push-server address every record starts with: a setting of the program.
    static std::string DefaultPushServerAddress();
    static void SetDefaultPushServerAddress(std::string address);
};

// Reads a login reply (as received, UTF-8) into info. False when it is no LUM document with a
// MSGBODY; fields whose elements are missing or empty keep their values.
bool ParseLoginReply(const std::string& text, LoginInfo& info);

// A LoginInfo that several threads share: written by the login, read by requests as copies.
class SharedLoginInfo {
public:
    LoginInfo Get() const
    {
        std::lock_guard guard(mutex_);
        return info_;
    }
    void Set(const LoginInfo& info)
    {
        std::lock_guard guard(mutex_);
        info_ = info;
    }

private:
    mutable std::mutex mutex_;
    LoginInfo info_;
};
