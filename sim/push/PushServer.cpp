#include "sim/push/PushServer.h"

#include "sim/SimCodePage.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <random>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr std::size_t kMaxBatch = 4096;
constexpr std::size_t kSplitPiece = 7;
constexpr double kSecondsPerTarget = 5; // the pace until a rate is set
constexpr std::uint64_t kOverspeedAlarm = 2; // the device's overspeed code in the demo's alarm table
constexpr std::uint64_t kTicksPerMinute = 600000000ULL;

// Result codes of the login reply and of the other answers.
constexpr std::uint32_t kOk = 0;
constexpr std::uint32_t kNoAccount = 1;
constexpr std::uint32_t kBadPassword = 2;
constexpr std::uint32_t kNoPermission = 4;
constexpr std::uint32_t kBadData = 5;
constexpr std::uint32_t kNoTarget = 20;

// A zero-padded 16-byte field as text.
std::string FieldText(const std::string& body, std::size_t at)
{
    std::string field = body.substr(at, 16);
    return field.substr(0, field.find('\0'));
}

push::Guid GuidAt(const std::string& body, std::size_t at)
{
    push::Guid g{};
    for (std::size_t i = 0; i < 16; ++i)
        g[i] = static_cast<unsigned char>(body[at + i]);
    return g;
}

push::Guid NewSessionId()
{
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard guard(mutex);
    push::Guid g{};
    for (std::size_t i = 0; i < 16; i += 8) {
        const std::uint64_t v = random();
        std::memcpy(g.data() + i, &v, 8);
    }
    return g;
}

} // namespace

struct PushServer::Session {
    int fd = -1; // closed only by ReapSessions, after the reader has ended
    std::thread reader;
    std::atomic<bool> done{false};
    std::mutex writeMutex;

    std::mutex stateMutex;
    bool loggedIn = false;
    push::Guid sessionId{};
    std::vector<push::Guid> subscribed; // in subscription order: the pusher takes them in turn
    std::unordered_set<push::Guid, GuidHash> subscribedSet;
    std::size_t next = 0; // the pusher's turn among the subscribed targets
    double credit = 0;    // positions due but not yet written (pusher only)
};

PushServer::PushServer(const Fixture& fixture) : roads_(fixture.root["roads"])
{
    for (const auto& account : fixture.root["accounts"])
        if (account.isObject() && account["user"].isString())
            // The fixture is UTF-8; the wire carries code page 936.
            accounts_[Utf8ToCp936(account["user"].asString())] = Utf8ToCp936(account["password"].asString());
    std::size_t index = 0;
    for (const auto& target : fixture.root["targets"]) {
        Target t;
        if (!target.isObject() || !target["id"].isString() || !push::GuidFromText(target["id"].asString(), t.id))
            continue;
        if (targetIndex_.count(t.id)) {
            ++index; // the first of a repeated id drives; the others keep their roads' turns
            continue;
        }
        t.road = index;
        t.offsetSeconds = static_cast<double>(index) * 37.0;
        if (target["speedLimit"].isNumeric())
            t.speedLimitKmh = std::max(0.0, target["speedLimit"].asDouble());
        targetIndex_.emplace(t.id, targets_.size());
        targets_.push_back(t);
        ++index;
    }
}

PushServer::~PushServer()
{
    Stop();
}

bool PushServer::Start(std::uint16_t port)
{
    if (running_.load())
        return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        return false;
    }
    listenFd_ = fd;
    port_ = ntohs(address.sin_port);
    running_.store(true);
    acceptThread_ = std::thread(&PushServer::AcceptLoop, this);
    pushThread_ = std::thread(&PushServer::PushLoop, this);
    return true;
}

void PushServer::Stop()
{
    if (!running_.exchange(false))
        return;
    ::shutdown(listenFd_, SHUT_RDWR); // wakes accept
    {
        std::lock_guard guard(sessionsMutex_);
        for (auto& s : sessions_)
            ::shutdown(s->fd, SHUT_RDWR); // wakes readers and a pusher blocked on a full socket
    }
    {
        std::lock_guard guard(rateMutex_);
        rateChanged_.notify_all();
    }
    if (pushThread_.joinable())
        pushThread_.join();
    if (acceptThread_.joinable())
        acceptThread_.join();
    ReapSessions(true);
    ::close(listenFd_);
    listenFd_ = -1;
}

void PushServer::SetPushRate(double perSecond)
{
    std::lock_guard guard(rateMutex_);
    rate_ = std::max(0.0, perSecond);
    rateChanged_.notify_all();
}

std::size_t PushServer::LoggedInCount() const
{
    std::size_t count = 0;
    for (const auto& s : LiveSessions()) {
        std::lock_guard guard(s->stateMutex);
        count += s->loggedIn ? 1 : 0;
    }
    return count;
}

