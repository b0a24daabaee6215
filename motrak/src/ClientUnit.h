#pragma once
// One login of the library at the management server: the load-balancer query, registration, the
// supervisor, receive and dispatch threads, heartbeats and reconnection, routing of incoming
// messages, and the device requests sent on its connection. Media sessions reach it as their
// MediaSignalling: the request pool and connection, the stream-exception slot, the failure count.

#include "IqEnvelope.h"
#include "MessageQueue.h"
#include "Motrak.h"
#include "RequestBuilder.h"
#include "RequestPool.h"
#include "TcpSocket.h"
#include "XmlMessage.h"
#include "motrak/media/MediaSignalling.h"
#include "motrak/media/StreamFailureCounter.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace motrak {

struct AlarmOutCache {
    char deviceId[12];
    std::uint8_t ports[32];
    std::int64_t stampMs;
};

struct CallbackSlots {
    GpsCBF gps = nullptr;
    void* gpsUser = nullptr;
    AlarmCBF alarm = nullptr;
    void* alarmUser = nullptr;
    CarInfoCBF carInfo = nullptr;
    NotifyCBF notify = nullptr;
    void* notifyUser = nullptr;
    TransDataCBF transData = nullptr;
    int transDataUser = 0;
    StreamExceptionCBF streamException = nullptr;
    ITInfoCBF itInfo = nullptr;
    MsgFeedBackCBF msgFeedBack = nullptr;
    MessageCBF message = nullptr;
};

class ClientUnit : public MediaSignalling {
public:
    ClientUnit(int index, std::string cuId, std::string_view password);
    ~ClientUnit() override;
    ClientUnit(const ClientUnit&) = delete;
    ClientUnit& operator=(const ClientUnit&) = delete;

    int Index() const { return index_; }
    std::string CuId() const override { return cuId_; }
    int UnitIndex() const override { return index_; }

    int QueryLB(const char* lbIp, std::uint16_t lbPort, char* cmsIp, std::uint16_t* cmsPort);
    int Register(const char* cmsIp, std::uint16_t cmsPort);
    int UnRegister();
    // True on the unit's own dispatch or supervisor thread (inside one of its callbacks).
    bool OnOwnThread() const;
    bool IsRegistered() const override { return registered_.load(); }

    std::vector<std::string> DeviceList() const;
    const char* DbUser() const { return dbUser_; }
    const char* DbPassword() const { return dbPasswd_; }
    int UserRight() const { return userRight_.load(); }

    // Callback slots: written by callers, read by the dispatch thread at each notification.
    void UpdateCallbacks(const std::function<void(CallbackSlots&)>& change);
    CallbackSlots Callbacks() const;

    // Send-and-wait of one request on the unit's connection. build gets the sequence number and
    // returns the text (empty: not sent). 0 with the reply, -1 on failure (send, time-out: the
    // time-out line is logged when given), kNotRegistered after error 16 and its line.
    static constexpr int kNotRegistered = -2;
    int Exchange(const char* name, const std::function<std::string(int)>& build, const char* timeoutLine,
                 std::string* reply);

    // Device requests.
    int OnlineQuery(const std::string& puid, int* online);
    int GetDeviceInfo(const std::string& puid, DEVICE_INFO_S* out);
    int Reboot(const std::string& puid);
    int MakeIFrame(const std::string& puid, int channel);
    int PTZControl(const std::string& puid, int channel, int action, int param);
    int PTZControlEx(const std::string& puid, int channel, int action, int param, char** ppOut);
    int GetVideoPara(const std::string& puid, int channel, int bsub, VIDEO_PARA_S* out);
    int SetVideoPara(const std::string& puid, int channel, int bsub, const VIDEO_PARA_S* in);
    int GetPicturePara(const std::string& puid, int channel, int bsub, PICTURE_PARA_S* out);
    int SetPicturePara(const std::string& puid, int channel, int bsub, const PICTURE_PARA_S* in);
    int GetOSD(const std::string& puid, int channel, OSD_INFO_S* out);
    int SetOSD(const std::string& puid, int channel, OSD_INFO_S osd);
    int GetAlarmOut(const std::string& puid, int alarmPort, int* status);
    int SetAlarmOut(const std::string& puid, int alarmPort, int action);
    int SetManualRecord(const std::string& puid, int channel, int action);
    int GetManualRecordStatus(const std::string& puid, int channel, int* action);
    FILE_LIST_S* SearchFile(const std::string& puid, int channel, int fileType, TIME_INFO_S start, TIME_INFO_S end);
    int Resume(const std::string& puid);
    int SetDevLoginParam(const std::string& puid, const DEV_LOGIN_PARA_S* in);
    int SwitchVideo(const std::string& puid, int channel);
    int Message(const std::string& puid, const char* message);
    int TransData(const std::string& puid, const TRANS_DATA_S* data);
    int TransChanData(const std::string& puid, const char* data, int len);
    int SetGpsInterval(const std::string& puid, int interval);
    int GetGpsInterval(const std::string& puid, int* interval);
    int SetITInfoInterval(const std::string& puid, int interval);
    int GetITInfoInterval(const std::string& puid, int* interval);
    int SetTransChan(const std::string& puid, int chan, int status);
    int GetGps(const std::string& puid, GPS_INFO_S* out);
    int GetDevAddr(const std::string& puid, DEV_ADDR_S* out);
    int GetFluxCountInfo(const std::string& puid, int* maxKb, int* nowKb);
    // 1 when the server accepted, 0 when it did not answer or refused, -1 when unregistered.
    int RestartRemoteServer(int lbRestart, int cmsRestart, int vtduRestart) override;

