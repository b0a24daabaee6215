#include "sim/relay/VideoRelay.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

struct VideoRelay::Session {
    RelaySessionSpec spec;
    RelaySessionState state;
    int listenFd = -1;
    std::atomic<int> connFd{-1};
    std::atomic<bool> keyFrame{false};
    std::atomic<bool> closeNow{false};
    std::thread thread;
};

namespace {

// Waits up to 50 ms for bytes and reads them: the count, 0 when none came in time, -1 when the
// peer closed or the socket failed. The short wait lets the caller notice a stop.
ssize_t ReceiveWithin(int fd, char* buffer, std::size_t size)
{
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 50);
    if (ready < 0)
        return errno == EINTR ? 0 : -1;
    if (ready == 0)
        return 0;
    const ssize_t n = ::recv(fd, buffer, size, 0);
    return n > 0 ? n : -1;
}

int Listen(std::uint16_t port, std::uint16_t& bound)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        ::close(fd);
        return -1;
    }
    bound = ntohs(addr.sin_port);
    return fd;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A relative name that is no file here is looked for in the build's media folder beside the
// running program's folder ("bin/../media"), where the build encodes the test media.
std::string MediaPath(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (path.empty() || fs::path(path).is_absolute() || fs::exists(path, error))
        return path;
    const fs::path exe = fs::canonical("/proc/self/exe", error);
    if (error)
        return path;
    const fs::path beside = exe.parent_path().parent_path() / "media" / path;
    return fs::exists(beside, error) ? beside.string() : path;
}

void PutBigEndian(char* p, std::uint32_t v)
{
    p[0] = static_cast<char>(v >> 24);
    p[1] = static_cast<char>(v >> 16);
    p[2] = static_cast<char>(v >> 8);
    p[3] = static_cast<char>(v);
}

} // namespace

VideoRelay::VideoRelay(const Fixture& fixture)
{
    const Json::Value& relay = fixture.root["relay"];
    if (relay.isObject()) {
        const std::pair<const char*, RelayKind> files[] = {
            {"stream", RelayKind::LiveStream}, {"snapshot", RelayKind::Snapshot},
            {"download", RelayKind::Download}, {"upgrade", RelayKind::Upgrade}};
        for (const auto& [key, kind] : files)
            if (relay[key].isString())
                defaults_[kind] = ReadFile(MediaPath(relay[key].asString()));
        if (relay["streamChunkSize"].isUInt())
            streamChunkSize_ = relay["streamChunkSize"].asUInt();
        if (relay["streamChunkDelayMs"].isInt())
            streamChunkDelayMs_ = relay["streamChunkDelayMs"].asInt();
        if (relay["streamRepeat"].isInt())
            streamRepeat_ = relay["streamRepeat"].asInt();
    }
}

VideoRelay::~VideoRelay()
{
    Stop();
}

bool VideoRelay::Start(std::uint16_t port)
{
    if (listenFd_ >= 0)
        return false;
    stopping_ = false;
    listenFd_ = Listen(port, port_);
    if (listenFd_ < 0)
        return false;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void VideoRelay::AcceptLoop()
{
    // Connections to the relay's own port belong to no session: they are closed at once.
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) == 1) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    }
}

void VideoRelay::Stop()
{
    stopping_ = true;
    if (acceptThread_.joinable())
        acceptThread_.join();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
    std::map<std::uint16_t, std::unique_ptr<Session>> sessions;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sessions.swap(sessions_);
        for (auto& [port, s] : sessions) {
            const int fd = s->connFd;
            if (fd >= 0)
                ::shutdown(fd, SHUT_RDWR);
        }
    }
    changed_.notify_all();
    for (auto& [port, s] : sessions) {
        if (s->thread.joinable())
            s->thread.join();
        if (s->listenFd >= 0)
            ::close(s->listenFd);
    }
}

