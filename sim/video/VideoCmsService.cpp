#include "sim/video/VideoCmsService.h"

#include "sim/SimMd5.h"
#include "sim/video/SignalingText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace sim::video {
namespace {

std::string LastPart(const std::string& ns)
{
    std::size_t at = ns.rfind(':');
    return at == std::string::npos ? ns : ns.substr(at + 1);
}

} // namespace

VideoCmsService::VideoCmsService(const Fixture& fixture) : fixture_(VideoFixture::From(fixture)) {}

bool VideoCmsService::Start(std::uint16_t port)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
    }
    if (!server_.Start(port, [this](const std::shared_ptr<Connection>& c) { Serve(c); }))
        return false;
    heartbeat_ = std::thread(&VideoCmsService::HeartbeatLoop, this);
    if (fixture_.flapSeconds > 0 && !fixture_.flapDevices.empty())
        flap_ = std::thread(&VideoCmsService::FlapLoop, this);
    return true;
}

void VideoCmsService::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (heartbeat_.joinable())
        heartbeat_.join();
    if (flap_.joinable())
        flap_.join();
    server_.Stop();
}

void VideoCmsService::SetRegisterResult(std::optional<std::string> result)
{
    std::lock_guard<std::mutex> lock(mutex_);
    registerResult_ = std::move(result);
}

void VideoCmsService::SetRegisterSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(mutex_);
    registerSilent_ = silent;
}

bool VideoCmsService::WaitRegistrations(int count, int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return registrations_ >= count; });
}

int VideoCmsService::Registrations() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return registrations_;
}

void VideoCmsService::SetHeartbeatPeriod(int ms)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        heartbeatMs_ = ms;
    }
    changed_.notify_all();
}

void VideoCmsService::SetHeartbeatsWithheld(bool withheld)
{
    std::lock_guard<std::mutex> lock(mutex_);
    heartbeatsWithheld_ = withheld;
}

void VideoCmsService::SetReplies(const std::string& name, std::vector<std::string> bodies)
{
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[name] = std::move(bodies);
}

void VideoCmsService::SetDelivery(const Delivery& delivery)
{
    std::lock_guard<std::mutex> lock(mutex_);
    delivery_ = delivery;
}

std::string VideoCmsService::Notification(const std::string& name, const std::string& type,
                                          const std::vector<std::pair<std::string, std::string>>& elements)
{
    std::string body;
    for (const auto& [n, v] : elements)
        body += Element(n, v);
    return MessageText(type, std::string(kSignaling) + name, body);
}

int VideoCmsService::SetDeviceOnline(const std::string& deviceId, int online)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        online_[deviceId] = online;
    }
    return Push(Notification("notify", "get", {{"puid", deviceId}, {"status", std::to_string(online)}}));
}

int VideoCmsService::DeviceOnline(const std::string& deviceId) const
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto changed = online_.find(deviceId);
        if (changed != online_.end())
            return changed->second;
    }
    const VideoDevice* device = fixture_.FindDevice(deviceId);
    return device ? device->online : 0;
}

void VideoCmsService::FlapLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    auto next = std::chrono::steady_clock::now();
    while (!stopping_) {
        next += std::chrono::seconds(fixture_.flapSeconds);
        // Other changes wake the wait too: only the turn's time ends it.
        if (changed_.wait_until(lock, next, [this] { return stopping_; }))
            break;
        lock.unlock();
        for (const std::string& id : fixture_.flapDevices)
            SetDeviceOnline(id, DeviceOnline(id) ? 0 : 1);
        lock.lock();
    }
}

std::vector<std::string> VideoCmsService::RecordingBodies(const ParsedMessage& request) const
{
    // One recording an hour of the window asked for, at most a day's: "chNN_<start>_<end>.264".
    auto readStamp = [](const std::string& text, std::tm* out) {
        if (text.size() != 14 || text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        *out = std::tm{};
        out->tm_year = std::stoi(text.substr(0, 4)) - 1900;
        out->tm_mon = std::stoi(text.substr(4, 2)) - 1;
        out->tm_mday = std::stoi(text.substr(6, 2));
        out->tm_hour = std::stoi(text.substr(8, 2));
        out->tm_min = std::stoi(text.substr(10, 2));
        out->tm_sec = std::stoi(text.substr(12, 2));
        return true;
    };
    auto stamp = [](std::time_t t) {
        std::tm parts{};
        gmtime_r(&t, &parts);
        char text[16];
        std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &parts);
        return std::string(text);
    };
    std::tm from{};
    std::tm to{};
    if (!readStamp(request.Value("starttime"), &from) || !readStamp(request.Value("endtime"), &to))
        return {Element("result", "200") + Element("totalfilecount", "0")};
    const std::time_t first = timegm(&from);
    const std::time_t last = timegm(&to);
    char channel[8];
    std::snprintf(channel, sizeof channel, "ch%02d", std::atoi(request.Value("channelnum").c_str()));
    std::vector<std::string> names;
    for (std::time_t start = first - first % 3600; start < last && names.size() < 24; start += 3600) {
        const std::time_t begin = std::max(start, first);
        const std::time_t end = std::min<std::time_t>(start + 3600 - 1, last);
        if (begin < end)
            names.push_back(std::string(channel) + "_" + stamp(begin) + "_" + stamp(end) + ".264");
    }
    std::string body = Element("result", "200") + Element("totalfilecount", std::to_string(names.size()));
    for (const std::string& name : names)
        body += Element("fn", name);
    return {body};
}

std::vector<std::shared_ptr<VideoCmsService::Session>> VideoCmsService::RegisteredSessions() const
{
    std::vector<std::shared_ptr<Session>> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& s : sessions_)
        if (s->registered)
            out.push_back(s);
    return out;
}

