#pragma once
// The user's settings, kept in "Config.xml" of the Config folder. Texts are narrow (code page 936).

#include <cstdint>
#include <string>

class ConfigData {
public:
    ConfigData();

    // Reads the file into the record; a missing, unreadable or broken file, or one without the
    // Config root, returns false and changes nothing. Missing elements keep their values.
    bool Load(const std::string& path);
    // Writes the whole record, replacing the file at once.
    bool Save(const std::string& path) const;

    std::string Host;        // location servers, "primary;backup"
    std::string MapDescrUrl; // place-name service
    std::string DevCmdUrl;   // device-command page
    std::string UpdateUrl;   // version service
    std::int32_t HisStars;   // history filter: 0 off, 1..8 satellites
    bool DownLastGps;
    bool LoginVideo;
    bool DisplayUserName;
    bool PopWnd;
    bool AudioRead;
};

// The built-in addresses, until the operator sets their own.
inline constexpr const char* kDefaultHost = "http://127.0.0.1:8001";
inline constexpr const char* kDefaultMapDescrUrl = "http://127.0.0.1:8002";
inline constexpr const char* kDefaultDevCmdUrl = "http://127.0.0.1:8080/qtn/webui/pelgrin.htm";
