#include "ClientUnit.h"

#include "LastError.h"
#include "LogFile.h"
#include "Md5.h"
#include "NotificationRecords.h"
#include "SignalingFormat.h"
#include "Timing.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace motrak {
namespace {

constexpr std::size_t kLbReplySize = 1024;
constexpr std::size_t kRegisterReplySize = 20480;
constexpr int kCancelSliceMs = 50;

// Starts a thread; a thread that cannot be made is reported and left unstarted.
template <typename Body>
bool StartThread(std::thread& thread, Body body)
{
    try {
        thread = std::thread(std::move(body));
        return true;
    } catch (...) {
        std::printf("##########3Create Thread Error\n");
        return false;
    }
}

} // namespace

ClientUnit::ClientUnit(int index, std::string cuId, std::string_view password)
    : index_(index), cuId_(std::move(cuId)), digest_(Md5Hex(password)), builder_(cuId_)
{
}

ClientUnit::~ClientUnit() { UnRegister(); }

// ---- load balancer and registration ------------------------------------------------------------

long ClientUnit::ReadWholeMessage(TcpSocket& socket, std::string& buffer, std::size_t limit,
                                  const std::atomic<bool>* cancel, int* errorNumber)
{
    // A reply may arrive in several pieces: read until the message is complete, never beyond the
    // reply wait.
    buffer.clear();
    const std::int64_t deadline = NowMs() + CurrentTiming().replyWaitMs;
    char piece[4096];
    for (;;) {
        if (cancel && cancel->load())
            return -1;
        std::int64_t left = deadline - NowMs();
        if (left <= 0) {
            *errorNumber = ETIMEDOUT;
            return -1;
        }
        int ready = socket.WaitReadable(static_cast<int>(std::min<std::int64_t>(left, kCancelSliceMs)));
        if (ready == 0)
            continue;
        if (ready < 0) {
            *errorNumber = errno;
            return -1;
        }
        std::size_t room = limit - buffer.size();
        long n = socket.Recv(piece, std::min(room, sizeof piece));
        if (n <= 0) {
            *errorNumber = n == 0 ? ECONNRESET : errno;
            return buffer.empty() ? -1 : static_cast<long>(buffer.size());
        }
        buffer.append(piece, static_cast<std::size_t>(n));
        int whole = getonemsglen(buffer.data(), static_cast<int>(buffer.size()));
        if (whole > 0) {
            buffer.resize(static_cast<std::size_t>(whole));
            return whole;
        }
        if (whole < 0 || buffer.size() >= limit)
            return static_cast<long>(buffer.size()); // let the parser refuse it
    }
}

int ClientUnit::QueryLB(const char* lbIp, std::uint16_t lbPort, char* cmsIp, std::uint16_t* cmsPort)
{
    TcpSocket lb;
    if (lb.Create() < 0 || lb.SetRemote(lbIp, lbPort) != 0 || lb.Connect(CurrentTiming().connectTimeoutMs) != 0)
        return -1;
    std::string query = RequestBuilder::BuildQueryLB(cuId_);
    if (lb.Send(query.data(), query.size()) <= 0)
        return -1;
    std::string reply;
    int error = 0;
    if (ReadWholeMessage(lb, reply, kLbReplySize, nullptr, &error) <= 0)
        return -1;
    XmlMessage msg;
    msg.SetData(reply.data(), static_cast<int>(reply.size()));
    if (msg.Parse() != 0)
        return -1;
    const std::string* address = msg.Find("address");
    const std::string* port = msg.Find("port");
    if (!address || !port) {
        LastError::Set(ERROR_CONNECT_CMS);
        MOTRAK_LOG("ParserQueryLb return not 2xxOK %s-%d\n", reply.c_str(), static_cast<int>(reply.size()));
        return -1;
    }
    CopyText(cmsIp, 32, *address);
    *cmsPort = static_cast<std::uint16_t>(DecimalValue(*port));
    return 0;
}

