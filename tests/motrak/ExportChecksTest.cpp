#include "MotrakTestSupport.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

using motrak_test::LibraryTest;

// The records are shared with the video library by layout.
static_assert(sizeof(TIME_INFO_S) == 7, "packed: 16-bit year, then five bytes");
static_assert(offsetof(FILE_LIST_S, next) == 128);
static_assert(offsetof(PU_LIST_S, next) == 16);
static_assert(offsetof(GPS_INFO_S, lonSec) == 16 && offsetof(GPS_INFO_S, time) == 32);
static_assert(offsetof(ALARM_INFO_S, alarmchannelname) == 5 && sizeof(ALARM_INFO_S) == 133);
static_assert(offsetof(VIDEO_PARA_S, bitrate) == 4 && offsetof(VIDEO_PARA_S, imagequality) == 8);
static_assert(offsetof(DEVICE_INFO_S, trans) == 68 && offsetof(DEVICE_INFO_S, harddisk) == 72);
static_assert(offsetof(DEV_LOGIN_PARA_S, szDevId) == 34);

namespace {

const char* const P = "100000001";

class ExportChecksTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        unit_ = Vehicle_CreateCU("200000001", "secret-pass");
        ASSERT_EQ(unit_, 0);
    }
    int unit_ = -1;
};

struct Check {
    const char* what;
    std::function<long()> call; // the export's result as a number (pointers: 0 or 1)
    long result;
    int error;           // -1: the last error stays as it was
    const char* line;    // nullptr: nothing is written
};

} // namespace

TEST_F(ExportChecksTest, StartVersionAndErrorTexts)
{
    EXPECT_EQ(Vehicle_ClientGetVersion(), 528);
    EXPECT_EQ(Vehicle_GetLastError(), 0);
    EXPECT_STREQ(Vehicle_GetStrLastError(), "OK");
    Vehicle_Reboot(0, "2");
    EXPECT_EQ(Vehicle_GetLastError(), 15);
    EXPECT_STREQ(Vehicle_GetStrLastError(), "PuId Invalid");
    Vehicle_Reboot(0, P);
    EXPECT_STREQ(Vehicle_GetStrLastError(), "Cu Unregisted");
}

