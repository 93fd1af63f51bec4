// A program window calls the robot station over two real Direwolf engines linked by the
// loopback audio bridge, and plays a few moves with the mouse; the robot answers each.
// Skipped when direwolf is not installed.
#include "engine/game_adapter.h"
#include "engine/position.h"
#include "tests/support/direwolf_pair.h"
#include "tests/support/program_window.h"
#include "tests/support/robot_process.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each message crosses the air and is acknowledged; the robot thinks a second at least.
constexpr int Deadline = 20000;

TEST(DirewolfRobot, AWindowCallsTheRobotAndPlaysAFewMovesByMouse) {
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

    station.ConnectStation(0, engines.Call('a'), robotCall, "", 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return station.Session.Game().GameStarted == 1; }, Deadline))
        << robot.Output << engines.Log('b');
    const TGame& game = station.Session.Game();
    EXPECT_EQ(game.LocalColour, cBlack);

    for (int move = 0; move < 3; ++move) {
        ASSERT_EQ(game.SideToMove, game.LocalColour);
        TWholeMoveList list;
        GenerateMoves(PositionFromGame(game), list);
        ASSERT_GT(list.Count, 0);
        for (const TStep& step : MoveSteps(list[0]))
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
}

} // namespace