const std::string& VideoRelay::DefaultContent(RelayKind kind) const
{
    static const std::string empty;
    auto it = defaults_.find(kind);
    return it == defaults_.end() ? empty : it->second;
}

RelaySessionSpec VideoRelay::DefaultSpec(RelayKind kind) const
{
    RelaySessionSpec spec;
    spec.kind = kind;
    spec.content = DefaultContent(kind);
    if (kind == RelayKind::LiveStream) {
        spec.leadIn.assign(40, '\x11');
        spec.chunkSize = streamChunkSize_;
        spec.chunkDelayMs = streamChunkDelayMs_;
        spec.repeat = streamRepeat_;
    }
    return spec;
}

std::uint16_t VideoRelay::AddSession(RelayKind kind)
{
    return AddSession(DefaultSpec(kind));
}

std::uint16_t VideoRelay::AddSession(const RelaySessionSpec& spec)
{
    auto session = std::make_unique<Session>();
    session->spec = spec;
    std::uint16_t port = 0;
    session->listenFd = Listen(0, port);
    if (session->listenFd < 0)
        return 0;
    Session* raw = session.get();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            ::close(session->listenFd);
            return 0;
        }
        sessions_[port] = std::move(session);
        raw->thread = std::thread([this, raw] { Serve(*raw); });
    }
    return port;
}

VideoRelay::Session* VideoRelay::Find(std::uint16_t port) const
{
    auto it = sessions_.find(port);
    return it == sessions_.end() ? nullptr : it->second.get();
}

void VideoRelay::RequestKeyFrame(std::uint16_t sessionPort)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Session* s = Find(sessionPort))
        s->keyFrame = true;
    changed_.notify_all();
}

void VideoRelay::CloseSession(std::uint16_t sessionPort)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (Session* s = Find(sessionPort)) {
        s->closeNow = true;
        const int fd = s->connFd;
        if (fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
    }
    changed_.notify_all();
}

RelaySessionState VideoRelay::State(std::uint16_t sessionPort) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Session* s = Find(sessionPort);
    return s ? s->state : RelaySessionState{};
}

bool VideoRelay::WaitFinished(std::uint16_t sessionPort, int waitMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(waitMs), [&] {
        const Session* s = Find(sessionPort);
        return !s || s->state.finished;
    });
}

bool VideoRelay::SendAll(Session& session, int fd, const char* data, std::size_t len)
{
    while (len > 0) {
        if (stopping_ || session.closeNow)
            return false;
        const ssize_t n = ::send(fd, data, len, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        len -= static_cast<std::size_t>(n);
        std::lock_guard<std::mutex> lock(mutex_);
        session.state.bytesSent += static_cast<std::size_t>(n);
    }
    return true;
}

void VideoRelay::Serve(Session& session)
{
    int fd = -1;
    while (!stopping_ && !session.closeNow && fd < 0) {
        pollfd p{session.listenFd, POLLIN, 0};
        if (::poll(&p, 1, 50) == 1)
            fd = ::accept4(session.listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    }
    if (fd < 0)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        session.connFd = fd;
        session.state.connected = true;
        if (stopping_ || session.closeNow)
            ::shutdown(fd, SHUT_RDWR);
    }
    changed_.notify_all();
    switch (session.spec.kind) {
    case RelayKind::LiveStream:
        ServeLive(session, fd);
        break;
    case RelayKind::Snapshot:
    case RelayKind::Download: {
        const std::string& c = session.spec.content;
        bool ok = true;
        for (std::size_t at = 0; ok && at < c.size(); at += session.spec.chunkSize) {
            ok = SendAll(session, fd, c.data() + at, std::min(session.spec.chunkSize, c.size() - at));
            if (session.spec.chunkDelayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(session.spec.chunkDelayMs));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            session.state.finished = ok;
        }
        changed_.notify_all();
        if (ok && !session.spec.closeAfter)
            HoldOpen(session, fd);
        break;
    }
    case RelayKind::Upgrade:
        ServeUpgrade(session, fd);
        break;
    case RelayKind::Audio:
        ServeEcho(session, fd);
        break;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        session.connFd = -1;
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    changed_.notify_all();
}

void VideoRelay::ServeLive(Session& session, int fd)
{
    const RelaySessionSpec& spec = session.spec;
    if (!spec.leadIn.empty() && !SendAll(session, fd, spec.leadIn.data(), spec.leadIn.size()))
        return;
    if (spec.waitForKeyFrame) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(spec.keyFrameWaitMs),
                          [&] { return session.keyFrame.load() || session.closeNow.load() || stopping_.load(); });
    }
    bool ok = true;
    for (int round = 0; ok && round < spec.repeat; ++round)
        for (std::size_t at = 0; ok && at < spec.content.size(); at += spec.chunkSize) {
            ok = SendAll(session, fd, spec.content.data() + at, std::min(spec.chunkSize, spec.content.size() - at));
            if (spec.chunkDelayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(spec.chunkDelayMs));
        }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        session.state.finished = ok;
    }
    changed_.notify_all();
    if (ok && !spec.closeAfter)
        HoldOpen(session, fd);
}

