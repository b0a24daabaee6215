#ifndef MOTRAK_H
#define MOTRAK_H
/*
 * Client library of the vehicle video platform: client units log in through the load balancer to
 * the management server, stay registered, receive notifications and send device requests.
 *
 * Every function returns 0 (or an index or handle) on success and -1 (or NULL) on failure; most
 * failures leave a code for Vehicle_GetLastError. Narrow texts are in the system code page.
 * Pointers handed to a callback are valid only during the call.
 */

#include <stdint.h>

#if defined(MOTRAK_BUILDING)
#define MOTRAK_EXPORT __attribute__((visibility("default")))
#else
#define MOTRAK_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- records ---------------------------------------------------------------------------- */

typedef struct ALARM_INFO_S {
    uint8_t status;
    uint8_t alarmtype;
    uint8_t alarmchanneltype;
    uint8_t alarmchannelno;
    uint8_t videochannelno;
    char alarmchannelname[64];
    char userdata[64];
} ALARM_INFO_S;

/* Longitude and latitude split into degrees, minutes and seconds (with hundredths). */
typedef struct GPS_INFO_S {
    int lonDeg;
    int lonMin;
    int latDeg;
    int latMin;
    double lonSec;
    double latSec;
    char time[20];
    int speed;
    int direction;
    char hemisphere[2]; /* not NUL-terminated */
    char address[1024];
} GPS_INFO_S;

typedef struct IT_INFO_S {
    int count;
    char time[20];
} IT_INFO_S;

typedef struct DEVICE_INFO_S {
    char devicename[32];
    char softwareversion[32];
    uint8_t channelnum;
    uint8_t disknum;
    uint8_t alarminnum;
    uint8_t alarmoutnum;
    int trans;
    char harddisk[8]; /* not NUL-terminated when the text has 8 characters */
    int video;
    int record;
    int io;
    int adapter;
} DEVICE_INFO_S;

typedef struct VIDEO_PARA_S {
    uint8_t streamtype;
    uint8_t resolution;
    uint8_t bitratetype;
    uint8_t framerate;
    int bitrate;
    uint8_t imagequality;
    uint8_t iframeinterval;
} VIDEO_PARA_S;

typedef struct PICTURE_PARA_S {
    uint8_t brightness;
    uint8_t saturation;
    uint8_t contrast;
    uint8_t hue;
} PICTURE_PARA_S;

typedef struct OSD_INFO_S {
    int iChanX;
    int iChanY;
    int iTimeX;
    int iTimeY;
    char chanName[32];
    char carinfo[32];
} OSD_INFO_S;

typedef struct DEV_ADDR_S {
    char ip[32];
    int port;
} DEV_ADDR_S;

#define MOTRAK_DEV_PASSWORD_SIZE 64

typedef struct DEV_LOGIN_PARA_S {
    char lbserver[32];
    uint16_t lbport;
    char szDevId[10];
    char psw[MOTRAK_DEV_PASSWORD_SIZE]; /* NUL-terminated */
} DEV_LOGIN_PARA_S;

#pragma pack(push, 1)
typedef struct TIME_INFO_S {
    uint16_t year;
    uint8_t month;
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
} TIME_INFO_S;
#pragma pack(pop)

#define MOTRAK_TRANS_TEXT_SIZE 1025

typedef struct TRANS_DATA_S {
    int reserved;
    int msgtype;
    int msgseq;
    uint8_t msglife;
    int msglevel;
    char text[MOTRAK_TRANS_TEXT_SIZE]; /* NUL-terminated, at most 96 characters */
} TRANS_DATA_S;

typedef struct PU_LIST_S {
    char szPuId[12];
    struct PU_LIST_S* next;
} PU_LIST_S;

typedef struct FILE_LIST_S {
    char fileName[128];
    struct FILE_LIST_S* next;
} FILE_LIST_S;

/* ---- callbacks (results are ignored) --------------------------------------------------- */

typedef int (*GpsCBF)(int iIndex, const char* pPuId, GPS_INFO_S info, int speed, void* pUser);
typedef int (*AlarmCBF)(int iIndex, const char* pPuId, ALARM_INFO_S info, void* pUser);
typedef int (*NotifyCBF)(int iIndex, const char* pPuId, int status, void* pUser);
typedef int (*ITInfoCBF)(int iIndex, const char* pPuId, IT_INFO_S* info);
typedef int (*MessageCBF)(int iIndex, const char* pPuId, const char* msgcuid, int msgseq);
typedef int (*MsgFeedBackCBF)(int iIndex, const char* pPuId, const char* msgcuid, int msgseq,
                              const char* data, int len);
typedef int (*TransDataCBF)(int, int, char*, char*, int);
typedef int (*CarInfoCBF)(int iIndex, const char* pPuId, const char* info, int len);
typedef int (*StreamExceptionCBF)(void* user, int iIndex, int iHandle);
typedef int (*StreamDataCBF)(void* user, int iHandle, int dataType, const char* data, int len);
typedef int (*AudioDataCBF)(void* user, int iHandle, const char* data, int len);