    // Media sessions: one exchange on the connection through the request pool, as the devices'
    // requests do, without the registration check (the sessions make their own).
    RequestOutcome SendRequest(const std::function<std::string(int seq)>& build, int waitMs,
                               std::string& reply) override;
    StreamExceptionCallback StreamException() const override;
    StreamFailureCounter& StreamFailures() override { return streamFailures_; }

private:
    int RealRegister(const std::atomic<bool>* cancel);
    // Reads until one whole message is in buffer (or the wait ends); the message length or -1.
    long ReadWholeMessage(TcpSocket& socket, std::string& buffer, std::size_t limit, const std::atomic<bool>* cancel,
                          int* errorNumber);
    void SupervisorThread();
    void ReceiveThread();
    void DispatchThread();
    void SleepUnlessStopped(int ms);

    void Reassemble(const std::string& bytes);
    void Dispatch(const IqEnvelope& envelope);
    void OnResponse(const IqEnvelope& envelope);
    void OnNotify(const IqEnvelope& envelope);
    void OnAlarm(const IqEnvelope& envelope);
    void OnGps(const IqEnvelope& envelope);
    void OnItInfo(const IqEnvelope& envelope);
    bool OnIncomingMessage(const IqEnvelope& envelope);
    void OnMsgFeedBack(const IqEnvelope& envelope);

    // A request judged by its "result": 0 when it begins with '2' (reply in *parsed).
    int ResultRequest(const char* name, const std::function<std::string(int)>& build, const char* timeoutLine,
                      const char* badPrefix, bool badLineOnParseFailure, XmlMessage* parsed,
                      bool badLineEnds = true);
    int SendNoReply(const std::function<std::string(int)>& build);

    const int index_;
    const std::string cuId_;
    const std::string digest_;
    RequestBuilder builder_;

    std::atomic<bool> registered_{false};
    std::atomic<bool> stop_{true};
    std::atomic<bool> reconnect_{false};
    std::atomic<std::int64_t> lastCmsHeartbeatMs_{0};

    std::mutex addressMutex_;
    std::string cmsIp_;
    std::uint16_t cmsPort_ = 5500;

    TcpSocket cms_;
    RequestPool pool_;
    MessageQueue queue_;
    std::string tail_; // dispatch thread only

    std::mutex lifecycleMutex_; // Register and UnRegister one at a time
    std::thread supervisor_;
    std::thread receive_; // started and joined by the supervisor
    std::thread dispatch_;
    std::atomic<std::thread::id> supervisorId_{};
    std::atomic<std::thread::id> dispatchId_{};
    std::mutex stopMutex_;
    std::condition_variable stopWake_;

    mutable std::mutex dataMutex_;
    char dbUser_[64] = {};
    char dbPasswd_[64] = {};
    std::vector<std::string> devices_;
    std::atomic<int> userRight_{0};

    mutable std::mutex callbackMutex_;
    CallbackSlots callbacks_;

    StreamFailureCounter streamFailures_; // the starts of this unit's streams only

    std::mutex alarmOutMutex_;
    AlarmOutCache alarmOut_{};
};

} // namespace motrak
