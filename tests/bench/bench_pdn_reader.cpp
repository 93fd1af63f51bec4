// The cost of reading PDN files of 10, 100 and 1,000 whole games (each of 51 moves with a
// double capture written short, a crowning and comments): every move is resolved against the
// legal moves of its position and replayed through the rules. The cost per game must not
// grow with the number of games in the file.
#include "game/pdn_reader.h"
#include "tests/support/pdn_text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string GameText() {
    std::string text = "[Event \"Packet radio game\"]\n[GameType \"21\"]\n[Result \"1-0\"]\n\n";
    for (size_t i = 0; i < WholeGame.size(); ++i) {
        if (i % 2 == 0) text += std::to_string(i / 2 + 1) + ". ";
        text += (WholeGame[i] == "6x15x24" ? "6x24 {short}" : WholeGame[i]) + " ";
        if (i % 10 == 9) text += "\n";
    }
    return text + "1-0\n\n";
}

void ReadGames(benchmark::State& state) {
    std::string file;
    for (int64_t i = 0; i < state.range(0); ++i)
        file = AppendedPdn(file, GameText());
    for (auto _ : state) {
        const auto games = ReadPdnGames(file).Games;
        benchmark::DoNotOptimize(games.data());
        if (games.size() != static_cast<size_t>(state.range(0))) state.SkipWithError("games lost");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_game"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(ReadGames)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
