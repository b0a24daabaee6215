#pragma once
// The library's error codes and the one process-wide last error that Vehicle_GetLastError reads.

namespace motrak {

enum ClientError {
    ERROR_OK = 0,
    ERROR_LBSERVER_DOWN = 1,
    ERROR_DEVICE_OFFLINE = 2,
    ERROR_PARAERROR = 3,
    ERROR_CONNECT_CMS = 4,
    ERROR_VTDU_DOWN = 5,
    ERROR_CLIENT_FULL = 6,
    ERROR_CU_NOT_EXIST = 7,
    ERROR_CHANNEL = 8,
    ERROR_CRUNTIME = 9,
    ERROR_CALL_DISORDER = 10,
    ERROR_MSG_NO_RESPONSE = 11,
    ERROR_SOCKET = 12,
    ERROR_MSG = 13,
    ERROR_RESPONSE_MSG = 14,
    ERROR_PUID_INVALID = 15,
    ERROR_CU_UNREGISTERED = 16,
    ERROR_PU = 17,
    ERROR_ID_NOT_EXIST = 18,
    ERROR_ALREADY_LOGINED = 19,
    ERROR_PASSWORD = 20,
    ERROR_UNKNOWN = 21,
};

// Any thread may set it; the last write wins.
class LastError {
public:
    static void Set(int code);
    static int Get();
    static const char* Text();
    static const char* TextOf(int code);
    static void Reset();
};

} // namespace motrak
