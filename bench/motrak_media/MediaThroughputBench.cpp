// Live-stream throughput from the relay through the transport, the ring buffer and the reader
// thread to the stream callback, beside a bare loopback read of the same bytes by as many
// threads. Goal: the ring road moves at least 0.8 of the bare read with 16 streams at once.

#include "FakeCms.h"

#include "motrak/media/CStreamRealTime.h"
#include "motrak/media/MediaLibrary.h"
#include "motrak/media/VehicleMedia.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kBlock = 1 << 20;

sim::RelaySessionSpec FloodSpec(int megabytes, bool leadIn)
{
    sim::RelaySessionSpec spec;
    spec.kind = sim::RelayKind::LiveStream;
    spec.content.assign(kBlock, '\x5a');
    spec.repeat = megabytes;
    spec.chunkSize = 65536;
    spec.waitForKeyFrame = leadIn;
    if (leadIn)
        spec.leadIn.assign(40, '\x11');
    spec.closeAfter = true;
    return spec;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// streams threads, each reading one relay session's bytes from a plain socket.
double BareRead(int streams, int megabytes)
{
    sim::VideoRelay relay;
    relay.Start(0);
    // Each reader has the relay make its session inside the timed span, as a stream's invite does
    // on the ring side, so both sides pay the same set-up.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> readers;
    for (int i = 0; i < streams; ++i)
        readers.emplace_back([&relay, megabytes] {
            const std::uint16_t port = relay.AddSession(FloodSpec(megabytes, false));
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(port);
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            int size = 65536;
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
                std::vector<char> buffer(51200);
                while (::recv(fd, buffer.data(), buffer.size(), 0) > 0) {
                }
            }
            ::close(fd);
        });
    for (auto& r : readers)
        r.join();
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    relay.Stop();
    return seconds;
}

struct Counter {
    std::atomic<std::uint64_t> bytes{0};
    static void Callback(void* user, int, int type, const char*, int len)
    {
        if (type == 1)
            static_cast<Counter*>(user)->bytes += static_cast<std::uint64_t>(len);
    }
};

// streams live streams through the media library to counting callbacks, started at once from as
// many threads (each on a unit of its own) as the bare readers connect at once.
double RingRead(int streams, int megabytes, std::uint64_t& delivered, std::uint64_t& dropped)
{
    sim::VideoRelay relay;
    relay.Start(0);
    media_test::FakeHost host;
    std::vector<std::unique_ptr<media_test::FakeCms>> units;
    for (int i = 0; i < streams; ++i) {
        units.push_back(std::make_unique<media_test::FakeCms>(relay, i));
        units.back()->SetSpec(2, FloodSpec(megabytes, true));
        host.AddUnit(i, units.back().get());
    }
    motrak::MediaLibrary library(host);
    std::vector<Counter> counters(static_cast<std::size_t>(streams));
    std::vector<int> handles(static_cast<std::size_t>(streams), -1);
    const std::uint64_t each = static_cast<std::uint64_t>(megabytes) * kBlock;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> starters;
    for (int i = 0; i < streams; ++i)
        starters.emplace_back([&, i] {
            handles[static_cast<std::size_t>(i)] = motrak::VehicleMedia::StartStream(
                library, i, "100000001", 1, 0, 0, 1, Counter::Callback, &counters[static_cast<std::size_t>(i)]);
        });
    for (auto& t : starters)
        t.join();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        auto* stream = library.Streams().Find(handles[i]);
        while (stream && counters[i].bytes + stream->DroppedBytes() < each)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    delivered = dropped = 0;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        delivered += counters[i].bytes;
        if (auto* stream = library.Streams().Find(handles[i]))
            dropped += stream->DroppedBytes();
        motrak::VehicleMedia::StopStream(library, static_cast<int>(i), handles[i]);
    }
    relay.Stop();
    return seconds;
}

void BM_LiveStreamThroughRingVsBareRead(benchmark::State& state)
{
    const int streams = static_cast<int>(state.range(0));
    const int megabytes = static_cast<int>(state.range(1));
    const double total = static_cast<double>(streams) * megabytes;
    double bareSeconds = 0, ringSeconds = 0;
    std::uint64_t delivered = 0, dropped = 0;
    for (auto _ : state) {
        const double bare = BareRead(streams, megabytes);
        std::uint64_t d = 0, x = 0;
        const double ring = RingRead(streams, megabytes, d, x);
        state.SetIterationTime(ring);
        bareSeconds += bare;
        ringSeconds += ring;
        delivered += d;
        dropped += x;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double bareRate = total * iterations / bareSeconds;
    const double ringRate = static_cast<double>(delivered) / (1 << 20) / ringSeconds;
    state.counters["bare_MBps"] = bareRate;
    state.counters["ring_MBps"] = ringRate;
    state.counters["ratio"] = ringRate / bareRate;
    state.counters["dropped_MB"] = static_cast<double>(dropped) / (1 << 20) / iterations;
    state.SetBytesProcessed(static_cast<std::int64_t>(delivered));
}

} // namespace

BENCHMARK(BM_LiveStreamThroughRingVsBareRead)
    ->Args({16, 128})
    ->Args({1, 256})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
