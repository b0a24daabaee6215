#pragma once
// Every wait, period and time-out of the library in one place. The defaults are the platform's;
// tests shorten them so that a 90 s silence rule runs in a second.

#include "motrak/media/MediaTypes.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace motrak {

struct TimingProfile {
    int connectTimeoutMs = 10000;   // load balancer and management server
    int replyWaitMs = 10000;        // registration reply and every awaited request
    int heartbeatAfterMs = 10000;   // a heartbeat goes out after more than this without one
    int socketWaitMs = 3000;        // receive thread's wait for readable data
    int silenceLimitMs = 90000;     // no heartbeat from the server for longer: reconnect
    int retryMs = 1000;             // supervisor period and reconnection retry
    int dispatchIdleMs = 200;       // dispatch thread's wait on an empty queue
    int alarmOutCacheMs = 15000;    // alarm-output states stay valid this long
    int storeRetryMs = 5;           // a second reply waits in steps of this for the first to be taken
    MediaTiming media;              // the media sessions' waits, taken when the library starts
};

// The profile in force; read by the library's threads at each use.
TimingProfile CurrentTiming();
void SetTiming(const TimingProfile& profile);

// Milliseconds of a monotonic clock.
std::int64_t NowMs();

} // namespace motrak