int ClientUnit::RealRegister(const std::atomic<bool>* cancel)
{
    std::string text = RequestBuilder::BuildRegister(cuId_, digest_);
    std::string ip;
    std::uint16_t port;
    {
        std::lock_guard<std::mutex> lock(addressMutex_);
        ip = cmsIp_;
        port = cmsPort_;
    }
    cms_.Close();
    const TimingProfile timing = CurrentTiming();
    bool connected = cms_.Create() >= 0 && cms_.SetRemote(ip.c_str(), port) == 0;
    if (connected) {
        cms_.SetRecvTimeout(timing.replyWaitMs);
        connected = cms_.Connect(timing.connectTimeoutMs, cancel) == 0;
    }
    if (!connected) {
        LastError::Set(ERROR_CONNECT_CMS);
        MOTRAK_LOG("RealRegister Connect To CMS Fail\n");
        return -1;
    }
    if (cms_.Send(text.data(), text.size()) < static_cast<long>(text.size())) {
        LastError::Set(ERROR_SOCKET);
        MOTRAK_LOG("RealRegister SendPacket Error\n");
        return -1;
    }
    std::string reply;
    int error = 0;
    if (ReadWholeMessage(cms_, reply, kRegisterReplySize, cancel, &error) <= 0) {
        LastError::Set(ERROR_MSG_NO_RESPONSE);
        MOTRAK_LOG("RealRegister RecvPacket Error, errno = %d\n", error);
        return -1;
    }
    const std::string logged = MaskSecrets(reply);
    XmlMessage msg;
    msg.SetData(reply.data(), static_cast<int>(reply.size()));
    if (msg.Parse() != 0) {
        LastError::Set(ERROR_RESPONSE_MSG);
        MOTRAK_LOG("RealRegister recv %s-%d\n", logged.c_str(), static_cast<int>(reply.size()));
        MOTRAK_LOG("RealRegister ParserMsg Error\n");
        return -1;
    }
    const std::string* result = msg.Find("result");
    if (result && !result->empty() && (*result)[0] == '2') {
        std::lock_guard<std::mutex> lock(dataMutex_);
        const std::string* user = msg.Find("dbuser");
        const std::string* password = msg.Find("dbpasswd");
        if (user && password) {
            CopyText(dbUser_, sizeof dbUser_, *user);
            CopyText(dbPasswd_, sizeof dbPasswd_, *password);
        }
        const std::string* right = msg.Find("userright");
        userRight_.store(right ? DecimalValue(*right) : 0);
        // Every reply carries the whole list: a reconnection replaces it.
        devices_.clear();
        while (const std::string* puid = msg.Find("puid")) {
            devices_.push_back(*puid);
            msg.Remove("puid");
        }
        return 0;
    }
    MOTRAK_LOG("RealRegister recv %s-%d\n", logged.c_str(), static_cast<int>(reply.size()));
    if (!result) {
        LastError::Set(ERROR_UNKNOWN);
        MOTRAK_LOG("RealRegister find no result segment\n");
    } else if (result->size() >= 3 && (*result)[0] == '4' && (*result)[2] == '3') {
        LastError::Set(ERROR_ID_NOT_EXIST);
        LogFile::WriteAlways("RealRegister Id Not Exist\n");
    } else if (result->size() >= 3 && (*result)[0] == '4' && (*result)[2] == '4') {
        LastError::Set(ERROR_ALREADY_LOGINED);
        LogFile::WriteAlways("RealRegister Id Already Logined\n");
    } else if (result->size() >= 3 && (*result)[0] == '5' && (*result)[2] == '3') {
        LastError::Set(ERROR_PASSWORD);
        LogFile::WriteAlways("RealRegister Password\n");
    }
    return -1;
}

