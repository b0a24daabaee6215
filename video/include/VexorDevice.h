#pragma once
// A camera channel on the vehicle video platform: the stream starts on a play thread of its own,
// the platform's media thread hands every block to our player and, while recording, to the raw
// record file; snapshots are the player's last picture as JPEG. Made by VexorServer::CreateDevice.

#include "video/IDevice.h"
#include "video/VideoExport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class DeviceStream;

// What the player of the current stream has done; all zero while nothing plays.
struct VideoPlayStats {
    std::uint64_t framesDecoded = 0;
    std::uint64_t bytesFed = 0;
    std::uint64_t bytesDropped = 0; // fed while the player's buffer was full
    int width = 0;
    int height = 0;
};

class VIDEO_EXPORT VexorDevice : public IDevice {
public:
    // Seconds since 1970; the record and snapshot names use its local time.
    using Clock = std::function<std::int64_t()>;

    VexorDevice(int cuIndex, const char* ownerText, const char* displayName, const char* deviceId, int channel,
                int subStream, int streamMode, Clock clock = {});
    // A device holds its stream, player and record file: it is never copied.
    VexorDevice(const VexorDevice&) = delete;
    VexorDevice& operator=(const VexorDevice&) = delete;
    ~VexorDevice() override;

    // Reserves a player and starts the play thread; the stream starts on that thread.
    bool Play() override;
    // Never waits for the platform: a stream start still in progress is handed to its play
    // thread, which stops the stream and frees the player once the platform returns; a stream
    // that did start is said goodbye to, and its player freed, on a thread of its own. No stream
    // data reaches the device once Stop returns, and any recording is closed by then. A logout
    // waits for both kinds of thread.
    void Stop() override;
    bool SendPtz(PtzCommand command) override;
    bool StartLocalRecord() override;
    void StopLocalRecord() override;
    bool IsRecording() override;
    bool Snapshot() override;
    unsigned GetSpeed() override;
    bool IsTimeout() override;

    void SetRecHeader(const char* bytes, unsigned length);
    void GetRecHeader(std::string* out);
    void UpdateTime();

    // The stream callback given to the platform; the user value is the device's current stream.
    static int s_OnStream(void* user, int streamHandle, int dataType, const char* bytes, int length);
    // The platform's pan/tilt/zoom code of a command; 17 for a value outside the table.
    static int s_PtzConvert(PtzCommand command);

    // The path of the record file opened last (narrow text); empty before the first.
    std::string RecordPath() const;
    // The path of the snapshot written last (narrow text); empty before the first.
    std::string SnapshotPath() const;
    std::uint64_t TotalBytes();
    VideoPlayStats PlayStats() const;

private:
    int OnStream(DeviceStream& stream, int dataType, const char* bytes, int length);
    static void ThreadPlay(std::shared_ptr<DeviceStream> stream);
    static void EndStream(std::shared_ptr<DeviceStream> stream);
    static void FinishStream(DeviceStream& stream);
    std::int64_t Now() const;

    const int m_cuIndex;
    const int m_subStream;
    const int m_streamMode;
    // The current start: stream handle, player port and play thread (null when stopped).
    std::shared_ptr<DeviceStream> m_stream;

    std::mutex m_headerLock;
    std::string m_header;

    mutable std::mutex m_recordLock;
    int m_recordFd = -1;
    std::string m_recordPath;
    std::string m_snapshotPath;

    std::mutex m_counterLock;
    std::uint64_t m_totalBytes = 0;
    std::uint64_t m_bytesSinceSpeed = 0;

    mutable std::mutex m_timeLock;
    std::int64_t m_lastDataTime = 0;

    Clock m_clock;
};
