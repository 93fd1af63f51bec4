// One real main window in a program folder of its own, with its own callsign and engine
// port, answered through a test seam; and a real mouse drag on its board.
#pragma once

#include "app/checkers_main.h"
#include "game/board_view.h"
#include "tests/support/test_seam.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <memory>
#include <string>

struct TProgram {
    QTemporaryDir Folder;
    TTestSeam Seam;
    std::unique_ptr<TForm1> Form;

    // more: further settings lines, CR LF ended.
    TProgram(const std::string& call, uint16_t agwPort, const std::string& more = "") {
        QFile ini(Folder.filePath("quorvelante.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(("[Station setup]\r\nIncomingCall=" + call +
                       "\r\n[TNC setup]\r\nAGWPort=" + std::to_string(agwPort) + "\r\n" + more)
                          .c_str());
        ini.close();
        Form = std::make_unique<TForm1>(Seam, Folder.path() + "/");
        Form->show();
    }
    ~TProgram() {
        Seam.Answers.assign(8, true); // the close question, if a link is still up
        Form->close();
    }
    TStation& St() { return Form->Station(); }
    void Click(TToolButton button) { QTest::mouseClick(Form->Button(button), Qt::LeftButton); }
};

// Drags with the real mouse on the board widget, from one square's centre to another's.
inline void DragOnWidget(TForm1& form, int fromCol, int fromRow, int toCol, int toRow) {
    const int mask = form.Station().ReverseMask;
    auto centre = [&](int col, int row) {
        return QPoint(20 + 49 * (col ^ mask) + 24, 20 + 49 * (row ^ mask) + 24);
    };
    QWidget* board = form.BoardImage;
    const QPoint from = centre(fromCol, fromRow), to = centre(toCol, toRow);
    QTest::mousePress(board, Qt::LeftButton, {}, from);
    QTest::mouseMove(board, (from + to) / 2);
    QTest::mouseMove(board, to);
    QTest::mouseRelease(board, Qt::LeftButton, {}, to);
}
