// The program's window against the robot program: the real main window calls the real
// checkers-robot over the test engine and plays with the mouse, the chat line and the Game
// menu. Every way a game ends, a resignation in the middle of a capture and a call back among
// them, must leave both stations with the same result and the same record: the window's
// games.pdn and the robot's file in its games folder, both taken whole by the pdn tool.
#include "app/pdn_file.h"
#include "engine/game_adapter.h"
#include "engine/position.h"
#include "game/pdn_reader.h"
#include "robot/robot_texts.h"
#include "tests/support/program_window.h"
#include "tests/support/robot_process.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"
#include "tests/support/tool_run.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string WindowCall = "N0WIN";
constexpr int Deadline = 15000;

std::string ReadText(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

class WindowAgainstRobot : public ::testing::Test {
  public:
    TTestEngine Engine;
    TRobotProcess Robot;
    std::unique_ptr<TProgramWindow> Window;
    std::mt19937 Random{20270104};

    void SetUp() override {
        ASSERT_TRUE(Engine.Start());
        Robot.WriteSettings(Engine.Port(), false);
        Robot.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Engine.ClientOf(RobotCall) >= 0; }, Deadline))
            << Robot.Output;
        Window =
            std::make_unique<TProgramWindow>(WindowCall, Engine.Port(), "BeaconInterval=0\r\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Engine.ClientOf(WindowCall) >= 0; }, Deadline));
    }

    TStation& St() { return Window->St(); }
    const TGame& Game() { return St().Session.Game(); }
    bool OwnTurn() { return St().Session.OwnTurn(); }

    // Calls the robot and waits until its game runs.
    void Call() {
        Probe(St()).ConnectStation(0, WindowCall, RobotCall, "", 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Game().GameStarted == 1; }, Deadline))
            << Robot.Output;
    }
    void HangUp() {
        Window->Click(TToolButton::Disconnect);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return St().Links.Channel(0).LinkState == lsNotConnected; }, Deadline));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Robot.Output.find("game is kept") != std::string::npos; }, Deadline))
            << Robot.Output;
    }

    // One move of the window by mouse, then the robot's answer or the end of the game.
    void PlayMove(bool randomly) {
        ASSERT_TRUE(OwnTurn());
        TWholeMoveList list;
        GenerateMoves(PositionFromGame(Game()), list);
        ASSERT_GT(list.Count, 0);
        const TWholeMove move = list[randomly ? static_cast<int>(Random() % list.Count) : 0];
        for (const TMoveStep& step : MoveSteps(move))
            Window->Drag(step.FromCol, step.FromRow, step.ToCol, step.ToRow);
        ASSERT_FALSE(OwnTurn()) << "the drag played the move";
        ASSERT_TRUE(QTest::qWaitFor([&] { return OwnTurn() || Game().GameStarted == 0; }, Deadline))
            << Robot.Output;
    }

    // A line typed into the chat and sent with Enter.
    void Type(const std::string& text) {
        Window->Form->ChatEdit->setText(QString::fromStdString(text));
        QTest::keyClick(Window->Form->ChatEdit, Qt::Key_Return);
    }

    std::vector<TPdnRecord> WindowRecords() {
        return ReadPdnGames(ReadText(Window->Path(KeptRecordsFileName))).Games;
    }
    std::vector<TPdnRecord> RobotRecords() {
        std::vector<TPdnRecord> records;
        for (const QString& name : Robot.Records())
            records.push_back(ReadPdnGame(Robot.RecordText(name)));
        return records;
    }

    // The game just ended: one record on each side, the same moves, players and result, and
    // the result shown in the window's status and written in the robot's log.
    void ExpectTheSameEnd(TGameResult result) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Game().GameStarted == 0; }, Deadline))
            << Robot.Output;
        // A game set aside at a link's end was written unfinished; its end goes to that file.
        // The robot's log comes through a pipe and may be read after the file is seen.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const std::vector<TPdnRecord> records = RobotRecords();
                return records.size() == 1 && records[0].Result != grOpen &&
                       Robot.Output.find(": result ") != std::string::npos;
            },
            Deadline))
            << Robot.Output;
        const std::vector<TPdnRecord> own = WindowRecords();
        ASSERT_EQ(own.size(), 1u);
        const TPdnRecord robots = RobotRecords().front();
        EXPECT_EQ(own[0].Result, result);
        EXPECT_EQ(robots.Result, result);
        EXPECT_EQ(MoveTexts(own[0].Moves), MoveTexts(robots.Moves));
        EXPECT_EQ(MoveTexts(own[0].Moves), MoveTexts(St().Session.Record().Moves()));
        EXPECT_EQ(own[0].Tag("White"), robots.Tag("White"));
        EXPECT_EQ(own[0].Tag("Black"), robots.Tag("Black"));
        EXPECT_FALSE(own[0].Moves.empty());
        const std::string pdnResult(PdnResult(result));
        EXPECT_NE(Robot.Output.find(": result " + pdnResult + ": "), std::string::npos)
            << Robot.Output;
        EXPECT_EQ(St().Session.Record().Result(), pdnResult);
        EXPECT_EQ(Window->Form->Panel(TPanel::Hint)->text().toStdString(),
                  Probe(St()).GameOverText());
        EXPECT_FALSE(Probe(St()).GameOverText().empty());
        // One stop, and no second record of the robot's station beside its games folder.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(Robot.Path(KeptRecordsFileName))));
        ExpectRecordsPassTheCheck();
    }

    // The pdn tool takes the window's games.pdn and every record of the robot's games folder
    // whole: one game each.
    void ExpectRecordsPassTheCheck() {
        std::string files = " '" + Window->Path(KeptRecordsFileName) + "'";
        for (const QString& name : Robot.Records())
            files += " '" + Robot.Path("games/") + name.toStdString() + "'";
        const TToolRun check = RunTool("pdn", "check" + files);
        EXPECT_EQ(check.Status, 0) << check.Output;
        EXPECT_EQ(check.Output, "2 games read, 0 refused\n");
    }
};

