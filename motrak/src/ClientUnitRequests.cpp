// The device requests of a client unit: one request text each, most awaiting their reply.

#include "ClientUnit.h"

#include "LastError.h"
#include "LogFile.h"
#include "NotificationRecords.h"
#include "SignalingFormat.h"
#include "Timing.h"

#include <cstdio>
#include <cstring>

namespace motrak {

int ClientUnit::OnlineQuery(const std::string& puid, int* online)
{
    std::string reply;
    if (Exchange("OnlineQuery", [&](int seq) { return builder_.BuildOnlineQuery(puid, seq); },
                 "OnlineQuery RecvPacket Wait TimeOut\n", &reply) != 0)
        return -1;
    return RequestBuilder::ParserOnlineQuery(reply, online);
}

int ClientUnit::GetDeviceInfo(const std::string& puid, DEVICE_INFO_S* out)
{
    std::string reply;
    if (Exchange("GetDeivceInfo", [&](int seq) { return builder_.BuildDeviceInfo(puid, seq); },
                 "GetDeivceInfo Error,RecvPacket Time Out\n", &reply) != 0)
        return -1;
    return RequestBuilder::ParserGetDeviceInfo(reply, out);
}

int ClientUnit::Reboot(const std::string& puid)
{
    XmlMessage reply;
    return ResultRequest("Reboot", [&](int seq) { return builder_.BuildReboot(puid, seq); },
                         "Reboot Error,RecvPacket Time Out\n", "Reboot RecvPacket ", true, &reply);
}

int ClientUnit::MakeIFrame(const std::string& puid, int channel)
{
    XmlMessage reply;
    return ResultRequest("MakeIFrame", [&](int seq) { return builder_.BuildMakeIFrame(puid, channel, seq); },
                         "MakeIFrame Error,RecvPacket Time Out\n", "MakeIFrame RecvPacket ", true, &reply);
}

int ClientUnit::PTZControl(const std::string& puid, int channel, int action, int param)
{
    XmlMessage reply;
    return ResultRequest(
        "PTZControl", [&](int seq) { return builder_.BuildPTZControl(puid, channel, action, param, seq); },
        "PTZControl Error,RecvPacket Time Out\n", "PTZControl RecvPacket ", false, &reply);
}

int ClientUnit::PTZControlEx(const std::string& puid, int channel, int action, int param, char** ppOut)
{
    XmlMessage reply;
    if (ResultRequest(
            "PTZControl", [&](int seq) { return builder_.BuildPTZControl(puid, channel, action, param, seq); },
            "PTZControl Error,RecvPacket Time Out\n", "PTZControl RecvPacket ", false, &reply) != 0)
        return -1;
    const char* block = nullptr;
    if (action == 18 && reply.GetBlock(&block) == 40 && ppOut && *ppOut)
        std::memcpy(*ppOut, block + 24, 16);
    return 0;
}

int ClientUnit::GetVideoPara(const std::string& puid, int channel, int bsub, VIDEO_PARA_S* out)
{
    std::string reply;
    if (Exchange("GetVideoPara", [&](int seq) { return builder_.BuildGetVideoPara(puid, channel, bsub, seq); },
                 "GetVideoPara Error,RecvPacket Time Out\n", &reply) != 0)
        return -1;
    return RequestBuilder::ParserGetVideoPara(reply, out);
}

int ClientUnit::SetVideoPara(const std::string& puid, int channel, int bsub, const VIDEO_PARA_S* in)
{
    XmlMessage reply;
    return ResultRequest(
        "SetVideoPara", [&](int seq) { return builder_.BuildSetVideoPara(puid, channel, bsub, *in, seq); },
        "SetVideoPara RecvPacket Wait TimeOut\n", "SetVideoPara Error,", false, &reply, false);
}

int ClientUnit::GetPicturePara(const std::string& puid, int channel, int bsub, PICTURE_PARA_S* out)
{
    std::string reply;
    if (Exchange("GetPicturePara",
                 [&](int seq) { return builder_.BuildGetPicturePara(puid, channel, bsub, seq); },
                 "GetPicturePara Error,RecvPacket Time Out\n", &reply) != 0)
        return -1;
    return RequestBuilder::ParserGetPicturePara(reply, out);
}

int ClientUnit::SetPicturePara(const std::string& puid, int channel, int bsub, const PICTURE_PARA_S* in)
{
    XmlMessage reply;
    return ResultRequest(
        "SetPicturePara", [&](int seq) { return builder_.BuildSetPicturePara(puid, channel, bsub, *in, seq); },
        "SetPicturePara Error,RecvPacket Time Out\n", "SetPicturePara Error, ", false, &reply);
}

int ClientUnit::GetOSD(const std::string& puid, int channel, OSD_INFO_S* out)
{
    std::string reply;
    if (Exchange("GetOSD", [&](int seq) { return builder_.BuildGetOSD(puid, channel, seq); },
                 "GetOSD Error,RecvPacket Time Out\n", &reply) != 0)
        return -1;
    return RequestBuilder::ParserGetOSD(reply, out);
}

int ClientUnit::SetOSD(const std::string& puid, int channel, OSD_INFO_S osd)
{
    XmlMessage reply;
    return ResultRequest("SetOSD", [&](int seq) { return builder_.BuildSetOSD(puid, channel, osd, seq); },
                         "SetOSD Error,RecvPacket Time Out\n", "SetOSD Error, ", false, &reply);
}

int ClientUnit::GetAlarmOut(const std::string& puid, int alarmPort, int* status)
{
    std::lock_guard<std::mutex> lock(alarmOutMutex_);
    const std::int64_t now = NowMs();
    auto stateOf = [&](int port) { return port >= 1 && port <= 32 ? alarmOut_.ports[port - 1] : 0; };
    if (now - alarmOut_.stampMs > CurrentTiming().alarmOutCacheMs) {
        alarmOut_ = AlarmOutCache{};
    } else if (alarmOut_.deviceId[0] != '\0' && puid == alarmOut_.deviceId) {
        *status = stateOf(alarmPort);
        return 0;
    }
    if (!registered_.load()) {
        LastError::Set(ERROR_CU_UNREGISTERED);
        MOTRAK_LOG("GetAlarmOut Cu Not Registed\n");
        return -1;
    }
    XmlMessage reply;
    int result = ResultRequest("GetAlarmOut", [&](int seq) { return builder_.BuildGetAlarmOut(puid, seq); },
                               "GetAlarmOut Error,RecvPacket Time Out\n", "GetAlarmOut Error, ", false, &reply);
    if (result == 0) {
        AlarmOutCache filled{};
        for (int port = 1; port <= 32 && result == 0; ++port) {
            int bit = 0;
            if (RequestBuilder::ParserGetAlarmOut(reply.Text(), &bit, port) != 0)
                result = -1;
            filled.ports[port - 1] = bit != 0 ? 1 : 0;
        }
        if (result == 0) {
            CopyText(filled.deviceId, sizeof filled.deviceId, puid);
            filled.stampMs = now;
            alarmOut_ = filled;
        }
    }
    if (result != 0)
        alarmOut_ = AlarmOutCache{};
    *status = stateOf(alarmPort);
    return result;
}

int ClientUnit::SetAlarmOut(const std::string& puid, int alarmPort, int action)
{
    XmlMessage reply;
    return ResultRequest(
        "SetAlarmOut", [&](int seq) { return builder_.BuildSetAlarmOut(puid, alarmPort, action, seq); },
        "SetAlarmOut Error,RecvPacket Time Out\n", "SetAlarmOut Error, ", false, &reply);
}

int ClientUnit::SetManualRecord(const std::string& puid, int channel, int action)
{
    XmlMessage reply;
    return ResultRequest(
        "SetManualRecord", [&](int seq) { return builder_.BuildSetManualRecord(puid, channel, action, seq); },
        "SetManualRecord Error,RecvPacket Time Out\n", "SetManualRecord Error, ", false, &reply);
}

namespace {

// After a result beginning with '2', the named element must be present.
int ReadInt(int result, const XmlMessage& reply, const char* name, int* out)
{
    if (result != 0)
        return -1;
    const std::string* v = reply.Find(name);
    if (!v)
        return -1;
    *out = DecimalValue(*v);
    return 0;
}

} // namespace

int ClientUnit::GetManualRecordStatus(const std::string& puid, int channel, int* action)
{
    XmlMessage reply;
    int result = ResultRequest(
        "GetManualRecordStatus", [&](int seq) { return builder_.BuildGetManualRecordStatus(puid, channel, seq); },
        "GetManualRecordStatus Error,RecvPacket Time Out\n", "GetManualRecordStatus Error, ", false, &reply);
    return ReadInt(result, reply, "action", action);
}

FILE_LIST_S* ClientUnit::SearchFile(const std::string& puid, int channel, int fileType, TIME_INFO_S start,
                                    TIME_INFO_S end)
{
    if (!registered_.load()) {
        LastError::Set(ERROR_CU_UNREGISTERED);
        MOTRAK_LOG("SearchFile Cu Not Registed\n");
        return nullptr;
    }
    std::shared_ptr<PendingRequest> request = pool_.Alloc();
    if (!request)
        return nullptr;
    std::string text = builder_.BuildSearchFile(puid, channel, fileType, start, end, request->Seq());
    if (text.empty() || cms_.Send(text.data(), text.size()) <= 0) {
        pool_.Free(request);
        return nullptr;
    }
    FILE_LIST_S* head = nullptr;
    int total = 0;
    int count = 0;
    for (;;) {
        std::optional<std::string> reply = request->TakeReply(CurrentTiming().replyWaitMs);
        if (!reply) {
            MOTRAK_LOG("SearchFile Error,RecvPacket Time Out\n");
            break;
        }
        XmlMessage msg;
        msg.SetData(reply->data(), static_cast<int>(reply->size()));
        if (msg.Parse() != 0) {
            MOTRAK_LOG("SearchFile Error, %s-%d\n", MaskSecrets(*reply).c_str(), static_cast<int>(reply->size()));
            break;
        }
        if (total == 0)
            if (const std::string* t = msg.Find("totalfilecount"))
                total = DecimalValue(*t);
        if (ParserFileList(msg, &head, &count) != 0)
            break;
        if (count == total)
            break;
    }
    pool_.Free(request);
    return head;
}

int ClientUnit::Resume(const std::string& puid)
{
    XmlMessage reply;
    return ResultRequest("Resume", [&](int seq) { return builder_.BuildResume(puid, seq); },
                         "Resume Error,RecvPacket Time Out\n", "Resume RecvPacket ", false, &reply);
}

int ClientUnit::SetDevLoginParam(const std::string& puid, const DEV_LOGIN_PARA_S* in)
{
    XmlMessage reply;
    return ResultRequest(
        "SetDevLoginParam", [&](int seq) { return builder_.BuildSetDevLoginParam(puid, *in, seq); },
        "SetDevLoginParam Error,RecvPacket Time Out\n", "SetDevLoginParam RecvPacket ", false, &reply);
}

int ClientUnit::SwitchVideo(const std::string& puid, int channel)
{
    XmlMessage reply;
    return ResultRequest("SwitchVideo", [&](int seq) { return builder_.BuildSwitchVideo(puid, channel, seq); },
                         "SwitchVideo Error,RecvPacket Time Out\n", "SwitchVideo RecvPacket ", false, &reply);
}

int ClientUnit::Message(const std::string& puid, const char* message)
{
    XmlMessage reply;
    return ResultRequest("Message", [&](int seq) { return builder_.BuildMessage(puid, message, seq); },
                         "Message Error,RecvPacket Time Out\n", "Message RecvPacket ", false, &reply);
}

int ClientUnit::TransData(const std::string& puid, const TRANS_DATA_S* data)
{
    std::size_t length = strnlen(data->text, sizeof data->text);
    if (length > 1024 || length == sizeof data->text || !Callbacks().transData)
        return -1;
    std::string_view text(data->text, length);
    return SendNoReply([&](int seq) { return builder_.BuildTransData(puid, *data, text, seq); });
}

int ClientUnit::TransChanData(const std::string& puid, const char* data, int len)
{
    if (len > 1024 || len < 0 || !Callbacks().transData)
        return -1;
    return SendNoReply([&](int seq) { return builder_.BuildTransChanData(puid, data, len, seq); });
}

int ClientUnit::SetGpsInterval(const std::string& puid, int interval)
{
    XmlMessage reply;
    return ResultRequest(
        "SetGpsInterval", [&](int seq) { return builder_.BuildSetGpsInterval(puid, interval, seq); },
        "SetGpsInterval Error,RecvPacket Time Out\n", "SetGpsInterval RecvPacket ", false, &reply);
}

int ClientUnit::GetGpsInterval(const std::string& puid, int* interval)
{
    XmlMessage reply;
    int result = ResultRequest("GetGpsInterval", [&](int seq) { return builder_.BuildGetGpsInterval(puid, seq); },
                               "GetGpsInterval Error,RecvPacket Time Out\n", "GetGpsInterval RecvPacket ", false,
                               &reply);
    return ReadInt(result, reply, "interval", interval);
}

int ClientUnit::SetITInfoInterval(const std::string& puid, int interval)
{
    XmlMessage reply;
    return ResultRequest(
        "SetGpsInterval", [&](int seq) { return builder_.BuildSetITInfoInterval(puid, interval, seq); },
        "SetGpsInterval Error,RecvPacket Time Out\n", "SetGpsInterval RecvPacket ", false, &reply);
}

int ClientUnit::GetITInfoInterval(const std::string& puid, int* interval)
{
    XmlMessage reply;
    int result = ResultRequest("GetITInterval", [&](int seq) { return builder_.BuildGetITInfoInterval(puid, seq); },
                               "GetITInterval Error,RecvPacket Time Out\n", "GetITInterval RecvPacket ", false,
                               &reply);
    return ReadInt(result, reply, "interval", interval);
}

int ClientUnit::SetTransChan(const std::string& puid, int chan, int status)
{
    XmlMessage reply;
    return ResultRequest(
        "SetTransChan",
        [&](int seq) {
            std::string text = builder_.BuildSetTransChan(puid, chan, status, seq);
            std::printf("send = %s\n", text.c_str());
            return text;
        },
        "SetTransChan Error,RecvPacket Time Out\n", "SetTransChan RecvPacket ", false, &reply);
}

int ClientUnit::GetGps(const std::string& puid, GPS_INFO_S* out)
{
    XmlMessage reply;
    if (ResultRequest("GetGpsInterval", [&](int seq) { return builder_.BuildGetGps(puid, seq); },
                      "GetGpsInterval Error,RecvPacket Time Out\n", "GetGpsInterval RecvPacket ", false, &reply) != 0)
        return -1;
    return FillGpsInfo(reply, out, false) ? 0 : -1;
}

int ClientUnit::GetDevAddr(const std::string& puid, DEV_ADDR_S* out)
{
    XmlMessage reply;
    if (ResultRequest("GetDevAddr", [&](int seq) { return builder_.BuildGetDevAddr(puid, seq); },
                      "GetDevAddr Error,RecvPacket Time Out\n", "GetDevAddr RecvPacket ", false, &reply) != 0)
        return -1;
    return RequestBuilder::ParserGetDevAddr(reply, puid, out);
}

int ClientUnit::GetFluxCountInfo(const std::string& puid, int* maxKb, int* nowKb)
{
    *maxKb = 0;
    *nowKb = 0;
    std::string reply;
    if (Exchange("GetFluxCountInfo", [&](int seq) { return builder_.BuildGetFluxCountInfo(puid, seq); },
                 "GetFluxCountInfo Error,RecvPacket Time Out\n", &reply) != 0)
        return -1;
    return RequestBuilder::ParserGetFluxCountInfo(reply, maxKb, nowKb);
}

int ClientUnit::RestartRemoteServer(int lbRestart, int cmsRestart, int vtduRestart)
{
    const bool lb = lbRestart != 0, cms = cmsRestart != 0, vtdu = vtduRestart != 0;
    XmlMessage reply;
    std::string text;
    int exchanged = Exchange("RestartRemoteServer",
                             [&](int seq) { return builder_.BuildRestartRemoteServer(lb, cms, vtdu, seq); },
                             "RestartRemoteServer Error,RecvPacket Time Out\n", &text);
    if (exchanged == kNotRegistered)
        return -1;
    if (exchanged != 0)
        return 0;
    reply.SetData(text.data(), static_cast<int>(text.size()));
    if (reply.Parse() != 0)
        return 0;
    if (!IsResultOk(reply)) {
        MOTRAK_LOG("RestartRemoteServer Error, %s-%d\n", MaskSecrets(text).c_str(), static_cast<int>(text.size()));
        return 0;
    }
    return 1;
}

} // namespace motrak
