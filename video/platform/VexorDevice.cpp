#include "video/VexorDevice.h"

#include "platform/DeviceFiles.h"
#include "platform/PlayStarts.h"
#include "video/PlayerPorts.h"
#include "video/FrameSlot.h"

#include "Motrak.h"

#include <ctime>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// The player's input buffer: the platform's stream arrives in blocks of up to 50 KiB.
constexpr std::size_t kPlayerBufferBytes = 2097152;
// The platform's stream mode of a live stream start.
constexpr int kLiveStreamMode = 1;
constexpr std::int64_t kTimeoutSeconds = 30;
constexpr int kPtzSpeed = 30;

} // namespace

// One start of a device's stream: what its play thread, the platform's media thread and the
// device's Stop share. The callbacks reach the device only while `owner` is set; Stop clears it,
// so a start that the platform finishes after the stop feeds nothing and is ended by its thread.
class DeviceStream {
public:
    DeviceStream(VexorDevice* device, std::shared_ptr<StreamPlayer> streamPlayer, std::shared_ptr<FrameSlot> frameSlot,
                 int unit, std::string id, int channelNumber, int sub, int mode)
        : owner(device), player(std::move(streamPlayer)), slot(std::move(frameSlot)), cuIndex(unit),
          deviceId(std::move(id)), channel(channelNumber), subStream(sub), streamMode(mode)
    {
    }

    std::mutex ownerLock;
    VexorDevice* owner;         // under ownerLock; null once the device let go
    bool startReturned = false; // under ownerLock
    int handle = -1;            // under ownerLock until startReturned, then fixed
    std::uint64_t generation = 0;

    const std::shared_ptr<StreamPlayer> player;
    const std::shared_ptr<FrameSlot> slot;
    const int cuIndex;
    const std::string deviceId;
    const int channel;
    const int subStream;
    const int streamMode;
    std::thread playThread;
};

VexorDevice::VexorDevice(int cuIndex, const char* ownerText, const char* displayName, const char* deviceId,
                         int channel, int subStream, int streamMode, Clock clock)
    : IDevice(ownerText, displayName, deviceId, channel), m_cuIndex(cuIndex), m_subStream(subStream),
      m_streamMode(streamMode), m_clock(std::move(clock))
{
}

VexorDevice::~VexorDevice()
{
    Stop();
}

std::int64_t VexorDevice::Now() const
{
    return m_clock ? m_clock() : static_cast<std::int64_t>(std::time(nullptr));
}

bool VexorDevice::Play()
{
    if (m_stream)
        return false; // played only when stopped
    UpdateTime();
    {
        std::lock_guard<std::mutex> guard(m_headerLock);
        m_header.clear();
    }
    std::shared_ptr<StreamPlayer> player = PlayerPorts::Reserve();
    if (!player)
        return false;
    std::shared_ptr<DeviceStream> stream;
    try {
        stream = std::make_shared<DeviceStream>(this, player, m_playWnd, m_cuIndex, m_deviceId, m_channel, m_subStream,
                                                m_streamMode);
        PlayStarts::Begin();
        try {
            stream->playThread = std::thread(&VexorDevice::ThreadPlay, stream);
        } catch (const std::system_error&) {
            PlayStarts::End();
            throw;
        }
    } catch (const std::exception&) {
        PlayerPorts::Free(player);
        return false;
    }
    m_stream = std::move(stream);
    return true;
}

void VexorDevice::ThreadPlay(std::shared_ptr<DeviceStream> stream)
{
    const int handle = Vehicle_StartStream(stream->cuIndex, stream->deviceId.c_str(), stream->channel,
                                           stream->subStream, stream->streamMode, kLiveStreamMode,
                                           &VexorDevice::s_OnStream, stream.get());
    bool abandoned;
    {
        std::lock_guard<std::mutex> guard(stream->ownerLock);
        stream->handle = handle;
        stream->generation = PlayStarts::Generation();
        stream->startReturned = true;
        abandoned = stream->owner == nullptr;
    }
    if (abandoned) {
        if (handle >= 0)
            Vehicle_StopStream(stream->cuIndex, handle);
        PlayerPorts::Free(stream->player);
    }
    stream.reset(); // nothing of the stream is touched once the start counts as ended
    PlayStarts::End();
}

