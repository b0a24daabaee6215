#pragma once
// Positions of targets and the alarms raised on them. Texts are narrow (code page 936); times
// are local-time texts "%04d-%02d-%02d %02d:%02d:%02d".

#include <cstdint>
#include <string>
#include <vector>

// One position: pushed live, or a row of a history track.
struct Gpsinfo {
    std::string targetId;
    std::string gpsTime;
    std::string receiveTime;
    std::string clientTime;
    double longitude = 0;
    double latitude = 0;
    double speed = 0; // km/h
    std::string placeName;
    std::int32_t direction = 0; // degrees clockwise from north
    std::int32_t pushValue = 0;
    double mileage = 0; // km
    std::int32_t pushCommand = 0;
    std::int32_t returnType = 0;
    std::int32_t returnChannel = 0;
    std::vector<std::uint8_t> statusBytes;
    std::int32_t alarmCode = 0;
    std::string brokenRule; // id of the first rule the position broke
    std::int32_t satellites = 0;
    std::int32_t fuel = 0; // tenths
    std::string frsText;
    std::string amsText;
    std::string stsText;
    std::int32_t frValue = 0;
    // A history point's index in the history track it belongs to; rows that show the point
    // carry it so that they find the point again whatever order they are in.
    std::int32_t sequence = 0;

    void SetPlaceName(const char* text) { placeName = text ? text : ""; }
    bool IsAlarm() const { return alarmCode != 0 || !brokenRule.empty(); }
    bool IsValid() const { return satellites > 2; }
};

// One latest position of the latest-position reply.
struct CurrentPos {
    std::int32_t satellites = 0;
    std::string receiveTime;
    std::string gpsTime;
    double longitude = 0;
    double latitude = 0;
    double speed = 0;
    std::int32_t direction = 0;
    std::int32_t mileage = 0;
    std::int32_t returnChannel = 0;
    std::int32_t returnType = 0;
    std::vector<std::uint8_t> statusBytes;
    std::int32_t alarmCode = 0;
    std::int32_t frValue = 0;
    std::int32_t fuel = 0;
    std::vector<std::uint8_t> extensionBytes;
    std::string targetId;
    std::string stsText;
    std::string amsText;
    std::string frsText;
    std::string canText;
    std::string tyreText;
    std::string smsText;
    std::string placeName;
};

// One raised alarm, as stored in Record.db (columns in this order).
struct AlarmRecord {
    std::string recordId;
    std::string targetId;
    std::string targetName;
    std::int32_t alarmType = 1; // 1 rule alarm, 2 device alarm
    std::string alarmName;
    std::string devNo;
    std::string simNo;
    std::string groupId;
    std::string groupName;
    std::int32_t satellites = 0;
    std::string placeName;
    double longitude = 0;
    double latitude = 0;
    double speed = 0;
    std::string statusText;
    std::string gpsTime;
    std::string alarmTime;
    std::int32_t alarmFlag = 0;
};

// Mileage statistics of one target over a time span, in the server's units.
struct MileageStat {
    std::string targetId;
    std::int32_t deviceDistance = 0;
    std::int32_t trackDistance = 0;
    std::string startGpsTime;
    std::string endGpsTime;
    std::int32_t distanceAtStart = 0;
    std::int32_t distanceAtEnd = 0;
};