TEST_F(ExportChecksTest, ChecksInOrderWithTheirCodesAndLines)
{
    int online = 0;
    OSD_INFO_S osd{};
    OSD_INFO_S wide{705, 0, 0, 0, "", ""};
    OSD_INFO_S edge{704, 576, 704, 576, "", ""};
    OSD_INFO_S inject{0, 0, 0, 0, "a<b>", ""};
    DEV_LOGIN_PARA_S login{};
    std::strcpy(login.szDevId, "200000001");
    TIME_INFO_S t{};
    char cms[32];
    unsigned short port;
    TRANS_DATA_S trans{};
    std::memset(trans.text, 't', 97);
    std::string big(1025, 'd');
    const std::string m64(64, 'm'), m65(65, 'm');

    const Check checks[] = {
        {"bad id first", [&] { return Vehicle_GetVideoPara(99, "200000001", 1, 0, nullptr); }, -1, 15,
         "GetVideoPara Error, PUID invalid, iIndex=99\n"},
        {"id of 8", [&] { return Vehicle_OnlineQuery(0, "10000000", &online); }, -1, 15,
         "OnlineQuery Error, PUID invalid, iIndex=0\n"},
        {"null id", [&] { return Vehicle_Reboot(0, nullptr); }, -1, 15, "Reboot Error, PUID invalid, iIndex=0\n"},
        {"id that opens an element", [&] { return Vehicle_OnlineQuery(0, "1<a>bcdef", &online); }, -1, 3,
         "OnlineQuery Error, PUID invalid, iIndex=0\n"},
        {"null output", [&] { return Vehicle_OnlineQuery(0, P, nullptr); }, -1, 3,
         "OnlineQuery Error, iOnline=NULL, iIndex=0\n"},
        {"unknown unit", [&] { return Vehicle_OnlineQuery(99, P, &online); }, -1, 7,
         "OnlineQuery Error, Cu Not Exist, iIndex=99\n"},
        {"osd get id", [&] { return Vehicle_GetOSD(0, "2bad", 1, &osd); }, -1, 15,
         "GetOSD Error, PUID invalid, pPuId = 2bad, iIndex = 0\n"},
        {"osd get null", [&] { return Vehicle_GetOSD(0, P, 1, nullptr); }, -1, 3,
         "GetOSD Error, pOsdInfo == NULL, iIndex = 0\n"},
        {"osd get unit", [&] { return Vehicle_GetOSD(99, P, 1, &osd); }, -1, 7, "GetOSD Error, CU Not Exist, iIndex=99\n"},
        {"osd set id", [&] { return Vehicle_SetOSD(0, "2bad", 1, &osd); }, -1, 15,
         "SetOSD Error,PUID invalid pPuId =2bad, iIndex=0\n"},
        {"osd set range", [&] { return Vehicle_SetOSD(0, P, 1, &wide); }, -1, 3,
         "SetOSD error,pOsdInfo->iChanX=705,pOsdInfo->iChanY=0,pOsdInfo->iTimeX=0,pOsdInfo->iTimeY=0,iIndex=0\n"},
        {"osd set limits pass", [&] { return Vehicle_SetOSD(99, P, 1, &edge); }, -1, 7,
         "SetOSD Error, CU Not Exist, iIndex=99\n"},
        {"osd name that opens an element", [&] { return Vehicle_SetOSD(0, P, 1, &inject); }, -1, 3,
         "SetOSD Error, chanName invalid, iIndex=0\n"},
        {"lb outputs", [&] { return Vehicle_QueryLB(0, "127.0.0.1", 0, nullptr, &port); }, -1, 3,
         "QuertLB Error, wrong param, pCmsIp=NULL OR nCmsPort=NULL, iIndex = 0\n"},
        {"lb unit", [&] { return Vehicle_QueryLB(99, "127.0.0.1", 0, cms, &port); }, -1, 7,
         "QueryLB Error, Cu Not Exist, iIndex=99\n"},
        {"destroy", [&] { return Vehicle_DestroyCU(99); }, -1, 7, "DestroyCU Error, Cu Not Exist, iIndex = 99\n"},
        {"car info setter", [&] { return Vehicle_SetCarInfoCBF(99, nullptr); }, -1, 7,
         "SetCarInfoCBF Erro, Cu Not Exist, iIndex = 99\n"},
        {"gps setter", [&] { return Vehicle_SetGpsCBF(99, nullptr, nullptr); }, -1, 7,
         "SetGpsCBF Error, Cu Not Exist, iIndex=99\n"},
        {"stream exception setter", [&] { return Vehicle_SetStreamExceptionCBF(99, nullptr); }, -1, 7,
         "Vehicle_SetTransDataCBF Error, Cu Not Exist, iIndex=99\n"},
        {"message setter", [&] { return Vehicle_SetMessageCBF(99, nullptr); }, -1, 7,
         "Vehicle_SetMessageCBF Error, Cu Not Exist, iIndex=99\n"},
        {"ptz ex", [&] { return Vehicle_PTZControlEx(0, "2", 1, 1, 1, nullptr); }, -1, 15,
         "PTZControl Error, PUID invalid, iIndex=0\n"},
        {"resume", [&] { return Vehicle_Resume(99, P); }, -1, 7, "Vehicle_Resume Error, Cu Not Exist, iIndex=99\n"},
        {"message of 65", [&] { return Vehicle_Message(0, P, m65.c_str()); }, -1, 3,
         "Vehicle_Message Error, pMessage invalid, iIndex=0\n"},
        {"message of 64 passes", [&] { return Vehicle_Message(99, P, m64.c_str()); }, -1, 7,
         "Vehicle_Message Error, Cu Not Exist, iIndex=99\n"},
        {"empty message", [&] { return Vehicle_Message(0, P, ""); }, -1, 3,
         "Vehicle_Message Error, pMessage invalid, iIndex=0\n"},
        {"message that opens an element", [&] { return Vehicle_Message(0, P, "a</message><x>"); }, -1, 3,
         "Vehicle_Message Error, pMessage invalid, iIndex=0\n"},
        {"it interval", [&] { return Vehicle_SetITInfoInterval(0, P, 0); }, -1, 3,
         "Vehicle_SetITInfoInterval Error, ERROR_PARAERROR invalid, iIndex=0\n"},
        {"login record", [&] { return Vehicle_SetDevLoginParam(0, P, nullptr); }, -1, 3,
         "Vehicle_SetDevLoginParam Error, pDevLoginPara=NULL, iIndex=0\n"},
        {"login device id", [&] { return Vehicle_SetDevLoginParam(0, P, &login); }, -1, 3,
         "Vehicle_SetDevLoginParam Error, pDevLoginPara->szDevId invalid, iIndex=0\n"},
        {"chan data of 1025", [&] { return Vehicle_TransChanData(0, P, big.data(), 1025); }, -1, -1,
         "Vehicle_TransData Error, iDataLen=1025 is too large, iIndex=0\n"},
        {"trans text of 97", [&] { return Vehicle_TransData(0, P, &trans); }, -1, -1,
         "Vehicle_TransData Error, iDataLen=97 is too large iIndex=0\n"},
        {"trans chan switch", [&] { return Vehicle_SetTransChanOnOff(0, P, 2, 0); }, -1, -1, nullptr},
        {"alarm out id, no line", [&] { return Vehicle_SetAlarmOut(0, "2", 1, 1); }, -1, 15, nullptr},
        {"alarm out status, no line", [&] { return Vehicle_GetAlarmOut(0, P, 1, nullptr); }, -1, 3, nullptr},
        {"record unit, no line", [&] { return Vehicle_SetManulRecord(99, P, 1, 1); }, -1, 7, nullptr},
        {"search times, no line", [&] { return long(Vehicle_SearchFile(0, P, 1, 0, nullptr, &t) != nullptr); }, 0, 3,
         nullptr},
        {"mysql user, no line", [&] { return long(Vehicle_GetMysqlUser(99) != nullptr); }, 0, 7, nullptr},
        {"flux unit, no line", [&] {
             int a = 5, b = 5;
             long r = Vehicle_GetDeviceFluxUsePrecent(99, P, &a, &b);
             return a == 0 && b == 0 ? r : 99;
         },
         -1, 7, nullptr},
        {"led", [&] { return Vehicle_SetLed(99, P, 1, 1); }, 0, -1, nullptr},
        {"led id", [&] { return Vehicle_SetLed(99, "2", 1, 1); }, -1, 15, nullptr},
        {"serial id", [&] { return Vehicle_SetSerial(99, "2", 1); }, -1, 3, nullptr},
        {"last gps", [&] { return Vehicle_GetLastGPS(0, P, nullptr); }, -1, -1, nullptr},
        {"user right", [&] { return Vehicle_GetUserRight(99); }, 1, -1, nullptr},
    };
    for (const Check& c : checks) {
        std::string before = Log();
        Vehicle_Reboot(0, "x"); // a known code to see whether the check keeps it
        ASSERT_EQ(Vehicle_GetLastError(), 15);
        before = Log();
        EXPECT_EQ(c.call(), c.result) << c.what;
        EXPECT_EQ(Vehicle_GetLastError(), c.error < 0 ? 15 : c.error) << c.what;
        std::string added = Log().substr(before.size());
        if (c.line) {
            EXPECT_NE(added.find(std::string("\t") + c.line + " \n"), std::string::npos) << c.what << "\n" << added;
        } else {
            EXPECT_EQ(added, "") << c.what;
        }
    }
}