int ClientUnit::Register(const char* cmsIp, std::uint16_t cmsPort)
{
    std::lock_guard<std::mutex> lifecycle(lifecycleMutex_);
    if (!stop_.load()) {
        // Already running: a second set of threads would share one socket and one queue.
        LastError::Set(ERROR_CALL_DISORDER);
        MOTRAK_LOG("Register Error, Cu Already Registed, iIndex=%d\n", index_);
        return -1;
    }
    {
        std::lock_guard<std::mutex> lock(addressMutex_);
        cmsIp_ = cmsIp ? cmsIp : "";
        cmsPort_ = cmsPort;
    }
    if (RealRegister(nullptr) != 0)
        return -1;
    reconnect_.store(false);
    stop_.store(false);
    registered_.store(true);
    queue_.Push(Chunk{Chunk::Reset, {}});
    StartThread(supervisor_, [this] { SupervisorThread(); });
    StartThread(dispatch_, [this] { DispatchThread(); });
    supervisorId_.store(supervisor_.get_id());
    dispatchId_.store(dispatch_.get_id());
    return 0;
}

bool ClientUnit::OnOwnThread() const
{
    const auto self = std::this_thread::get_id();
    return self == dispatchId_.load() || self == supervisorId_.load();
}

int ClientUnit::UnRegister()
{
    // A callback of this unit would wait here for the very thread that runs it.
    if (OnOwnThread()) {
        LastError::Set(ERROR_CALL_DISORDER);
        return -1;
    }
    std::lock_guard<std::mutex> lifecycle(lifecycleMutex_);
    if (stop_.load())
        return 0;
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        stop_.store(true);
    }
    stopWake_.notify_all();
    cms_.Shutdown(); // wakes the receive thread; the supervisor joins it, then closes
    if (supervisor_.joinable())
        supervisor_.join();
    queue_.Push(Chunk{Chunk::Quit, {}});
    if (dispatch_.joinable())
        dispatch_.join();
    // Later requests are refused as "not registered" instead of failing on the closed connection
    // with whatever error came last.
    registered_.store(false);
    // Ids of ended threads are handed to new threads; these no longer belong to the unit.
    supervisorId_.store(std::thread::id{});
    dispatchId_.store(std::thread::id{});
    return 0;
}

std::vector<std::string> ClientUnit::DeviceList() const
{
    std::lock_guard<std::mutex> lock(dataMutex_);
    return devices_;
}

void ClientUnit::UpdateCallbacks(const std::function<void(CallbackSlots&)>& change)
{
    std::lock_guard<std::mutex> lock(callbackMutex_);
    change(callbacks_);
}

CallbackSlots ClientUnit::Callbacks() const
{
    std::lock_guard<std::mutex> lock(callbackMutex_);
    return callbacks_;
}

// ---- threads -------------------------------------------------------------------------------

void ClientUnit::SleepUnlessStopped(int ms)
{
    std::unique_lock<std::mutex> lock(stopMutex_);
    stopWake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load() || reconnect_.load(); });
}

void ClientUnit::SupervisorThread()
{
    StartThread(receive_, [this] { ReceiveThread(); });
    lastCmsHeartbeatMs_.store(NowMs());
    bool closed = false;
    for (;;) {
        const TimingProfile timing = CurrentTiming();
        if (stop_.load()) {
            cms_.Shutdown();
            if (receive_.joinable())
                receive_.join();
            cms_.Close();
            return;
        }
        if (reconnect_.load()) {
            if (!closed) {
                cms_.Shutdown();
                if (receive_.joinable())
                    receive_.join();
                cms_.Close();
                closed = true;
            }
            int attempt = -1;
            try {
                attempt = RealRegister(&stop_);
            } catch (...) {
                attempt = -1; // out of memory: try again on the next turn
            }
            if (attempt == 0) {
                reconnect_.store(false);
                registered_.store(true);
                lastCmsHeartbeatMs_.store(NowMs());
                queue_.Push(Chunk{Chunk::Reset, {}});
                StartThread(receive_, [this] { ReceiveThread(); });
                closed = false;
                continue;
            }
            std::unique_lock<std::mutex> lock(stopMutex_);
            stopWake_.wait_for(lock, std::chrono::milliseconds(timing.retryMs), [this] { return stop_.load(); });
            continue;
        }
        if (NowMs() - lastCmsHeartbeatMs_.load() > timing.silenceLimitMs) {
            reconnect_.store(true);
            registered_.store(false);
            std::unique_lock<std::mutex> lock(stopMutex_);
            stopWake_.wait_for(lock, std::chrono::milliseconds(timing.retryMs), [this] { return stop_.load(); });
            continue;
        }
        SleepUnlessStopped(timing.retryMs);
    }
}

