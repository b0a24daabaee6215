#pragma once
// The video library's one connection to the vehicle video platform: starts and ends the platform
// client library, logs one client unit in (load balancer, then management server), keeps the
// devices' online states that its polling thread asks for, hands the caller's notification
// callbacks to the platform, makes devices and searches a device's recordings.

#include "LockMap.h"
#include "video/IDevice.h"
#include "video/VideoExport.h"
#include "video/VideoTime.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ALARM_INFO_S;
struct GPS_INFO_S;

class VIDEO_EXPORT VexorServer {
public:
    using AlarmCallback = int (*)(int cuIndex, const char* deviceId, ALARM_INFO_S info, void* user);
    using GpsCallback = int (*)(int cuIndex, const char* deviceId, GPS_INFO_S info, int speed, void* user);
    using NotifyCallback = int (*)(int cuIndex, const char* deviceId, int state, void* user);
    using TransDataCallback = int (*)(int, int, char*, char*, int);

    // One recording on a device, from the names the platform lists.
    struct DevRecFile {
        std::string fileName; // as the device names it
        int channel = 0;      // from the name when it carries one, else 0
        VideoTime start;      // from the name when it carries two times, else zero
        VideoTime end;
    };

    struct Options {
        // The polling thread's sleep while no id waits.
        std::chrono::milliseconds idleWait{500};
        // The clock of the devices made (seconds since 1970); empty: the system's.
        std::function<std::int64_t()> deviceClock;
    };

    // Starts the platform client library; true when it started.
    static bool Init();
    // Ends the platform client library; after Release.
    static void Cleanup();
    // The instance, made at the first call (on the user-interface thread, before other threads use it).
    static VexorServer* GetInstance();
    // Destroys the instance (it logs out first).
    static void Release();

    explicit VexorServer(Options options);
    VexorServer() : VexorServer(Options{}) {}
    VexorServer(const VexorServer&) = delete;
    VexorServer& operator=(const VexorServer&) = delete;
    ~VexorServer();

    bool IsLogin() const { return m_isLogin.load(); }
    // Logs a client unit in; false (and nothing held) when any step fails or a unit is held.
    // Login and Logout run on one thread at a time (they may run on a worker).
    bool Login(const char* lbAddress, unsigned short lbPort, const char* user, const char* password);
    // Ends the polling thread, every stream start in progress and the unit, then empties the
    // device set; ids still queued are asked after the next login.
    void Logout();

    // Stored only; the platform gets them at the next Login. The notify callback is also called
    // by the polling thread after every query: it must return quickly and touch no window.
    void SetAlarmCBF(AlarmCallback callback, void* user);
    void SetGpsCBF(GpsCallback callback, void* user);
    void SetNotifyCBF(NotifyCallback callback, void* user);
    void SetTransDataCBF(TransDataCallback callback, int user);

    // A device bound to the current client unit (-1 when none).
    std::shared_ptr<IDevice> CreateDevice(const char* ownerText, const char* displayName, const char* deviceId,
                                          int channel, int subStream, int streamMode);

    // Queues an id for the polling thread; false when more than 1000 wait.
    bool CheckOnline(const char* deviceId);
    int CheckOnlineSize() const;
    // Device id to its online state (0 offline); an absent id was not asked yet. Read it under
    // its shared lock and copy values out.
    LockMap<std::string, int>& GetDevSet() { return m_devSet; }

    // The recordings of a device's channel in a time window; true also when none was found.
    bool SearchDevRecord(const char* deviceId, int channel, const VideoTime& from, const VideoTime& to,
                         std::vector<DevRecFile>* out);
    // Fills an entry from a listed file name: the name, and the channel and times it carries.
    static bool ParseDevRecFile(const char* listedName, DevRecFile* entry);

    static VexorServer* s_pVexorServer;

private:
    void CheckOnlineThread();

    // Atomic: a caller may log in and out on a worker while its user-interface thread reads the
    // login flag and makes devices.
    std::atomic<int> m_cuIndex{-1};
    std::atomic<bool> m_isLogin{false};
    std::atomic<bool> m_running{false};
    LockMap<std::string, int> m_devSet;

    // The callback slots; the notify slot is read by the polling thread too.
    mutable std::mutex m_callbackLock;
    AlarmCallback m_alarmCallback = nullptr;
    void* m_alarmUser = nullptr;
    GpsCallback m_gpsCallback = nullptr;
    void* m_gpsUser = nullptr;
    NotifyCallback m_notifyCallback = nullptr;
    void* m_notifyUser = nullptr;
    TransDataCallback m_transDataCallback = nullptr;
    int m_transDataUser = 0;

    mutable std::mutex m_queueLock;
    std::condition_variable m_queueWake;
    std::deque<std::string> m_queue;
    std::thread m_checkOnlineThread;

    Options m_options;
};