/* ---- start, end and errors -------------------------------------------------------------- */

MOTRAK_EXPORT int Vehicle_ClientGetVersion(void);
MOTRAK_EXPORT int Vehicle_ClientInit(void);
MOTRAK_EXPORT int Vehicle_ClientFini(void);
MOTRAK_EXPORT int Vehicle_GetLastError(void);
MOTRAK_EXPORT const char* Vehicle_GetStrLastError(void);

/* ---- client units and registration ------------------------------------------------------ */

MOTRAK_EXPORT int Vehicle_CreateCU(const char* pCuId, const char* pPasswd);
MOTRAK_EXPORT int Vehicle_DestroyCU(int iIndex);
MOTRAK_EXPORT int Vehicle_QueryLB(int iIndex, const char* lbIp, unsigned short lbPort, char* pCmsIp,
                                  unsigned short* nCmsPort);
MOTRAK_EXPORT int Vehicle_Register(int iIndex, const char* cmsIp, unsigned short cmsPort);
MOTRAK_EXPORT int Vehicle_UnRegister(int iIndex);
MOTRAK_EXPORT int Vehicle_GetUserRight(int iIndex);
MOTRAK_EXPORT PU_LIST_S* Vehicle_GetPUList(int iIndex);
MOTRAK_EXPORT int Vehicle_FreePUList(PU_LIST_S* head);
MOTRAK_EXPORT const char* Vehicle_GetMysqlUser(int iIndex);
MOTRAK_EXPORT const char* Vehicle_GetMysqlPasswd(int iIndex);
MOTRAK_EXPORT int Vehicle_OnlineQuery(int iIndex, const char* pPuId, int* iOnline);

/* ---- callback setters ------------------------------------------------------------------- */

MOTRAK_EXPORT int Vehicle_SetGpsCBF(int iIndex, GpsCBF cb, void* pUser);
MOTRAK_EXPORT int Vehicle_SetAlarmCBF(int iIndex, AlarmCBF cb, void* pUser);
MOTRAK_EXPORT int Vehicle_SetNotifyCBF(int iIndex, NotifyCBF cb, void* pUser);
MOTRAK_EXPORT int Vehicle_SetCarInfoCBF(int iIndex, CarInfoCBF cb);
MOTRAK_EXPORT int Vehicle_SetTransDataCBF(int iIndex, TransDataCBF cb, int user);
MOTRAK_EXPORT int Vehicle_SetStreamExceptionCBF(int iIndex, StreamExceptionCBF cb);
MOTRAK_EXPORT int Vehicle_SetMsgFeedBackCBF(int iIndex, MsgFeedBackCBF cb);
MOTRAK_EXPORT int Vehicle_SetMessageCBF(int iIndex, MessageCBF cb);
MOTRAK_EXPORT int Vehicle_SetITInfoCBF(int iIndex, ITInfoCBF cb);

/* ---- device requests (each waits for its reply) ----------------------------------------- */

MOTRAK_EXPORT int Vehicle_GetDeviceInfo(int iIndex, const char* pPuId, DEVICE_INFO_S* pDeviceInfo);
MOTRAK_EXPORT int Vehicle_Reboot(int iIndex, const char* pPuId);
MOTRAK_EXPORT int Vehicle_MakeIFrame(int iIndex, const char* pPuId, int channel);
MOTRAK_EXPORT int Vehicle_PTZControl(int iIndex, const char* pPuId, int channel, int action, int param);
MOTRAK_EXPORT int Vehicle_PTZControlEx(int iIndex, const char* pPuId, int channel, int action, int param,
                                       char** ppOut);
MOTRAK_EXPORT int Vehicle_GetVideoPara(int iIndex, const char* pPuId, int channel, int bsub,
                                       VIDEO_PARA_S* pVideoPara);
MOTRAK_EXPORT int Vehicle_SetVideoPara(int iIndex, const char* pPuId, int channel, int bsub,
                                       const VIDEO_PARA_S* pVideoPara);
MOTRAK_EXPORT int Vehicle_GetPicturePara(int iIndex, const char* pPuId, int channel, int bsub,
                                         PICTURE_PARA_S* pPicturePara);
MOTRAK_EXPORT int Vehicle_SetPicturePara(int iIndex, const char* pPuId, int channel, int bsub,
                                         const PICTURE_PARA_S* pPicturePara);
MOTRAK_EXPORT int Vehicle_GetOSD(int iIndex, const char* pPuId, int channel, OSD_INFO_S* pOsdInfo);
MOTRAK_EXPORT int Vehicle_SetOSD(int iIndex, const char* pPuId, int channel, const OSD_INFO_S* pOsdInfo);
MOTRAK_EXPORT int Vehicle_SetAlarmOut(int iIndex, const char* pPuId, int alarmPort, int action);
MOTRAK_EXPORT int Vehicle_GetAlarmOut(int iIndex, const char* pPuId, int alarmPort, int* status);
MOTRAK_EXPORT int Vehicle_SetManulRecord(int iIndex, const char* pPuId, int channel, int action);
MOTRAK_EXPORT int Vehicle_GetManualRecordStatus(int iIndex, const char* pPuId, int channel, int* action);
MOTRAK_EXPORT FILE_LIST_S* Vehicle_SearchFile(int iIndex, const char* pPuId, int channel, int fileType,
                                              const TIME_INFO_S* start, const TIME_INFO_S* end);
