// Exports: device requests. Each checks its arguments in order (device id, pointers and values,
// unit), then hands the call to the unit.

#include "ExportChecks.h"
#include "Motrak.h"

#include <cstdlib>
#include <cstring>

using namespace motrak;

extern "C" {

int Vehicle_OnlineQuery(int iIndex, const char* pPuId, int* iOnline)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "OnlineQuery";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(iOnline, name, "iOnline=NULL", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->OnlineQuery(pPuId, iOnline) : -1;
    });
}

int Vehicle_GetDeviceInfo(int iIndex, const char* pPuId, DEVICE_INFO_S* pDeviceInfo)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "GetDeviceInfo";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(pDeviceInfo, name, "pDeviceInfo=NULL", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->GetDeviceInfo(pPuId, pDeviceInfo) : -1;
    });
}

int Vehicle_Reboot(int iIndex, const char* pPuId)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!CheckPuId(pPuId, "Reboot", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, "Reboot");
        return unit ? unit->Reboot(pPuId) : -1;
    });
}

int Vehicle_MakeIFrame(int iIndex, const char* pPuId, int channel)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!CheckPuId(pPuId, "MakeIFrame", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, "MakeIFrame");
        return unit ? unit->MakeIFrame(pPuId, channel) : -1;
    });
}

int Vehicle_PTZControl(int iIndex, const char* pPuId, int channel, int action, int param)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!CheckPuId(pPuId, "PTZControl", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, "PTZControl");
        return unit ? unit->PTZControl(pPuId, channel, action, param) : -1;
    });
}

int Vehicle_PTZControlEx(int iIndex, const char* pPuId, int channel, int action, int param, char** ppOut)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!CheckPuId(pPuId, "PTZControl", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, "PTZControl");
        return unit ? unit->PTZControlEx(pPuId, channel, action, param, ppOut) : -1;
    });
}

int Vehicle_GetVideoPara(int iIndex, const char* pPuId, int channel, int bsub, VIDEO_PARA_S* pVideoPara)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "GetVideoPara";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(pVideoPara, name, "pVideoPara=NULL", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->GetVideoPara(pPuId, channel, bsub, pVideoPara) : -1;
    });
}

int Vehicle_SetVideoPara(int iIndex, const char* pPuId, int channel, int bsub, const VIDEO_PARA_S* pVideoPara)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "SetVideoPara";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(pVideoPara, name, "pVideoPara=NULL", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->SetVideoPara(pPuId, channel, bsub, pVideoPara) : -1;
    });
}

int Vehicle_GetPicturePara(int iIndex, const char* pPuId, int channel, int bsub, PICTURE_PARA_S* pPicturePara)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "GetPicturePara";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(pPicturePara, name, "pPicturePara=NULL", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->GetPicturePara(pPuId, channel, bsub, pPicturePara) : -1;
    });
}

int Vehicle_SetPicturePara(int iIndex, const char* pPuId, int channel, int bsub,
                           const PICTURE_PARA_S* pPicturePara)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "SetPicturePara";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(pPicturePara, name, "pPicturePara=NULL", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->SetPicturePara(pPuId, channel, bsub, pPicturePara) : -1;
    });
}

int Vehicle_GetOSD(int iIndex, const char* pPuId, int channel, OSD_INFO_S* pOsdInfo)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!CheckPuId(pPuId, "GetOSD", iIndex, false)) {
            MOTRAK_LOG("GetOSD Error, PUID invalid, pPuId = %s, iIndex = %d\n", pPuId ? pPuId : "(null)", iIndex);
            return -1;
        }
        if (!pOsdInfo) {
            LastError::Set(ERROR_PARAERROR);
            MOTRAK_LOG("GetOSD Error, pOsdInfo == NULL, iIndex = %d\n", iIndex);
            return -1;
        }
        ClientUnit* unit = FindUnit(iIndex, "GetOSD", true, "CU Not Exist");
        return unit ? unit->GetOSD(pPuId, channel, pOsdInfo) : -1;
    });
}

int Vehicle_SetOSD(int iIndex, const char* pPuId, int channel, const OSD_INFO_S* pOsdInfo)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "SetOSD";
        if (!CheckPuId(pPuId, name, iIndex, false)) {
            MOTRAK_LOG("SetOSD Error,PUID invalid pPuId =%s, iIndex=%d\n", pPuId ? pPuId : "(null)", iIndex);
            return -1;
        }
        if (!CheckPointer(pOsdInfo, name, "pOsdInfo=NULL", iIndex))
            return -1;
        if (pOsdInfo->iChanX > 704 || pOsdInfo->iTimeX > 704 || pOsdInfo->iChanY > 576 || pOsdInfo->iTimeY > 576) {
            LastError::Set(ERROR_PARAERROR);
            MOTRAK_LOG("SetOSD error,pOsdInfo->iChanX=%d,pOsdInfo->iChanY=%d,pOsdInfo->iTimeX=%d,pOsdInfo->iTimeY=%d,"
                       "iIndex=%d\n",
                       pOsdInfo->iChanX, pOsdInfo->iChanY, pOsdInfo->iTimeX, pOsdInfo->iTimeY, iIndex);
            return -1;
        }
        if (!CheckPlainText(pOsdInfo->chanName, sizeof pOsdInfo->chanName, name, "chanName invalid", iIndex) ||
            !CheckPlainText(pOsdInfo->carinfo, sizeof pOsdInfo->carinfo, name, "carinfo invalid", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name, true, "CU Not Exist");
        return unit ? unit->SetOSD(pPuId, channel, *pOsdInfo) : -1;
    });
}

