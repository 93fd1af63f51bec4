// The cost of one received chat line in the real main window (offscreen), around line 1,000
// and line 10,000 of the history: appended alone, and appended and then drawn by one turn of
// the event loop, as after every data frame. The cost per line must not grow with the history.
#include "tests/bench/bench_window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The lines whose cost is averaged: the last ones before and including the line measured.
constexpr int MeasuredLines = 100;

std::string ChatLine(int number) {
    return "Line " + std::to_string(number) + ": a fine evening on the band, your move?";
}

// A main window in a folder of its own, pointed at an engine port where nobody listens.
struct TWindow : TBenchWindow<> {
    void Receive(int number, bool draw) {
        Form->AppendChatLine(ChatLine(number), RemoteChatColour);
        if (draw) QApplication::processEvents();
    }
};

// Fills the history up to just before the lines measured, then times those lines; the time
// reported is the mean of one line.
void MeasureLines(benchmark::State& state, bool draw) {
    const int line = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TWindow window;
        // The history grows as in use: each line drawn, when drawing is part of the cost.
        for (int n = 1; n <= line - MeasuredLines; ++n)
            window.Receive(n, draw);
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        for (int n = line - MeasuredLines + 1; n <= line; ++n)
            window.Receive(n, draw);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count() / MeasuredLines);
    }
}

void ChatLineAppended(benchmark::State& state) {
    MeasureLines(state, false);
}

void ChatLineShown(benchmark::State& state) {
    MeasureLines(state, true);
}

} // namespace

// 20,000 lines: the history is full and every line pushes the oldest one out at the top.
BENCHMARK(ChatLineAppended)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ChatLineShown)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
