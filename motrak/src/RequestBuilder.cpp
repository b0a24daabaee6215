#include "RequestBuilder.h"

#include "LogFile.h"
#include "NotificationRecords.h"
#include "SignalingFormat.h"

#include <cstdio>
#include <cstring>

namespace motrak {
namespace {

constexpr std::size_t kRequestBuffer = 1024;
constexpr std::size_t kTransBuffer = 2048;

std::string N(long long v) { return std::to_string(v); }

std::string Fits(std::string text, std::size_t buffer)
{
    // The platform reads requests into fixed buffers; a text that would not fit is not sent.
    if (text.size() >= buffer)
        return {};
    return text;
}

bool Parse(const std::string& reply, XmlMessage& msg)
{
    msg.SetData(reply.data(), static_cast<int>(reply.size()));
    return msg.Parse() == 0;
}

} // namespace

bool IsResultOk(const XmlMessage& reply)
{
    const std::string* r = reply.Find("result");
    return r && !r->empty() && (*r)[0] == '2';
}

std::string RequestBuilder::Build(std::string_view ns, const Elements& elements)
{
    std::string text = "<iq type='get'><query xmlns='";
    text += ns;
    text += "'>";
    for (const auto& [name, value] : elements) {
        text += '<';
        text += name;
        text += '>';
        text += value;
        text += "</";
        text += name;
        text += '>';
    }
    text += "</query></iq>";
    return text;
}

std::string RequestBuilder::WithUnit(std::string_view name, std::string_view puid, Elements more, int seq) const
{
    Elements e;
    e.emplace_back("cuid", cuId_);
    e.emplace_back("puid", std::string(puid));
    for (auto& m : more)
        e.push_back(std::move(m));
    e.emplace_back("seq", N(seq));
    std::string ns = name.substr(0, 6) == "video:" ? std::string(kNamespacePrefix) + std::string(name)
                                                   : SignalingNamespaceText(name);
    return Fits(Build(ns, e), kRequestBuffer);
}

std::string RequestBuilder::BuildQueryLB(std::string_view cuId)
{
    return Build(SignalingNamespaceText("querylb"), {{"id", std::string(cuId)}});
}

std::string RequestBuilder::BuildRegister(std::string_view cuId, std::string_view digest)
{
    return Build(SignalingNamespaceText("register"),
                 {{"id", std::string(cuId)}, {"passwd", std::string(digest)}, {"type", "2"}});
}

std::string RequestBuilder::BuildHeartbeat() { return Build(SignalingNamespaceText("heartbeat"), {}); }

std::string RequestBuilder::BuildOnlineQuery(std::string_view puid, int seq) const
{
    return Fits(Build(SignalingNamespaceText("onlinequery"), {{"id", std::string(puid)}, {"seq", N(seq)}}),
                kRequestBuffer);
}

std::string RequestBuilder::BuildDeviceInfo(std::string_view puid, int seq) const
{
    return WithUnit("deviceinfo", puid, {}, seq);
}

std::string RequestBuilder::BuildReboot(std::string_view puid, int seq) const
{
    return WithUnit("reboot", puid, {}, seq);
}

std::string RequestBuilder::BuildMakeIFrame(std::string_view puid, int channel, int seq) const
{
    return WithUnit("video:makeiframe", puid, {{"channel", N(channel)}}, seq);
}

std::string RequestBuilder::BuildPTZControl(std::string_view puid, int channel, int action, int param, int seq) const
{
    return WithUnit("ptzcontrol", puid, {{"channelnum", N(channel)}, {"action", N(action)}, {"param", N(param)}}, seq);
}

std::string RequestBuilder::BuildGetVideoPara(std::string_view puid, int channel, int bsub, int seq) const
{
    return WithUnit("videoget", puid, {{"bsub", N(bsub)}, {"channelnum", N(channel)}}, seq);
}

std::string RequestBuilder::BuildSetVideoPara(std::string_view puid, int channel, int bsub, const VIDEO_PARA_S& p,
                                              int seq) const
{
    return WithUnit("videoset", puid,
                    {{"bsub", N(bsub)},
                     {"channelnum", N(channel)},
                     {"streamtype", N(p.streamtype)},
                     {"resolution", N(p.resolution)},
                     {"bitratetype", N(p.bitratetype)},
                     {"framerate", N(p.framerate)},
                     {"bitrate", N(p.bitrate)},
                     {"imagequality", N(p.imagequality)},
                     {"iframeinterval", N(p.iframeinterval)}},
                    seq);
}

std::string RequestBuilder::BuildGetPicturePara(std::string_view puid, int channel, int bsub, int seq) const
{
    return WithUnit("pictureget", puid, {{"channelnum", N(channel)}, {"bsub", N(bsub)}}, seq);
}

std::string RequestBuilder::BuildSetPicturePara(std::string_view puid, int channel, int bsub, const PICTURE_PARA_S& p,
                                                int seq) const
{
    return WithUnit("pictureset", puid,
                    {{"channelnum", N(channel)},
                     {"bsub", N(bsub)},
                     {"brightness", N(p.brightness)},
                     {"contrast", N(p.contrast)},
                     {"saturation", N(p.saturation)},
                     {"hue", N(p.hue)}},
                    seq);
}

std::string RequestBuilder::BuildGetOSD(std::string_view puid, int channel, int seq) const
{
    return WithUnit("osdget", puid, {{"channel", N(channel)}}, seq);
}

std::string RequestBuilder::BuildSetOSD(std::string_view puid, int channel, const OSD_INFO_S& osd, int seq) const
{
    return WithUnit("osdset", puid,
                    {{"channel", N(channel)},
                     {"chanX", N(osd.iChanX)},
                     {"chanY", N(osd.iChanY)},
                     {"timeX", N(osd.iTimeX)},
                     {"timeY", N(osd.iTimeY)},
                     {"chanName", std::string(osd.chanName, strnlen(osd.chanName, sizeof osd.chanName))},
                     {"carinfo", std::string(osd.carinfo, strnlen(osd.carinfo, sizeof osd.carinfo))}},
                    seq);
}

std::string RequestBuilder::BuildGetAlarmOut(std::string_view puid, int seq) const
{
    return WithUnit("alarmoutget", puid, {}, seq);
}

std::string RequestBuilder::BuildSetAlarmOut(std::string_view puid, int alarmPort, int action, int seq) const
{
    return WithUnit("alarmoutset", puid, {{"alarmport", N(alarmPort)}, {"action", N(action)}}, seq);
}

std::string RequestBuilder::BuildSetManualRecord(std::string_view puid, int channel, int action, int seq) const
{
    return WithUnit("manualrecordset", puid, {{"channel", N(channel)}, {"action", N(action)}}, seq);
}

std::string RequestBuilder::BuildGetManualRecordStatus(std::string_view puid, int channel, int seq) const
{
    return WithUnit("manualrecordstatusget", puid, {{"channel", N(channel)}}, seq);
}

std::string RequestBuilder::TimeText(const TIME_INFO_S& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

std::string RequestBuilder::BuildSearchFile(std::string_view puid, int channel, int fileType,
                                            const TIME_INFO_S& start, const TIME_INFO_S& end, int seq) const
{
    return WithUnit("searchfile", puid,
                    {{"channelnum", N(channel)},
                     {"filetype", N(fileType)},
                     {"starttime", TimeText(start)},
                     {"endtime", TimeText(end)}},
                    seq);
}

std::string RequestBuilder::BuildResume(std::string_view puid, int seq) const
{
    return WithUnit("resume", puid, {}, seq);
}

std::string RequestBuilder::BuildSetDevLoginParam(std::string_view puid, const DEV_LOGIN_PARA_S& p, int seq) const
{
    return WithUnit("loginparamset", puid,
                    {{"lbserver", std::string(p.lbserver, strnlen(p.lbserver, sizeof p.lbserver))},
                     {"lbport", N(p.lbport)},
                     {"id", std::string(p.szDevId, strnlen(p.szDevId, sizeof p.szDevId))},
                     {"psw", std::string(p.psw, strnlen(p.psw, sizeof p.psw))}},
                    seq);
}

std::string RequestBuilder::BuildSwitchVideo(std::string_view puid, int channel, int seq) const
{
    return WithUnit("switchvideo", puid, {{"channelnum", N(channel)}}, seq);
}

std::string RequestBuilder::BuildMessage(std::string_view puid, std::string_view message, int seq) const
{
    return WithUnit("message", puid, {{"message", std::string(message)}}, seq);
}

std::string RequestBuilder::BuildTransData(std::string_view puid, const TRANS_DATA_S& data, std::string_view text,
                                           int seq) const
{
    std::string s = "<iq type='get'><query xmlns='" + SignalingNamespaceText("cdata") + "'>";
    s += "<cuid>" + cuId_ + "</cuid><puid>" + std::string(puid) + "</puid>";
    s += "<msgtype>" + N(data.msgtype) + "</msgtype><msgseq>" + N(data.msgseq) + "</msgseq>";
    s += "<msgcuid>" + cuId_ + "</msgcuid><msglife>" + N(data.msglife) + "</msglife>";
    s += "<msglevel>" + N(data.msglevel) + "</msglevel><msglen>" + N(static_cast<long long>(text.size())) +
         "</msglen>";
    s += "<CDATA>" + std::string(text) + "</CDATA><seq>" + N(seq) + "</seq></query></iq>";
    return Fits(std::move(s), kTransBuffer);
}

std::string RequestBuilder::BuildTransChanData(std::string_view puid, const char* data, int len, int seq) const
{
    std::string s = "<iq type='get'><query xmlns='" + SignalingNamespaceText("cdata") + "'>";
    s += "<cuid>" + cuId_ + "</cuid><puid>" + std::string(puid) + "</puid><datalen>" + N(len) + "</datalen><CDATA>";
    if (len > 0)
        s.append(data, static_cast<std::size_t>(len));
    s += "</CDATA><seq>" + N(seq) + "</seq></query></iq>";
    return Fits(std::move(s), kTransBuffer);
}

std::string RequestBuilder::BuildSetGpsInterval(std::string_view puid, int interval, int seq) const
{
    return WithUnit("gpsintervalset", puid, {{"interval", N(interval)}}, seq);
}

std::string RequestBuilder::BuildGetGpsInterval(std::string_view puid, int seq) const
{
    return WithUnit("gpsintervalget", puid, {}, seq);
}

std::string RequestBuilder::BuildSetITInfoInterval(std::string_view puid, int interval, int seq) const
{
    return WithUnit("itintervalset", puid, {{"interval", N(interval)}}, seq);
}

std::string RequestBuilder::BuildGetITInfoInterval(std::string_view puid, int seq) const
{
    return WithUnit("itintervalget", puid, {}, seq);
}

std::string RequestBuilder::BuildSetTransChan(std::string_view puid, int chan, int status, int seq) const
{
    return WithUnit("cdataset", puid, {{"chan", N(chan)}, {"status", N(status)}}, seq);
}

std::string RequestBuilder::BuildGetGps(std::string_view puid, int seq) const
{
    return WithUnit("gpsget", puid, {}, seq);
}

std::string RequestBuilder::BuildGetDevAddr(std::string_view puid, int seq) const
{
    return WithUnit("getdevaddr", puid, {}, seq);
}

std::string RequestBuilder::BuildGetFluxCountInfo(std::string_view puid, int seq) const
{
    return Fits(Build(SignalingNamespaceText("getfluxcountinfo"), {{"puid", std::string(puid)}, {"seq", N(seq)}}),
                kRequestBuffer);
}

std::string RequestBuilder::BuildRestartRemoteServer(bool lb, bool cms, bool vtdu, int seq) const
{
    return Fits(Build(SignalingNamespaceText("restartremotesrv"),
                      {{"LBRestart", lb ? "1" : "0"},
                       {"CMSRestart", cms ? "1" : "0"},
                       {"VTDURestart", vtdu ? "1" : "0"},
                       {"seq", N(seq)}}),
                kRequestBuffer);
}

int RequestBuilder::ParserOnlineQuery(const std::string& reply, int* online)
{
    XmlMessage msg;
    if (!Parse(reply, msg))
        return -1;
    if (const std::string* v = msg.Find("online"))
        *online = DecimalValue(*v);
    return 0;
}

namespace {

std::uint8_t Byte(const std::string& v) { return static_cast<std::uint8_t>(DecimalValue(v)); }

void LogMissing(const char* parser, const std::string& reply)
{
    MOTRAK_LOG("%s RecvPacket %s-%d\n", parser, MaskSecrets(reply).c_str(), static_cast<int>(reply.size()));
}

} // namespace

int RequestBuilder::ParserGetDeviceInfo(const std::string& reply, DEVICE_INFO_S* out)
{
    XmlMessage msg;
    if (!Parse(reply, msg))
        return -1;
    const std::string* name = msg.Find("devicename");
    const std::string* version = msg.Find("softwareversion");
    const std::string* channels = msg.Find("channelnum");
    const std::string* disks = msg.Find("disknum");
    const std::string* alarmIn = msg.Find("alarminnum");
    const std::string* alarmOut = msg.Find("alarmoutnum");
    if (!name || !version || !channels || !disks || !alarmIn || !alarmOut) {
        LogMissing("ParserGetDeviceInfo", reply);
        return -1;
    }
    CopyText(out->devicename, sizeof out->devicename, *name);
    CopyText(out->softwareversion, sizeof out->softwareversion, *version);
    out->channelnum = Byte(*channels);
    out->disknum = Byte(*disks);
    out->alarminnum = Byte(*alarmIn);
    out->alarmoutnum = Byte(*alarmOut);
    const std::string* io = msg.Find("io");
    const std::string* harddisk = msg.Find("harddisk");
    const std::string* video = msg.Find("video");
    const std::string* record = msg.Find("record");
    const std::string* adapter = msg.Find("adapter");
    if (io && harddisk && video && record && adapter) {
        out->io = DecimalValue(*io);
        out->video = DecimalValue(*video);
        out->record = DecimalValue(*record);
        out->adapter = DecimalValue(*adapter);
        // The field holds 8 characters and needs no terminator when they are all used.
        std::size_t n = harddisk->size() < sizeof out->harddisk ? harddisk->size() + 1 : sizeof out->harddisk;
        std::memcpy(out->harddisk, harddisk->c_str(), n);
    }
    if (const std::string* trans = msg.Find("trans"))
        out->trans = DecimalValue(*trans);
    return 0;
}

int RequestBuilder::ParserGetVideoPara(const std::string& reply, VIDEO_PARA_S* out)
{
    XmlMessage msg;
    if (!Parse(reply, msg))
        return -1;
    const std::string* v[7] = {msg.Find("streamtype"), msg.Find("resolution"),   msg.Find("bitratetype"),
                               msg.Find("framerate"),  msg.Find("bitrate"),      msg.Find("imagequality"),
                               msg.Find("iframeinterval")};
    for (const std::string* p : v)
        if (!p) {
            LogMissing("ParserGetVideoPara", reply);
            return -1;
        }
    out->streamtype = Byte(*v[0]);
    out->resolution = Byte(*v[1]);
    out->bitratetype = Byte(*v[2]);
    out->framerate = Byte(*v[3]);
    out->bitrate = DecimalValue(*v[4]);
    out->imagequality = Byte(*v[5]);
    out->iframeinterval = Byte(*v[6]);
    return 0;
}

int RequestBuilder::ParserGetPicturePara(const std::string& reply, PICTURE_PARA_S* out)
{
    XmlMessage msg;
    if (!Parse(reply, msg))
        return -1;
    const std::string* brightness = msg.Find("brightness");
    const std::string* saturation = msg.Find("saturation");
    const std::string* contrast = msg.Find("contrast");
    const std::string* hue = msg.Find("hue");
    if (!brightness || !saturation || !contrast || !hue) {
        LogMissing("ParserGetPicturePara", reply);
        return -1;
    }
    out->brightness = Byte(*brightness);
    out->saturation = Byte(*saturation);
    out->contrast = Byte(*contrast);
    out->hue = Byte(*hue);
    return 0;
}

int RequestBuilder::ParserGetOSD(const std::string& reply, OSD_INFO_S* out)
{
    XmlMessage msg;
    if (!Parse(reply, msg))
        return -1;
    const std::string* chanX = msg.Find("chanX");
    const std::string* chanY = msg.Find("chanY");
    const std::string* timeX = msg.Find("timeX");
    const std::string* timeY = msg.Find("timeY");
    const std::string* name = msg.Find("chanName");
    if (!chanX || !chanY || !timeX || !timeY || !name) {
        LogMissing("ParserGetOSD", reply);
        return -1;
    }
    out->iChanX = DecimalValue(*chanX);
    out->iChanY = DecimalValue(*chanY);
    out->iTimeX = DecimalValue(*timeX);
    out->iTimeY = DecimalValue(*timeY);
    CopyText(out->chanName, sizeof out->chanName, *name);
    if (const std::string* car = msg.Find("carinfo"))
        CopyText(out->carinfo, sizeof out->carinfo, *car);
    return 0;
}

int RequestBuilder::ParserGetAlarmOut(const std::string& reply, int* state, int port)
{
    *state = 0;
    XmlMessage msg;
    if (!Parse(reply, msg))
        return -1;
    const std::string* num = msg.Find("alarmnum");
    const std::string* status = msg.Find("status");
    if (!num || !status)
        return -1;
    int n = DecimalValue(*num);
    auto bits = static_cast<std::uint32_t>(DecimalValue(*status));
    int i = port - 1;
    if (i >= 0 && i < n && i < 32)
        *state = static_cast<int>((bits >> i) & 1u);
    return 0;
}

int RequestBuilder::ParserGetFluxCountInfo(const std::string& reply, int* maxKb, int* nowKb)
{
    *maxKb = 0;
    *nowKb = 0;
    XmlMessage msg;
    if (!Parse(reply, msg))
        return -1;
    const std::string* limit = msg.Find("isusefluxlimit");
    if (!limit || DecimalValue(*limit) == 0)
        return 255;
    const std::string* max = msg.Find("fluxmaxkb");
    if (!max)
        return -1;
    *maxKb = DecimalValue(*max);
    if (const std::string* now = msg.Find("nowkbuse"))
        *nowKb = DecimalValue(*now);
    if (*maxKb <= 0)
        return 100; // a limit of nothing is used up
    double percent = *nowKb * 100.0 / *maxKb;
    if (percent >= 100.0)
        return 100;
    return static_cast<int>(percent);
}

int RequestBuilder::ParserGetDevAddr(const XmlMessage& reply, std::string_view puid, DEV_ADDR_S* out)
{
    const std::string* id = reply.Find("puid");
    const std::string* ip = reply.Find("ip");
    const std::string* port = reply.Find("port");
    if (!id || !ip || !port || *id != puid)
        return -1;
    CopyText(out->ip, sizeof out->ip, *ip);
    out->port = DecimalValue(*port);
    return 0;
}

} // namespace motrak