TEST_F(ExportChecksTest, RequestsOnAnUnregisteredUnit)
{
    TIME_INFO_S t{};
    DEVICE_INFO_S info{};
    int status = 3;
    EXPECT_EQ(Vehicle_Reboot(0, P), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 16);
    EXPECT_TRUE(Logged("Reboot Cu Not Registed\n"));
    EXPECT_EQ(Vehicle_GetDeviceInfo(0, P, &info), -1);
    EXPECT_TRUE(Logged("GetDeivceInfo Cu Not Registed\n"));
    EXPECT_EQ(Vehicle_SetITInfoInterval(0, P, 5), -1);
    EXPECT_TRUE(Logged("SetGpsInterval Cu Not Registed\n"));
    EXPECT_EQ(Vehicle_SearchFile(0, P, 1, 0, &t, &t), nullptr);
    EXPECT_TRUE(Logged("SearchFile Cu Not Registed\n"));
    EXPECT_EQ(Vehicle_GetAlarmOut(0, P, 1, &status), -1);
    EXPECT_EQ(status, 3) << "the status is untouched when the unit is not registered";

    // Transparent data needs its callback before anything else is looked at: no code.
    Vehicle_Reboot(0, "x");
    EXPECT_EQ(Vehicle_TransChanData(0, P, "abc", 3), -1);
    EXPECT_EQ(Vehicle_GetLastError(), 15);
}

