#pragma once
// The addresses of the operator's servers and the session of the login. Shared by every thread
// that makes requests: each text is read and written under the profile's own lock, and a
// request works on a copy taken when it starts.

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

enum ProfileText : std::size_t {
    kPrimaryServer = 0,   // first part of the server list
    kBackupServer = 1,    // second part, empty when there is none
    kPlaceNameUrl = 2,    // place-name service (MapDescrUrl)
    kUpdateUrl = 3,       // version service (UpdateUrl)
    kUserId = 4,          // from the login
    kSessionId = 5,       // from the login
    kServiceUrl = 6,      // primary server joined with the service path
    kBackupServiceUrl = 7,
    kWebCommandBase = 8,  // web command service: http URL of host and port, no path
    kProfileTextCount = 9
};

class ServerProfile {
public:
    ServerProfile() = default;
    ServerProfile(const ServerProfile& other);
    ServerProfile& operator=(const ServerProfile& other);

    std::string Text(ProfileText which) const;
    void SetText(ProfileText which, std::string value);

    // Fills the primary and backup addresses from the server list ("a;b", blanks removed,
    // further parts ignored) and the web command base from its setting.
    void SetServerList(const std::string& list);

    // How long one transfer of a request may take (120 s unless changed).
    std::chrono::milliseconds Timeout() const;
    void SetTimeout(std::chrono::milliseconds timeout);

    // The web command base that SetServerList installs: a setting of the program.
    static std::string DefaultWebCommandBase();
    static void SetDefaultWebCommandBase(std::string base);

private:
    mutable std::mutex mutex_;
    std::array<std::string, kProfileTextCount> texts_;
    std::chrono::milliseconds timeout_ = std::chrono::seconds(120);
};

// The service URL of a server address: empty for an empty address, else the address without
// one trailing "/" joined by one "/" to "wcorvane50/newperson.ashx".
std::string ServiceUrlOf(const std::string& address);
