// The cost of painting the board in the real main window (offscreen), now that it is painted
// from the position instead of copied from kept bitmaps: the area under a dragged piece, as
// twice per mouse movement, and the whole board, as after every move.
#include "views/board_view.h"
#include "tests/bench/bench_window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using TWindow = TBenchWindow<>;

// Arg: the side of the square area painted, at the board's top-left inner corner, where the
// coordinates, squares and pieces all meet.
void BoardAreaPainted(benchmark::State& state) {
    TWindow window;
    const int side = static_cast<int>(state.range(0));
    const QRect area(10, 10, side, side);
    for (auto _ : state)
        window.Form->BoardImage->repaint(area);
}

} // namespace

BENCHMARK(BoardAreaPainted)->Arg(45)->Arg(432)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