void VexorDevice::Stop()
{
    std::shared_ptr<DeviceStream> stream = std::move(m_stream);
    m_stream.reset();
    if (stream) {
        bool inFlight;
        {
            std::lock_guard<std::mutex> guard(stream->ownerLock);
            stream->owner = nullptr; // from here on no callback reaches this device
            inFlight = !stream->startReturned;
        }
        if (inFlight)
            stream->playThread.detach(); // it stops its stream and frees the player itself
        else
            EndStream(std::move(stream));
    }
    StopLocalRecord(); // a reconnect or a stop always ends a recording
}

void VexorDevice::EndStream(std::shared_ptr<DeviceStream> stream)
{
    // The goodbye waits for the platform's answer; it goes on a thread of its own, so that the
    // caller (the user-interface thread, the wall restarting a stalled pane) never waits for it.
    // It counts as a start in flight: a logout waits for it before the unit goes.
    PlayStarts::Begin();
    try {
        std::thread([stream]() mutable {
            FinishStream(*stream);
            stream.reset(); // nothing of the stream is touched once its end counts as done
            PlayStarts::End();
        }).detach();
    } catch (const std::system_error&) {
        FinishStream(*stream);
        PlayStarts::End();
    }
}

void VexorDevice::FinishStream(DeviceStream& stream)
{
    if (stream.playThread.joinable())
        stream.playThread.join(); // its start has returned: only its last steps are left
    if (stream.handle >= 0 && stream.generation == PlayStarts::Generation())
        Vehicle_StopStream(stream.cuIndex, stream.handle);
    PlayerPorts::Free(stream.player);
}

int VexorDevice::s_OnStream(void* user, int, int dataType, const char* bytes, int length)
{
    auto* stream = static_cast<DeviceStream*>(user);
    if (!stream)
        return -1;
    std::lock_guard<std::mutex> guard(stream->ownerLock);
    if (!stream->owner)
        return 0;
    return stream->owner->OnStream(*stream, dataType, bytes, length < 0 ? 0 : length);
}

int VexorDevice::OnStream(DeviceStream& stream, int dataType, const char* bytes, int length)
{
    const auto size = static_cast<std::size_t>(length);
    UpdateTime();
    {
        std::lock_guard<std::mutex> guard(m_counterLock);
        m_totalBytes += size;
        m_bytesSinceSpeed += size;
    }
    if (dataType == 0) {
        if (!stream.player->Open(bytes, size, kPlayerBufferBytes) || !stream.player->Play(stream.slot))
            return -1;
        SetRecHeader(bytes, static_cast<unsigned>(length));
        return 0;
    }
    stream.player->InputData(bytes, size);
    std::lock_guard<std::mutex> guard(m_recordLock);
    if (m_recordFd >= 0 && size > 0)
        device_files::WriteAll(m_recordFd, bytes, size); // a failed write is not reported
    return 0;
}

int VexorDevice::s_PtzConvert(PtzCommand command)
{
    switch (command) {
    case PTZ_UP: return 1;
    case PTZ_DOWN: return 3;
    case PTZ_LEFT: return 4;
    case PTZ_RIGHT: return 2;
    case PTZ_ZOOM_IN: return 6;
    case PTZ_ZOOM_OUT: return 5;
    case PTZ_FOCUS_NEAR: return 7;
    case PTZ_FOCUS_FAR: return 8;
    case PTZ_IRIS_OPEN: return 9;
    case PTZ_IRIS_CLOSE: return 10;
    case PTZ_WIPER_ON: return 14;
    case PTZ_WIPER_OFF: return 15;
    case PTZ_LIGHT_ON: return 19;
    case PTZ_LIGHT_OFF: return 20;
    case PTZ_HEATER_ON: return 21;
    case PTZ_HEATER_OFF: return 22;
    }
    return 17;
}

