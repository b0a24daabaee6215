// A crash while alarms flow: the live road runs in a process of its own (the program's pieces
// with their own Record.db, logged in against the simulators), the test pushes alarms at it while
// the place-name service never answers, kills it with SIGKILL and reads what the store kept.

#include "HttpSims.h"
#include "LiveRoadSupport.h"
#include "PushTestSupport.h"

#include "sim/push/PushServer.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using namespace liveroad;
using Clock = std::chrono::steady_clock;

// The child process; killed and reaped when the test leaves early.
class Child {
public:
    bool Spawn(const std::vector<std::string>& args)
    {
        int out[2];
        if (::pipe(out) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = out[0];
        if (rc != 0)
            pid_ = -1;
        return rc == 0;
    }
    // Reads the child's output until `line` came, the child ended or `timeout` passed.
    bool WaitForLine(const std::string& line, std::chrono::milliseconds timeout)
    {
        std::string text;
        const auto end = Clock::now() + timeout;
        while (text.find(line + "\n") == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{output_, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0)
                return false;
            char buffer[256];
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    // SIGKILL, as a crash ends a program: no destructor, no stop, nothing flushed on the way out.
    void Kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    ~Child()
    {
        Kill();
        if (output_ >= 0)
            ::close(output_);
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

// The GPS time text of the n-th pushed alarm (kMay25 + n seconds).
std::string TimeOfAlarm(int n)
{
    char text[32];
    std::snprintf(text, sizeof text, "2021-05-25 %02d:%02d:%02d", n / 3600, n / 60 % 60, n % 60);
    return text;
}

class LiveRoadKill : public HttpSims {
protected:
    void SetUp() override
    {
        HttpSims::SetUp();
        push = std::make_unique<sim::PushServer>(DemoFixture());
        ASSERT_TRUE(push->Start(0));
        push->SetPushRate(0);
    }
    void TearDown() override
    {
        child.Kill();
        push->Stop();
        place->SetFailure(sim::HttpFailure::None);
        HttpSims::TearDown();
    }

    ProgramHome home; // the child inherits CORVANE_HOME: its Record.db is in this folder
    std::unique_ptr<sim::PushServer> push;
    Child child;
};

TEST_F(LiveRoadKill, AKilledProgramLosesAtMostTheAlarmsOfItsLastSecond)
{
    place->SetFailure(sim::HttpFailure::Stall); // no alarm ever gets its place name
    ASSERT_TRUE(child.Spawn({LIVE_ROAD_CHILD, std::to_string(push->Port()), LocalUrl(location->Port()),
                             LocalUrl(web->Port()), LocalUrl(place->Port(), "/geo/desc.ashx"), kCar}));
    ASSERT_TRUE(child.WaitForLine("ready", 30s));
    ASSERT_TRUE(pushtest::WaitFor([&] { return push->Received().OfKind("subscribe").size() == 1; }, 30s));

    // A device alarm every 10 ms for three seconds, then the kill right after the last one.
    std::vector<Clock::time_point> pushedAt;
    const auto end = Clock::now() + 3s;
    while (Clock::now() < end) {
        const int n = static_cast<int>(pushedAt.size());
        ASSERT_EQ(push->PushPosition(Pushed(kCar, kMay25 + n * kSecond, 50, 1)), 1);
        pushedAt.push_back(Clock::now());
        std::this_thread::sleep_for(10ms);
    }
    const auto killedAt = Clock::now();
    child.Kill();

    const auto stored = StoredAlarms(); // opening the file rolls back a write the kill cut short
    std::size_t olderThanASecond = 0;
    while (olderThanASecond < pushedAt.size() && pushedAt[olderThanASecond] < killedAt - 1s)
        ++olderThanASecond;
    ASSERT_GT(olderThanASecond, 100u);
    EXPECT_GE(stored.size(), olderThanASecond);
    EXPECT_LE(stored.size(), pushedAt.size());
    // What was kept is the alarms in the order they were raised, without a gap.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        ASSERT_EQ(stored[i].gpsTime, TimeOfAlarm(static_cast<int>(i))) << i;
        EXPECT_EQ(stored[i].alarmType, 2);
        EXPECT_TRUE(stored[i].placeName.empty());
    }
}

} // namespace
