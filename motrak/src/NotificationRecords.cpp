#include "NotificationRecords.h"

#include "SignalingFormat.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace motrak {

Coordinate SplitCoordinate(std::string_view text)
{
    auto v = static_cast<std::uint32_t>(DecimalValue64(text));
    Coordinate c;
    c.deg = static_cast<int>(v / 360000);
    c.min = static_cast<int>((v % 360000) / 6000);
    c.sec = static_cast<double>(v % 6000) / 100.0;
    return c;
}

void CopyText(char* field, std::size_t size, std::string_view text)
{
    if (size == 0)
        return;
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

bool FillAlarmInfo(const XmlMessage& msg, ALARM_INFO_S* out)
{
    const std::string* status = msg.Find("status");
    const std::string* type = msg.Find("alarmtype");
    const std::string* name = msg.Find("alarmchannelname");
    const std::string* channelType = msg.Find("alarmchanneltype");
    const std::string* channelNo = msg.Find("alarmchannelno");
    const std::string* videoNo = msg.Find("videochannelno");
    if (!msg.Find("puid") || !status || !type || !name || !channelType || !channelNo || !videoNo)
        return false;
    ALARM_INFO_S r{};
    r.status = static_cast<std::uint8_t>(DecimalValue(*status));
    r.alarmtype = static_cast<std::uint8_t>(DecimalValue(*type));
    r.alarmchanneltype = static_cast<std::uint8_t>(DecimalValue(*channelType));
    r.alarmchannelno = static_cast<std::uint8_t>(DecimalValue(*channelNo));
    r.videochannelno = static_cast<std::uint8_t>(DecimalValue(*videoNo));
    CopyText(r.alarmchannelname, sizeof r.alarmchannelname, *name);
    if (const std::string* user = msg.Find("userdata"))
        CopyText(r.userdata, sizeof r.userdata, *user);
    *out = r;
    return true;
}

bool FillGpsInfo(const XmlMessage& msg, GPS_INFO_S* out, bool withAddress)
{
    const std::string* lon = msg.Find("longitude");
    const std::string* lat = msg.Find("latitude");
    const std::string* speed = msg.Find("vehiclespeed");
    const std::string* time = msg.Find("time");
    if (!msg.Find("puid") || !lon || !lat || !speed || !time)
        return false;
    Coordinate x = SplitCoordinate(*lon);
    Coordinate y = SplitCoordinate(*lat);
    out->lonDeg = x.deg;
    out->lonMin = x.min;
    out->lonSec = x.sec;
    out->latDeg = y.deg;
    out->latMin = y.min;
    out->latSec = y.sec;
    CopyText(out->time, sizeof out->time, *time);
    out->speed = DecimalValue(*speed);
    if (const std::string* direction = msg.Find("direction"))
        out->direction = DecimalValue(*direction);
    if (const std::string* hemisphere = msg.Find("hemisphere")) {
        out->hemisphere[0] = hemisphere->size() > 0 ? (*hemisphere)[0] : '\0';
        out->hemisphere[1] = hemisphere->size() > 1 ? (*hemisphere)[1] : '\0';
    }
    if (withAddress)
        if (const std::string* address = msg.Find("szAddress"))
            CopyText(out->address, sizeof out->address, *address);
    return true;
}

bool FillItInfo(const XmlMessage& msg, IT_INFO_S* out)
{
    const std::string* time = msg.Find("time");
    const std::string* count = msg.Find("count");
    if (!msg.Find("puid") || !time || !count)
        return false;
    IT_INFO_S r{};
    r.count = DecimalValue(*count);
    CopyText(r.time, sizeof r.time, *time);
    *out = r;
    return true;
}

int ParserFileList(XmlMessage& msg, FILE_LIST_S** head, int* count)
{
    while (const std::string* fn = msg.Find("fn")) {
        auto* node = static_cast<FILE_LIST_S*>(std::calloc(1, sizeof(FILE_LIST_S)));
        if (!node)
            return -1;
        CopyText(node->fileName, sizeof node->fileName, *fn);
        node->next = *head;
        *head = node;
        ++*count;
        msg.Remove("fn");
    }
    return 0;
}

} // namespace motrak
