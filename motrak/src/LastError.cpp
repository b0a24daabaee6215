#include "LastError.h"

#include <atomic>

namespace motrak {
namespace {

std::atomic<int> g_lastError{0};

const char* const kTexts[] = {
    "OK",
    "LBServer Is Down",
    "Device Is Offline",
    "Parameter Is Error",
    "Connect To CMS Error",
    "VTDU Is Down",
    "Client Is Full Load",
    "CU Is Not Exist",
    "Channel Is Error",
    "C runtime lib Error",
    "Call Function DisOrder",
    "Msg No Response",
    "Socket Error",
    "Msg Error",
    "Response Msg Error",
    "PuId Invalid",
    "Cu Unregisted",
    "Pu Error",
    "Id Not Exist In CMS Server DataBase",
    "Is Already Logined In CMS",
    "Password Error",
    "Unknow Error",
};

} // namespace

void LastError::Set(int code) { g_lastError.store(code); }
int LastError::Get() { return g_lastError.load(); }
const char* LastError::Text() { return TextOf(Get()); }
void LastError::Reset() { g_lastError.store(ERROR_OK); }

const char* LastError::TextOf(int code)
{
    if (code < 0 || code >= static_cast<int>(sizeof kTexts / sizeof kTexts[0]))
        return kTexts[ERROR_UNKNOWN];
    return kTexts[code];
}

} // namespace motrak