TEST_F(ExportChecksTest, CreateCuIdsAndIndexReuse)
{
    for (const char* bad : {"20000001", "2000000011", "100000001", "2<0000001"}) {
        EXPECT_EQ(Vehicle_CreateCU(bad, "secret-pass"), -1) << bad;
        EXPECT_EQ(Vehicle_GetLastError(), 3) << bad;
    }
    EXPECT_EQ(Vehicle_CreateCU(nullptr, "x"), -1);
    EXPECT_TRUE(Logged("CreateCU Error, CuId invalid, pCuId=20000001\n"));
    EXPECT_EQ(Log().find("secret-pass"), std::string::npos) << "the password never reaches the log";

    EXPECT_EQ(Vehicle_CreateCU("200000002", "p"), 1);
    EXPECT_EQ(Vehicle_DestroyCU(0), 0);
    EXPECT_EQ(Vehicle_CreateCU("200000003", "p"), 2) << "a freed index waits behind the never-used ones";
    EXPECT_EQ(Vehicle_GetPUList(2), nullptr);
    EXPECT_EQ(Vehicle_FreePUList(nullptr), 0);
    EXPECT_EQ(Vehicle_FreeFileList(nullptr), 0);
    EXPECT_STREQ(Vehicle_GetMysqlUser(2), "");
    EXPECT_EQ(Vehicle_UnRegister(2), 0);
    EXPECT_EQ(Vehicle_UnRegister(2), 0);

    // A restarted library has no units and hands out indexes from 0 again.
    Vehicle_ClientFini();
    ASSERT_EQ(Vehicle_ClientInit(), 0);
    EXPECT_EQ(Vehicle_GetLastError(), 0);
    EXPECT_EQ(Vehicle_DestroyCU(1), -1);
    EXPECT_EQ(Vehicle_CreateCU("200000001", "p"), 0);
}

TEST_F(ExportChecksTest, MediaExportsCheckTheirArgumentsAndWriteTheirLinesToTheLog)
{
    char header[40];
    int length = 0;
    const TIME_INFO_S t{2011, 1, 19, 6, 50, 30};
    const Check checks[] = {
        {"stream id", [&] { return Vehicle_StartStream(0, "200000001", 1, 0, 0, 1, nullptr, nullptr); }, -1, 15,
         "StartStream Error, PUDI invalid, iIndex=0\n"},
        {"stream unit", [&] { return Vehicle_StartStream(99, P, 1, 0, 0, 1, nullptr, nullptr); }, -1, 7,
         "StartStream Error, CU Not Exist, iIndex=99\n"},
        {"stream unregistered", [&] { return Vehicle_StartStream(0, P, 1, 0, 0, 1, nullptr, nullptr); }, -1, 16,
         "StartStream Cu Not Registed\n"},
        {"header pointer", [&] { return Vehicle_GetH264Header(0, 1, nullptr, &length); }, -1, 3,
         "GetH264Header Error, pHeader=NULL OR iLen=NULL, iIndex=0\n"},
        {"header handle", [&] { return Vehicle_GetH264Header(0, 42, header, &length); }, -1, 7,
         "GetH264Header Error, Stream Not Exist, iIndex=0, iHandle=42\n"},
        {"download name", [&] { return Vehicle_DownloadFile(0, P, nullptr, ""); }, -1, -1,
         "Vehicle_DownloadFile Error, pFileName invalid, iIndex = 0\n"},
        {"download by time unregistered",
         [&] { return Vehicle_DownloadFileByTime(0, P, 1, 255, &t, &t, "."); }, -1, 16,
         "DownloadFile Cu Not Registed\n"},
        {"download status", [&] { return Vehicle_GetDownloadStatus(0, 3); }, -1, -1,
         "Vehicle_GetDownloadStatus Error, iHandle Not Exist, iIndex=0\n"},
        {"upgrade file", [&] { return Vehicle_UpGrade(0, P, nullptr); }, -1, 3,
         "Vehicle_UpGrade Error, pFileName=NULL, iIndex=0\n"},
        {"upgrade status unit", [&] { return Vehicle_GetUpGradeStatus(99, 1); }, 0, 7,
         "Vehicle_GetUpGradeStatus Error, Cu Not Exist, iIndex=99\n"},
        {"snapshot unregistered", [&] { return Vehicle_PictureSnatch(0, P, 1, nullptr, nullptr, 1, 1); }, -1, 16,
         "SnapShot Cu Not Registed\n"},
        {"audio id", [&] { return Vehicle_AudioChat(0, nullptr, nullptr, nullptr); }, -1, 15,
         "AudioChat Error, PUID invalid, iIndex=0\n"},
        {"audio without a talk", [&] { return Vehicle_InputAudioData(0, "x", 1); }, -1, -1, nullptr},
    };
    for (const Check& c : checks) {
        Vehicle_Reboot(0, "x"); // a known code to see whether the check keeps it
        ASSERT_EQ(Vehicle_GetLastError(), 15);
        const std::string before = Log();
        EXPECT_EQ(c.call(), c.result) << c.what;
        EXPECT_EQ(Vehicle_GetLastError(), c.error < 0 ? 15 : c.error) << c.what;
        const std::string added = Log().substr(before.size());
        if (c.line)
            EXPECT_NE(added.find(std::string("\t") + c.line + " \n"), std::string::npos) << c.what << "\n" << added;
        else
            EXPECT_EQ(added, "") << c.what;
    }
}
