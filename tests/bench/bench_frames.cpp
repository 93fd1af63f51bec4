// The cost of cutting the engine's byte stream into frames: a burst of monitor frames of one
// station arrives in a single read, and the time per frame must not grow with the burst.
#include "agw/ax25_agw.h"
#include "app/station.h"
#include "beacon/heard_list.h"
#include "tests/support/recording_view.h"
#include "tests/support/station_internals.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// What an engine hands on for one beacon heard on the air: its monitor line, then the text.
std::string MonitorFrame() {
    const std::string text = " 1:Fm N0CALL To BEACON <UI pid=F0 Len=19 >[12:00:00]\r"
                             "[QUORVELANTE-0.06b]\r";
    return BuildAGWHeader(0, 'U', 0, "N0CALL", "BEACON", text.size()) + text;
}

void CutFrames(benchmark::State& state) {
    const auto frames = static_cast<size_t>(state.range(0));
    const std::string frame = MonitorFrame();
    std::string burst;
    burst.reserve(frame.size() * frames);
    for (size_t i = 0; i < frames; ++i)
        burst += frame;

    TRecordedStation s;
    TStation& station = s.Station;
    for (auto _ : state) {
        Probe(station).AGWSocketRead(burst);
        benchmark::DoNotOptimize(station.HeardList().Count());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * burst.size()));
    // The time per frame, read off directly: it stays flat when cutting is linear.
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(frames),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(CutFrames)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