MOTRAK_EXPORT int Vehicle_FreeFileList(FILE_LIST_S* head);
MOTRAK_EXPORT int Vehicle_Resume(int iIndex, const char* pPuId);
MOTRAK_EXPORT int Vehicle_SetDevLoginParam(int iIndex, const char* pPuId, const DEV_LOGIN_PARA_S* pDevLoginPara);
MOTRAK_EXPORT int Vehicle_SwitchVideo(int iIndex, const char* pPuId, int channel);
MOTRAK_EXPORT int Vehicle_Message(int iIndex, const char* pPuId, const char* pMessage);
MOTRAK_EXPORT int Vehicle_SetGpsInterval(int iIndex, const char* pPuId, int interval);
MOTRAK_EXPORT int Vehicle_GetGpsInterval(int iIndex, const char* pPuId, int* interval);
MOTRAK_EXPORT int Vehicle_SetTransChanOnOff(int iIndex, const char* pPuId, int chan, int status);
MOTRAK_EXPORT int Vehicle_TransData(int iIndex, const char* pPuId, const TRANS_DATA_S* pData);
MOTRAK_EXPORT int Vehicle_TransChanData(int iIndex, const char* pPuId, const char* data, int iDataLen);
MOTRAK_EXPORT int Vehicle_GetGps(int iIndex, const char* pPuId, GPS_INFO_S* pGps);
MOTRAK_EXPORT int Vehicle_SetITInfoInterval(int iIndex, const char* pPuId, int interval);
MOTRAK_EXPORT int Vehicle_GetITInfoInterval(int iIndex, const char* pPuId, int* interval);
MOTRAK_EXPORT int Vehicle_GetDeviceFluxUsePrecent(int iIndex, const char* pPuId, int* maxKb, int* nowKb);
MOTRAK_EXPORT int Vehicle_GetDevAddr(int iIndex, const char* pPuId, DEV_ADDR_S* pAddr);
MOTRAK_EXPORT int Vehicle_GetLastGPS(int iIndex, const char* pPuId, void* pGps);
MOTRAK_EXPORT int Vehicle_SetLed(int iIndex, const char* pPuId, int a, int b);
MOTRAK_EXPORT int Vehicle_SetSerial(int iIndex, const char* pPuId, int a);

/* ---- media sessions through the video relay --------------------------------------------- */

/* Live stream: the header (dataType 0, at most 40 bytes) comes first, then the data (1). */
MOTRAK_EXPORT int Vehicle_StartStream(int iIndex, const char* pPuId, int channel, int bsub, int mode, int streamMode,
                                      StreamDataCBF cb, void* user);
MOTRAK_EXPORT int Vehicle_StopStream(int iIndex, int iHandle);
/* pHeader holds 40 bytes. */
MOTRAK_EXPORT int Vehicle_GetH264Header(int iIndex, int iHandle, char* pHeader, int* iLen);
/* Returns when the picture is in the file or the snapshot failed. */
MOTRAK_EXPORT int Vehicle_PictureSnatch(int iIndex, const char* pPuId, int channel, const char* folder,
                                        const char* fileName, unsigned char picFormat, unsigned char picQuality);
MOTRAK_EXPORT int Vehicle_DownloadFile(int iIndex, const char* pPuId, const char* pFileName, const char* saveDir);
MOTRAK_EXPORT int Vehicle_DownloadFileByTime(int iIndex, const char* pPuId, int channel, int fileType,
                                             const TIME_INFO_S* start, const TIME_INFO_S* end, const char* saveDir);
/* 0 running, 1 complete, -1 failed or unknown. */
MOTRAK_EXPORT int Vehicle_GetDownloadStatus(int iIndex, int iHandle);
MOTRAK_EXPORT int Vehicle_StopDownloadFile(int iIndex, int iHandle);
MOTRAK_EXPORT int Vehicle_UpGrade(int iIndex, const char* pPuId, const char* pFileName);
MOTRAK_EXPORT int Vehicle_StopUpGrade(int iIndex, int iHandle);
/* The device's latest status, 8 once it reported the whole file, 2 when it ended otherwise, 0 unknown. */
MOTRAK_EXPORT int Vehicle_GetUpGradeStatus(int iIndex, int iHandle);
/* One two-way audio talk per process; every talk has the same handle. */
MOTRAK_EXPORT int Vehicle_AudioChat(int iIndex, const char* pPuId, AudioDataCBF cb, void* user);
MOTRAK_EXPORT int Vehicle_InputAudioData(int ignored, const char* data, int len);
MOTRAK_EXPORT int Vehicle_StopAudioChat(int iIndex, int iHandle);

#ifdef __cplusplus
}
#endif

#endif /* MOTRAK_H */
