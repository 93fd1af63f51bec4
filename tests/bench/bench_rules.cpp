// The move rules' speed: TryMove on typical moves (a step, a capture, a refused move) and perft
// from the start, as nodes per second at growing depths (the rate stays flat as counts grow).
#include "game/perft.h"
#include "game/rules.h"
#include "support/position_builder.h"

#include <benchmark/benchmark.h>

namespace {

struct TTrial {
    TGame Game;
    uint8_t FromCol, FromRow, ToCol, ToRow;
};

// A step of a Black man, a White capture that goes on, and a move the rules refuse.
const TTrial Trials[] = {
    {StartPosition(cBlack), 1, 2, 0, 3},
    {PositionWith({{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}, {"H8", BlackMan}}, cWhite),
     0, 5, 2, 3},
    {StartPosition(cBlack), 1, 2, 1, 3},
};

void TryMoveRate(benchmark::State& state) {
    const TTrial& trial = Trials[state.range(0)];
    for (auto _ : state) {
        TGame game = trial.Game;
        benchmark::DoNotOptimize(
            TryMove(game, trial.FromCol, trial.FromRow, trial.ToCol, trial.ToRow));
        benchmark::DoNotOptimize(game);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) == 0 ? "step" : state.range(0) == 1 ? "capture" : "refused");
}
BENCHMARK(TryMoveRate)->DenseRange(0, 2);

void PerftRate(benchmark::State& state) {
    const TGame start = StartPosition(cBlack);
    uint64_t nodes = 0;
    for (auto _ : state)
        nodes += Perft(start, static_cast<int>(state.range(0)));
    state.SetItemsProcessed(static_cast<int64_t>(nodes));
}
BENCHMARK(PerftRate)->DenseRange(4, 7)->Unit(benchmark::kMillisecond);

} // namespace
