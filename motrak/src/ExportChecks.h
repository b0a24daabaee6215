#pragma once
// The argument checks every export makes, in their fixed order, with their codes and log lines.

#include "ClientUnit.h"
#include "ClientUnitManager.h"
#include "LastError.h"
#include "LogFile.h"
#include "SignalingFormat.h"

#include <cstring>

namespace motrak {

// Runs an export's body; whatever it throws ends at the interface as the failure value.
template <typename R, typename F>
R Guarded(R failure, F&& body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

inline bool IsIdOf(const char* id, char first)
{
    return id != nullptr && strnlen(id, 10) == 9 && id[0] == first;
}

inline void LogCheck(const char* name, const char* reason, int index)
{
    MOTRAK_LOG("%s Error, %s, iIndex=%d\n", name, reason, index);
}

// A device id of 9 characters beginning with '1' (else 15); one that would open or close an
// element in a request is refused as a bad parameter (3).
inline bool CheckPuId(const char* pPuId, const char* name, int index, bool log = true)
{
    if (!IsIdOf(pPuId, '1')) {
        LastError::Set(ERROR_PUID_INVALID);
        if (log)
            LogCheck(name, "PUID invalid", index);
        return false;
    }
    if (!IsPlainValue(pPuId)) {
        LastError::Set(ERROR_PARAERROR);
        if (log)
            LogCheck(name, "PUID invalid", index);
        return false;
    }
    return true;
}

inline bool CheckPointer(const void* p, const char* name, const char* reason, int index, bool log = true)
{
    if (p)
        return true;
    LastError::Set(ERROR_PARAERROR);
    if (log)
        LogCheck(name, reason, index);
    return false;
}

// A text that goes into a request as an element value.
inline bool CheckPlainText(const char* text, std::size_t size, const char* name, const char* reason, int index)
{
    if (IsPlainValue(std::string_view(text, strnlen(text, size))))
        return true;
    LastError::Set(ERROR_PARAERROR);
    LogCheck(name, reason, index);
    return false;
}

inline ClientUnit* FindUnit(int index, const char* name, bool log = true, const char* reason = "Cu Not Exist")
{
    ClientUnit* unit = ClientUnitManager::Instance().FindCU(index);
    if (!unit) {
        LastError::Set(ERROR_CU_NOT_EXIST);
        if (log)
            LogCheck(name, reason, index);
    }
    return unit;
}

} // namespace motrak
