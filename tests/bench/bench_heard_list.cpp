// The cost of one heard beacon in the heard list, through the station as the engine's monitor
// delivers it (the monitor text read, the time formatted by a fixed clock, the entry put at the
// front): with 100, 1,000 and 10,000 stations that are heard again in turn, and with beacons
// from ever new callsigns on a full list, where each new one pushes the oldest out. The cost
// per station must not grow with the number of stations.
#include "app/station.h"
#include "beacon/heard_list.h"
#include "tests/support/beacon_texts.h"
#include "tests/support/recording_view.h"
#include "tests/support/station_internals.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The callsign and the monitor text of each of count stations.
std::vector<std::pair<std::string, std::string>> Beacons(int count) {
    std::vector<std::pair<std::string, std::string>> beacons;
    beacons.reserve(count);
    for (int i = 0; i < count; ++i) {
        const std::string call = NumberedCall(i);
        beacons.emplace_back(call, BeaconMonitorText(call, i % 2 ? "WIDE1-1*,WIDE2-1" : ""));
    }
    return beacons;
}

// A station whose clock stands still, so every beacon is stamped with the same time.
struct THearingStation : TRecordedStation {
    THearingStation() {
        Probe(Station).UtcClock() = [] { return TUtcTime{2026, 12, 21, 2, 30, 5}; };
    }
};

void PerStation(benchmark::State& state, size_t stations) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * stations));
    state.counters["per_station"] = benchmark::Counter(
        static_cast<double>(stations),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every station already listed is heard once more, in turn; each moves to the front.
void UpdateHeardList(benchmark::State& state) {
    const auto beacons = Beacons(static_cast<int>(state.range(0)));
    THearingStation s;
    TStation& station = s.Station;
    for (const auto& [call, text] : beacons)
        Probe(station).UpdateHeardList("1", call, text);
    for (auto _ : state) {
        for (const auto& [call, text] : beacons)
            Probe(station).UpdateHeardList("1", call, text);
        benchmark::DoNotOptimize(station.HeardList().Count());
    }
    if (station.HeardList().Count() != beacons.size()) state.SkipWithError("stations lost");
    PerStation(state, beacons.size());
}

// 100,000 callsigns in turn on a list full at 10,000: every beacon is a station not (or no
// longer) listed.
void UpdateHeardListFlood(benchmark::State& state) {
    const auto beacons = Beacons(100000);
    THearingStation s;
    TStation& station = s.Station;
    for (auto _ : state) {
        for (const auto& [call, text] : beacons)
            Probe(station).UpdateHeardList("1", call, text);
        benchmark::DoNotOptimize(station.HeardList().Count());
    }
    if (station.HeardList().Count() != THeardList::MaxEntries) state.SkipWithError("not bounded");
    PerStation(state, beacons.size());
}

} // namespace

BENCHMARK(UpdateHeardList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateHeardListFlood)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
