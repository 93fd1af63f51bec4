// The other station for the screen-reader test: the test engine on a free port of 127.0.0.1
// and a station without a window, N0BBB, on it. It prints "port N" and then takes commands
// on standard input, one a line, each answered with "ok" once done or "failed WHAT":
//   call CALL        links with the station CALL (which must have registered)
//   move B6 A5       plays that move once it is this station's turn in a started game
//   chat TEXT        sends TEXT as a chat line
//   quit
#include "tests/support/live_station.h"
#include "tests/support/probe_input.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace {

constexpr int Deadline = 20000;

bool Wait(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, Deadline);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TTestEngine engine;
    if (!engine.Start()) return 1;
    TLiveStation other("N0BBB", engine.Port(), false);
    std::cout << "port " << engine.Port() << std::endl;

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        const std::optional<TProbeCommand> read = ReadProbeCommand();
        if (!read || read->Command == "quit") {
            app.quit();
            return;
        }
        const std::string& command = read->Command;
        const std::string& rest = read->Rest;
        std::string failed;
        if (command == "call") {
            if (!Wait([&] { return engine.ClientOf(rest) >= 0 && !other->Engine.Ports().empty(); }))
                failed = "registration of " + rest;
            else {
                Probe(*other).ConnectStation(0, "N0BBB", rest, "", 0);
                if (!Wait([&] { return other->Links.IsLinked(); })) failed = "link";
            }
        } else if (command == "move" && rest.size() == 5) {
            const int fromCol = rest[0] - 'A', fromRow = '8' - rest[1];
            const int toCol = rest[3] - 'A', toRow = '8' - rest[4];
            const TGame& game = other->Session.Game();
            const uint8_t piece = game.Board[SquareIndex(fromRow, fromCol)];
            if (!Wait([&] { return game.GameStarted == 1 && game.SideToMove == game.LocalColour; }))
                failed = "turn: started " + std::to_string(game.GameStarted) + ", to move " +
                         std::to_string(game.SideToMove) + ", own colour " +
                         std::to_string(game.LocalColour);
            else {
                DragOnBoard(*other, fromCol, fromRow, toCol, toRow);
                if (game.Board[SquareIndex(toRow, toCol)] != piece) failed = "move";
            }
        } else if (command == "chat") {
            if (!other->ChatEditEnter(rest)) failed = "chat";
        } else {
            failed = "command " + command;
        }
        QTest::qWait(100);
        std::cout << (failed.empty() ? std::string("ok") : "failed " + failed) << std::endl;
    });
    return app.exec();
}