void PushServer::CloseConnections()
{
    std::lock_guard guard(sessionsMutex_);
    for (auto& s : sessions_)
        ::shutdown(s->fd, SHUT_RDWR);
}

void PushServer::SendCorruptLength(std::uint32_t length)
{
    std::string header(push::kHeaderBytes, '\0');
    for (int i = 0; i < 4; ++i)
        header[i] = static_cast<char>(length >> (24 - 8 * i));
    header[4] = 0x11; // looks like a position push
    header[7] = 0x02;
    for (const auto& s : LiveSessions())
        Write(*s, header);
}

std::uint64_t PushServer::FloodUnknownTargets(int count)
{
    const std::uint64_t ticks = push::NowTicks();
    std::uint64_t written = 0;
    for (const auto& s : LiveSessions()) {
        push::Guid sessionId{};
        {
            std::lock_guard guard(s->stateMutex);
            if (!s->loggedIn)
                continue;
            sessionId = s->sessionId;
        }
        std::string batch;
        for (int i = 0; i < count; ++i) {
            Target stranger;
            do
                stranger.id = NewSessionId(); // random, so never one of the fixture's
            while (FindTarget(stranger.id));
            stranger.road = static_cast<std::size_t>(i);
            batch += PushFrame(stranger, sessionId, ticks);
        }
        if (!batch.empty() && Write(*s, batch)) {
            pushed_ += static_cast<std::uint64_t>(count);
            written += static_cast<std::uint64_t>(count);
        }
    }
    return written;
}

void PushServer::PushBurst(int perTarget)
{
    const std::uint64_t ticks = push::NowTicks();
    for (const auto& s : LiveSessions()) {
        std::vector<push::Guid> subscribed;
        push::Guid sessionId{};
        {
            std::lock_guard guard(s->stateMutex);
            if (!s->loggedIn)
                continue;
            subscribed = s->subscribed;
            sessionId = s->sessionId;
        }
        std::string batch;
        std::size_t frames = 0;
        for (const auto& id : subscribed)
            if (const Target* t = FindTarget(id))
                for (int i = 0; i < perTarget; ++i, ++frames)
                    batch += PushFrame(*t, sessionId, ticks);
        if (!batch.empty() && Write(*s, batch))
            pushed_ += frames;
    }
}

int PushServer::PushPosition(const push::Position& position)
{
    int written = 0;
    for (const auto& s : LiveSessions()) {
        push::Guid sessionId{};
        {
            std::lock_guard guard(s->stateMutex);
            if (!s->loggedIn || s->subscribedSet.count(position.target) == 0)
                continue;
            sessionId = s->sessionId;
        }
        push::Guid messageId{};
        const std::uint64_t n = ++pushSerial_;
        std::memcpy(messageId.data(), &n, sizeof n);
        if (Write(*s, push::WriteFrame(push::kPositionPush, kOk, messageId, sessionId, push::WritePosition(position)))) {
            ++pushed_;
            ++written;
        }
    }
    return written;
}

std::vector<std::shared_ptr<PushServer::Session>> PushServer::LiveSessions() const
{
    std::lock_guard guard(sessionsMutex_);
    std::vector<std::shared_ptr<Session>> live;
    for (const auto& s : sessions_)
        if (!s->done.load())
            live.push_back(s);
    return live;
}

void PushServer::ReapSessions(bool all)
{
    std::vector<std::shared_ptr<Session>> ended;
    {
        std::lock_guard guard(sessionsMutex_);
        auto keep = std::stable_partition(sessions_.begin(), sessions_.end(),
                                          [all](const auto& s) { return !all && !s->done.load(); });
        ended.assign(keep, sessions_.end());
        sessions_.erase(keep, sessions_.end());
    }
    for (auto& s : ended) {
        ::shutdown(s->fd, SHUT_RDWR);
        if (s->reader.joinable())
            s->reader.join();
        std::lock_guard guard(s->writeMutex);
        ::close(s->fd);
        s->fd = -1;
    }
}

void PushServer::AcceptLoop()
{
    while (running_.load()) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            break; // the listening socket was shut down
        }
        if (!running_.load()) {
            ::close(fd);
            break;
        }
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ++accepted_;
        ReapSessions(false);
        auto session = std::make_shared<Session>();
        session->fd = fd;
        std::lock_guard guard(sessionsMutex_);
        sessions_.push_back(session);
        session->reader = std::thread(&PushServer::ReadLoop, this, session);
    }
}

