// Exports: start and end, errors, client units, registration and callback setters.

#include "ExportChecks.h"
#include "MediaLibraryLink.h"
#include "Motrak.h"
#include "NotificationRecords.h"

#include <cstdlib>

using namespace motrak;

namespace {

constexpr int kVersion = 528;
constexpr unsigned short kDefaultLbPort = 5660;
constexpr unsigned short kDefaultCmsPort = 5500;
constexpr int kClientLogLevel = 7;

template <typename Change>
int SetSlot(int iIndex, const char* name, Change change)
{
    ClientUnit* unit = FindUnit(iIndex, name);
    if (!unit)
        return -1;
    unit->UpdateCallbacks(change);
    return 0;
}

} // namespace

extern "C" {

int Vehicle_ClientGetVersion(void) { return kVersion; }

int Vehicle_ClientInit(void)
{
    return Guarded<int>(-1, [&]() -> int {
        ClientUnitManager::Instance();
        StartProcessMedia();
        LastError::Reset();
        LogFile::Open(LogFile::DefaultPath());
        LogFile::SetLevel(kClientLogLevel);
        return 0;
    });
}

int Vehicle_ClientFini(void)
{
    return Guarded<int>(-1, [&]() -> int {
        // The talk and every session first: they still use their units while they stop.
        EndProcessMedia();
        ClientUnitManager::Reset();
        LastError::Reset();
        LogFile::Close();
        return 0;
    });
}

int Vehicle_GetLastError(void) { return LastError::Get(); }

const char* Vehicle_GetStrLastError(void) { return LastError::Text(); }

int Vehicle_CreateCU(const char* pCuId, const char* pPasswd)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!IsIdOf(pCuId, '2') || !IsPlainValue(pCuId)) {
            LastError::Set(ERROR_PARAERROR);
            MOTRAK_LOG("CreateCU Error, CuId invalid, pCuId=%s\n", pCuId ? pCuId : "(null)");
            return -1;
        }
        ClientUnit* unit = ClientUnitManager::Instance().CreateCU(pCuId, pPasswd ? pPasswd : "");
        if (!unit) {
            LastError::Set(ERROR_CU_NOT_EXIST);
            MOTRAK_LOG("CreateCU Error, CreateCu Error\n");
            return -1;
        }
        return unit->Index();
    });
}

int Vehicle_DestroyCU(int iIndex)
{
    return Guarded<int>(-1, [&]() -> int {
        ClientUnit* unit = ClientUnitManager::Instance().FindCU(iIndex);
        if (!unit) {
            LastError::Set(ERROR_CU_NOT_EXIST);
            MOTRAK_LOG("DestroyCU Error, Cu Not Exist, iIndex = %d\n", iIndex);
            return -1;
        }
        if (unit->OnOwnThread()) {
            LastError::Set(ERROR_CALL_DISORDER); // a callback would wait for the thread that runs it
            return -1;
        }
        // Its sessions speak through the unit: they end first, while it is still there.
        EndMediaOf(*unit);
        if (unit->UnRegister() != 0)
            return -1;
        return ClientUnitManager::Instance().DestroyCU(unit);
    });
}

int Vehicle_QueryLB(int iIndex, const char* lbIp, unsigned short lbPort, char* pCmsIp, unsigned short* nCmsPort)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!pCmsIp || !nCmsPort) {
            LastError::Set(ERROR_PARAERROR);
            MOTRAK_LOG("QuertLB Error, wrong param, pCmsIp=NULL OR nCmsPort=NULL, iIndex = %d\n", iIndex);
            return -1;
        }
        ClientUnit* unit = FindUnit(iIndex, "QueryLB");
        if (!unit || !lbIp)
            return -1;
        return unit->QueryLB(lbIp, lbPort == 0 ? kDefaultLbPort : lbPort, pCmsIp, nCmsPort);
    });
}

int Vehicle_Register(int iIndex, const char* cmsIp, unsigned short cmsPort)
{
    return Guarded<int>(-1, [&]() -> int {
        ClientUnit* unit = FindUnit(iIndex, "Register");
        if (!unit)
            return -1;
        return unit->Register(cmsIp, cmsPort == 0 ? kDefaultCmsPort : cmsPort);
    });
}

int Vehicle_UnRegister(int iIndex)
{
    return Guarded<int>(-1, [&]() -> int {
        ClientUnit* unit = FindUnit(iIndex, "UnRegister");
        if (!unit)
            return -1;
        return unit->UnRegister();
    });
}

int Vehicle_GetUserRight(int) { return 1; }

