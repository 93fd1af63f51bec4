// A program as an operator runs it: the real main window in a folder of its own, answered
// through the test seam, with the clock the heard list reads fixed, that can be closed and
// started again in the same folder.
#pragma once

#include "app/checkers_main.h"
#include "dialogs/station_setup.h"
#include "tests/support/board_mouse.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_seam.h"
#include "views/board_view.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>

// Drags with the real mouse on the board widget, from one square's centre to another's, on
// the board as it is turned now.
inline void DragOnWidget(TForm1& form, int fromCol, int fromRow, int toCol, int toRow) {
    const int mask = form.Station().Settings.ReverseMask;
    auto centre = [&](int col, int row) {
        return QPoint(SquareCentre(col, mask), SquareCentre(row, mask));
    };
    QWidget* board = form.BoardImage;
    const QPoint from = centre(fromCol, fromRow), to = centre(toCol, toRow);
    QTest::mousePress(board, Qt::LeftButton, {}, from);
    QTest::mouseMove(board, (from + to) / 2);
    QTest::mouseMove(board, to);
    QTest::mouseRelease(board, Qt::LeftButton, {}, to);
}

struct TProgramWindow {
    QTemporaryDir Folder;
    TTestSeam Seam;
    TUtcTime Now{2026, 12, 21, 2, 30, 5};
    std::unique_ptr<TForm1> Form;

    // The settings file the program finds; empty for none.
    explicit TProgramWindow(const std::string& settings) {
        if (!settings.empty()) {
            QFile ini(Folder.filePath(SettingsFileName));
            if (ini.open(QIODevice::WriteOnly)) ini.write(settings.c_str());
        }
        Start();
    }
    // A station with its callsign and the engine's port; stationLines are more "key=value"
    // lines of the "Station setup" section, CR LF ended.
    TProgramWindow(const std::string& call, uint16_t agwPort, const std::string& stationLines = "")
        : TProgramWindow("[Station setup]\r\nIncomingCall=" + call + "\r\n" + stationLines +
                         "[TNC setup]\r\nAGWPort=" + std::to_string(agwPort) + "\r\n") {}
    ~TProgramWindow() { Close(); }

    void Start() {
        Form = std::make_unique<TForm1>(Seam, Folder.path() + "/");
        Probe(St()).UtcClock() = [this] { return Now; };
        Form->show();
    }
    // Closes as the close box does, answering Yes if a link is still up.
    void Close() {
        if (!Form) return;
        Seam.Answers.assign(8, true);
        Form->close();
        Form.reset();
        Seam.Answers.clear();
    }
    void Restart() {
        Close();
        Start();
    }

    TStation& St() { return Form->Station(); }
    std::string Path(const std::string& name) const {
        return Folder.filePath(QString::fromStdString(name)).toStdString();
    }
    void Click(TToolButton button) { QTest::mouseClick(Form->Button(button), Qt::LeftButton); }
    // Chooses "Settings", "Station Setup" and works the dialog while it is shown.
    void Setup(const std::function<void(TForm2&)>& work) {
        Seam.OnDialog = [&work](QDialog* shown) {
            shown->show();
            work(*static_cast<TForm2*>(shown));
        };
        Form->Stationsetup1->trigger();
        Seam.OnDialog = nullptr;
    }

    // Drags with the real mouse on the board, from one square's centre to another's.
    void Drag(int fromCol, int fromRow, int toCol, int toRow) {
        DragOnWidget(*Form, fromCol, fromRow, toCol, toRow);
    }
};
