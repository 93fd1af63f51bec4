// Monitored frames in bursts, as a busy channel brings them: each burst cut from the engine's
// bytes, parsed, taken into the monitor log, then one turn of the event loop in which the
// Monitor window (offscreen) appends and draws the burst. The cost per frame must stay flat
// from 1,000 to 100,000 frames, though the log and the view stop growing at 5,000 lines; the
// longest turn tells how long the station waits, at worst, between two bursts.
#include "agw/monitor_window.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace {

constexpr int FramesPerBurst = 100;

std::string MonitoredFrame(int number) {
    const bool own = number % 3 == 0;
    const std::string from = own ? "N0AAA" : "N0BBB";
    const std::string to = own ? "N0BBB" : "N0AAA";
    const std::string text = "MOVE " + std::to_string(number % 32 + 1) + "-18\r";
    const std::string data = " 1:Fm " + from + " To " + to + " <I S" + std::to_string(number % 8) +
                             " R1 pid=0xF0 Len=" + std::to_string(text.size()) +
                             " P=0 >[03:14:19]\r" + text + "\r" + std::string(1, '\0');
    return BuildAGWHeader(0, own ? 'T' : 'I', 0, from, to, data.size()) + data;
}

std::string Burst(int first) {
    std::string bytes;
    for (int n = first; n < first + FramesPerBurst; ++n)
        bytes += MonitoredFrame(n);
    return bytes;
}

void MonitoredFramesInBursts(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    double longestTurn = 0;
    for (auto _ : state) {
        TMonitorLog log(SystemUtcTime);
        log.SetOwnCallsigns({"N0AAA"});
        TMonitorWindow window(log);
        window.show();
        QApplication::processEvents();
        double spent = 0;
        for (int first = 0; first < frames; first += FramesPerBurst) {
            const std::string bytes = Burst(first);
            const auto start = std::chrono::steady_clock::now();
            size_t offset = 0;
            while (auto frame = TakeAGWFrame(bytes, offset))
                log.Add(ParseAGWFrame(*frame));
            QApplication::processEvents();
            const std::chrono::duration<double> turn = std::chrono::steady_clock::now() - start;
            spent += turn.count();
            longestTurn = std::max(longestTurn, turn.count());
        }
        state.SetIterationTime(spent / frames);
    }
    state.counters["longest_burst_ms"] = longestTurn * 1000;
}

} // namespace

BENCHMARK(MonitoredFramesInBursts)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