int Vehicle_SetAlarmOut(int iIndex, const char* pPuId, int alarmPort, int action)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!CheckPuId(pPuId, "SetAlarmOut", iIndex, false))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, "SetAlarmOut", false);
        return unit ? unit->SetAlarmOut(pPuId, alarmPort, action) : -1;
    });
}

int Vehicle_GetAlarmOut(int iIndex, const char* pPuId, int alarmPort, int* status)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!CheckPuId(pPuId, "GetAlarmOut", iIndex, false) || !CheckPointer(status, "GetAlarmOut", "", iIndex, false))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, "GetAlarmOut", false);
        return unit ? unit->GetAlarmOut(pPuId, alarmPort, status) : -1;
    });
}

int Vehicle_SetManulRecord(int iIndex, const char* pPuId, int channel, int action)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!CheckPuId(pPuId, "SetManulRecord", iIndex, false))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, "SetManulRecord", false);
        return unit ? unit->SetManualRecord(pPuId, channel, action) : -1;
    });
}

int Vehicle_GetManualRecordStatus(int iIndex, const char* pPuId, int channel, int* action)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "GetManualRecordStatus";
        if (!CheckPuId(pPuId, name, iIndex, false) || !CheckPointer(action, name, "", iIndex, false))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name, false);
        return unit ? unit->GetManualRecordStatus(pPuId, channel, action) : -1;
    });
}

FILE_LIST_S* Vehicle_SearchFile(int iIndex, const char* pPuId, int channel, int fileType, const TIME_INFO_S* start,
                                const TIME_INFO_S* end)
{
    return Guarded<FILE_LIST_S*>(nullptr, [&]() -> FILE_LIST_S* {
        const char* name = "Vehicle_SearchFile";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(start, name, "", iIndex, false) ||
            !CheckPointer(end, name, "", iIndex, false))
            return nullptr;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->SearchFile(pPuId, channel, fileType, *start, *end) : nullptr;
    });
}

int Vehicle_FreeFileList(FILE_LIST_S* head)
{
    return Guarded<int>(-1, [&]() -> int {
        while (head) {
            FILE_LIST_S* next = head->next;
            std::free(head);
            head = next;
        }
        return 0;
    });
}

int Vehicle_Resume(int iIndex, const char* pPuId)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!CheckPuId(pPuId, "Vehicle_Resume", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, "Vehicle_Resume");
        return unit ? unit->Resume(pPuId) : -1;
    });
}

int Vehicle_SetDevLoginParam(int iIndex, const char* pPuId, const DEV_LOGIN_PARA_S* pDevLoginPara)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "Vehicle_SetDevLoginParam";
        if (!pDevLoginPara) {
            LastError::Set(ERROR_PARAERROR);
            MOTRAK_LOG("Vehicle_SetDevLoginParam Error, pDevLoginPara=NULL, iIndex=%d\n", iIndex);
            return -1;
        }
        if (!CheckPuId(pPuId, name, iIndex))
            return -1;
        if (!IsIdOf(pDevLoginPara->szDevId, '1') || !IsPlainValue(pDevLoginPara->szDevId)) {
            LastError::Set(ERROR_PARAERROR);
            MOTRAK_LOG("Vehicle_SetDevLoginParam Error, pDevLoginPara->szDevId invalid, iIndex=%d\n", iIndex);
            return -1;
        }
        if (strnlen(pDevLoginPara->psw, sizeof pDevLoginPara->psw) == sizeof pDevLoginPara->psw) {
            LastError::Set(ERROR_PARAERROR);
            LogCheck(name, "pDevLoginPara->psw invalid", iIndex);
            return -1;
        }
        if (!CheckPlainText(pDevLoginPara->lbserver, sizeof pDevLoginPara->lbserver, name, "pDevLoginPara->lbserver invalid",
                            iIndex) ||
            !CheckPlainText(pDevLoginPara->psw, sizeof pDevLoginPara->psw, name, "pDevLoginPara->psw invalid", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->SetDevLoginParam(pPuId, pDevLoginPara) : -1;
    });
}

int Vehicle_SwitchVideo(int iIndex, const char* pPuId, int channel)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!CheckPuId(pPuId, "Vehicle_SwitchVideo", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, "Vehicle_SwitchVideo");
        return unit ? unit->SwitchVideo(pPuId, channel) : -1;
    });
}

int Vehicle_Message(int iIndex, const char* pPuId, const char* pMessage)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "Vehicle_Message";
        if (!CheckPuId(pPuId, name, iIndex))
            return -1;
        std::size_t length = pMessage ? strnlen(pMessage, 66) : 0;
        if (length == 0 || length > 64 || !IsPlainValue(std::string_view(pMessage, length))) {
            LastError::Set(ERROR_PARAERROR);
            LogCheck(name, "pMessage invalid", iIndex);
            return -1;
        }
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->Message(pPuId, pMessage) : -1;
    });
}

