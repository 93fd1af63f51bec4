// A main window as the program runs it: a folder of its own with a settings file that names
// the station's callsign and the engine's port, boxes answered through the test seam.
#pragma once

#include "app/checkers_main.h"
#include "tests/support/test_seam.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <memory>
#include <string>

struct TProgramWindow {
    QTemporaryDir Folder;
    TTestSeam Seam;
    std::unique_ptr<TForm1> Form;

    TProgramWindow(const std::string& call, uint16_t agwPort) {
        QFile ini(Folder.filePath("quorvelante.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(("[Station setup]\r\nIncomingCall=" + call +
                       "\r\n[TNC setup]\r\nAGWPort=" + std::to_string(agwPort) + "\r\n")
                          .c_str());
        ini.close();
        Form = std::make_unique<TForm1>(Seam, Folder.path() + "/");
        Form->show();
    }
    ~TProgramWindow() {
        Seam.Answers.assign(8, true); // the close question, if a link is still up
        Form->close();
    }
    TStation& St() { return Form->Station(); }
    void Click(TToolButton button) { QTest::mouseClick(Form->Button(button), Qt::LeftButton); }
};
