#pragma once
// The platform's video relay. Each media session is registered first (by the management server
// simulator when it answers an invite, or by a test directly) and gets a port of its own, named
// as <sendport> in the invite reply, so the connection that arrives there is that session's.
//   live stream: a lead-in block, then the content (an H.264 elementary stream) in chunks; the
//                data start when a key frame is asked for (or after a short wait);
//   snapshot / download: exactly the content's bytes;
//   upgrade: checks the bytes from the resume offset against the firmware and answers with
//            16-byte big-endian status records (status, bytes received);
//   audio: echoes what it receives.
// After its content a session closes or holds the connection open and silent, as told.

#include "sim/Fixture.h"
#include "sim/Recorder.h"
#include "sim/SimService.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace sim {

enum class RelayKind { LiveStream, Snapshot, Download, Upgrade, Audio };

struct RelaySessionSpec {
    RelayKind kind = RelayKind::LiveStream;
    std::string leadIn;          // live stream: the block sent before the data
    std::string content;         // stream, picture or file bytes; the firmware for an upgrade
    std::size_t chunkSize = 4096;
    int chunkDelayMs = 0;        // pause between chunks
    int repeat = 1;              // the content is sent this many times (benchmarks)
    bool waitForKeyFrame = true; // live stream: hold the data until RequestKeyFrame
    int keyFrameWaitMs = 2000;   // ... or until this long has passed
    bool closeAfter = false;     // close once the content is out, else hold the connection silent
    // upgrade
    int resumeOffset = 0;          // where the client starts sending
    std::size_t recordEvery = 4096; // a progress record after this many bytes
    std::uint32_t progressStatus = 3;
    std::uint32_t doneStatus = 4;
    bool splitRecords = false;     // send each record in two writes
    bool silentAfterRecords = false; // send no records at all
};

struct RelaySessionState {
    bool connected = false;
    bool finished = false;          // the content is out / the upgrade is complete
    std::size_t bytesSent = 0;
    std::string received;           // what the client sent (upgrade, audio)
    bool upgradeVerified = false;   // every byte from the offset matched the firmware
};

class VideoRelay : public SimService {
public:
    explicit VideoRelay(const Fixture& fixture = Fixture{});
    ~VideoRelay() override;

    std::string Name() const override { return "vtdu"; }
    bool Start(std::uint16_t port) override;
    std::uint16_t Port() const override { return port_; }
    void Stop() override;

    // Registers a session and returns its own port (0 when it cannot listen).
    std::uint16_t AddSession(const RelaySessionSpec& spec);
    // A session of the kind with the fixture's content for that kind.
    std::uint16_t AddSession(RelayKind kind);
    // What such a session does: the fixture's content and, for a live stream, its lead-in and
    // the fixture's piece size, pause and rounds.
    RelaySessionSpec DefaultSpec(RelayKind kind) const;
    void RequestKeyFrame(std::uint16_t sessionPort);
    // Ends the session's connection now.
    void CloseSession(std::uint16_t sessionPort);
    RelaySessionState State(std::uint16_t sessionPort) const;
    // Waits up to waitMs until the session's content is out (or its upgrade complete).
    bool WaitFinished(std::uint16_t sessionPort, int waitMs) const;

    const std::string& DefaultContent(RelayKind kind) const;
    Recorder& Received() { return recorder_; }

private:
    struct Session;
    void AcceptLoop();
    void Serve(Session& session);
    void ServeLive(Session& session, int fd);
    void ServeUpgrade(Session& session, int fd);
    void ServeEcho(Session& session, int fd);
    void HoldOpen(Session& session, int fd);
    bool SendAll(Session& session, int fd, const char* data, std::size_t len);
    Session* Find(std::uint16_t port) const;

    std::map<RelayKind, std::string> defaults_;
    // How the fixture's stream is sent by default.
    std::size_t streamChunkSize_ = 4096;
    int streamChunkDelayMs_ = 0;
    int streamRepeat_ = 1;
    std::atomic<bool> stopping_{false};
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::uint16_t, std::unique_ptr<Session>> sessions_;
    Recorder recorder_;
};

} // namespace sim
