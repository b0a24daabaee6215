#include "push/PosPush.h"
#include "push/PushFrames.h"
#include "push/ServerResultTexts.h"
#include "push/TcpCommand.h"
#include "push/TcpHeader.h"
#include "util/TextHelpers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// Spaces in the hex text are for reading only.
std::string Hex(const std::string& text)
{
    std::string out;
    int high = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

std::string Zeros(std::size_t n)
{
    return std::string(n, '\0');
}

const std::string kMessageId = "00112233-4455-6677-8899-aabbccddeeff";
const std::string kSessionId = "01020304-0506-0708-090a-0b0c0d0e0f10";
const std::string kTargetId = "a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90";
// The same ids in the GUID layout: first three groups little-endian, the rest as written.
const std::string kMessageBytes = Hex("33221100 5544 7766 8899 aabbccddeeff");
const std::string kSessionBytes = Hex("04030201 0605 0807 090a 0b0c0d0e0f10");
const std::string kTargetBytes = Hex("d4c3b2a1 f6e5 1807 293a 4b5c6d7e8f90");

} // namespace

TEST(PushFrames, GoldenBytesOfEveryClientFrame)
{
    struct Case {
        const char* name;
        std::string frame;
        std::string expected;
    };
    const Case cases[] = {
        {"login abc", BuildLoginFrame(kMessageId, "abc", "pw"),
         Hex("0000004c 10000001 00000000") + kMessageBytes + Zeros(16) + "abc" + Zeros(13) + "pw" + Zeros(14)},
        {"login cut to 16", BuildLoginFrame(kMessageId, "abcdefghijklmnopqrst", "0123456789abcdefXYZ"),
         Hex("0000004c 10000001 00000000") + kMessageBytes + Zeros(16) + "abcdefghijklmnop" + "0123456789abcdef"},
        {"heartbeat", BuildHeartbeatFrame(kMessageId, kSessionId),
         Hex("0000002c 10000002 00000000") + kMessageBytes + kSessionBytes},
        {"subscribe", BuildSubscribeFrame(kMessageId, kSessionId, kTargetId),
         Hex("0000003c 11000001 00000000") + kMessageBytes + kSessionBytes + kTargetBytes},
        {"unsubscribe", BuildUnsubscribeFrame(kMessageId, kSessionId, kTargetId),
         Hex("0000003c 11000003 00000000") + kMessageBytes + kSessionBytes + kTargetBytes},
        {"query position", BuildQueryPositionFrame(kMessageId, kSessionId, kTargetId),
         Hex("0000004c 00000013 00000000") + kMessageBytes + kSessionBytes + Zeros(16) + kTargetBytes},
        {"device message, 20-digit number", BuildDeviceMessageFrame(kMessageId, kSessionId, kTargetId,
                                                                    "12345678901234567890", "hi"),
         Hex("00000054 10000006 00000000") + kMessageBytes + kSessionBytes + kTargetBytes + "1234567890123456" +
             Zeros(5) + "\x01" + "hi"},
        {"device message, short number", BuildDeviceMessageFrame(kMessageId, kSessionId, kTargetId, "139", ""),
         Hex("00000052 10000006 00000000") + kMessageBytes + kSessionBytes + kTargetBytes + "139" + Zeros(18) +
             "\x01"},
        {"ids that are not uuids stay zero", BuildHeartbeatFrame("not-a-uuid", ""),
         Hex("0000002c 10000002 00000000") + Zeros(32)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.frame, c.expected) << c.name;
        TcpHeader parsed;
        EXPECT_EQ(parsed.Parse(c.frame.data(), c.frame.size()), static_cast<int>(c.expected.size())) << c.name;
    }
}

TEST(PushFrames, DeviceMessageLongerThanAFrameCanCarryIsRefused)
{
    // 44 header bytes + 38 bytes before the text: 65453 text bytes make the longest frame.
    const std::string longest = BuildDeviceMessageFrame(kMessageId, kSessionId, kTargetId, "1", std::string(65453, 'x'));
    ASSERT_EQ(longest.size(), 65535u);
    EXPECT_EQ(longest.substr(0, 4), Hex("0000ffff"));
    EXPECT_EQ(BuildDeviceMessageFrame(kMessageId, kSessionId, kTargetId, "1", std::string(65454, 'x')), "");
    EXPECT_EQ(BuildDeviceMessageFrame(kMessageId, kSessionId, kTargetId, "1", std::string(200000, 'x')), "");
}