// The window's own colour wins, loses or draws: the record's result for it.
TGameResult Lost(uint8_t colour) {
    return WinFor(static_cast<uint8_t>(1 - colour));
}

TEST_F(WindowAgainstRobot, NoMoveLeftEndsTheGameOnBothStations) {
    Call();
    for (int move = 0; move < 150 && Game().GameStarted == 1; ++move) {
        PlayMove(true);
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(Game().GameStarted, 0) << "a caller who plays at random loses soon";
    const TGameResult result = St().Session.Record().Outcome();
    ASSERT_NE(result, grOpen);
    EXPECT_FALSE(St().Session.Record().EndedOffBoard());
    ExpectTheSameEnd(result);
}

struct TEndCase {
    std::string Name;
    std::function<void(WindowAgainstRobot&)> End;
    bool Drawn; // else the window resigned
};

class WindowAgainstRobotEnds : public WindowAgainstRobot,
                               public ::testing::WithParamInterface<TEndCase> {};

TEST_P(WindowAgainstRobotEnds, EndsTheGameOnBothStationsWithOneResult) {
    Call();
    // A move each: a game without moves leaves no record.
    PlayMove(false);
    if (HasFatalFailure()) return;
    const uint8_t own = Game().LocalColour;
    GetParam().End(*this);
    ExpectTheSameEnd(GetParam().Drawn ? grDrawn : Lost(own));
    EXPECT_EQ(Window->Form->Label3->text().toStdString(),
              GetParam().Drawn ? "" : (own == cBlack ? "White wins!" : "Black wins!"));
    const QString folder = QStringLiteral(QV_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    Window->Form->grab().save(folder + "/window_robot_" + QString::fromStdString(GetParam().Name) +
                              ".png");
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, WindowAgainstRobotEnds,
    testing::Values(
        TEndCase{"DrawOfferedByTheMenu",
                 [](WindowAgainstRobot& t) { t.Window->Form->OfferDraw1->trigger(); }, true},
        TEndCase{"DrawAskedForByTheCommand", [](WindowAgainstRobot& t) { t.Type("draw"); }, true},
        TEndCase{"ResignedByTheMenu",
                 [](WindowAgainstRobot& t) {
                     t.Window->Seam.Answers = {true};
                     t.Window->Form->Resign1->trigger();
                 },
                 false},
        TEndCase{"ResignedByTheCommand", [](WindowAgainstRobot& t) { t.Type("resign"); }, false}),
    [](const auto& info) { return info.param.Name; });

// Whether the side to move has a capture of two jumps or more.
bool HasMultipleJump(const TPosition& position) {
    TWholeMoveList list;
    GenerateMoves(position, list);
    for (const TWholeMove& move : list)
        if (move.Jumps >= 2) return true;
    return false;
}

// The window's move that sets up a capture of two jumps or more for its next turn: one after
// which every reply leaves it one, else one after which some reply does, else any; a draw
// among them is settled by the random numbers.
TWholeMove ShotMove(const TPosition& position, std::mt19937& random) {
    TWholeMoveList list;
    GenerateMoves(position, list);
    std::vector<int> best;
    int bestScore = -1;
    for (int i = 0; i < list.Count; ++i) {
        const TPosition after = MakeMove(position, list[i]);
        TWholeMoveList replies;
        GenerateMoves(after, replies);
        int shots = 0;
        for (const TWholeMove& reply : replies)
            shots += HasMultipleJump(MakeMove(after, reply));
        const int score = replies.Count > 0 && shots == replies.Count ? 2 : shots > 0 ? 1 : 0;
        if (score > bestScore) best.clear();
        if (score >= bestScore) {
            bestScore = score;
            best.push_back(i);
        }
    }
    return list[best[random() % best.size()]];
}

// The window resigns with the first jump of its double capture played and the rest to come:
// both records end at that jump, with the same result.
TEST_F(WindowAgainstRobot, AResignationInTheMiddleOfACaptureEndsBothRecordsAtTheSameJump) {
    Call();
    int moves = 0;
    while (Game().GameStarted == 1 && !HasMultipleJump(PositionFromGame(Game()))) {
        ASSERT_TRUE(OwnTurn());
        ASSERT_LT(++moves, 150) << Robot.Output;
        for (const TMoveStep& step : MoveSteps(ShotMove(PositionFromGame(Game()), Random)))
            Window->Drag(step.FromCol, step.FromRow, step.ToCol, step.ToRow);
        ASSERT_FALSE(OwnTurn()) << "the drag played the move";
        ASSERT_TRUE(QTest::qWaitFor([&] { return OwnTurn() || Game().GameStarted == 0; }, Deadline))
            << Robot.Output;
    }
    ASSERT_EQ(Game().GameStarted, 1) << "no double capture came for the window";
    TWholeMoveList list;
    GenerateMoves(PositionFromGame(Game()), list);
    const TWholeMove* capture =
        std::find_if(list.begin(), list.end(), [](const TWholeMove& m) { return m.Jumps >= 2; });
    const TMoveStep first = MoveSteps(*capture).front();
    Window->Drag(first.FromCol, first.FromRow, first.ToCol, first.ToRow);
    ASSERT_TRUE(OwnTurn()) << "the capture goes on";
    ASSERT_TRUE(St().Session.Record().Moves().back().SequenceOpen);
    const uint8_t own = Game().LocalColour;
    Window->Seam.Answers = {true};
    Window->Form->Resign1->trigger();
    ExpectTheSameEnd(Lost(own));
    const std::vector<TPdnRecord> records = WindowRecords();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_FALSE(records[0].Moves.empty());
    EXPECT_TRUE(records[0].Moves.back().SequenceOpen);
    EXPECT_TRUE(RobotRecords().front().Moves.back().SequenceOpen);
}

// A call back within the robot's ten minutes: the game goes on at its move on both stations,
// and the record of each goes on with it, to one record of the whole game on each side.
TEST_F(WindowAgainstRobot, ACallBackGoesOnWithTheGameAndBothRecords) {
    Call();
    PlayMove(false);
    PlayMove(false);
    if (HasFatalFailure()) return;
    const std::vector<TRecordedMove> before = St().Session.Record().Moves();
    ASSERT_EQ(before.size(), 4u);
    HangUp();
    if (HasFatalFailure()) return;
    Call();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Robot.Output.find("game resumed at move 3") != std::string::npos; }, Deadline))
        << Robot.Output;
    EXPECT_EQ(MoveTexts(St().Session.Record().Moves()), MoveTexts(before))
        << "the window's record goes on";
    EXPECT_TRUE(St().Session.Record().Fen().empty()) << "not from a set-up position";
    ASSERT_TRUE(OwnTurn());
    PlayMove(false);
    if (HasFatalFailure()) return;
    const uint8_t own = Game().LocalColour;
    Window->Seam.Answers = {true};
    Window->Form->Resign1->trigger();
    ExpectTheSameEnd(Lost(own));
    EXPECT_EQ(WindowRecords().at(0).Moves.size(), 6u);
}

} // namespace