int Vehicle_SetGpsInterval(int iIndex, const char* pPuId, int interval)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!CheckPuId(pPuId, "Vehicle_SetGpsInterval", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, "Vehicle_SetGpsInterval");
        return unit ? unit->SetGpsInterval(pPuId, interval) : -1;
    });
}

int Vehicle_GetGpsInterval(int iIndex, const char* pPuId, int* interval)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "Vehicle_GetGpsInterval";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(interval, name, "interval=NULL", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->GetGpsInterval(pPuId, interval) : -1;
    });
}

int Vehicle_SetTransChanOnOff(int iIndex, const char* pPuId, int chan, int status)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "Vehicle_SetTransChanOnOff";
        if (!CheckPuId(pPuId, name, iIndex))
            return -1;
        if ((chan != 0 && chan != 1) || (status != 0 && status != 1))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->SetTransChan(pPuId, chan, status) : -1;
    });
}

int Vehicle_TransData(int iIndex, const char* pPuId, const TRANS_DATA_S* pData)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "Vehicle_TransData";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(pData, name, "pData=NULL", iIndex))
            return -1;
        int length = static_cast<int>(strnlen(pData->text, sizeof pData->text));
        if (length > 96) {
            MOTRAK_LOG("Vehicle_TransData Error, iDataLen=%d is too large iIndex=%d\n", length, iIndex);
            return -1;
        }
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->TransData(pPuId, pData) : -1;
    });
}

int Vehicle_TransChanData(int iIndex, const char* pPuId, const char* data, int iDataLen)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "Vehicle_TransData";
        if (!CheckPuId(pPuId, name, iIndex))
            return -1;
        if (iDataLen > 1024) {
            MOTRAK_LOG("Vehicle_TransData Error, iDataLen=%d is too large, iIndex=%d\n", iDataLen, iIndex);
            return -1;
        }
        if (iDataLen > 0 && !CheckPointer(data, name, "data=NULL", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->TransChanData(pPuId, data, iDataLen) : -1;
    });
}

int Vehicle_GetGps(int iIndex, const char* pPuId, GPS_INFO_S* pGps)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "Vehicle_GetGps";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(pGps, name, "pGps=NULL", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->GetGps(pPuId, pGps) : -1;
    });
}

int Vehicle_SetITInfoInterval(int iIndex, const char* pPuId, int interval)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "Vehicle_SetITInfoInterval";
        if (!CheckPuId(pPuId, name, iIndex))
            return -1;
        if (interval < 1) {
            LastError::Set(ERROR_PARAERROR);
            MOTRAK_LOG("Vehicle_SetITInfoInterval Error, ERROR_PARAERROR invalid, iIndex=%d\n", iIndex);
            return -1;
        }
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->SetITInfoInterval(pPuId, interval) : -1;
    });
}

int Vehicle_GetITInfoInterval(int iIndex, const char* pPuId, int* interval)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "Vehicle_GetITInfoInterval";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(interval, name, "interval=NULL", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name);
        return unit ? unit->GetITInfoInterval(pPuId, interval) : -1;
    });
}

int Vehicle_GetDeviceFluxUsePrecent(int iIndex, const char* pPuId, int* maxKb, int* nowKb)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!maxKb || !nowKb) {
            LastError::Set(ERROR_PARAERROR);
            return -1;
        }
        *maxKb = 0;
        *nowKb = 0;
        if (!pPuId || !IsPlainValue(pPuId)) {
            LastError::Set(ERROR_PARAERROR);
            return -1;
        }
        ClientUnit* unit = FindUnit(iIndex, "GetDeviceFluxUsePrecent", false);
        return unit ? unit->GetFluxCountInfo(pPuId, maxKb, nowKb) : -1;
    });
}

int Vehicle_GetDevAddr(int iIndex, const char* pPuId, DEV_ADDR_S* pAddr)
{
    return Guarded<int>(-1, [&]() -> int {
        const char* name = "Vehicle_GetDevAddr";
        if (!CheckPuId(pPuId, name, iIndex) || !CheckPointer(pAddr, name, "pAddr=NULL", iIndex))
            return -1;
        ClientUnit* unit = FindUnit(iIndex, name, false);
        return unit ? unit->GetDevAddr(pPuId, pAddr) : -1;
    });
}

int Vehicle_GetLastGPS(int, const char*, void*) { return -1; }

int Vehicle_SetLed(int, const char* pPuId, int, int)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!IsIdOf(pPuId, '1')) {
            LastError::Set(ERROR_PUID_INVALID);
            return -1;
        }
        return 0;
    });
}

int Vehicle_SetSerial(int, const char* pPuId, int)
{
    return Guarded<int>(-1, [&]() -> int {
        if (!IsIdOf(pPuId, '1')) {
            LastError::Set(ERROR_PARAERROR);
            return -1;
        }
        return 0;
    });
}

} // extern "C"
