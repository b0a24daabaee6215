// A wall of 16 and of 36 simultaneous 720p streams: each fed at 25 frames/s in real time into a
// player of its own, decoded with libavcodec on the player's thread and handed to a pane's widget
// that paints on the user-interface thread. Printed per stream: the frames per second fed, decoded
// and painted, how many frames decoding is behind the feed at the end (a decoder holds a few back
// for reordering: a steady few is keeping up, a growing number is falling behind), and the CPU
// time per stream (in per cent of one core, the process's whole CPU time shared out). Goal: 36 x 25 frames/s with every frame decoded (painting may
// drop frames, decoding may not fall behind). A second run feeds as fast as the players take the
// bytes: the most each stream could decode with the wall full.

#include "video/PlayerPorts.h"
#include "video/StreamPlayer.h"
#include "video/VideoFrameWidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QGridLayout>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

using Clock = std::chrono::steady_clock;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "video-bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The clip cut into its access units (one per frame), as a camera sends them.
const std::vector<std::string>& Frames()
{
    static const std::vector<std::string> frames = [] {
        std::ifstream in(BENCH_720P_CLIP, std::ios::binary);
        const std::string clip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> units;
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        AVCodecParserContext* parser = av_parser_init(AV_CODEC_ID_H264);
        AVCodecContext* context = avcodec_alloc_context3(codec);
        std::string padded = clip + std::string(AV_INPUT_BUFFER_PADDING_SIZE, '\0');
        const auto* data = reinterpret_cast<const std::uint8_t*>(padded.data());
        std::size_t left = clip.size();
        for (bool flushing = false;;) {
            std::uint8_t* out = nullptr;
            int size = 0;
            const int used = av_parser_parse2(parser, context, &out, &size, flushing ? nullptr : data,
                                              flushing ? 0 : static_cast<int>(left), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (!flushing) {
                data += used;
                left -= static_cast<std::size_t>(used);
            }
            if (size > 0)
                units.emplace_back(reinterpret_cast<const char*>(out), static_cast<std::size_t>(size));
            if (flushing && size == 0)
                break;
            if (left == 0)
                flushing = true;
        }
        av_parser_close(parser);
        avcodec_free_context(&context);
        return units;
    }();
    return frames;
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// streams players into a grid of panes in a 1280x720 window; paced: 25 frames/s each, else as
// fast as the players take them. Runs for `seconds`.
void RunWall(benchmark::State& state, bool paced)
{
    App();
    const int streams = static_cast<int>(state.range(0));
    const std::vector<std::string>& frames = Frames();
    const int columns = streams <= 16 ? 4 : 6;
    const double seconds = 4.0;
    for (auto _ : state) {
        QWidget window;
        auto* grid = new QGridLayout(&window);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(1);
        std::vector<VideoFrameWidget*> panes;
        std::vector<std::shared_ptr<StreamPlayer>> players;
        for (int i = 0; i < streams; ++i) {
            auto* pane = new VideoFrameWidget(&window);
            grid->addWidget(pane, i / columns, i % columns);
            panes.push_back(pane);
        }
        window.resize(1280, 720);
        window.show();
        QCoreApplication::processEvents();
        const std::string header(40, '\x11');
        for (int i = 0; i < streams; ++i) {
            auto player = PlayerPorts::Reserve();
            player->Open(header.data(), header.size(), 2097152);
            player->Play(panes[static_cast<std::size_t>(i)]->Slot());
            players.push_back(player);
        }

        std::atomic<bool> stop{false};
        std::vector<std::atomic<std::uint64_t>> fed(static_cast<std::size_t>(streams));
        std::vector<std::thread> feeders;
        const auto start = Clock::now();
        const double cpuStart = CpuSeconds();
        for (int i = 0; i < streams; ++i) {
            feeders.emplace_back([&, i] {
                StreamPlayer& player = *players[static_cast<std::size_t>(i)];
                // Streams start a little apart, as cameras do.
                const auto first = start + std::chrono::milliseconds(i * 40 / streams);
                for (std::uint64_t n = 0; !stop; ++n) {
                    if (paced)
                        std::this_thread::sleep_until(first + std::chrono::milliseconds(40 * n));
                    const std::string& frame = frames[n % frames.size()];
                    while (!player.InputData(frame.data(), frame.size()) && !stop)
                        std::this_thread::sleep_for(std::chrono::microseconds(500)); // the buffer is full
                    fed[static_cast<std::size_t>(i)] = n + 1;
                }
            });
        }
        // The user-interface thread only paints: it sleeps in its event loop between wake-ups.
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = CpuSeconds() - cpuStart;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        std::uint64_t decoded = 0;
        std::uint64_t fedAll = 0;
        std::uint64_t behind = 0;
        std::uint64_t painted = 0;
        for (int i = 0; i < streams; ++i) {
            const std::uint64_t d = players[static_cast<std::size_t>(i)]->Counts().framesDecoded;
            decoded += d;
            const std::uint64_t f = fed[static_cast<std::size_t>(i)];
            fedAll += f;
            behind = std::max<std::uint64_t>(behind, f > d ? f - d : 0);
            painted += panes[static_cast<std::size_t>(i)]->Painted();
        }
        stop = true;
        for (auto& t : feeders)
            t.join();
        for (auto& p : players)
            PlayerPorts::Free(p);

        state.counters["fed_fps_per_stream"] = static_cast<double>(fedAll) / streams / elapsed;
        state.counters["fps_per_stream"] = static_cast<double>(decoded) / streams / elapsed;
        state.counters["painted_fps_per_stream"] = static_cast<double>(painted) / streams / elapsed;
        state.counters["cpu_per_stream_pct"] = 100.0 * cpu / streams / elapsed;
        state.counters["most_frames_behind"] = static_cast<double>(behind);
    }
}

void BM_Wall720pRealTime(benchmark::State& state) { RunWall(state, true); }
void BM_Wall720pAsFastAsDecoded(benchmark::State& state) { RunWall(state, false); }

} // namespace

BENCHMARK(BM_Wall720pRealTime)->Arg(16)->Arg(36)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_Wall720pAsFastAsDecoded)->Arg(16)->Arg(36)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
