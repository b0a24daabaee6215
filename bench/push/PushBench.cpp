// Push link throughput: the frame reader and position decoding on one core (beside a plain copy of
// the same bytes, the limit any reader has), and positions received over loopback from the
// simulated push server. Goal: at least 100 000 positions per second over one link.

#include "push/PosPush.h"
#include "push/TcpClient.h"
#include "push/TcpCommand.h"
#include "push/TcpHeader.h"
#include "util/GuidHelpers.h"
#include "sim/Fixture.h"
#include "sim/push/PushServer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// `count` position frames back to back, as they arrive on the link.
std::string PositionStream(std::size_t count)
{
    TcpHeader frame;
    frame.length = TcpHeader::kHeaderSize + PosPush::kSize;
    frame.command = CmdPositionPush;
    frame.body.assign(PosPush::kSize, '\x5a');
    const std::string one = frame.Serialize();
    std::string stream;
    stream.reserve(one.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        stream += one;
    return stream;
}

constexpr std::size_t kFrames = 10000;

// The copy baseline walks the stream exactly as the reader does (frame by frame, each frame's
// length read from its header, its bytes copied out into a frame buffer) for the same number of
// passes over the same bytes, so the ratio compares like with like: what parsing and decoding
// add to merely moving the bytes of each frame.
double CopyFramesPerSecond(const std::string& stream, std::int64_t passes)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(stream.data());
    std::string frameBuffer(TcpHeader::kMaxLength, '\0');
    std::uint64_t frames = 0;
    const auto start = Clock::now();
    for (std::int64_t pass = 0; pass < passes; ++pass) {
        std::size_t offset = 0;
        while (offset + TcpHeader::kHeaderSize <= stream.size()) {
            const std::size_t length = (std::size_t{bytes[offset]} << 24) | (std::size_t{bytes[offset + 1]} << 16) |
                                       (std::size_t{bytes[offset + 2]} << 8) | bytes[offset + 3];
            if (length < TcpHeader::kHeaderSize || offset + length > stream.size())
                break;
            std::memcpy(frameBuffer.data(), bytes + offset, length);
            benchmark::DoNotOptimize(frameBuffer.data());
            benchmark::ClobberMemory();
            offset += length;
            ++frames;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return static_cast<double>(frames) / seconds;
}

void BM_ParseAndDecodePositions(benchmark::State& state)
{
    const std::string stream = PositionStream(kFrames);
    const auto* bytes = reinterpret_cast<const unsigned char*>(stream.data());
    std::uint64_t frames = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        std::size_t offset = 0;
        TcpHeader frame;
        PosPush position;
        for (;;) {
            const int length = frame.Parse(bytes + offset, stream.size() - offset);
            if (length <= 0)
                break;
            position.Parse(frame.body.data(), frame.body.size());
            benchmark::DoNotOptimize(position);
            offset += static_cast<std::size_t>(length);
            ++frames;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double parsed = static_cast<double>(frames) / seconds;
    const double copied = CopyFramesPerSecond(stream, static_cast<std::int64_t>(state.iterations()));
    state.counters["frames_per_s"] = parsed;
    state.counters["copy_frames_per_s"] = copied;
    state.counters["ratio_to_copy"] = parsed / copied;
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    state.SetBytesProcessed(static_cast<std::int64_t>(frames * stream.size() / kFrames));
}
BENCHMARK(BM_ParseAndDecodePositions);

void BM_CopySameBytes(benchmark::State& state)
{
    const std::string stream = PositionStream(kFrames);
    std::vector<char> target(stream.size());
    for (auto _ : state) {
        std::memcpy(target.data(), stream.data(), stream.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFrames));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_CopySameBytes);

// The simulator pushes as fast as the client reads, to one client, for `kPushSeconds`, spread over
// state.range(0) subscribed targets: with ten thousand targets the simulator must still not be
// what limits the figure.
void BM_LoopbackPositions(benchmark::State& state)
{
    constexpr double kPushSeconds = 3.0;
    sim::Fixture fixture;
    std::string error;
    std::string targets;
    std::vector<std::string> ids;
    for (int i = 0; i < state.range(0); ++i) {
        ids.push_back(NewUuidText());
        targets += std::string(i ? "," : "") + "{\"id\":\"" + ids.back() + "\"}";
    }
    sim::Fixture::LoadText(R"({"accounts":[{"user":"bench","password":"bench"}],"targets":[)" + targets +
                               R"(],"roads":[{"points":[[116.3,39.9],[116.4,39.95]],"speed":50}]})",
                           fixture, &error);

    for (auto _ : state) {
        sim::PushServer server(fixture);
        if (!server.Start(0)) {
            state.SkipWithError("the simulator cannot listen");
            return;
        }
        std::atomic<std::uint64_t> received{0};
        std::atomic<int> logins{0};
        TcpClient client(std::chrono::milliseconds(50));
        client.SetLoginResultCallback([&](int result) {
            if (result == 0)
                logins++;
        });
        client.RegisterHandler(CmdPositionPush, [&](const TcpHeader& frame) {
            PosPush position;
            if (position.Parse(frame.body.data(), frame.body.size()))
                received.fetch_add(1, std::memory_order_relaxed);
        });
        client.Start("127.0.0.1", "bench", server.Port(), "bench");
        const auto loginDeadline = Clock::now() + std::chrono::seconds(10);
        while (logins.load() == 0 && Clock::now() < loginDeadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // In bunches the send queue takes, as the program's re-subscription sends them.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            client.Subscribe(ids[i], NewUuidText());
            if (i % 1000 == 999)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        const std::uint64_t acceptedBefore = server.AcceptedCount();
        const std::uint64_t pushedBefore = server.PushedCount();
        const std::uint64_t receivedBefore = received.load();
        const auto start = Clock::now();
        server.SetPushRate(1e9);
        std::this_thread::sleep_for(std::chrono::duration<double>(kPushSeconds));
        server.SetPushRate(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the batch being written ends
        const std::uint64_t pushed = server.PushedCount() - pushedBefore;
        const auto drainDeadline = Clock::now() + std::chrono::seconds(10);
        while (received.load() - receivedBefore < pushed && Clock::now() < drainDeadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const std::uint64_t got = received.load() - receivedBefore;

        state.counters["positions_per_s"] = static_cast<double>(got) / seconds;
        state.counters["pushed"] = static_cast<double>(pushed);
        state.counters["lost"] = static_cast<double>(pushed > got ? pushed - got : 0);
        state.counters["targets"] = static_cast<double>(ids.size());
        state.counters["reconnections"] = static_cast<double>(server.AcceptedCount() - acceptedBefore);
        state.counters["goal_100k_met"] = got / seconds >= 100000.0 && got == pushed ? 1 : 0;
        client.Stop();
        server.Stop();
    }
}
BENCHMARK(BM_LoopbackPositions)->Arg(10)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