bool VexorDevice::SendPtz(PtzCommand command)
{
    return Vehicle_PTZControl(m_cuIndex, m_deviceId.c_str(), m_channel, s_PtzConvert(command), kPtzSpeed) == 0;
}

bool VexorDevice::StartLocalRecord()
{
    std::string header;
    GetRecHeader(&header);
    if (header.empty())
        return false; // no header yet: nothing a player could read
    const std::string path = device_files::MakeFilePath(m_savePath, "Record", m_deviceId, m_channel,
                                                        device_files::LocalTimeStamp(Now()), ".mp4");
    if (path.empty())
        return false;
    std::lock_guard<std::mutex> guard(m_recordLock);
    if (m_recordFd >= 0)
        return false;
    m_recordPath = path;
    m_recordFd = device_files::CreateNewFile(path);
    if (m_recordFd < 0)
        return false;
    device_files::WriteAll(m_recordFd, header.data(), header.size());
    return true;
}

void VexorDevice::StopLocalRecord()
{
    std::lock_guard<std::mutex> guard(m_recordLock);
    if (m_recordFd >= 0) {
        ::close(m_recordFd);
        m_recordFd = -1;
    }
}

bool VexorDevice::IsRecording()
{
    std::lock_guard<std::mutex> guard(m_recordLock);
    return m_recordFd >= 0;
}

bool VexorDevice::Snapshot()
{
    std::string jpeg;
    if (!m_stream || !m_stream->player->CurrentPictureJpeg(&jpeg))
        return false;
    const std::string path = device_files::MakeFilePath(m_savePath, "Picture", m_deviceId, m_channel,
                                                        device_files::LocalTimeStamp(Now()), ".jpeg");
    if (path.empty())
        return false;
    m_snapshotPath = path;
    return device_files::WriteWholeFile(path, jpeg);
}

unsigned VexorDevice::GetSpeed()
{
    std::lock_guard<std::mutex> guard(m_counterLock);
    const std::uint64_t bytes = m_bytesSinceSpeed;
    m_bytesSinceSpeed = 0;
    return static_cast<unsigned>(bytes & 0xFFFFFFFFu);
}

bool VexorDevice::IsTimeout()
{
    const std::int64_t now = Now();
    std::lock_guard<std::mutex> guard(m_timeLock);
    return now - m_lastDataTime >= kTimeoutSeconds;
}

void VexorDevice::SetRecHeader(const char* bytes, unsigned length)
{
    std::lock_guard<std::mutex> guard(m_headerLock);
    m_header.assign(bytes ? bytes : "", bytes ? length : 0);
}

void VexorDevice::GetRecHeader(std::string* out)
{
    std::lock_guard<std::mutex> guard(m_headerLock);
    *out = m_header;
}

void VexorDevice::UpdateTime()
{
    const std::int64_t now = Now();
    std::lock_guard<std::mutex> guard(m_timeLock);
    m_lastDataTime = now;
}

std::string VexorDevice::RecordPath() const
{
    std::lock_guard<std::mutex> guard(m_recordLock);
    return m_recordPath;
}

std::string VexorDevice::SnapshotPath() const
{
    return m_snapshotPath;
}

std::uint64_t VexorDevice::TotalBytes()
{
    std::lock_guard<std::mutex> guard(m_counterLock);
    return m_totalBytes;
}

VideoPlayStats VexorDevice::PlayStats() const
{
    VideoPlayStats stats;
    if (!m_stream)
        return stats;
    const PlayerCounts counts = m_stream->player->Counts();
    stats.framesDecoded = counts.framesDecoded;
    stats.bytesFed = counts.bytesFed;
    stats.bytesDropped = counts.bytesDropped;
    stats.width = counts.width;
    stats.height = counts.height;
    return stats;
}