void VideoRelay::HoldOpen(Session& session, int fd)
{
    // Silent: reads (and drops) until the client closes or the session is ended.
    char buffer[4096];
    while (!stopping_ && !session.closeNow)
        if (ReceiveWithin(fd, buffer, sizeof buffer) < 0)
            return;
}

void VideoRelay::ServeUpgrade(Session& session, int fd)
{
    const RelaySessionSpec& spec = session.spec;
    const std::size_t total = spec.content.size();
    const std::size_t offset = std::min<std::size_t>(static_cast<std::size_t>(std::max(spec.resumeOffset, 0)), total);
    std::size_t got = 0;
    std::size_t nextRecord = spec.recordEvery;
    bool matches = true;
    char buffer[16384];
    const auto sendRecord = [&](std::uint32_t status, std::uint32_t count) {
        if (spec.silentAfterRecords)
            return true;
        char record[16] = {};
        PutBigEndian(record, status);
        PutBigEndian(record + 4, count);
        if (!spec.splitRecords)
            return SendAll(session, fd, record, 16);
        if (!SendAll(session, fd, record, 5))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return SendAll(session, fd, record + 5, 11);
    };
    while (!stopping_ && !session.closeNow && offset + got < total) {
        const ssize_t n = ReceiveWithin(fd, buffer, sizeof buffer);
        if (n < 0)
            return;
        if (n == 0)
            continue;
        const std::size_t len = static_cast<std::size_t>(n);
        if (offset + got + len > total || spec.content.compare(offset + got, len, buffer, len) != 0)
            matches = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            session.state.received.append(buffer, len);
        }
        got += len;
        recorder_.Add("upgrade", std::string(buffer, len));
        if (!matches)
            return;
        if (got >= nextRecord && offset + got < total) {
            nextRecord = got + spec.recordEvery;
            if (!sendRecord(spec.progressStatus, static_cast<std::uint32_t>(offset + got)))
                return;
        }
    }
    if (offset + got != total || !matches)
        return;
    sendRecord(spec.doneStatus, static_cast<std::uint32_t>(total));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        session.state.upgradeVerified = true;
        session.state.finished = true;
    }
    changed_.notify_all();
    if (!spec.closeAfter)
        HoldOpen(session, fd);
}

void VideoRelay::ServeEcho(Session& session, int fd)
{
    char buffer[16384];
    while (!stopping_ && !session.closeNow) {
        const ssize_t n = ReceiveWithin(fd, buffer, sizeof buffer);
        if (n < 0)
            return;
        if (n == 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            session.state.received.append(buffer, static_cast<std::size_t>(n));
        }
        recorder_.Add("audio", std::string(buffer, static_cast<std::size_t>(n)));
        if (!SendAll(session, fd, buffer, static_cast<std::size_t>(n)))
            return;
    }
}

} // namespace sim
