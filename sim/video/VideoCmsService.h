#pragma once
// The video platform's management server: registration against the fixture's accounts, its own
// heartbeats, replies to every device request by namespace with the request's seq, pushed
// notifications, and the failure modes tests ask for (withheld heartbeats, delayed, dropped,
// reordered, split or coalesced replies, several replies to one request, closed connections).
// Received messages are recorded under the last part of their namespace ("onlinequery").
// Media invites are answered with sessions of the linked video relay (CmsMediaAnswers).

#include "sim/Recorder.h"
#include "sim/SimService.h"
#include "sim/video/CmsMediaAnswers.h"
#include "sim/video/SignalingText.h"
#include "sim/video/TcpServer.h"
#include "sim/video/VideoFixture.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace sim::video {

class VideoCmsService : public SimService {
public:
    struct Delivery {
        int delayMs = 0;       // before each reply
        bool drop = false;     // no replies at all
        bool split = false;    // every message in two writes
        int batch = 1;         // hold replies until this many are waiting
        bool reverse = false;  // a held batch goes out last first
        bool oneWrite = false; // a held batch goes out in one write
    };

    explicit VideoCmsService(const Fixture& fixture);
    ~VideoCmsService() override { Stop(); }
    std::string Name() const override { return "video-cms"; }
    bool Start(std::uint16_t port) override;
    std::uint16_t Port() const override { return server_.Port(); }
    void Stop() override;

    Recorder& Received() { return recorder_; }

    // Registration: force the reply's result code ("" leaves the element out), or no reply.
    void SetRegisterResult(std::optional<std::string> result);
    void SetRegisterSilent(bool silent);
    // Successful registrations since start; waits up to ms for at least count.
    bool WaitRegistrations(int count, int ms);
    int Registrations() const;

    void SetHeartbeatPeriod(int ms);
    void SetHeartbeatsWithheld(bool withheld);

    // Reply bodies (elements without seq) for a namespace name such as "searchfile"; each body is
    // one reply with the request's seq. Unset names get the default answer.
    void SetReplies(const std::string& name, std::vector<std::string> bodies);
    void SetDelivery(const Delivery& delivery);

    // Sends text to every registered session; the number of sessions reached.
    int Push(const std::string& text);
    // A device goes online (1) or offline (0): later online queries answer it, and the change
    // is pushed as a notification to every registered session (the number reached).
    int SetDeviceOnline(const std::string& deviceId, int online);
    // The online state a query about the device answers now (0 for an unknown device).
    int DeviceOnline(const std::string& deviceId) const;
    // A notification text of namespace "vexorcar:signaling:" + name.
    static std::string Notification(const std::string& name, const std::string& type,
                                    const std::vector<std::pair<std::string, std::string>>& elements);
    void CloseConnections() { server_.CloseConnections(); }

    // The relay that serves the media sessions this server negotiates (nullptr: none).
    void SetRelay(VideoRelay* relay) { media_.SetRelay(relay); }
    CmsMediaAnswers& Media() { return media_; }

private:
    struct Session {
        std::shared_ptr<Connection> connection;
        bool registered = false;
        std::vector<std::string> held;
        // Held around every write of a session, so that writes never interleave and nothing
        // pushed overtakes a registration reply.
        std::mutex pushGate;
    };
    std::vector<std::shared_ptr<Session>> RegisteredSessions() const;

    void Serve(const std::shared_ptr<Connection>& connection);
    void Handle(Session& session, const std::string& text);
    void Reply(Session& session, const std::string& text);
    void Write(Connection& connection, const std::string& text);
    std::vector<std::string> DefaultReplies(const std::string& name, const ParsedMessage& request) const;
    void HeartbeatLoop();
    void FlapLoop();
    std::vector<std::string> RecordingBodies(const ParsedMessage& request) const;

    VideoFixture fixture_;
    TcpServer server_;
    Recorder recorder_;
    CmsMediaAnswers media_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::shared_ptr<Session>> sessions_;
    std::optional<std::string> registerResult_;
    bool registerSilent_ = false;
    int registrations_ = 0;
    int heartbeatMs_ = 10000;
    bool heartbeatsWithheld_ = false;
    std::map<std::string, std::vector<std::string>> replies_;
    Delivery delivery_;
    bool stopping_ = false;
    std::map<std::string, int> online_; // states changed since the start
    std::thread heartbeat_;
    std::thread flap_;
};

} // namespace sim::video