int VideoCmsService::Push(const std::string& text)
{
    int reached = 0;
    for (const auto& s : RegisteredSessions()) {
        std::lock_guard<std::mutex> gate(s->pushGate);
        Write(*s->connection, text);
        ++reached;
    }
    return reached;
}

void VideoCmsService::Write(Connection& connection, const std::string& text)
{
    bool split;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        split = delivery_.split;
    }
    if (!split || text.size() < 2) {
        connection.Send(text);
        return;
    }
    std::size_t half = text.size() / 2;
    connection.Send(std::string_view(text).substr(0, half));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    connection.Send(std::string_view(text).substr(half));
}

void VideoCmsService::HeartbeatLoop()
{
    const std::string heartbeat = MessageText("get", std::string(kSignaling) + "heartbeat", "");
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        changed_.wait_for(lock, std::chrono::milliseconds(heartbeatMs_));
        if (stopping_)
            break;
        if (heartbeatsWithheld_)
            continue;
        lock.unlock();
        for (const auto& s : RegisteredSessions()) {
            std::lock_guard<std::mutex> gate(s->pushGate);
            s->connection->Send(heartbeat);
        }
        lock.lock();
    }
}

void VideoCmsService::Serve(const std::shared_ptr<Connection>& connection)
{
    auto shared = std::make_shared<Session>();
    Session& session = *shared;
    session.connection = connection;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sessions_.push_back(shared);
    }
    std::string buffer;
    char piece[8192];
    while (!server_.Stopping()) {
        long n = connection->Read(piece, sizeof piece, 200);
        if (n < 0)
            break;
        buffer.append(piece, static_cast<std::size_t>(n));
        for (;;) {
            long whole = WholeMessageLength(buffer);
            if (whole < 0) {
                recorder_.Add("garbage", buffer);
                buffer.clear();
                break;
            }
            if (whole == 0)
                break;
            std::string text = buffer.substr(0, static_cast<std::size_t>(whole));
            buffer.erase(0, static_cast<std::size_t>(whole));
            Handle(session, text);
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    sessions_.erase(std::remove(sessions_.begin(), sessions_.end(), shared), sessions_.end());
}

std::vector<std::string> VideoCmsService::DefaultReplies(const std::string& name, const ParsedMessage& request) const
{
    const VideoDevice* device = fixture_.FindDevice(request.Value(name == "onlinequery" ? "id" : "puid"));
    if (name == "onlinequery")
        return {Element("result", "200") + Element("online", std::to_string(DeviceOnline(request.Value("id"))))};
    if (!device && request.Find("puid"))
        return {Element("result", "404")};
    if (name == "searchfile")
        return RecordingBodies(request);
    if (name == "deviceinfo")
        return {Element("result", "200") + Element("devicename", device->name) + Element("softwareversion", "V1.0") +
                Element("channelnum", std::to_string(device->channels)) + Element("disknum", "1") +
                Element("alarminnum", "4") + Element("alarmoutnum", "4")};
    return {Element("result", "200")};
}

void VideoCmsService::Handle(Session& session, const std::string& text)
{
    auto request = ParseMessage(text);
    if (!request) {
        recorder_.Add("garbage", text);
        return;
    }
    const std::string name = LastPart(request->ns);
    recorder_.Add(name, text);

    if (name == "heartbeat")
        return;
    if (name == "register") {
        std::optional<std::string> forced;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (registerSilent_)
                return;
            forced = registerResult_;
        }
        const VideoAccount* account = fixture_.FindAccount(request->Value("id"));
        std::string result = !account                                        ? "403"
                             : Md5Hex(account->password) != request->Value("passwd") ? "503"
                                                                                  : "200";
        if (forced)
            result = *forced;
        std::string body = result.empty() ? "" : Element("result", result);
        if (result == "200") {
            body += Element("dbuser", fixture_.dbUser) + Element("dbpasswd", fixture_.dbPassword) +
                    Element("userright", std::to_string(account ? account->userRight : 1));
            for (const auto& d : fixture_.devices)
                body += Element("puid", d.id);
        }
        std::lock_guard<std::mutex> gate(session.pushGate);
        if (result == "200") {
            std::lock_guard<std::mutex> lock(mutex_);
            session.registered = true;
            ++registrations_;
            changed_.notify_all();
        }
        Write(*session.connection, MessageText("get", request->ns, body));
        return;
    }

    const std::string* seq = request->Find("seq");
    if (!seq)
        return; // transparent data and other one-way messages
    std::vector<std::string> bodies;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = replies_.find(name);
        if (it != replies_.end())
            bodies = it->second;
    }
    if (bodies.empty() && CmsMediaAnswers::IsMediaRequest(name) && fixture_.FindDevice(request->Value("puid")))
        bodies = {media_.Answer(name, *request)};
    if (bodies.empty())
        bodies = DefaultReplies(name, *request);
    for (const std::string& body : bodies)
        Reply(session, MessageText("get", request->ns, body + Element("seq", *seq)));
}

void VideoCmsService::Reply(Session& session, const std::string& text)
{
    Delivery d;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        d = delivery_;
    }
    if (d.drop)
        return;
    if (d.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(d.delayMs));
    session.held.push_back(text);
    if (static_cast<int>(session.held.size()) < std::max(1, d.batch))
        return;
    std::vector<std::string> out;
    out.swap(session.held);
    // Nothing pushed may land inside a reply that goes out in pieces.
    std::lock_guard<std::mutex> gate(session.pushGate);
    if (d.reverse)
        std::reverse(out.begin(), out.end());
    if (d.oneWrite) {
        std::string all;
        for (const auto& t : out)
            all += t;
        session.connection->Send(all);
        return;
    }
    for (const auto& t : out)
        Write(*session.connection, t);
}

} // namespace sim::video
