// The real main window for the window benchmarks, in a folder of its own with a callsign (so
// no first-start setup opens) and an engine port where nobody listens; and the main function
// of a benchmark that needs a QApplication, offscreen unless a platform is named.
#pragma once

#include "app/checkers_main.h"
#include "base/dialog_seam.h"
#include "tests/support/closed_port.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

template <class TSeam = TDialogSeam> struct TBenchWindow {
    QTemporaryDir Folder;
    TClosedPort DeadEngine;
    TSeam Seam;
    std::unique_ptr<TForm1> Form;

    TBenchWindow() {
        QFile ini(Folder.filePath(SettingsFileName));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(("[Station setup]\r\nIncomingCall=N0AAA\r\n[TNC setup]\r\nAGWPort=" +
                       std::to_string(DeadEngine.Port()) + "\r\n")
                          .c_str());
        ini.close();
        Form = std::make_unique<TForm1>(Seam, Folder.path() + "/");
        Form->show();
        QApplication::processEvents();
    }
};

inline int RunWindowBenchmarks(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