void PushServer::ReadLoop(std::shared_ptr<Session> session)
{
    std::string buffer;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::recv(session->fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            break;
        buffer.append(chunk, static_cast<std::size_t>(n));
        std::size_t offset = 0;
        bool corrupt = false;
        for (;;) {
            push::Frame frame;
            const long length = push::ReadFrame(buffer, offset, frame);
            if (length == 0)
                break;
            if (length < 0) {
                received_.Add("corrupt", buffer.substr(offset));
                corrupt = true;
                break;
            }
            received_.Add(push::CommandName(frame.command), buffer.substr(offset, static_cast<std::size_t>(length)));
            Handle(*session, frame);
            offset += static_cast<std::size_t>(length);
        }
        if (corrupt)
            break;
        buffer.erase(0, offset);
    }
    session->done.store(true);
    ::shutdown(session->fd, SHUT_RDWR);
}

void PushServer::Handle(Session& session, const push::Frame& frame)
{
    bool loggedIn = false;
    push::Guid sessionId{};
    {
        std::lock_guard guard(session.stateMutex);
        loggedIn = session.loggedIn;
        sessionId = session.sessionId;
    }
    auto reply = [&](std::uint32_t command, std::uint32_t status, const std::string& body = std::string()) {
        Write(session, push::WriteFrame(command, status, frame.messageId, sessionId, body));
    };

    switch (frame.command) {
    case push::kLogin: {
        if (muteLogin_.load())
            return;
        std::uint32_t status = kBadData;
        if (frame.body.size() >= 32) {
            const auto account = accounts_.find(FieldText(frame.body, 0));
            if (account == accounts_.end())
                status = kNoAccount;
            else if (account->second.substr(0, 16) != FieldText(frame.body, 16))
                status = kBadPassword;
            else
                status = kOk;
        }
        {
            std::lock_guard guard(session.stateMutex);
            session.loggedIn = status == kOk;
            session.sessionId = status == kOk ? NewSessionId() : push::Guid{};
            session.subscribed.clear();
            session.subscribedSet.clear();
            sessionId = session.sessionId;
        }
        reply(push::kLoginReply, status);
        return;
    }
    case push::kHeartbeat:
        reply(push::kHeartbeatReply, kOk);
        return;
    case push::kSubscribe:
    case push::kUnsubscribe: {
        const bool subscribe = frame.command == push::kSubscribe;
        const std::uint32_t replyCommand = subscribe ? push::kSubscribeReply : push::kUnsubscribeReply;
        if (!loggedIn) {
            reply(replyCommand, kNoPermission);
            return;
        }
        if (frame.body.size() < 16 || !FindTarget(GuidAt(frame.body, 0))) {
            reply(replyCommand, frame.body.size() < 16 ? kBadData : kNoTarget);
            return;
        }
        const push::Guid id = GuidAt(frame.body, 0);
        {
            std::lock_guard guard(session.stateMutex);
            auto& list = session.subscribed;
            if (subscribe && session.subscribedSet.insert(id).second)
                list.push_back(id);
            if (!subscribe && session.subscribedSet.erase(id) > 0)
                list.erase(std::find(list.begin(), list.end(), id));
        }
        reply(replyCommand, kOk);
        return;
    }
    case push::kQueryPosition: {
        if (!loggedIn) {
            reply(push::kQueryPosition, kNoPermission);
            return;
        }
        const Target* target = frame.body.size() >= 32 ? FindTarget(GuidAt(frame.body, 16)) : nullptr;
        if (!target) {
            reply(push::kQueryPosition, kNoTarget);
            return;
        }
        reply(push::kQueryPosition, kOk, PositionOf(*target, push::NowTicks()));
        return;
    }
    default:
        return; // device messages and unknown commands are only recorded
    }
}

void PushServer::PushLoop()
{
    auto last = std::chrono::steady_clock::now();
    while (running_.load()) {
        double rate = 0;
        {
            std::unique_lock lock(rateMutex_);
            if (!running_.load())
                break;
            rate = rate_;
        }
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        bool wrote = false;
        if (rate != 0) {
            const std::uint64_t ticks = push::NowTicks();
            for (const auto& s : LiveSessions()) {
                std::string batch;
                std::size_t frames = 0;
                {
                    std::lock_guard guard(s->stateMutex);
                    if (!s->loggedIn || s->subscribed.empty()) {
                        s->credit = 0;
                        continue;
                    }
                    const double perSecond =
                        rate < 0 ? static_cast<double>(s->subscribed.size()) / kSecondsPerTarget : rate;
                    s->credit = std::min(s->credit + perSecond * dt, static_cast<double>(kMaxBatch));
                    frames = static_cast<std::size_t>(s->credit);
                    s->credit -= static_cast<double>(frames);
                    for (std::size_t i = 0; i < frames; ++i) {
                        const push::Guid id = s->subscribed[s->next++ % s->subscribed.size()];
                        if (const Target* t = FindTarget(id))
                            batch += PushFrame(*t, s->sessionId, ticks);
                    }
                }
                if (!batch.empty() && Write(*s, batch)) {
                    pushed_ += batch.size() / (push::kHeaderBytes + push::kPositionBytes);
                    wrote = true;
                }
            }
        }
        if (wrote && rate >= 1e6)
            continue; // as fast as the client reads
        std::unique_lock lock(rateMutex_);
        const auto wait = rate == 0  ? std::chrono::milliseconds(100)
                          : rate < 0 ? std::chrono::milliseconds(50)
                                     : std::chrono::milliseconds(std::clamp<long>(static_cast<long>(1000.0 / rate), 1, 100));
        rateChanged_.wait_for(lock, wait);
    }
}

