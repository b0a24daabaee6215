#pragma once
// The push server: logs clients in against the fixture's accounts, keeps each session's
// subscriptions, pushes positions of the subscribed targets along the fixture's roads at a set
// rate, answers position queries and records every frame it receives.

#include "sim/Fixture.h"
#include "sim/Recorder.h"
#include "sim/SimService.h"
#include "sim/push/PushRoads.h"
#include "sim/push/PushWire.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sim {

class PushServer : public SimService {
public:
    static constexpr std::uint16_t kDefaultPort = 8011;

    explicit PushServer(const Fixture& fixture);
    ~PushServer() override;

    std::string Name() const override { return "push"; }
    bool Start(std::uint16_t port) override;
    std::uint16_t Port() const override { return port_; }
    void Stop() override;

    // Every received frame, its kind the command's name ("login", "heartbeat", "subscribe",
    // "unsubscribe", "query-position", "device-message", or the code in hex), raw the frame's bytes.
    Recorder& Received() { return received_; }

    // Positions per second for each logged-in session, spread over its subscribed targets in turn;
    // 0 pushes nothing, a very large rate pushes as fast as the client reads. Until a rate is set,
    // each subscribed target is pushed once every 5 s.
    void SetPushRate(double perSecond);
    // Position frames written so far, over all sessions.
    std::uint64_t PushedCount() const { return pushed_.load(); }
    // Writes `perTarget` positions of every subscribed target of every session in one write each.
    void PushBurst(int perTarget);
    // Writes this exact position (as CmdPositionPush) to every logged-in session subscribed to its
    // target; the number of sessions written to.
    int PushPosition(const push::Position& position);

    std::uint64_t AcceptedCount() const { return accepted_.load(); }
    std::size_t LoggedInCount() const;

    // Failure modes.
    void SetMuteLogin(bool mute) { muteLogin_.store(mute); }    // logins are never answered
    void SetSilent(bool silent) { silent_.store(silent); }       // nothing at all is written
    void SetSplitFrames(bool split) { split_.store(split); }     // writes go out in 7-byte pieces
    void CloseConnections();                                     // closes every open connection
    void SendCorruptLength(std::uint32_t length = 65536);        // a header with this length to all
    // Every write sends its first 44 bytes (a frame's header) at once and then one byte per `pace`,
    // holding back every other write to that connection meanwhile; a write ends early when its
    // connection closes or the server stops. 0 ends the mode for later writes.
    void SetTrickle(std::chrono::milliseconds pace = std::chrono::seconds(1)) { tricklePace_.store(pace.count()); }
    // Writes `count` positions of fresh target ids, none in the fixture or subscribed, to every
    // logged-in session in one write; the number of frames written.
    std::uint64_t FloodUnknownTargets(int count);
    // What is wrong with every position the server makes from now on (pushed, burst or answered).
    enum class PositionFault {
        None,
        OffTheEarth,    // longitude 200 degrees, latitude 95 degrees
        UnreadableTime, // a GPS time of 0 ticks, before any time the format can show
        OlderTimes,     // each position's GPS time a minute earlier than the one made before it
    };
    void SetPositionFault(PositionFault fault) { positionFault_.store(fault); }

private:
    struct Session;
    struct Target {
        push::Guid id{};
        std::size_t road = 0;
        double offsetSeconds = 0;
        double speedLimitKmh = 0; // 0: the target drives at its road's speed and never speeds
    };

    void AcceptLoop();
    void ReadLoop(std::shared_ptr<Session> session);
    void Handle(Session& session, const push::Frame& frame);
    void PushLoop();
    bool Write(Session& session, const std::string& bytes);
    std::string PositionOf(const Target& target, std::uint64_t ticks); // the 85-byte record
    void ApplyPositionFault(push::Position& p);
    bool Trickle(int fd, const std::string& bytes, std::chrono::milliseconds pace);
    std::string PushFrame(const Target& target, const push::Guid& sessionId, std::uint64_t ticks);
    const Target* FindTarget(const push::Guid& id) const;
    std::vector<std::shared_ptr<Session>> LiveSessions() const;
    void ReapSessions(bool all);

    // The 16 bytes of a target id as one key, so that lookups stay constant at fleet size.
    struct GuidHash {
        std::size_t operator()(const push::Guid& id) const;
    };

    std::map<std::string, std::string> accounts_; // user -> password, code page 936
    std::vector<Target> targets_;
    std::unordered_map<push::Guid, std::size_t, GuidHash> targetIndex_; // id -> index in targets_
    push::PushRoads roads_;
    const std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();

    Recorder received_;
    std::uint16_t port_ = 0;
    int listenFd_ = -1;
    std::thread acceptThread_;
    std::thread pushThread_;
    std::atomic<bool> running_{false};

    mutable std::mutex sessionsMutex_;
    std::vector<std::shared_ptr<Session>> sessions_;

    std::mutex rateMutex_;
    std::condition_variable rateChanged_;
    double rate_ = -1; // below 0: one position per subscribed target every 5 s

    std::atomic<std::uint64_t> pushed_{0};
    std::atomic<std::uint64_t> pushSerial_{0};
    std::atomic<std::uint64_t> accepted_{0};
    std::atomic<bool> muteLogin_{false};
    std::atomic<bool> silent_{false};
    std::atomic<bool> split_{false};
    std::atomic<std::int64_t> tricklePace_{0}; // milliseconds; 0: writes go out whole
    std::atomic<PositionFault> positionFault_{PositionFault::None};
    std::atomic<std::uint64_t> olderSerial_{0};
};

} // namespace sim
