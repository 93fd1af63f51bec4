// Monitored frames in bursts, as a busy channel brings them: each burst cut from the engine's
// bytes, parsed, taken into the monitor log, then one turn of the event loop in which the
// Monitor window (offscreen) appends and draws the burst. The cost per frame must stay flat
// from 1,000 to 100,000 frames, though the log and the view stop growing at 5,000 lines; the
// longest turn tells how long the station waits, at worst, between two bursts.
// MonitoredFramesInBursts takes the log and the window alone; MonitoredFramesThroughTheStation
// the whole path of the program (the main window's station reads the bytes, its engine client
// cuts them, the Monitor of "View" shows them), and between bursts a chat line typed and a
// press on the board, timed until they are drawn.
#include "app/checkers_main.h"
#include "base/dialog_seam.h"
#include "tests/bench/bench_window.h"
#include "tests/support/board_mouse.h"
#include "tests/support/station_internals.h"
#include "views/board_view.h"
#include "views/monitor_window.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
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

// The real main window in a folder of its own, its engine port dead: the bursts are handed to
// the station as its socket hands what it read. The Monitor is open.
// Answers the question of "Server as Black" with Yes.
struct TYesSeam : TDialogSeam {
    bool Ask(QWidget*, const QString&, TDefaultAnswer) override { return true; }
};

struct TMonitoringWindow : TBenchWindow<TYesSeam> {
    TMonitoringWindow() {
        // The operator plays Black, who moves first.
        Probe(Form->Station()).ChooseServerColour(cBlack);
        Form->Monitor1->trigger();
        QApplication::processEvents();
    }
    double Seconds(const std::chrono::steady_clock::time_point& start) const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // A chat line typed and sent with Enter, until it is drawn.
    double ChatAnswer(int number) {
        const auto start = std::chrono::steady_clock::now();
        Form->ChatEdit->setText(QString("between bursts %1").arg(number));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(Form->ChatEdit, &press);
        QApplication::sendEvent(Form->ChatEdit, &release);
        QApplication::processEvents();
        return Seconds(start);
    }
    // A press and a release on one of the operator's men (it is picked up and put back), until
    // the board is drawn again.
    double BoardAnswer() {
        // A game runs, as while linked (each failed try to reach the dead engine stops it).
        Form->Station().Session.Start();
        const auto start = std::chrono::steady_clock::now();
        const int mask = Form->Station().Settings.ReverseMask;
        const QPointF at(SquareCentre(1, mask), SquareCentre(2, mask)); // B6, Black's
        const QPointF global = Form->BoardImage->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(Form->BoardImage, &press);
        QApplication::sendEvent(Form->BoardImage, &release);
        QApplication::processEvents();
        return Seconds(start);
    }
};

void MonitoredFramesThroughTheStation(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    double longestTurn = 0, longestChat = 0, longestBoard = 0, chatTotal = 0, boardTotal = 0;
    int answers = 0;
    for (auto _ : state) {
        TMonitoringWindow window;
        TStation& station = window.Form->Station();
        double spent = 0;
        for (int first = 0; first < frames; first += FramesPerBurst) {
            const std::string bytes = Burst(first);
            const auto start = std::chrono::steady_clock::now();
            Probe(station).AGWSocketRead(bytes);
            QApplication::processEvents();
            const double turn = window.Seconds(start);
            spent += turn;
            longestTurn = std::max(longestTurn, turn);
            const double chat = window.ChatAnswer(first);
            const double board = window.BoardAnswer();
            longestChat = std::max(longestChat, chat);
            longestBoard = std::max(longestBoard, board);
            chatTotal += chat;
            boardTotal += board;
            ++answers;
        }
        state.SetIterationTime(spent / frames);
    }
    state.counters["longest_burst_ms"] = longestTurn * 1000;
    // Between two bursts: the mean and the longest wait for a typed chat line and for a press
    // on the board to be drawn.
    state.counters["chat_ms"] = chatTotal / answers * 1000;
    state.counters["chat_longest_ms"] = longestChat * 1000;
    state.counters["board_ms"] = boardTotal / answers * 1000;
    state.counters["board_longest_ms"] = longestBoard * 1000;
}

} // namespace

BENCHMARK(MonitoredFramesInBursts)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(MonitoredFramesThroughTheStation)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