bool PushServer::Write(Session& session, const std::string& bytes)
{
    if (silent_.load())
        return false;
    std::lock_guard guard(session.writeMutex);
    if (session.fd < 0)
        return false;
    if (const std::int64_t pace = tricklePace_.load(); pace > 0)
        return Trickle(session.fd, bytes, std::chrono::milliseconds(pace));
    const bool split = split_.load();
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::size_t piece = split ? std::min(kSplitPiece, bytes.size() - sent) : bytes.size() - sent;
        const ssize_t n = ::send(session.fd, bytes.data() + sent, piece, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::shutdown(session.fd, SHUT_RDWR);
            return false;
        }
        sent += static_cast<std::size_t>(n);
        if (split && sent < bytes.size())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool PushServer::Trickle(int fd, const std::string& bytes, std::chrono::milliseconds pace)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (sent >= push::kHeaderBytes) {
            std::unique_lock lock(rateMutex_);
            if (rateChanged_.wait_for(lock, pace, [this] { return !running_.load(); }))
                return false;
        }
        const std::size_t piece = sent == 0 ? std::min(push::kHeaderBytes, bytes.size()) : 1;
        const ssize_t n = ::send(fd, bytes.data() + sent, piece, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::shutdown(fd, SHUT_RDWR);
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::size_t PushServer::GuidHash::operator()(const push::Guid& id) const
{
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, id.data(), 8);
    std::memcpy(&b, id.data() + 8, 8);
    return std::hash<std::uint64_t>()(a ^ (b * 0x9e3779b97f4a7c15ULL));
}

const PushServer::Target* PushServer::FindTarget(const push::Guid& id) const
{
    const auto found = targetIndex_.find(id);
    return found == targetIndex_.end() ? nullptr : &targets_[found->second];
}

void PushServer::ApplyPositionFault(push::Position& p)
{
    switch (positionFault_.load()) {
    case PositionFault::None:
        return;
    case PositionFault::OffTheEarth:
        p.longitude = 200000000;
        p.latitude = 95000000;
        return;
    case PositionFault::UnreadableTime:
        p.gpsTicks = 0;
        return;
    case PositionFault::OlderTimes:
        p.gpsTicks -= std::min(p.gpsTicks, ++olderSerial_ * kTicksPerMinute);
        return;
    }
}

std::string PushServer::PositionOf(const Target& target, std::uint64_t ticks)
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
    const push::RoadPlace place = roads_.At(target.road, seconds + target.offsetSeconds);
    push::Position p;
    p.target = target.id;
    p.gpsTicks = ticks;
    p.receiveTicks = ticks;
    p.longitude = static_cast<std::uint32_t>(std::llround(place.longitude * 1e6));
    p.latitude = static_cast<std::uint32_t>(std::llround(place.latitude * 1e6));
    const push::ReportedSpeed reported =
        push::SpeedWithLimit(place.speedKmh, target.speedLimitKmh, seconds + target.offsetSeconds);
    p.speed = static_cast<std::uint16_t>(std::llround(reported.kmh * 100));
    if (reported.overspeed)
        p.alarm = kOverspeedAlarm;
    p.direction = static_cast<std::uint16_t>(place.direction);
    p.mileage = static_cast<std::uint32_t>(place.mileageKm);
    ApplyPositionFault(p);
    return push::WritePosition(p);
}

std::string PushServer::PushFrame(const Target& target, const push::Guid& sessionId, std::uint64_t ticks)
{
    // Message ids of pushed frames only need to differ; a counter is cheaper than randomness.
    push::Guid messageId{};
    const std::uint64_t n = ++pushSerial_;
    std::memcpy(messageId.data(), &n, sizeof n);
    return push::WriteFrame(push::kPositionPush, kOk, messageId, sessionId, PositionOf(target, ticks));
}

} // namespace sim