void ClientUnit::ReceiveThread()
{
    std::string buffer(kReadSize, '\0');
    std::int64_t lastSent = NowMs();
    lastCmsHeartbeatMs_.store(lastSent);
    const std::string heartbeat = RequestBuilder::BuildHeartbeat();
    while (!stop_.load()) {
        const TimingProfile timing = CurrentTiming();
        if (NowMs() - lastSent > timing.heartbeatAfterMs) {
            if (cms_.Send(heartbeat.data(), heartbeat.size()) <= 0)
                break;
            lastSent = NowMs();
        }
        int ready = cms_.WaitReadable(timing.socketWaitMs);
        if (ready < 0)
            break;
        if (ready == 0)
            continue;
        long n = cms_.Recv(buffer.data(), buffer.size());
        if (n <= 0)
            break;
        try {
            queue_.Push(Chunk{Chunk::Data, buffer.substr(0, static_cast<std::size_t>(n))});
        } catch (...) {
            break; // out of memory: the stream has a hole, so start it afresh
        }
    }
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        reconnect_.store(true);
    }
    stopWake_.notify_all();
}

void ClientUnit::DispatchThread()
{
    for (;;) {
        std::optional<Chunk> chunk = queue_.Pop(CurrentTiming().dispatchIdleMs);
        if (!chunk)
            continue;
        if (chunk->type == Chunk::Quit)
            return;
        if (chunk->type == Chunk::Reset) {
            tail_.clear(); // the start of a message on a connection that has gone
            continue;
        }
        try {
            Reassemble(chunk->data);
        } catch (...) {
            tail_.clear(); // whatever a callback or an allocation threw, the thread goes on
        }
    }
}

// ---- incoming messages ---------------------------------------------------------------------

void ClientUnit::Reassemble(const std::string& bytes)
{
    std::string buffer = std::move(tail_);
    tail_.clear();
    buffer += bytes;
    std::size_t pos = 0;
    for (;;) {
        std::string_view rest(buffer.data() + pos, buffer.size() - pos);
        if (rest.empty())
            break;
        std::size_t start = rest.find("<iq");
        if (start == std::string_view::npos) {
            // Nothing but noise; keep a possible beginning of "<iq".
            std::size_t keep = std::min<std::size_t>(rest.size(), 2);
            pos = buffer.size() - keep;
            if (rest.substr(rest.size() - keep).find('<') == std::string_view::npos)
                pos = buffer.size();
            break;
        }
        if (start > 0) {
            pos += start;
            continue;
        }
        int m = getonemsglen(rest.data(), static_cast<int>(rest.size()));
        if (m == 0) {
            if (rest.size() <= kMaxTailLength)
                break;
            m = -1; // an unfinished message longer than any the platform sends
        }
        if (m > 0) {
            // A message start inside the text (outside a byte block) means the first message
            // broke off; the next one begins there.
            std::string_view text = rest.substr(0, static_cast<std::size_t>(m));
            std::size_t next = text.substr(0, text.find("<CDATA>")).find("<iq", 1);
            if (next != std::string_view::npos) {
                pos += next;
                continue;
            }
        }
        if (m < 0) {
            std::size_t next = rest.find("<iq", 1);
            pos = next == std::string_view::npos ? buffer.size() : pos + next;
            continue;
        }
        IqEnvelope envelope;
        envelope.SetData(rest.data(), m);
        if (envelope.Parse() == 0)
            Dispatch(envelope);
        pos += static_cast<std::size_t>(m);
    }
    tail_.assign(buffer, pos, std::string::npos);
}

