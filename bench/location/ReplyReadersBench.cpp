// How fast big list replies are converted from UTF-8 and read: a history track of 100 000
// positions (about 10 MB; the goal is under 0.5 s on one core) and a target list of 10 000.

#include "records/RecordReaders.h"
#include "util/TextHelpers.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::string Envelope(const char* msgId, const std::string& lines)
{
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<LUM>\r\n<MSGID>") + msgId +
           "</MSGID>\r\n<RESULT>0</RESULT>\r\n<MSGBODY>\r\n" + lines + "</MSGBODY>\r\n</LUM>\r\n";
}

std::string HistoryReply(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i) {
        const int s = i % 60, m = (i / 60) % 60, h = (i / 3600) % 24;
        char time[32];
        std::snprintf(time, sizeof time, "2026-12-25 %02d:%02d:%02d", h, m, s);
        lines += "<POSINFO sn='" + std::to_string(6 + i % 8) + "' gt='" + time + "' at='" + time + "' x='" +
                 std::to_string(116300000 + i % 180000) + "' y='" + std::to_string(39900000 + i % 9000) + "' v='" +
                 std::to_string((i * 37) % 12000) + "' dr='" + std::to_string(i % 360) + "' ds='" + std::to_string(i / 10) +
                 "' st='0102' am='0' oi='" + std::to_string(300 + i % 600) + "'/>\r\n";
    }
    return Envelope("LUWGetHis", lines);
}

std::string TargetsReply(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "<T id='6f1c2a3e-8d4b-4c1a-9e2f-" + std::to_string(100000000000 + i) +
                 "' name='\xE4\xBA\xAC" "A" + std::to_string(10000 + i) + "' uname='\xE9\x85\x8D\xE9\x80\x81" +
                 std::to_string(i) + "' simno='1380" + std::to_string(1000000 + i) + "' devno='D" +
                 std::to_string(20260000 + i) + "' gid='0001000100010102' urmk='' speed='80' icon='car.png' trole='0' index='" +
                 std::to_string(i) + "' kind='2' vdev='1" + std::to_string(10000000 + i) + "' c1='1' c2='1' c3='0' c4='0'/>\r\n";
    return Envelope("LUWCGetTarget5", lines);
}

void BM_HistoryReply(benchmark::State& state)
{
    const std::string reply = HistoryReply(static_cast<int>(state.range(0)));
    std::vector<Gpsinfo> positions;
    for (auto _ : state) {
        ReadHistoryPositions(Utf8ToAnsi(reply), positions);
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(positions.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB"] = static_cast<double>(reply.size()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_HistoryReply)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TargetsReply(benchmark::State& state)
{
    const std::string reply = TargetsReply(static_cast<int>(state.range(0)));
    std::vector<TargetInfo> targets;
    for (auto _ : state) {
        ReadTargets(Utf8ToAnsi(reply), targets);
        benchmark::DoNotOptimize(targets.data());
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(targets.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_TargetsReply)->Arg(10000)->Unit(benchmark::kMillisecond);

// The share of the conversion alone.
void BM_HistoryConversion(benchmark::State& state)
{
    const std::string reply = HistoryReply(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Utf8ToAnsi(reply).size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_HistoryConversion)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
