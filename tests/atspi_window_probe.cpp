// The program's main window for the AT-SPI test, in a game: the window's station N0AAA is
// called by a second station N0BBB (a station without a window) through the test engine,
// serves the game as White and has started it. Commands on standard input, one a line, each
// answered with "ok" once done:
//   tab board             Tab from the chat line until the board has the keyboard focus
//   key up|down|left|right|space|escape   a key on the focused widget
//   receive B6 A5         the other station drags that move; done when this board shows it
//   quit
#include "tests/support/live_station.h"
#include "tests/support/probe_input.h"
#include "tests/support/program_window.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"

#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr int Deadline = 10000;

bool Wait(const std::function<bool()>& done, const char* what) {
    if (QTest::qWaitFor(done, Deadline)) return true;
    std::fprintf(stderr, "no %s\n", what);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qv_atspi_window"));
    TTestEngine engine;
    if (!engine.Start()) return 1;
    TProgramWindow window("N0AAA", engine.Port());
    TLiveStation other("N0BBB", engine.Port(), false);
    TStation& station = window.St();
    if (!Wait([&] { return !station.Engine.Ports().empty() && !other->Engine.Ports().empty(); },
              "ports"))
        return 1;
    Probe(*other).ConnectStation(0, "N0BBB", "N0AAA", "", 0);
    if (!Wait([&] { return station.Links.IsLinked() && other->Links.IsLinked(); }, "link"))
        return 1;
    window.Click(TToolButton::ServerAsWhite); // answered Yes: Black, the caller, moves first
    window.Click(TToolButton::StartGame);
    if (!Wait([&] { return other->Session.Game().GameStarted == 1; }, "game")) return 1;
    window.Form->activateWindow();
    if (!QTest::qWaitForWindowActive(window.Form.get())) std::fprintf(stderr, "not active\n");
    window.Form->ChatEdit->setFocus();

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        const std::optional<TProbeCommand> read = ReadProbeCommand();
        if (!read) {
            app.quit();
            return;
        }
        const std::string& command = read->Command;
        const std::string& rest = read->Rest;
        // Without a window manager the window may lose the activation it had, and keys
        // then move no focus.
        if (!window.Form->isActiveWindow()) {
            std::fprintf(stderr, "activating again\n");
            window.Form->activateWindow();
            if (!QTest::qWaitForWindowActive(window.Form.get()))
                std::fprintf(stderr, "not active\n");
        }
        if (command == "tab") {
            for (int i = 0; i < 30 && QApplication::focusWidget() != window.Form->BoardImage; ++i) {
                QWidget* before = QApplication::focusWidget();
                QTest::keyClick(before, Qt::Key_Tab);
                if (!QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }, 2000))
                    break;
            }
        } else if (command == "key") {
            if (QWidget* focused = QApplication::focusWidget()) {
                QTest::keyClick(focused, static_cast<Qt::Key>(KeyOf(rest)));
                // The accessibility bridge hands a key to the bus's listeners first and
                // delivers it once they have let it pass.
                QTest::qWait(200);
            }
        } else if (command == "receive" && rest.size() == 5) {
            const int fromCol = rest[0] - 'A', fromRow = '8' - rest[1];
            const int toCol = rest[3] - 'A', toRow = '8' - rest[4];
            const uint8_t piece = other->Session.Game().Board[SquareIndex(fromRow, fromCol)];
            DragOnBoard(*other, fromCol, fromRow, toCol, toRow);
            Wait([&] { return station.Session.Game().Board[SquareIndex(toRow, toCol)] == piece; },
                 "received move");
        }
        // Queued work (the cell's focus, the words said) is done before the answer.
        QTest::qWait(50);
        std::cout << "ok" << std::endl;
    });
    std::cout << "ready" << std::endl;
    return app.exec();
}
