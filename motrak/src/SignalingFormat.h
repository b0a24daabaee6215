#pragma once
// The signalling text form shared by every message: the namespace table (its index is the
// message type), the iq type words, message framing in a byte stream and number reading.

#include <cstdint>
#include <string>
#include <string_view>

namespace motrak {

// Every namespace of the platform starts with this prefix.
inline constexpr std::string_view kNamespacePrefix = "vexorcar:";
inline constexpr std::string_view kSignalingPrefix = "vexorcar:signaling:";
inline constexpr std::string_view kVideoPrefix = "vexorcar:video:";

enum SignalingNamespace {
    NS_REGISTER = 0,
    NS_HEARTBEAT = 1,
    NS_INVITE = 2,
    NS_NOTIFY = 3,
    NS_ONLINEQUERY = 4,
    NS_VIDEOGET = 5,
    NS_VIDEOSET = 6,
    NS_ALARM = 7,
    NS_GPS = 8,
    NS_ITINFO = 9,
    NS_CARINFO = 10,
    NS_PTZCONTROL = 11,
    NS_PICTURESET = 12,
    NS_PICTUREGET = 13,
    NS_CMSHEARTBEAT = 14,
    NS_GETVTDUADDR = 15,
    NS_DRHEARTBEAT = 16,
    NS_ACK = 17,
    NS_BYE = 18,
    NS_STARTMEDIA = 19,
    NS_STOPMEDIA = 20,
    NS_EXCEPTION = 21,
    NS_IDLEAVE = 22,
    NS_MAKEIFRAME = 23,
    NS_STOPPUVIDEO = 24,
    NS_PUVIDEOEXCEPTION = 25,
    NS_OSDSET = 26,
    NS_OSDGET = 27,
    NS_RESUME = 28,
    NS_UPGRADE = 29,
    NS_DEVICEINFO = 30,
    NS_REBOOT = 31,
    NS_SEARCHFILE = 32,
    NS_LOGINPARAMSET = 33,
    NS_GPSINTERVALSET = 34,
    NS_GPSINTERVALGET = 35,
    NS_ITINTERVALGET = 36,
    NS_ITINTERVALSET = 37,
    NS_CDATASET = 38,
    NS_CDATA = 39,
    NS_ALARMOUT = 40,
    NS_PICTURENOTIFY = 41,
    NS_ALARMOUTSET = 42,
    NS_ALARMOUTGET = 43,
    NS_MANUALRECORDSET = 44,
    NS_MANUALRECORDSTATUSGET = 45,
    NS_SWITCHVIDEO = 46,
    NS_MESSAGE = 47,
    NS_GPSGET = 48,
    NS_MSGFEEDBACK = 49,
    NS_UNKNOWN = 50,
};

enum IqType { IQ_GET = 0, IQ_SET = 1, IQ_UNKNOWN = 2 };

// The full namespace text of a table row ("vexorcar:signaling:notify"); "UNKNOWN" for 50.
std::string NamespaceText(int index);
// The row whose text equals ns exactly, else NS_UNKNOWN.
int NamespaceIndex(std::string_view ns);
// "vexorcar:signaling:" + name, for namespaces outside the table too.
std::string SignalingNamespaceText(std::string_view name);

// Limits of the parsers and of the stream.
inline constexpr std::size_t kMaxNameLength = 125;
// A value is kept up to the longest text of any record it fills (a position's place name holds
// 1023 characters); each record cuts it to its own field.
inline constexpr std::size_t kMaxValueLength = 1023;
inline constexpr std::size_t kMaxNamespaceLength = 127;
inline constexpr std::size_t kMaxBlockLength = 1024;
inline constexpr std::size_t kReadSize = 5120;
inline constexpr std::size_t kMaxTailLength = 2051;

// The length of the first complete message at the start of text; 0 when it is not complete yet;
// -1 for a NULL text or a message that can never be read (a block announced longer than the
// limit, or whose announced length does not end at "</CDATA>"). A block may be announced by
// "datalen" or by "msglen"; a "<CDATA>" without a positive length is no block.
int getonemsglen(const char* text, int length);

// A decimal value as the platform writes numbers: leading blanks and a sign accepted, reading
// stops at the first non-digit, no digits give 0; saturated at the limits of the type.
int DecimalValue(std::string_view text);
std::int64_t DecimalValue64(std::string_view text);

// True when value holds none of the characters that would end or open an element.
bool IsPlainValue(std::string_view value);

} // namespace motrak
