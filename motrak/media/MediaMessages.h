#pragma once
// The exact texts of the media requests. The element order of each is part of the wire format.

#include <string>

namespace motrak {

// The namespace prefix the platform's requests carry.
extern const char kMediaNamespacePrefix[];

// printf-style formatting into a string.
std::string FormatMediaText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// What an ack or bye repeats of the invite reply.
struct RelayEcho {
    int cuport = 0;          // the media id
    std::string relayAddr;   // <vtduaddr>
    int relayPort = 0;       // <vtduport>
    int sendPort = 0;        // <sendport>
};

std::string StreamInvite(const std::string& cuid, const std::string& puid, int channel, int bsub, int mode, int seq);
std::string StreamAck(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int channel, int bsub,
                      int first, int mode, int streamMode, int seq);
std::string StreamBye(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int channel, int bsub,
                      int mode, int seq);
std::string MakeIFrameRequest(const std::string& cuid, const std::string& puid, int channel, int seq);

std::string SnapshotInvite(const std::string& cuid, const std::string& puid, int channel, int picFormat,
                           int picQuality, int mode, int seq);
std::string SnapshotAck(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int channel,
                        int picFormat, int picQuality, int mode, int seq);
std::string SnapshotBye(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int channel, int mode,
                        int seq);

std::string DownloadInvite(const std::string& cuid, const std::string& puid, const std::string& fileName, int seq);
std::string DownloadAck(const std::string& cuid, const std::string& puid, const std::string& fileName,
                        const RelayEcho& echo, int seq);
std::string DownloadBye(const std::string& cuid, const std::string& puid, const std::string& fileName,
                        const RelayEcho& echo, int seq);

std::string UpgradeInvite(const std::string& cuid, const std::string& puid, int totalLength, int seq);
std::string UpgradeAck(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int seq);
std::string UpgradeBye(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int seq);

std::string AudioInvite(const std::string& cuid, const std::string& puid, int seq);
std::string AudioAck(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int seq);
std::string AudioBye(const std::string& cuid, const std::string& puid, const RelayEcho& echo, int seq);

} // namespace motrak
