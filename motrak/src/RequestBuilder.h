#pragma once
// The request texts of a client unit and the parsers of their replies. Texts are built in the
// exact element order the platform expects; a text that would not fit the 1024-byte request
// buffer (2048 for transparent data) comes back empty and is not sent. Holds no changing state.

#include "Motrak.h"
#include "XmlMessage.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace motrak {

class RequestBuilder {
public:
    explicit RequestBuilder(std::string cuId) : cuId_(std::move(cuId)) {}
    const std::string& CuId() const { return cuId_; }

    static std::string BuildQueryLB(std::string_view cuId);
    static std::string BuildRegister(std::string_view cuId, std::string_view digest);
    static std::string BuildHeartbeat();

    std::string BuildOnlineQuery(std::string_view puid, int seq) const;
    std::string BuildDeviceInfo(std::string_view puid, int seq) const;
    std::string BuildReboot(std::string_view puid, int seq) const;
    std::string BuildMakeIFrame(std::string_view puid, int channel, int seq) const;
    std::string BuildPTZControl(std::string_view puid, int channel, int action, int param, int seq) const;
    std::string BuildGetVideoPara(std::string_view puid, int channel, int bsub, int seq) const;
    std::string BuildSetVideoPara(std::string_view puid, int channel, int bsub, const VIDEO_PARA_S& p, int seq) const;
    std::string BuildGetPicturePara(std::string_view puid, int channel, int bsub, int seq) const;
    std::string BuildSetPicturePara(std::string_view puid, int channel, int bsub, const PICTURE_PARA_S& p,
                                    int seq) const;
    std::string BuildGetOSD(std::string_view puid, int channel, int seq) const;
    std::string BuildSetOSD(std::string_view puid, int channel, const OSD_INFO_S& osd, int seq) const;
    std::string BuildGetAlarmOut(std::string_view puid, int seq) const;
    std::string BuildSetAlarmOut(std::string_view puid, int alarmPort, int action, int seq) const;
    std::string BuildSetManualRecord(std::string_view puid, int channel, int action, int seq) const;
    std::string BuildGetManualRecordStatus(std::string_view puid, int channel, int seq) const;
    std::string BuildSearchFile(std::string_view puid, int channel, int fileType, const TIME_INFO_S& start,
                                const TIME_INFO_S& end, int seq) const;
    std::string BuildResume(std::string_view puid, int seq) const;
    std::string BuildSetDevLoginParam(std::string_view puid, const DEV_LOGIN_PARA_S& p, int seq) const;
    std::string BuildSwitchVideo(std::string_view puid, int channel, int seq) const;
    std::string BuildMessage(std::string_view puid, std::string_view message, int seq) const;
    std::string BuildTransData(std::string_view puid, const TRANS_DATA_S& data, std::string_view text, int seq) const;
    std::string BuildTransChanData(std::string_view puid, const char* data, int len, int seq) const;
    std::string BuildSetGpsInterval(std::string_view puid, int interval, int seq) const;
    std::string BuildGetGpsInterval(std::string_view puid, int seq) const;
    std::string BuildSetITInfoInterval(std::string_view puid, int interval, int seq) const;
    std::string BuildGetITInfoInterval(std::string_view puid, int seq) const;
    std::string BuildSetTransChan(std::string_view puid, int chan, int status, int seq) const;
    std::string BuildGetGps(std::string_view puid, int seq) const;
    std::string BuildGetDevAddr(std::string_view puid, int seq) const;
    std::string BuildGetFluxCountInfo(std::string_view puid, int seq) const;
    std::string BuildRestartRemoteServer(bool lb, bool cms, bool vtdu, int seq) const;

    // "%04d%02d%02d%02d%02d%02d"
    static std::string TimeText(const TIME_INFO_S& t);

    // Record parsers: 0, or -1 with the record untouched.
    static int ParserOnlineQuery(const std::string& reply, int* online);
    static int ParserGetDeviceInfo(const std::string& reply, DEVICE_INFO_S* out);
    static int ParserGetVideoPara(const std::string& reply, VIDEO_PARA_S* out);
    static int ParserGetPicturePara(const std::string& reply, PICTURE_PARA_S* out);
    static int ParserGetOSD(const std::string& reply, OSD_INFO_S* out);
    static int ParserGetAlarmOut(const std::string& reply, int* state, int port);
    // Percent used, 255 for no limit, or -1.
    static int ParserGetFluxCountInfo(const std::string& reply, int* maxKb, int* nowKb);
    // Also requires the reply to be about the device asked for.
    static int ParserGetDevAddr(const XmlMessage& reply, std::string_view puid, DEV_ADDR_S* out);

private:
    using Elements = std::vector<std::pair<std::string_view, std::string>>;
    static std::string Build(std::string_view ns, const Elements& elements);
    std::string WithUnit(std::string_view name, std::string_view puid, Elements more, int seq) const;

    std::string cuId_;
};

// True when the reply's "result" begins with '2'.
bool IsResultOk(const XmlMessage& reply);

} // namespace motrak
