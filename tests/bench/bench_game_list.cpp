// Listing a file of 25,000 games: the scan of the text into the game list, and the list shown
// in the game list dialog (offscreen) with its first rows drawn, which must take well under a
// second; then the filter typed over the whole list. The model asks for the rows in view only.
#include "dialogs/game_list_dialog.h"
#include "game/pdn_reader.h"
#include "tests/bench/bench_window.h"
#include "tests/support/pdn_text.h"

#include <QLineEdit>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int Games = 25000;

// Games of 51 moves each, with players and events that differ from game to game.
std::string Collection() {
    std::string moves;
    for (size_t i = 0; i < WholeGame.size(); ++i) {
        if (i % 2 == 0) moves += std::to_string(i / 2 + 1) + ". ";
        moves += WholeGame[i] + (i % 10 == 9 ? "\n" : " ");
    }
    std::string text;
    for (int i = 0; i < Games; ++i)
        text = AppendedPdn(text, "[Event \"Club night " + std::to_string(i % 97) +
                                     "\"]\n[Site \"?\"]\n[Date \"2026.12.24\"]\n[Round \"-\"]\n"
                                     "[White \"N" +
                                     std::to_string(i % 10) +
                                     "AAA\"]\n"
                                     "[Black \"K" +
                                     std::to_string(i % 7) +
                                     "XYZ\"]\n"
                                     "[Result \"1-0\"]\n\n" +
                                     moves + "1-0\n");
    return text;
}

void ListGames(benchmark::State& state) {
    const std::string text = Collection();
    TGameListDialog dialog;
    dialog.show();
    for (auto _ : state) {
        const TGameList list(text);
        dialog.Show("collection.pdn", &list);
        dialog.Games->viewport()->repaint();
        if (dialog.Model->rowCount() != Games) state.SkipWithError("games lost");
        dialog.Show(QString(), nullptr);
    }
    state.SetItemsProcessed(state.iterations() * Games);
    state.counters["bytes"] = static_cast<double>(text.size());
}

void FilterGames(benchmark::State& state) {
    const TGameList list(Collection());
    TGameListDialog dialog;
    dialog.show();
    dialog.Show("collection.pdn", &list);
    for (auto _ : state) {
        dialog.FilterEdit->setText("n3aaa");
        dialog.Games->viewport()->repaint();
        if (dialog.Model->rowCount() != Games / 10) state.SkipWithError("wrong games");
        dialog.FilterEdit->clear();
    }
    state.SetItemsProcessed(state.iterations() * Games * 2);
}

} // namespace

BENCHMARK(ListGames)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterGames)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
