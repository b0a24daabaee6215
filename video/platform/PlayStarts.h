#pragma once
// The stream starts and stream ends of every device that are still inside the platform
// library, process-wide. A stop never waits for either (a start's play thread finishes it, an
// end runs on a thread of its own), so the logout waits for them before it takes the client unit
// away. The generation counts the units that went: a
// stream begun on a unit that is gone was ended with it, and its handle may already name a
// stream of a later unit, so it is not stopped again.

#include <cstdint>

class PlayStarts {
public:
    static void Begin();
    static void End();
    // Until no start is in flight; each ends within the platform library's own time-outs.
    static void WaitIdle();
    static int InFlight();

    static std::uint64_t Generation();
    static void NextGeneration();
};
