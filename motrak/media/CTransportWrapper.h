#pragma once
// The media transport of one session: the connection to the relay and the receive thread that
// moves what the relay sends into the session's RingBuffer. An upgrade's transport also sends the
// firmware file from memory on the same thread.

#include "motrak/media/MediaTypes.h"
#include "motrak/media/RtpSession.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace motrak {

class MediaHost;
class RingBuffer;

class CTransportWrapper {
public:
    CTransportWrapper(RingBuffer& ring, MediaHost& host, const MediaTiming& timing);
    ~CTransportWrapper();
    CTransportWrapper(const CTransportWrapper&) = delete;
    CTransportWrapper& operator=(const CTransportWrapper&) = delete;

    // Connects to the relay. For an upgrade with a file path, reads the file from offset to its
    // end into memory first. 0 or -1.
    int Initialize(const MediaTransportParams& params, const char* filePath, int offset);
    // Who is told when the relay connection ends by itself (live streams only).
    void SetExceptionTarget(StreamExceptionCallback cb, int cuIndex, void* user, int handle);
    // Starts the receive thread; -1 when it cannot be started.
    int Start();
    // Ends the receive thread and joins it; bounded even when the relay went silent. Idempotent.
    int Stop();
    // One send of the caller's bytes on the relay connection: the count sent, or -1.
    int Send(const char* data, int len);
    // Sends the next piece of the upgrade file: the send's result.
    int SendData();

    bool Running() const { return !stop_; }
    int BytesToSend() const { return static_cast<int>(file_.size()); }
    int BytesSent() const { return sent_; }

private:
    void ReceiveLoop();
    // One receive into the ring: the count, 0 when the peer closed, -1 on error or time-out.
    int ReceiveOnce(std::vector<char>& scratch);

    std::atomic<bool> stop_{true};
    RingBuffer& ring_;
    MediaHost& host_;
    const MediaTiming timing_;
    MediaTransportParams params_;
    std::thread thread_;
    std::unique_ptr<RtpSession> rtp_;
    std::vector<char> file_;
    std::atomic<int> sent_{0};
    bool allSent_ = true;
    StreamExceptionCallback exceptionCb_;
    int exceptionUnit_ = -1;
    void* exceptionUser_ = nullptr;
    int exceptionHandle_ = -1;
};

} // namespace motrak
