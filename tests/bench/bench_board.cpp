// The cost of painting the board in the real main window (offscreen), now that it is painted
// from the position instead of copied from kept bitmaps: the area under a dragged piece, as
// twice per mouse movement, and the whole board, as after every move.
#include "app/checkers_main.h"
#include "base/dialog_seam.h"
#include "game/board_view.h"
#include "tests/support/closed_port.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A main window in a folder of its own, pointed at an engine port where nobody listens.
struct TWindow {
    QTemporaryDir Folder;
    TClosedPort DeadEngine;
    TDialogSeam Seam;
    std::unique_ptr<TForm1> Form;

    TWindow() {
        QFile ini(Folder.filePath(SettingsFileName));
        if (ini.open(QIODevice::WriteOnly))
            // A callsign, so that no first-start setup dialog opens.
            ini.write(("[Station setup]\r\nIncomingCall=N0AAA\r\n[TNC setup]\r\nAGWPort=" +
                       std::to_string(DeadEngine.Port()) + "\r\n")
                          .c_str());
        ini.close();
        Form = std::make_unique<TForm1>(Seam, Folder.path() + "/");
        Form->show();
        QApplication::processEvents();
    }
};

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
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