TEST(TcpHeaderParse, WholeShortAndCorruptFrames)
{
    // A frame of 100 bytes with a recognisable header and body.
    TcpHeader source;
    source.length = 100;
    source.command = CmdPositionPush;
    source.status = 0x01020304;
    for (int i = 0; i < 16; ++i) {
        source.messageId[i] = static_cast<unsigned char>(i);
        source.sessionId[i] = static_cast<unsigned char>(0xF0 + i);
    }
    for (int i = 0; i < 56; ++i)
        source.body.push_back(static_cast<char>(i));
    const std::string frame = source.Serialize();
    ASSERT_EQ(frame.size(), 100u);

    struct Case {
        const char* name;
        std::string bytes;
        int expected;
    };
    auto withLength = [&](const char* lengthHex) { return Hex(lengthHex) + frame.substr(4); };
    const Case cases[] = {
        {"43 bytes of a valid frame", frame.substr(0, 43), 0},
        {"header of a 100-byte frame, 60 bytes there", frame.substr(0, 60), 0},
        {"99 bytes", frame.substr(0, 99), 0},
        {"the whole frame", frame, 100},
        {"the frame and the start of the next", frame + frame.substr(0, 50), 100},
        {"length 43", withLength("0000002b"), -1},
        {"length 0", withLength("00000000"), -1},
        {"length 65536", withLength("00010000"), -1},
        {"length with the top bit set", withLength("80000064"), -1},
        {"length 44, header only", Hex("0000002c") + frame.substr(4, 40), 44},
        {"length 65535 with 100 bytes there", withLength("0000ffff"), 0},
    };
    for (const auto& c : cases) {
        TcpHeader parsed;
        EXPECT_EQ(parsed.Parse(c.bytes.data(), c.bytes.size()), c.expected) << c.name;
    }

    TcpHeader parsed;
    ASSERT_EQ(parsed.Parse(frame.data(), frame.size()), 100);
    EXPECT_EQ(parsed.length, 100u);
    EXPECT_EQ(parsed.command, CmdPositionPush);
    EXPECT_EQ(parsed.status, 0x01020304u);
    EXPECT_EQ(parsed.messageId, source.messageId);
    EXPECT_EQ(parsed.sessionId, source.sessionId);
    EXPECT_EQ(parsed.body, source.body);
    EXPECT_EQ(parsed.Serialize(), frame);
}

TEST(TcpHeaderParse, FrameArrivingInPartsIsWholeOnlyAtItsLastByte)
{
    std::string frame = BuildDeviceMessageFrame(kMessageId, kSessionId, kTargetId, "1", std::string(18, 'm'));
    ASSERT_EQ(frame.size(), 100u);
    for (std::size_t available = 0; available <= frame.size(); ++available) {
        TcpHeader parsed;
        EXPECT_EQ(parsed.Parse(frame.data(), available), available < 100 ? 0 : 100) << available;
    }

    std::string largest = BuildDeviceMessageFrame(kMessageId, kSessionId, kTargetId, "1", std::string(65453, 'x'));
    TcpHeader parsed;
    EXPECT_EQ(parsed.Parse(largest.data(), largest.size()), 65535);
    EXPECT_EQ(parsed.body.size(), 65535u - 44u);
}

TEST(PosPushDecode, EveryFieldBigEndianAndUnsigned)
{
    const std::string body = kTargetBytes +                // target id
                             Hex("0b") +                   // satellites 11
                             Hex("08d91f100a288000") +     // GPS time 637574976000000000
                             Hex("08d91f1100000001") +     // receive time
                             Hex("072b5f1c") +             // longitude 120282908
                             Hex("ffffffff") +             // latitude read unsigned
                             Hex("1f40") +                 // speed 8000
                             Hex("ff00") +                 // direction 65280 (unsigned 16 bits)
                             Hex("1234") +                 // push value
                             Hex("80000001") +             // mileage read unsigned
                             Hex("05 06") +                // return type, channel
                             Hex("0102030405060708090a0b0c0d0e0f1011121314") + // status bytes
                             Hex("deadbeef00000007") +     // alarm field
                             Hex("aa bb") +                // reserved
                             Hex("01f4");                  // fuel 500
    ASSERT_EQ(body.size(), PosPush::kSize);

    PosPush p;
    ASSERT_TRUE(p.Parse(body.data(), body.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.targetId.data()), 16), kTargetBytes);
    EXPECT_EQ(p.satellites, 11);
    EXPECT_EQ(p.gpsTime, 637574976000000000ull);
    EXPECT_EQ(p.receiveTime, 0x08d91f1100000001ull);
    EXPECT_EQ(p.longitude, 120282908u);
    EXPECT_EQ(p.latitude, 4294967295u);
    EXPECT_EQ(p.speed, 8000);
    EXPECT_EQ(p.direction, 65280);
    EXPECT_EQ(p.pushValue, 0x1234);
    EXPECT_EQ(p.mileage, 0x80000001u);
    EXPECT_EQ(p.returnType, 5);
    EXPECT_EQ(p.returnChannel, 6);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(p.statusBytes[i], i + 1);
    EXPECT_EQ(p.alarm, 0xdeadbeef00000007ull);
    EXPECT_EQ(static_cast<std::uint32_t>(p.alarm), 7u);
    EXPECT_EQ(p.reserved1, 0xaa);
    EXPECT_EQ(p.reserved2, 0xbb);
    EXPECT_EQ(p.fuel, 500);

    // Bytes beyond the record are ignored; fewer than 85 read nothing.
    PosPush longer;
    ASSERT_TRUE(longer.Parse((body + "extra").data(), body.size() + 5));
    EXPECT_EQ(longer.fuel, 500);
    PosPush shorter;
    shorter.fuel = 9;
    EXPECT_FALSE(shorter.Parse(body.data(), 84));
    EXPECT_EQ(shorter.fuel, 9);
    EXPECT_EQ(shorter.longitude, 0u);
}

TEST(ServerResultTexts, CodesAndTheirTexts)
{
    const auto& table = ServerResultTexts::Instance();
    EXPECT_EQ(table.Text(0), Hex("cffbcfa2b3c9b9a6")); // held in code page 936
    EXPECT_EQ(AnsiToUtf8(table.Text(14)), "规定时间内没有收到连接测试包的应答，表明已断开连接");
    EXPECT_EQ(AnsiToUtf8(table.Text(22)), "帐号没有监控的目标");
    for (int code : {23, -1, 1000})
        EXPECT_EQ(table.Text(code), "") << code;
}
