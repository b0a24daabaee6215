#include "video/VexorServer.h"

#include "platform/PlayStarts.h"
#include "video/VexorDevice.h"

#include "Motrak.h"

#include <cstring>
#include <new>
#include <system_error>

namespace {

constexpr std::size_t kMaxWaitingIds = 1000;
constexpr int kEveryFileType = 0xFF;

TIME_INFO_S Packed(const VideoTime& t)
{
    TIME_INFO_S p{};
    p.year = static_cast<std::uint16_t>(t.year);
    p.month = static_cast<std::uint8_t>(t.month);
    p.day = static_cast<std::uint8_t>(t.day);
    p.hour = static_cast<std::uint8_t>(t.hour);
    p.minute = static_cast<std::uint8_t>(t.minute);
    p.second = static_cast<std::uint8_t>(t.second);
    return p;
}

bool AllDigits(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int Digits(const std::string& s, std::size_t at, std::size_t count)
{
    return std::stoi(s.substr(at, count));
}

// "YYYYMMDDhhmmss" as a time; false when a field is out of its range.
bool ReadStamp(const std::string& s, VideoTime* t)
{
    VideoTime v;
    v.year = Digits(s, 0, 4);
    v.month = Digits(s, 4, 2);
    v.day = Digits(s, 6, 2);
    v.hour = Digits(s, 8, 2);
    v.minute = Digits(s, 10, 2);
    v.second = Digits(s, 12, 2);
    if (v.month < 1 || v.month > 12 || v.day < 1 || v.day > 31 || v.hour > 23 || v.minute > 59 || v.second > 59)
        return false;
    *t = v;
    return true;
}

} // namespace

VexorServer* VexorServer::s_pVexorServer = nullptr;

bool VexorServer::Init()
{
    return Vehicle_ClientInit() == 0;
}

void VexorServer::Cleanup()
{
    Vehicle_ClientFini();
}

VexorServer* VexorServer::GetInstance()
{
    if (!s_pVexorServer)
        s_pVexorServer = new VexorServer();
    return s_pVexorServer;
}

void VexorServer::Release()
{
    delete s_pVexorServer;
    s_pVexorServer = nullptr;
}

VexorServer::VexorServer(Options options) : m_options(std::move(options)) {}

VexorServer::~VexorServer()
{
    Logout();
}

bool VexorServer::Login(const char* lbAddress, unsigned short lbPort, const char* user, const char* password)
{
    if (m_cuIndex >= 0)
        return false;
    const int index = Vehicle_CreateCU(user ? user : "", password ? password : "");
    if (index < 0)
        return false;
    m_cuIndex = index;
    {
        std::lock_guard<std::mutex> guard(m_callbackLock);
        Vehicle_SetAlarmCBF(index, m_alarmCallback, m_alarmUser);
        Vehicle_SetGpsCBF(index, m_gpsCallback, m_gpsUser);
        Vehicle_SetNotifyCBF(index, m_notifyCallback, m_notifyUser);
        Vehicle_SetTransDataCBF(index, m_transDataCallback, m_transDataUser);
    }
    char cmsAddress[32] = {};
    unsigned short cmsPort = 0;
    bool ok = Vehicle_QueryLB(index, lbAddress ? lbAddress : "", lbPort, cmsAddress, &cmsPort) == 0 &&
              Vehicle_Register(index, cmsAddress, cmsPort) == 0;
    if (ok) {
        m_running = true;
        try {
            m_checkOnlineThread = std::thread([this] { CheckOnlineThread(); });
        } catch (const std::system_error&) {
            m_running = false;
            ok = false;
        }
    }
    if (!ok) {
        (void)Vehicle_GetLastError(); // the caller shows its own message; no reason is passed on
        Vehicle_DestroyCU(index);
        m_cuIndex = -1;
        return false;
    }
    m_isLogin = true;
    return true;
}

void VexorServer::Logout()
{
    {
        std::lock_guard<std::mutex> guard(m_queueLock);
        m_running = false;
    }
    m_queueWake.notify_all();
    // The polling thread may be inside a query (at most the platform's reply time-out); once it
    // has ended nothing writes the device set any more, so emptying it is final.
    if (m_checkOnlineThread.joinable())
        m_checkOnlineThread.join();
    {
        std::unique_lock<std::shared_mutex> guard(m_devSet.lock);
        m_devSet.ClearUnlocked();
    }
    if (m_cuIndex >= 0) {
        // Stream starts that a stop handed to their play threads still use the unit.
        PlayStarts::WaitIdle();
        Vehicle_UnRegister(m_cuIndex);
        Vehicle_DestroyCU(m_cuIndex); // ends the unit's streams too
        m_cuIndex = -1;
        PlayStarts::NextGeneration();
    }
    m_isLogin = false;
}

void VexorServer::CheckOnlineThread()
{
    for (;;) {
        std::string id;
        {
            std::unique_lock<std::mutex> guard(m_queueLock);
            m_queueWake.wait_for(guard, m_options.idleWait, [this] { return !m_running || !m_queue.empty(); });
            if (!m_running)
                return;
            if (m_queue.empty())
                continue;
            id = std::move(m_queue.front());
            m_queue.pop_front();
        }
        int state = 0; // an unanswered query counts as offline
        Vehicle_OnlineQuery(m_cuIndex, id.c_str(), &state);
        m_devSet.Set(id, state, true);
        NotifyCallback notify;
        void* user;
        {
            std::lock_guard<std::mutex> guard(m_callbackLock);
            notify = m_notifyCallback;
            user = m_notifyUser;
        }
        if (notify)
            notify(m_cuIndex, id.c_str(), state, user);
    }
}

void VexorServer::SetAlarmCBF(AlarmCallback callback, void* user)
{
    std::lock_guard<std::mutex> guard(m_callbackLock);
    m_alarmCallback = callback;
    m_alarmUser = user;
}

void VexorServer::SetGpsCBF(GpsCallback callback, void* user)
{
    std::lock_guard<std::mutex> guard(m_callbackLock);
    m_gpsCallback = callback;
    m_gpsUser = user;
}

void VexorServer::SetNotifyCBF(NotifyCallback callback, void* user)
{
    std::lock_guard<std::mutex> guard(m_callbackLock);
    m_notifyCallback = callback;
    m_notifyUser = user;
}

void VexorServer::SetTransDataCBF(TransDataCallback callback, int user)
{
    std::lock_guard<std::mutex> guard(m_callbackLock);
    m_transDataCallback = callback;
    m_transDataUser = user;
}

std::shared_ptr<IDevice> VexorServer::CreateDevice(const char* ownerText, const char* displayName,
                                                   const char* deviceId, int channel, int subStream, int streamMode)
{
    return std::make_shared<VexorDevice>(m_cuIndex, ownerText, displayName, deviceId, channel, subStream, streamMode,
                                         m_options.deviceClock);
}

bool VexorServer::CheckOnline(const char* deviceId)
{
    if (!deviceId)
        return false;
    {
        std::lock_guard<std::mutex> guard(m_queueLock);
        if (m_queue.size() > kMaxWaitingIds)
            return false;
        m_queue.emplace_back(deviceId);
    }
    m_queueWake.notify_all();
    return true;
}

int VexorServer::CheckOnlineSize() const
{
    std::lock_guard<std::mutex> guard(m_queueLock);
    return static_cast<int>(m_queue.size());
}

bool VexorServer::SearchDevRecord(const char* deviceId, int channel, const VideoTime& from, const VideoTime& to,
                                  std::vector<DevRecFile>* out)
{
    if (!out)
        return true;
    out->clear();
    const TIME_INFO_S start = Packed(from);
    const TIME_INFO_S end = Packed(to);
    FILE_LIST_S* head = Vehicle_SearchFile(m_cuIndex, deviceId ? deviceId : "", channel, kEveryFileType, &start, &end);
    for (const FILE_LIST_S* node = head; node; node = node->next) {
        DevRecFile entry;
        ParseDevRecFile(node->fileName, &entry);
        out->push_back(std::move(entry));
    }
    Vehicle_FreeFileList(head);
    return true;
}

bool VexorServer::ParseDevRecFile(const char* listedName, DevRecFile* entry)
{
    if (!listedName || !entry)
        return false;
    entry->fileName.assign(listedName, strnlen(listedName, sizeof(FILE_LIST_S::fileName)));
    // A device names a recording by its channel and its start and end, in any order of
    // separators: "ch01_20261225080000_20261225083000.264", "2-20261225080000-20261225083000.avi".
    const std::size_t dot = entry->fileName.rfind('.');
    const std::string stem = dot == std::string::npos ? entry->fileName : entry->fileName.substr(0, dot);
    std::vector<std::string> tokens;
    std::string token;
    for (char c : stem) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            token.push_back(c);
        } else if (!token.empty()) {
            tokens.push_back(std::move(token));
            token.clear();
        }
    }
    if (!token.empty())
        tokens.push_back(std::move(token));
    int times = 0;
    for (const std::string& t : tokens) {
        if (t.size() == 14 && AllDigits(t)) {
            VideoTime read;
            if (times < 2 && ReadStamp(t, &read))
                *(times++ == 0 ? &entry->start : &entry->end) = read;
            continue;
        }
        if (entry->channel != 0 || times > 0)
            continue;
        std::string digits = t;
        if (digits.size() > 2 && (digits[0] == 'c' || digits[0] == 'C') && (digits[1] == 'h' || digits[1] == 'H'))
            digits = digits.substr(2);
        if (digits.size() <= 3 && AllDigits(digits))
            entry->channel = std::stoi(digits);
    }
    return true;
}
