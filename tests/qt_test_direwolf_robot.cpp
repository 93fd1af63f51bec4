// A program window calls the robot station over two real Direwolf engines linked by the
// loopback audio bridge, and plays a few moves with the mouse; the robot answers each. The
// window hangs up, calls back, plays on and resigns by the Game menu: both stations end the
// game with the same result and keep the same record of the whole game.
// Skipped when direwolf is not installed.
#include "app/checkers_main.h"
#include "app/pdn_file.h"
#include "engine/game_adapter.h"
#include "engine/position.h"
#include "game/pdn_reader.h"
#include "tests/support/direwolf_pair.h"
#include "tests/support/program_window.h"
#include "tests/support/robot_process.h"
#include "tests/support/station_internals.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each message crosses the air and is acknowledged; the robot thinks a second at least.
constexpr int Deadline = 20000;

TEST(DirewolfRobot, AWindowCallsTheRobotPlaysByMouseCallsBackAndResigns) {
    if (std::string missing = TDirewolfPair::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    TDirewolfPair engines;
    ASSERT_TRUE(engines.Start()) << engines.Error;
    const std::string robotCall = engines.Call('b');
    TRobotProcess robot;
    robot.WriteSettings(engines.AgwPort('b'), false, robotCall);
    robot.Start();
    TProgramWindow window(engines.Call('a'), engines.AgwPort('a'), "BeaconInterval=0\r\n");
    TStation& station = window.St();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return station.Engine.Ports().size() == 6 &&
                   robot.Output.find("engine up") != std::string::npos;
        },
        Deadline))
        << robot.Output;

    const auto call = [&] {
        Probe(station).ConnectStation(0, engines.Call('a'), robotCall, "", 0);
        return QTest::qWaitFor([&] { return station.Session.Game().GameStarted == 1; }, Deadline);
    };
    ASSERT_TRUE(call()) << robot.Output << engines.Log('b');
    const TGame& game = station.Session.Game();
    EXPECT_EQ(game.LocalColour, cBlack);

    for (int move = 0; move < 3; ++move) {
        ASSERT_EQ(game.SideToMove, game.LocalColour);
        TWholeMoveList list;
        GenerateMoves(PositionFromGame(game), list);
        ASSERT_GT(list.Count, 0);
        for (const TMoveStep& step : MoveSteps(list[0]))
            window.Drag(step.FromCol, step.FromRow, step.ToCol, step.ToRow);
        ASSERT_NE(game.SideToMove, game.LocalColour) << "the drag played the move";
        ASSERT_TRUE(QTest::qWaitFor([&] { return game.SideToMove == game.LocalColour; }, Deadline))
            << robot.Output;
    }
    // The robot logged both sides' moves: three of the window's and three of its own.
    size_t moves = 0;
    for (size_t at = robot.Output.find(": move "); at != std::string::npos;
         at = robot.Output.find(": move ", at + 1))
        ++moves;
    EXPECT_EQ(moves, 6u) << robot.Output;

    // A call back: the game goes on at move 4 on both sides, the window's record with it.
    window.Click(TToolButton::Disconnect);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return robot.Output.find("game is kept") != std::string::npos; }, Deadline))
        << robot.Output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return station.Links.Channel(0).LinkState == lsNotConnected; }, Deadline));
    ASSERT_TRUE(call()) << robot.Output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return robot.Output.find("game resumed at move 4") != std::string::npos; }, Deadline))
        << robot.Output;
    EXPECT_EQ(station.Session.Record().Moves().size(), 6u) << "the window's record goes on";
    ASSERT_EQ(game.SideToMove, game.LocalColour);
    window.Seam.Answers = {true};
    window.Form->Resign1->trigger();
    ASSERT_EQ(game.GameStarted, 0);
    EXPECT_EQ(station.Session.Record().Outcome(), grWhiteWon);

    // One record on each side, the same game and result.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList files = robot.Records();
            return files.size() == 1 &&
                   ReadPdnGame(robot.RecordText(files.front())).Result == grWhiteWon;
        },
        Deadline))
        << robot.Output;
    const TPdnRecord robots = ReadPdnGame(robot.RecordText(robot.Records().front()));
    QFile kept(QString::fromStdString(window.Path(KeptRecordsFileName)));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const std::vector<TPdnRecord> own = ReadPdnGames(kept.readAll().toStdString()).Games;
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].Result, grWhiteWon);
    EXPECT_EQ(MoveTexts(own[0].Moves), MoveTexts(robots.Moves));
    EXPECT_EQ(own[0].Moves.size(), 6u);
    EXPECT_NE(robot.Output.find(": result 0-1: "), std::string::npos) << robot.Output;
}

} // namespace
