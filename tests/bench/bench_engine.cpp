// The computer opponent's figures: perft leaves per second on its generator against the
// rules' own perft at the same depth, search nodes per second, and the depth its search
// reaches in 0.1, 0.5 and 2 seconds from the start and from a few middle games.
#include "engine/endgame_db.h"
#include "engine/game_adapter.h"
#include "engine/search.h"
#include "game/perft.h"
#include "support/position_builder.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include <vector>

namespace {

void PerftRulesLeaves(benchmark::State& state) {
    const TGame start = StartPosition(cBlack);
    uint64_t leaves = 0;
    for (auto _ : state)
        leaves += Perft(start, static_cast<int>(state.range(0)));
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(PerftRulesLeaves)->Arg(8)->Unit(benchmark::kMillisecond);

void PerftFastLeaves(benchmark::State& state) {
    const TPosition start = PositionFromGame(StartPosition(cBlack));
    uint64_t leaves = 0;
    for (auto _ : state)
        leaves += FastPerft(start, static_cast<int>(state.range(0)));
    state.counters["leaves/s"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(PerftFastLeaves)->Arg(8)->Arg(12)->Unit(benchmark::kMillisecond);

// Middle games: a few openings played on by the engine at a small fixed depth.
std::vector<TPosition> Positions() {
    std::vector<TPosition> positions{StartingPosition(cEngineBlack)};
    TSearch search(16);
    for (int opening = 0; opening < 3; ++opening) {
        TPosition p = StartingPosition(cEngineBlack);
        TWholeMoveList list;
        GenerateMoves(p, list);
        p = MakeMove(p, list[(opening * 3) % list.Count]);
        // Played on past any position with a single move, which the search answers at once.
        for (int ply = 0; ply < 28; ++ply) {
            GenerateMoves(p, list);
            if (ply >= 18 && list.Count > 1) break;
            const TSearchResult r = search.Think(p, TSearchLimits{0, 4 + opening});
            if (!r.HasMove) break;
            p = MakeMove(p, r.Move);
        }
        positions.push_back(p);
    }
    return positions;
}

void SearchNodes(benchmark::State& state) {
    const TPosition start = StartingPosition(cEngineBlack);
    TSearch search;
    uint64_t nodes = 0;
    for (auto _ : state) {
        // Each iteration a new game: what the table kept from the last one would count.
        search.Forget();
        nodes += search.Think(start, TSearchLimits{0, static_cast<int>(state.range(0))}).Nodes;
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SearchNodes)->Arg(14)->Unit(benchmark::kMillisecond);

// Position 0 is the start, 1 to 3 middle games; the time is the search's limit.
void DepthReached(benchmark::State& state) {
    static const std::vector<TPosition> positions = Positions();
    const TPosition& p = positions[static_cast<size_t>(state.range(0))];
    TSearch search;
    TSearchResult r;
    for (auto _ : state)
        r = search.Think(p, TSearchLimits{static_cast<int>(state.range(1)), 64});
    state.counters["depth"] = r.Depth;
    state.counters["nodes/s"] = benchmark::Counter(
        static_cast<double>(r.Nodes) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(DepthReached)
    ->ArgsProduct({{0, 1, 2, 3}, {100, 500, 2000}})
    ->ArgNames({"position", "ms"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

// Building the endgame tables of up to N pieces into a fresh folder; the whole build of five
// pieces is `endgame-db DIR` (minutes).
void EndgameBuild(benchmark::State& state) {
    for (auto _ : state) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             ("qv_bench_endgame_" + std::to_string(getpid()));
        TEndgameDb db;
        std::string error;
        db.Build(
            folder.string(), static_cast<int>(state.range(0)), [](const std::string&) {}, error);
        std::filesystem::remove_all(folder);
    }
}
BENCHMARK(EndgameBuild)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// A probe of the tables beside the program (build/bin/endgame) in positions of five pieces
// spread over all of them, the files' pages in memory; skipped without the tables.
void EndgameProbe(benchmark::State& state) {
    const TEndgameDb* db = DefaultEndgameDb();
    if (db == nullptr || db->Pieces() < 5) {
        state.SkipWithError("no tables of five pieces in build/bin/endgame");
        return;
    }
    std::vector<TPosition> positions;
    for (const TMaterial& m : MaterialsUpTo(5)) {
        if (m.Pieces() != 5) continue;
        TPosition p;
        for (uint64_t i = 1; i < TableSize(m) && positions.size() % 64 != 63;
             i += TableSize(m) / 61)
            if (DbPosition(m, i, p)) positions.push_back(p);
        positions.push_back(p);
    }
    size_t i = 0;
    uint64_t known = 0;
    for (auto _ : state) {
        known += db->Probe(positions[i]) != dbUnknown;
        i = (i + 1) % positions.size();
    }
    benchmark::DoNotOptimize(known);
    state.counters["positions"] = static_cast<double>(positions.size());
}
BENCHMARK(EndgameProbe);

BENCHMARK_MAIN();
