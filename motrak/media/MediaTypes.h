#pragma once
// Values shared by every media session: the kinds, the transport parameters, the timings and the
// callbacks as the media code holds them.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace motrak {

// The <type> element of every invite, ack and bye.
enum class MediaType : int { Snapshot = 0, AudioTalk = 1, LiveStream = 2, Download = 3, Upgrade = 4 };

// The stream callback's dataType.
enum StreamDataType : int { kStreamHeader = 0, kStreamData = 1 };

struct MediaTransportParams {
    std::uint16_t localPort = 0;   // ignored by the TCP transport
    std::uint16_t sendPort = 0;    // the relay's port the transport connects to
    std::string connectAddr;       // dotted IPv4
    std::string relayAddr;         // <vtduaddr>, echoed in the ack and bye
    int mode = 0;
    MediaType type = MediaType::LiveStream;
};

// Every wait and limit of the media sessions, with the platform's values. Tests shorten them.
struct MediaTiming {
    int requestWaitMs = 10000;      // invite, ack, bye and make-I-frame replies
    int relayConnectMs = 5000;
    int transportIdleMs = 60000;    // the receive thread ends after this long without data
    int upgradeIdleMs = 60000;      // the upgrade's wait for readable or writable
    int pollMs = 200;               // the readers' sleep when their buffer is empty
    int downloadPollMs = 100;
    int streamIdlePolls = 300;
    int snapshotIdlePolls = 300;
    int downloadIdlePolls = 900;
    int upgradeIdlePolls = 450;
    int upgradeDonePolls = 600;
    int snapshotWaitMs = 120000;
};

// The caller's callbacks as the sessions hold them; the exported function pointers convert to these.
using StreamDataCallback = std::function<void(void* user, int handle, int dataType, const char* data, int len)>;
using StreamExceptionCallback = std::function<void(void* user, int cuIndex, int handle)>;
using AudioDataCallback = std::function<void(void* user, int handle, const char* data, int len)>;

// A calendar time as the recorded-file search and download take it.
struct MediaTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The local time of the snapshot's default file name.
using LocalClock = std::function<std::tm()>;

} // namespace motrak