void ClientUnit::Dispatch(const IqEnvelope& envelope)
{
    switch (envelope.GetNamespace()) {
    case NS_HEARTBEAT:
        lastCmsHeartbeatMs_.store(NowMs());
        break;
    case NS_NOTIFY:
        OnNotify(envelope);
        break;
    case NS_ALARM:
        OnAlarm(envelope);
        break;
    case NS_GPS:
        OnGps(envelope);
        break;
    case NS_ITINFO:
        OnItInfo(envelope);
        break;
    case NS_CARINFO:
    case NS_IDLEAVE:
        break;
    case NS_CDATA:
    case NS_MESSAGE:
        if (!OnIncomingMessage(envelope))
            OnResponse(envelope);
        break;
    case NS_MSGFEEDBACK:
        OnMsgFeedBack(envelope);
        break;
    default:
        OnResponse(envelope);
        break;
    }
}

void ClientUnit::OnResponse(const IqEnvelope& envelope)
{
    XmlMessage msg;
    msg.SetData(envelope.Text().data(), envelope.Length());
    if (msg.Parse() != 0)
        return;
    const std::string* seq = msg.Find("seq");
    if (!seq)
        return;
    std::shared_ptr<PendingRequest> request = pool_.Find(DecimalValue(*seq));
    if (!request)
        return;
    request->StoreReply(envelope.Text(), CurrentTiming().storeRetryMs);
}

void ClientUnit::OnNotify(const IqEnvelope& envelope)
{
    XmlMessage msg;
    msg.SetData(envelope.Text().data(), envelope.Length());
    if (msg.Parse() != 0)
        return;
    const std::string* puid = msg.Find("puid");
    const std::string* status = msg.Find("status");
    if (!puid || !status)
        return;
    CallbackSlots cb = Callbacks();
    if (cb.notify)
        cb.notify(index_, puid->c_str(), DecimalValue(*status), cb.notifyUser);
}

void ClientUnit::OnAlarm(const IqEnvelope& envelope)
{
    XmlMessage msg;
    msg.SetData(envelope.Text().data(), envelope.Length());
    if (msg.Parse() != 0)
        return;
    ALARM_INFO_S record{};
    if (!FillAlarmInfo(msg, &record))
        return;
    CallbackSlots cb = Callbacks();
    if (!cb.alarm)
        return;
    if (record.alarmchanneltype > 5)
        MOTRAK_LOG("alarm out of type %s, %d\n", MaskSecrets(envelope.Text()).c_str(), envelope.Length());
    cb.alarm(index_, msg.Find("puid")->c_str(), record, cb.alarmUser);
}

void ClientUnit::OnGps(const IqEnvelope& envelope)
{
    XmlMessage msg;
    msg.SetData(envelope.Text().data(), envelope.Length());
    if (msg.Parse() != 0)
        return;
    GPS_INFO_S record{};
    if (!FillGpsInfo(msg, &record, true))
        return;
    CallbackSlots cb = Callbacks();
    if (cb.gps)
        cb.gps(index_, msg.Find("puid")->c_str(), record, record.speed, cb.gpsUser);
}

void ClientUnit::OnItInfo(const IqEnvelope& envelope)
{
    CallbackSlots cb = Callbacks();
    if (!cb.itInfo)
        return;
    XmlMessage msg;
    msg.SetData(envelope.Text().data(), envelope.Length());
    if (msg.Parse() != 0)
        return;
    IT_INFO_S record{};
    if (!FillItInfo(msg, &record))
        return;
    cb.itInfo(index_, msg.Find("puid")->c_str(), &record);
}

