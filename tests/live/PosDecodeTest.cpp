#include "live/PosDecode.h"

#include "push/TcpCommand.h"
#include "util/GuidHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

void PutBig(std::string& body, std::size_t at, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        body[at + i] = static_cast<char>(value >> (8 * (bytes - 1 - i)));
}

// The 85-byte record with every field set to a value of its own.
std::string Body()
{
    std::string body(85, '\0');
    const std::string id = TextToGuid("6f1c2a9e-0d3b-4c55-9a7e-1b2c3d4e5f60");
    body.replace(0, 16, id);
    body[16] = 11;                                  // satellites
    PutBig(body, 17, 637574976000000000ULL, 8);     // GPS time
    PutBig(body, 25, 637574976020000000ULL, 8);     // receive time
    body.replace(33, 4, std::string("\x07\x2B\x5F\x1C", 4)); // longitude
    PutBig(body, 37, 30123456, 4);                  // latitude
    PutBig(body, 41, 8250, 2);                      // speed
    PutBig(body, 43, 271, 2);                       // direction
    PutBig(body, 45, 77, 2);                        // push value
    PutBig(body, 47, 0xFFFFFFF0u, 4);               // mileage, read unsigned
    body[51] = 5;                                   // return type
    body[52] = 6;                                   // return channel
    for (int i = 0; i < 20; ++i)
        body[53 + i] = static_cast<char>(i % 3 == 0 ? 0 : i);
    PutBig(body, 73, 0x12345678'80000004ULL, 8);    // alarm: the low half is the code
    body[81] = 1;                                   // reserved
    body[82] = 2;
    PutBig(body, 83, 456, 2);                       // fuel
    return body;
}

} // namespace

TEST(DecodePosPush, EveryFieldFromTheRecord)
{
    const Gpsinfo p = DecodePosPush(Body() + "tail", CmdPositionPush);
    EXPECT_EQ(p.targetId, "6f1c2a9e-0d3b-4c55-9a7e-1b2c3d4e5f60");
    EXPECT_EQ(p.satellites, 11);
    EXPECT_EQ(p.gpsTime, "2021-05-25 00:00:00");
    EXPECT_EQ(p.receiveTime, "2021-05-25 00:00:02");
    EXPECT_EQ(p.clientTime.size(), 19u);
    EXPECT_DOUBLE_EQ(p.longitude, 120.282908);
    EXPECT_DOUBLE_EQ(p.latitude, 30.123456);
    EXPECT_DOUBLE_EQ(p.speed, 82.5);
    EXPECT_EQ(p.direction, 271);
    EXPECT_EQ(p.pushValue, 77);
    EXPECT_DOUBLE_EQ(p.mileage, 4294967280.0);
    EXPECT_EQ(p.pushCommand, static_cast<std::int32_t>(CmdPositionPush));
    EXPECT_EQ(p.returnType, 5);
    EXPECT_EQ(p.returnChannel, 6);
    ASSERT_EQ(p.statusBytes.size(), 20u); // zeros included
    EXPECT_EQ(p.statusBytes[0], 0);
    EXPECT_EQ(p.statusBytes[19], 19);
    EXPECT_EQ(p.alarmCode, static_cast<std::int32_t>(0x80000004u));
    EXPECT_EQ(p.fuel, 456);
    EXPECT_TRUE(p.placeName.empty());
    EXPECT_TRUE(p.brokenRule.empty());
}

TEST(PushTimeText, CalendarWithoutTimeZoneAndEmptyOutsideTheFileTimeRange)
{
    struct Case {
        std::uint64_t ticks;
        const char* text;
    } cases[] = {
        {637574976000000000ULL, "2021-05-25 00:00:00"},
        {637574976000000000ULL + 863999999999ULL, "2021-05-25 23:59:59"}, // a tick short of the next day
        {504911232000000000ULL, "1601-01-01 00:00:00"},                   // the first file time
        {630822816000000000ULL, "2000-01-01 00:00:00"},
        {631139040000000000ULL, "2001-01-01 00:00:00"},                   // after a leap year
        {630823680000000000ULL + 58 * 864000000000ULL, "2000-02-29 00:00:00"},
        {504911232000000000ULL + 0x7FFFFFFFFFFFFFFFULL, "30828-09-14 02:48:05"}, // the last file time
        {504911231999999999ULL, ""}, // before 1601
        {0, ""},
        {504911232000000000ULL + 0x8000000000000000ULL, ""}, // past the last file time
    };
    for (const auto& c : cases)
        EXPECT_EQ(PushTimeText(c.ticks), c.text) << c.ticks;
}
