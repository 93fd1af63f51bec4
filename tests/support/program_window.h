// A whole program for window tests: the real main window in a folder of its own, with a
// settings file naming its callsign, its engine port and any more station settings, its
// modal boxes and dialogs answered through a test seam, and the clock the heard list reads.
#pragma once

#include "app/checkers_main.h"
#include "tests/support/test_seam.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

struct TProgramWindow {
    QTemporaryDir Folder;
    TTestSeam Seam;
    TUtcTime Now{2026, 12, 21, 2, 30, 5};
    std::unique_ptr<TForm1> Form;

    // stationLines are more "key=value" lines of the "Station setup" section, CR LF ended.
    TProgramWindow(const std::string& call, uint16_t agwPort, const std::string& stationLines) {
        QFile ini(Folder.filePath("quorvelante.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(("[Station setup]\r\nIncomingCall=" + call + "\r\n" + stationLines +
                       "[TNC setup]\r\nAGWPort=" + std::to_string(agwPort) + "\r\n")
                          .c_str());
        ini.close();
        Form = std::make_unique<TForm1>(Seam, Folder.path() + "/");
        St().UtcClock = [this] { return Now; };
        Form->show();
    }
    ~TProgramWindow() {
        Seam.Answers.assign(8, true); // the close question, if a link is still up
        Form->close();
    }
    TStation& St() { return Form->Station(); }
    void Click(TToolButton button) { QTest::mouseClick(Form->Button(button), Qt::LeftButton); }
};