PU_LIST_S* Vehicle_GetPUList(int iIndex)
{
    return Guarded<PU_LIST_S*>(nullptr, [&]() -> PU_LIST_S* {
        ClientUnit* unit = FindUnit(iIndex, "GetPUList");
        if (!unit)
            return nullptr;
        PU_LIST_S* head = nullptr;
        for (const std::string& id : unit->DeviceList()) {
            auto* node = static_cast<PU_LIST_S*>(std::calloc(1, sizeof(PU_LIST_S)));
            if (!node)
                break;
            CopyText(node->szPuId, sizeof node->szPuId, id);
            node->next = head;
            head = node;
        }
        return head;
    });
}

int Vehicle_FreePUList(PU_LIST_S* head)
{
    return Guarded<int>(-1, [&]() -> int {
        while (head) {
            PU_LIST_S* next = head->next;
            std::free(head);
            head = next;
        }
        return 0;
    });
}

const char* Vehicle_GetMysqlUser(int iIndex)
{
    return Guarded<const char*>(nullptr, [&]() -> const char* {
        ClientUnit* unit = FindUnit(iIndex, "GetMysqlUser", false);
        return unit ? unit->DbUser() : nullptr;
    });
}

const char* Vehicle_GetMysqlPasswd(int iIndex)
{
    return Guarded<const char*>(nullptr, [&]() -> const char* {
        ClientUnit* unit = FindUnit(iIndex, "GetMysqlPasswd", false);
        return unit ? unit->DbPassword() : nullptr;
    });
}

int Vehicle_SetGpsCBF(int iIndex, GpsCBF cb, void* pUser)
{
    return Guarded<int>(-1, [&]() -> int {
        return SetSlot(iIndex, "SetGpsCBF", [&](CallbackSlots& s) {
            s.gps = cb;
            s.gpsUser = pUser;
        });
    });
}

int Vehicle_SetAlarmCBF(int iIndex, AlarmCBF cb, void* pUser)
{
    return Guarded<int>(-1, [&]() -> int {
        return SetSlot(iIndex, "SetAlarmCBF", [&](CallbackSlots& s) {
            s.alarm = cb;
            s.alarmUser = pUser;
        });
    });
}

int Vehicle_SetNotifyCBF(int iIndex, NotifyCBF cb, void* pUser)
{
    return Guarded<int>(-1, [&]() -> int {
        return SetSlot(iIndex, "SetNotifyCBF", [&](CallbackSlots& s) {
            s.notify = cb;
            s.notifyUser = pUser;
        });
    });
}

int Vehicle_SetCarInfoCBF(int iIndex, CarInfoCBF cb)
{
    return Guarded<int>(-1, [&]() -> int {
        ClientUnit* unit = ClientUnitManager::Instance().FindCU(iIndex);
        if (!unit) {
            LastError::Set(ERROR_CU_NOT_EXIST);
            MOTRAK_LOG("SetCarInfoCBF Erro, Cu Not Exist, iIndex = %d\n", iIndex);
            return -1;
        }
        unit->UpdateCallbacks([&](CallbackSlots& s) { s.carInfo = cb; });
        return 0;
    });
}

int Vehicle_SetTransDataCBF(int iIndex, TransDataCBF cb, int user)
{
    return Guarded<int>(-1, [&]() -> int {
        return SetSlot(iIndex, "Vehicle_SetTransDataCBF", [&](CallbackSlots& s) {
            s.transData = cb;
            s.transDataUser = user;
        });
    });
}

int Vehicle_SetStreamExceptionCBF(int iIndex, StreamExceptionCBF cb)
{
    return Guarded<int>(-1, [&]() -> int {
        return SetSlot(iIndex, "Vehicle_SetTransDataCBF", [&](CallbackSlots& s) { s.streamException = cb; });
    });
}

int Vehicle_SetMsgFeedBackCBF(int iIndex, MsgFeedBackCBF cb)
{
    return Guarded<int>(-1, [&]() -> int {
        return SetSlot(iIndex, "Vehicle_SetMsgFeedBackCBF", [&](CallbackSlots& s) { s.msgFeedBack = cb; });
    });
}

int Vehicle_SetMessageCBF(int iIndex, MessageCBF cb)
{
    return Guarded<int>(-1, [&]() -> int {
        return SetSlot(iIndex, "Vehicle_SetMessageCBF", [&](CallbackSlots& s) { s.message = cb; });
    });
}

int Vehicle_SetITInfoCBF(int iIndex, ITInfoCBF cb)
{
    return Guarded<int>(-1, [&]() -> int {
        return SetSlot(iIndex, "Vehicle_SetITInfoCBF", [&](CallbackSlots& s) { s.itInfo = cb; });
    });
}

} // extern "C"