bool ClientUnit::OnIncomingMessage(const IqEnvelope& envelope)
{
    if (envelope.GetType() != IQ_SET)
        return false;
    XmlMessage msg;
    msg.SetData(envelope.Text().data(), envelope.Length());
    if (msg.Parse() != 0)
        return false;
    const std::string* puid = msg.Find("puid");
    const std::string* msgcuid = msg.Find("msgcuid");
    const std::string* msgseq = msg.Find("msgseq");
    if (!puid || !msgcuid || !msgseq)
        return false;
    CallbackSlots cb = Callbacks();
    if (cb.message)
        cb.message(index_, puid->c_str(), msgcuid->c_str(), DecimalValue(*msgseq));
    return true;
}

void ClientUnit::OnMsgFeedBack(const IqEnvelope& envelope)
{
    CallbackSlots cb = Callbacks();
    if (!cb.msgFeedBack)
        return;
    std::string text = envelope.Text();
    for (auto [from, to] : {std::pair<std::string_view, std::string_view>{"<msglen>", "<datalen>"},
                            std::pair<std::string_view, std::string_view>{"</msglen>", "</datalen>"}}) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    XmlMessage msg;
    msg.SetData(text.data(), static_cast<int>(text.size()));
    if (msg.Parse() != 0)
        return;
    const std::string* puid = msg.Find("puid");
    const std::string* msgcuid = msg.Find("msgcuid");
    const std::string* msgseq = msg.Find("msgseq");
    if (!puid || !msgcuid || !msgseq)
        return;
    const char* data = nullptr;
    int len = msg.GetBlock(&data);
    cb.msgFeedBack(index_, puid->c_str(), msgcuid->c_str(), DecimalValue(*msgseq), len > 0 ? data : nullptr, len);
}

// ---- send and wait -------------------------------------------------------------------------

int ClientUnit::Exchange(const char* name, const std::function<std::string(int)>& build, const char* timeoutLine,
                         std::string* reply)
{
    if (!registered_.load()) {
        LastError::Set(ERROR_CU_UNREGISTERED);
        MOTRAK_LOG("%s Cu Not Registed\n", name);
        return kNotRegistered;
    }
    std::shared_ptr<PendingRequest> request = pool_.Alloc();
    if (!request)
        return -1;
    std::string text = build(request->Seq());
    if (text.empty() || cms_.Send(text.data(), text.size()) <= 0) {
        pool_.Free(request);
        return -1;
    }
    std::optional<std::string> answer = request->TakeReply(CurrentTiming().replyWaitMs);
    pool_.Free(request);
    if (!answer) {
        if (timeoutLine)
            MOTRAK_LOG("%s", timeoutLine);
        return -1;
    }
    *reply = std::move(*answer);
    return 0;
}

int ClientUnit::SendNoReply(const std::function<std::string(int)>& build)
{
    if (!registered_.load()) {
        LastError::Set(ERROR_CU_UNREGISTERED);
        MOTRAK_LOG("Message Cu Not Registed\n");
        return -1;
    }
    std::shared_ptr<PendingRequest> request = pool_.Alloc();
    if (!request)
        return -1;
    std::string text = build(request->Seq());
    long sent = text.empty() ? -1 : cms_.Send(text.data(), text.size());
    pool_.Free(request);
    return sent > 0 ? 0 : -1;
}

int ClientUnit::ResultRequest(const char* name, const std::function<std::string(int)>& build,
                              const char* timeoutLine, const char* badPrefix, bool badLineOnParseFailure,
                              XmlMessage* parsed, bool badLineEnds)
{
    std::string reply;
    if (Exchange(name, build, timeoutLine, &reply) != 0)
        return -1;
    parsed->SetData(reply.data(), static_cast<int>(reply.size()));
    bool parses = parsed->Parse() == 0;
    bool ok = parses && IsResultOk(*parsed);
    if (!ok && badPrefix && parses != badLineOnParseFailure)
        MOTRAK_LOG("%s%s-%d%s", badPrefix, MaskSecrets(reply).c_str(), static_cast<int>(reply.size()),
                   badLineEnds ? "\n" : "");
    return ok ? 0 : -1;
}

} // namespace motrak
