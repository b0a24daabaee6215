#pragma once
// Pieces the live-road tests share: the demo's first target, positions as the push simulator
// writes them, a program folder of the test's own and the alarms stored in it.

#include "live/AlertSound.h"
#include "records/PositionRecords.h"
#include "sim/push/PushWire.h"
#include "storage/ProgramFolders.h"
#include "storage/alarm/DbRecord.h"
#include "../storage/TempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace liveroad {

const std::string kCar = "92cd51b1-b6f4-5c49-a461-48fa87d1717c"; // the demo fixture's first target
const std::string kRuleId = "5b0e8e2e-7a51-4e1d-9a43-2f3f3c0d7001";
constexpr std::uint64_t kMay25 = 637574976000000000ULL; // 2021-05-25 00:00:00
constexpr std::uint64_t kSecond = 10000000ULL;

class CountingSound : public AlertSound {
public:
    void Play(const std::string& file) override
    {
        std::lock_guard guard(mutex);
        files.push_back(file);
    }
    std::size_t Count()
    {
        std::lock_guard guard(mutex);
        return files.size();
    }
    std::mutex mutex;
    std::vector<std::string> files;
};

// A program folder of its own, so that Record.db and Trigger.db start empty.
class ProgramHome {
public:
    ProgramHome() { ::setenv("CORVANE_HOME", folder_.path.c_str(), 1); }
    ~ProgramHome() { ::unsetenv("CORVANE_HOME"); }
    const std::string& Path() const { return folder_.path; }

private:
    TempFolder folder_;
};

inline sim::push::Position Pushed(const std::string& target, std::uint64_t ticks, double speedKmh, std::uint32_t alarm = 0)
{
    sim::push::Position p;
    sim::push::GuidFromText(target, p.target);
    p.satellites = 9;
    p.gpsTicks = ticks;
    p.receiveTicks = ticks + 2 * kSecond;
    p.longitude = 0x072B5F1C; // 120.282908
    p.latitude = 30123456;
    p.speed = static_cast<std::uint16_t>(speedKmh * 100);
    p.direction = 90;
    p.pushValue = 7;
    p.mileage = 12345;
    p.returnType = 2;
    p.returnChannel = 3;
    p.status[0] = 1;
    p.status[1] = 0;
    p.status[2] = 17;
    p.alarm = alarm;
    p.fuel = 300;
    return p;
}

inline std::vector<AlarmRecord> StoredAlarms()
{
    DbRecord store;
    std::vector<AlarmRecord> records;
    if (store.Open(GetDataDir()))
        store.Select("", "", "", "", records);
    return records;
}

} // namespace liveroad
