// The robot station as it runs: the real checkers-robot program on the test engine, called by
// a scripted caller that speaks the caller's side of the game protocol over AGW.
#include "agw/ax25_agw.h"
#include "engine/game_adapter.h"
#include "engine/position.h"
#include "game/pdn_reader.h"
#include "game/rules.h"
#include "link/game_protocol.h"
#include "link/link_table.h"
#include "robot/robot_limits.h"
#include "robot/robot_log.h"
#include "robot/robot_texts.h"
#include "tests/support/agw_probe.h"
#include "tests/support/robot_process.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"
#include "tests/support/tool_run.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string CallerCall = "N0CALL-1";
// The robot answers no sooner than a second after the caller's move; a little is lost to
// the clocks of two processes.
constexpr qint64 MinAnswerMs = 950;

// The caller: the client's side of the protocol, keeping its own board as the program does.
class TCaller {
  public:
    TAGWProbe Probe;
    bool Packed;
    TGame Game;
    std::vector<std::string> Lines; // every line received, in order
    std::vector<std::string> Chat;
    bool Linked = false;
    bool Ended = false;   // the link was reported gone
    bool Stopped = false; // "C2" came
    int RefusedSteps = 0; // robot steps the caller's rules did not take
    int Boards = 0;
    bool AnswersTag = true; // false: a station that links but speaks no game
    QElapsedTimer SinceMove;
    qint64 FirstAnswerMs = -1; // from the caller's last step to the robot's first one

    TCaller(uint16_t port, bool packed) : Probe(port, 15000), Packed(packed) {
        Game.SetIsServer(0);
        QObject::connect(&Probe.Socket, &QTcpSocket::readyRead, [this] { Take(); });
    }

    bool Register() {
        if (!Probe.WaitConnected()) return false;
        Probe.Send(AGWRegister(CallerCall));
        return Probe.WaitKind("X") >= 0;
    }
    void Call() {
        Linked = Ended = Stopped = false;
        Probe.Send(AGWConnect(0, CallerCall, RobotCall, 0xF0));
    }
    void HangUp() { Probe.Send(AGWDisconnect(0, CallerCall, RobotCall, 0xF0)); }
    void SendLine(const std::string& message) {
        Probe.Send(AGWData(0, CallerCall, RobotCall, 0xF0, message));
    }
    void Say(const std::string& text) { SendLine(EncodeChat(text)); }

    bool WaitFor(const std::function<bool()>& done, int ms = 15000) {
        return QTest::qWaitFor(done, ms);
    }
    size_t Mark() const { return Lines.size(); }
    bool WaitLine(const std::string& line, size_t from, int ms = 15000) {
        return WaitFor(
            [&] {
                for (size_t i = from; i < Lines.size(); ++i)
                    if (Lines[i] == line) return true;
                return false;
            },
            ms);
    }
    bool WaitChatContaining(const std::string& part, size_t fromChat, int ms = 15000) {
        return WaitFor(
            [&] {
                for (size_t i = fromChat; i < Chat.size(); ++i)
                    if (Chat[i].find(part) != std::string::npos) return true;
                return false;
            },
            ms);
    }

    uint8_t Colour() const { return Game.LocalColour; }
    bool MyTurn() const { return Game.GameStarted == 1 && Game.SideToMove == Colour(); }

    // Plays a legal move, one message per step; false when there is none.
    bool PlayMove(size_t choice) {
        TWholeMoveList list;
        GenerateMoves(PositionFromGame(Game), list);
        if (list.Count == 0) return false;
        const TWholeMove move = list[static_cast<int>(choice % list.Count)];
        for (const TMoveStep& step : MoveSteps(move)) {
            if (!TryMove(Game, step.FromCol, step.FromRow, step.ToCol, step.ToRow)) return false;
            SendLine(Packed ? EncodePackedMove(Game) : EncodeMove(Game));
        }
        SinceMove.start();
        FirstAnswerMs = -1;
        return true;
    }

  private:
    std::string Pending;
    size_t Read = 0;

    void Take() {
        for (; Read < Probe.Frames.size(); ++Read) {
            const TAGWFrame& frame = Probe.Frames[Read];
            if (frame.DataKind == 'C') Linked = true;
            if (frame.DataKind == 'd') {
                Ended = true;
                Linked = false;
            }
            if (frame.DataKind != 'D') continue;
            Pending += frame.Data;
            size_t end;
            while ((end = Pending.find('\r')) != std::string::npos) {
                const std::string line = Pending.substr(0, end + 1);
                Pending.erase(0, end + 1);
                Handle(line);
            }
        }
    }

    void Handle(const std::string& line) {
        Lines.push_back(line);
        const TGameMessage message = DecodeLine(line);
        if (std::holds_alternative<TTagMessage>(message)) {
            if (AnswersTag) SendLine(EncodeTag());
        } else if (const auto* board = std::get_if<TBoardMessage>(&message)) {
            const uint8_t started = Game.GameStarted;
            Game.SetBoardText(board->BoardText);
            Game.GameStarted = started;
            ++Boards;
        } else if (const auto* command = std::get_if<TCommandMessage>(&message)) {
            if (command->Command == "C0") Game.ResetPosition();
            if (command->Command == "C1") Game.GameStarted = 1;
            if (command->Command == "C2") {
                Game.GameStarted = 0;
                Stopped = true;
            }
        } else if (const auto* move = std::get_if<TPlainMoveMessage>(&message)) {
            Step(move->Squares);
        } else if (const auto* packed = std::get_if<TPackedMoveMessage>(&message)) {
            Step(packed->Squares);
        } else if (const auto* chat = std::get_if<TChatMessage>(&message)) {
            std::string text = chat->Text;
            if (!text.empty() && text.back() == '\r') text.pop_back();
            Chat.push_back(text);
        }
    }

    void Step(const TMoveStep& s) {
        if (FirstAnswerMs < 0 && SinceMove.isValid()) FirstAnswerMs = SinceMove.elapsed();
        const bool robots = Game.SideToMove != Colour();
        if (!robots || !TryMove(Game, s.FromCol, s.FromRow, s.ToCol, s.ToRow)) ++RefusedSteps;
    }
};

class RobotStation : public ::testing::Test {
  protected:
    TTestEngine Engine;
    TRobotProcess Robot;
    std::unique_ptr<TCaller> Caller;
    std::string SettingsBefore;
    std::mt19937 Random{20261224};

    // robotKeys: more of the robot's settings; clockSpeed: its minutes pass that much sooner.
    void Begin(bool packed, const std::string& robotKeys = "", int clockSpeed = 1) {
        ASSERT_TRUE(Engine.Start());
        Robot.ClockSpeed = clockSpeed;
        Robot.WriteSettings(Engine.Port(), packed, RobotCall, robotKeys);
        SettingsBefore = Robot.SettingsText();
        Robot.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Engine.ClientOf(RobotCall) >= 0; }, 10000))
            << Robot.Output;
        Caller = std::make_unique<TCaller>(Engine.Port(), packed);
        ASSERT_TRUE(Caller->Register());
    }

    // Calls and waits until the game runs.
    void CallAndStart() {
        const size_t from = Caller->Mark();
        Caller->Call();
        ASSERT_TRUE(Caller->WaitLine("C1\r", from)) << Robot.Output;
    }

    // The caller calls again, with a board of its own that knows nothing of the last game.
    void CallBack() {
        Caller->Game = TGame{};
        Caller->Game.SetIsServer(0);
        CallAndStart();
    }

    // The caller's move and the robot's answer, checked for its time and its legality.
    void PlayAndAwaitAnswer() {
        ASSERT_TRUE(Caller->MyTurn());
        // A caller who picks its moves at random loses soon to any search.
        ASSERT_TRUE(Caller->PlayMove(Random()));
        ASSERT_TRUE(Caller->WaitFor([&] { return Caller->MyTurn() || Caller->Stopped; }))
            << Robot.Output;
        if (Caller->Stopped && Caller->FirstAnswerMs < 0) return; // the caller's move won
        EXPECT_GE(Caller->FirstAnswerMs, MinAnswerMs);
        EXPECT_EQ(Caller->RefusedSteps, 0);
    }

    // The caller's move and the robot's, however soon it comes.
    void PlayAndAwaitTurn() {
        ASSERT_TRUE(Caller->MyTurn());
        ASSERT_TRUE(Caller->PlayMove(Random()));
        ASSERT_TRUE(Caller->WaitFor([&] { return Caller->MyTurn() || Caller->Stopped; }))
            << Robot.Output;
    }

    size_t ChatCount(const std::string& line, size_t from = 0) const {
        return static_cast<size_t>(
            std::count(Caller->Chat.begin() + static_cast<long>(from), Caller->Chat.end(), line));
    }
    size_t LogCount(const std::string& part) const {
        size_t count = 0;
        for (size_t at = Robot.Output.find(part); at != std::string::npos;
             at = Robot.Output.find(part, at + 1))
            ++count;
        return count;
    }

    // One of the robot's record files holds that result.
    bool SomeRecordHas(TGameResult result) {
        for (const QString& name : Robot.Records())
            if (ReadPdnGame(Robot.RecordText(name)).Result == result) return true;
        return false;
    }

    // The pdn tool takes every record of the robot's games folder whole.
    void ExpectRecordsPassTheCheck() {
        std::string files;
        for (const QString& name : Robot.Records())
            files += " '" + Robot.Path("games/") + name.toStdString() + "'";
        const TToolRun check = RunTool("pdn", "check" + files);
        EXPECT_EQ(check.Status, 0) << check.Output;
        EXPECT_EQ(check.Output, std::to_string(Robot.Records().size()) +
                                    (Robot.Records().size() == 1 ? " game" : " games") +
                                    " read, 0 refused\n");
    }

    void TearDown() override {
        // The robot only reads its settings.
        EXPECT_EQ(Robot.SettingsText(), SettingsBefore);
    }
};

class RobotStationEncodings : public RobotStation, public ::testing::WithParamInterface<bool> {};

// The greeting order, a whole game to its end, the record and its replay, in both encodings.
TEST_P(RobotStationEncodings, PlaysAWholeGameAndKeepsItsRecord) {
    Begin(GetParam());
    Caller->Call();
    ASSERT_TRUE(Caller->WaitLine("C1\r", 0)) << Robot.Output;
    // Tag, the board after the caller's tag, greeting lines, the board with its colour, C0, C1.
    const std::vector<std::string>& lines = Caller->Lines;
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], EncodeTag());
    EXPECT_EQ(lines[1].substr(0, 1), "B");
    size_t i = 2;
    while (i < lines.size() && lines[i][0] == 'T')
        ++i;
    EXPECT_GE(i, 4u) << "a few greeting lines";
    EXPECT_EQ(lines[2], "TWelcome to the test robot\r");
    ASSERT_EQ(lines.size(), i + 3);
    EXPECT_EQ(lines[i].substr(0, 1), "B");
    EXPECT_EQ(lines[i + 1], "C0\r");
    EXPECT_EQ(lines[i + 2], "C1\r");
    EXPECT_EQ(Caller->Colour(), cBlack);

    int moves = 0;
    size_t chat = Caller->Chat.size();
    while (!Caller->Stopped && moves < 150) {
        PlayAndAwaitAnswer();
        if (HasFatalFailure()) return;
        ++moves;
        // A draw the robot offers is taken: the game ends then too.
        for (; chat < Caller->Chat.size(); ++chat)
            if (Caller->Chat[chat].find("offers a draw") != std::string::npos) Caller->Say("draw");
        if (Caller->Chat.size() > chat) continue;
        Caller->WaitFor([&] { return Caller->Stopped; }, Caller->Stopped ? 0 : 50);
    }
    ASSERT_TRUE(Caller->Stopped) << "the game ends";
    QTest::qWait(300);
    EXPECT_EQ(std::count(Caller->Lines.begin(), Caller->Lines.end(), "C2\r"), 1)
        << "one stop for one end";
    // Its records are its own files; the program's collection of games is not kept beside.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Robot.Path("games.pdn"))));
    // The robot moved with the encoding its settings name.
    bool packedSeen = false, plainSeen = false;
    for (const std::string& line : Caller->Lines) {
        packedSeen |= std::holds_alternative<TPackedMoveMessage>(DecodeLine(line));
        plainSeen |= std::holds_alternative<TPlainMoveMessage>(DecodeLine(line));
    }
    EXPECT_EQ(packedSeen, GetParam());
    EXPECT_EQ(plainSeen, !GetParam());

    ASSERT_TRUE(QTest::qWaitFor([&] { return Robot.Records().size() == 1; }, 5000));
    const std::string pdn = Robot.RecordText(Robot.Records().front());
    const TPdnRecord record = ReadPdnGame(pdn);
    EXPECT_EQ(record.Tag("Black"), CallerCall);
    EXPECT_EQ(record.Tag("White"), RobotCall);
    EXPECT_EQ(record.Tag("Event"), "Packet radio game");
    EXPECT_EQ(record.Tag("Site"), RobotCall + ", port 1");
    EXPECT_NE(record.Result, grOpen);
    ASSERT_FALSE(record.Positions.empty());
    TGame last;
    last.SetBoardText(record.Positions.back());
    EXPECT_EQ(last.Board, Caller->Game.Board) << pdn;
    EXPECT_NE(Robot.Output.find("file written"), std::string::npos);
    ExpectRecordsPassTheCheck();
}

INSTANTIATE_TEST_SUITE_P(PlainAndPacked, RobotStationEncodings, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Packed" : "Plain"; });

// Each command with what it does on the link.
TEST_F(RobotStation, AnswersEveryCommand) {
    Begin(false);
    CallAndStart();
    if (HasFatalFailure()) return;

    size_t chat = Caller->Chat.size();
    Caller->Say("HELP");
    ASSERT_TRUE(Caller->WaitChatContaining("resign", chat));

    chat = Caller->Chat.size();
    Caller->Say("level 2");
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Chat.size() > chat; }));
    EXPECT_EQ(Caller->Chat.back(), LevelText(2));
    EXPECT_NE(Robot.Output.find("level 2"), std::string::npos);

    // Plain chat gets one hint, then no more for a while; board sends the position.
    chat = Caller->Chat.size();
    Caller->Say("nice weather");
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Chat.size() > chat; }));
    EXPECT_EQ(Caller->Chat.back(), TypeHelpText());
    chat = Caller->Chat.size();
    size_t from = Caller->Mark();
    Caller->Say("still here");
    Caller->Say("board");
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Chat.size() > chat; }));
    EXPECT_NE(Caller->Chat.back(), TypeHelpText());
    EXPECT_EQ(Caller->Lines[from].substr(0, 1), "B");

    // white: "B" with the robot's colour, then C0, C1; the robot, Black, moves first.
    from = Caller->Mark();
    Caller->Say("white");
    ASSERT_TRUE(Caller->WaitLine("C1\r", from));
    EXPECT_EQ(Caller->Colour(), cWhite);
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->MyTurn(); }));
    EXPECT_EQ(Caller->RefusedSteps, 0);
    PlayAndAwaitAnswer();
    if (HasFatalFailure()) return;

    // new: the same colours, C0 and C1 without a board.
    from = Caller->Mark();
    Caller->Say("New");
    ASSERT_TRUE(Caller->WaitLine("C1\r", from));
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->MyTurn(); }));
    EXPECT_EQ(Caller->Colour(), cWhite);
    // The unfinished game went to its record.
    EXPECT_EQ(Robot.Records().size(), 1);

    // black: the robot's first move of that game is in its record too, when the next begins.
    from = Caller->Mark();
    Caller->Say("black");
    ASSERT_TRUE(Caller->WaitLine("C1\r", from));
    EXPECT_EQ(Caller->Colour(), cBlack);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Robot.Records().size() == 2; }, 5000));

    // draw at the start: the robot's score is even, so it accepts and the game ends drawn,
    // but a game without a move leaves no record.
    Caller->Stopped = false;
    chat = Caller->Chat.size();
    Caller->Say("draw");
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Stopped; }));
    EXPECT_TRUE(Caller->WaitChatContaining(DrawAgreedText(), chat));
    QTest::qWait(300);
    EXPECT_EQ(Robot.Records().size(), 2);

    // resign in a new game: the robot wins. A command is answered once in a few seconds.
    QTest::qWait(static_cast<int>(TRepeatLimit::IntervalMs));
    from = Caller->Mark();
    Caller->Say("new");
    ASSERT_TRUE(Caller->WaitLine("C1\r", from));
    PlayAndAwaitAnswer();
    if (HasFatalFailure()) return;
    Caller->Stopped = false;
    chat = Caller->Chat.size();
    Caller->Say("resign");
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Stopped; }));
    EXPECT_TRUE(Caller->WaitChatContaining(CallerResignedText(), chat));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Robot.Records().size() == 3; }, 5000));
    EXPECT_TRUE(SomeRecordHas(grWhiteWon)) << Robot.Output;
}

// The lines the program's "Offer a draw", "Accept the draw" and "Resign" send: the robot
// answers them with its own, and a resignation stops the game once.
TEST_F(RobotStation, AnswersTheLinesOfTheProgramsGameEndButtons) {
    Begin(false);
    CallAndStart();
    if (HasFatalFailure()) return;
    size_t chat = Caller->Chat.size();
    Caller->Say("*** " + CallerCall + " offers a draw");
    ASSERT_TRUE(Caller->WaitChatContaining("*** " + RobotCall + " accepts the draw", chat))
        << Robot.Output;
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Stopped; }));

    size_t from = Caller->Mark();
    Caller->Say("new");
    ASSERT_TRUE(Caller->WaitLine("C1\r", from));
    PlayAndAwaitAnswer();
    if (HasFatalFailure()) return;
    Caller->Stopped = false;
    from = Caller->Mark();
    chat = Caller->Chat.size();
    Caller->Say("*** " + CallerCall + " resigns");
    ASSERT_TRUE(Caller->WaitChatContaining(CallerResignedText(), chat)) << Robot.Output;
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Stopped; }));
    QTest::qWait(300);
    EXPECT_EQ(
        std::count(Caller->Lines.begin() + static_cast<long>(from), Caller->Lines.end(), "C2\r"),
        1);
    // The draw at move 0 left no record.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Robot.Records().size() == 1; }, 5000));
    EXPECT_TRUE(SomeRecordHas(grWhiteWon)) << Robot.Output;
    ExpectRecordsPassTheCheck();
}

// A move the rules refuse changes nothing and is answered with the robot's position.
TEST_F(RobotStation, AnswersARefusedMoveWithThePosition) {
    Begin(false);
    CallAndStart();
    if (HasFatalFailure()) return;
    const TBoard before = Caller->Game.Board;
    const size_t from = Caller->Mark();
    const int boards = Caller->Boards;
    // A black man two rows forward onto an empty square is no move.
    TPlainMoveMessage nonsense{"b.piece", {0, 5, 0, 3}};
    Caller->SendLine(EncodePlainMove(nonsense));
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Boards > boards; })) << Robot.Output;
    EXPECT_EQ(Caller->Game.Board, before);
    EXPECT_EQ(Caller->Lines[from].substr(0, 1), "B");
    // The game goes on from there.
    PlayAndAwaitAnswer();
}

// A caller whose link dropped and who calls back gets the same game back.
TEST_F(RobotStation, ResumesTheGameOfACallerWhoCallsBack) {
    Begin(false);
    CallAndStart();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 3; ++i) {
        PlayAndAwaitAnswer();
        if (HasFatalFailure()) return;
    }
    const TBoard board = Caller->Game.Board;
    Caller->HangUp();
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Ended; }));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Robot.Output.find("link ended") != std::string::npos; }, 5000));
    const size_t chat = Caller->Chat.size();
    CallBack();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Caller->Game.Board, board);
    EXPECT_EQ(Caller->Colour(), cBlack);
    EXPECT_TRUE(Caller->WaitChatContaining("welcome back", chat)) << "the caller is told";
    PlayAndAwaitAnswer();
}

// One caller at a time: a second one is told that the robot is busy, with whom and since
// when, before its link is ended, and the first game goes on.
TEST_F(RobotStation, TurnsAwayASecondCallerAndPlaysOn) {
    Begin(false);
    CallAndStart();
    if (HasFatalFailure()) return;
    PlayAndAwaitAnswer();
    if (HasFatalFailure()) return;
    TAGWProbe second(Engine.Port(), 15000);
    ASSERT_TRUE(second.WaitConnected());
    second.Send(AGWRegister("N0TWO"));
    ASSERT_GE(second.WaitKind("X"), 0);
    second.Send(AGWConnect(0, "N0TWO", RobotCall, 0xF0));
    const int ended = second.WaitKind("d");
    ASSERT_GE(ended, 0) << Robot.Output;
    std::string heard;
    for (int i = 0; i < ended; ++i)
        if (second.Frames[i].DataKind == 'D') heard += second.Frames[i].Data;
    EXPECT_EQ(heard, EncodeChat(BusyText(RobotCall, CallerCall, 0))) << Robot.Output;
    EXPECT_NE(Robot.Output.find("N0TWO: turned away: busy with " + CallerCall), std::string::npos)
        << Robot.Output;
    QTest::qWait(200);
    EXPECT_FALSE(Caller->Ended);
    PlayAndAwaitAnswer();
    if (HasFatalFailure()) return;
    PlayAndAwaitAnswer();
}

// The engine goes away and comes back: the robot registers again and answers the next call.
TEST_F(RobotStation, KeepsRunningWhenTheEngineGoesAndReturns) {
    Begin(false);
    CallAndStart();
    if (HasFatalFailure()) return;
    const uint16_t port = Engine.Port();
    Caller.reset();
    Engine.Stop();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Robot.Output.find("engine down") != std::string::npos; }, 5000));
    QTest::qWait(1500);
    ASSERT_EQ(Robot.Process.state(), QProcess::Running);
    ASSERT_TRUE(Engine.Start(port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Engine.ClientOf(RobotCall) >= 0; }, 10000))
        << Robot.Output;
    Caller = std::make_unique<TCaller>(Engine.Port(), false);
    ASSERT_TRUE(Caller->Register());
    CallAndStart();
    if (HasFatalFailure()) return;
    PlayAndAwaitAnswer();
}

// The engine refuses the callsign while another program holds it: the robot logs it, keeps
// trying, and is on the air once the callsign is free.
TEST_F(RobotStation, TriesAgainWhileAnotherProgramHoldsItsCallsign) {
    ASSERT_TRUE(Engine.Start());
    Robot.WriteSettings(Engine.Port(), false);
    SettingsBefore = Robot.SettingsText();
    auto holder = std::make_unique<TAGWProbe>(Engine.Port());
    ASSERT_TRUE(holder->WaitConnected());
    holder->Send(AGWRegister(RobotCall));
    ASSERT_TRUE(holder->WaitKind("X") >= 0);
    const int holderClient = Engine.ClientOf(RobotCall);
    Robot.Start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Robot.Output.find("refused the callsign") != std::string::npos; }, 10000))
        << Robot.Output;
    // It tries every second or so, but says so once: the rest are counted.
    QTest::qWait(3500);
    EXPECT_EQ(LogCount("refused the callsign"), 1u) << Robot.Output;
    holder.reset();
    // The robot's own registration, not the holder's going.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const int client = Engine.ClientOf(RobotCall);
            return client > holderClient && Engine.Client(client).Socket != nullptr &&
                   Engine.ConnectedCount() == 1;
        },
        10000))
        << Robot.Output;
    Caller = std::make_unique<TCaller>(Engine.Port(), false);
    ASSERT_TRUE(Caller->Register());
    CallAndStart();
}

// The robot's clock in these tests: its minute is a second.
constexpr int MinuteASecond = 60;

// A station that links and never sends the game's tag holds the only channel: after a minute
// it is told and disconnected, and the next caller plays.
TEST_F(RobotStation, DisconnectsACallerWhoNeverSendsTheTag) {
    Begin(false, "", MinuteASecond);
    Caller->AnswersTag = false;
    Caller->Call();
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Ended; })) << Robot.Output;
    EXPECT_EQ(ChatCount(NoTagGoodbyeText()), 1u);
    EXPECT_EQ(LogCount(CallerCall + ": no game tag from the caller in a minute: disconnecting"), 1u)
        << Robot.Output;
    Caller->AnswersTag = true;
    CallAndStart();
}

// A caller who plays and then says nothing for IdleMinutes is told and disconnected; the
// game waits for the call back.
TEST_F(RobotStation, DisconnectsAnIdleCallerAndKeepsTheGame) {
    Begin(false, "IdleMinutes=3\r\n", MinuteASecond);
    CallAndStart();
    if (HasFatalFailure()) return;
    PlayAndAwaitTurn();
    if (HasFatalFailure()) return;
    const TBoard board = Caller->Game.Board;
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Ended; })) << Robot.Output;
    EXPECT_EQ(ChatCount(IdleGoodbyeText(3)), 1u);
    EXPECT_EQ(LogCount("nothing from the caller in 3 minutes: disconnecting"), 1u) << Robot.Output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Robot.Output.find("the game is kept") != std::string::npos; }, 5000));
    const size_t chat = Caller->Chat.size();
    CallBack();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Caller->Game.Board, board);
    EXPECT_TRUE(Caller->WaitChatContaining("welcome back", chat));
}

// A burst of one command and of moves the rules refuse: one answer each, one board.
TEST_F(RobotStation, AnswersARepeatedCommandAndRefusedMovesOnceInFiveSeconds) {
    Begin(false);
    CallAndStart();
    if (HasFatalFailure()) return;
    const int boards = Caller->Boards;
    const size_t chat = Caller->Chat.size();
    for (int i = 0; i < 50; ++i) {
        Caller->Say("help");
        Caller->SendLine(EncodePlainMove(TPlainMoveMessage{"b.piece", {0, 5, 0, 3}}));
    }
    Caller->Say("level 2");
    ASSERT_TRUE(Caller->WaitChatContaining(LevelText(2), chat)) << Robot.Output;
    QTest::qWait(500);
    EXPECT_EQ(ChatCount(HelpLines(1).front(), chat), 1u);
    EXPECT_EQ(ChatCount(RefusedMoveText(), chat), 1u);
    EXPECT_EQ(Caller->Boards - boards, 1);
    PlayAndAwaitAnswer();
}

// An engine that frees no frames: the chat the robot queues stays within its bound, the rest
// is dropped and logged once, and the game's own messages still go.
TEST_F(RobotStation, BoundsTheChatQueuedOnALinkThatDoesNotMove) {
    Begin(false, "", MinuteASecond);
    CallAndStart();
    if (HasFatalFailure()) return;
    Engine.OutstandingCount = 200;
    const size_t chat = Caller->Chat.size();
    QElapsedTimer spell;
    spell.start();
    constexpr int Helps = 60;
    for (int i = 0; i < Helps; ++i) {
        Caller->Say("help");
        // Past the five seconds of the robot's fast clock: every help is answered.
        QTest::qWait(120);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Robot.Output.find("queue is full") != std::string::npos; }, 5000))
        << Robot.Output;
    Engine.OutstandingCount = 0;
    // The queue goes out, and then a move of the caller is answered.
    PlayAndAwaitTurn();
    if (HasFatalFailure()) return;
    size_t bytes = 0;
    for (size_t i = chat; i < Caller->Chat.size(); ++i)
        bytes += Caller->Chat[i].size() + 2;
    const size_t helpBytes = [] {
        size_t total = 0;
        for (const std::string& line : HelpLines(1))
            total += line.size() + 2;
        return total;
    }();
    // What the engine took before it stopped freeing frames (paclen 80), and the bound.
    EXPECT_LE(bytes, TChatBound::LimitBytes + TLinkTable::MaxOutstanding * 80 + helpBytes);
    EXPECT_LT(ChatCount(HelpLines(1).front(), chat), static_cast<size_t>(Helps));
    EXPECT_EQ(LogCount("queue is full"), 1u);
}

// Games begun count: twenty on a link, and the day's for a callsign over its links; the
// caller is told, and games without a move leave no records.
TEST_F(RobotStation, PlaysTwentyGamesALinkAndTheDaysGamesOfACallsign) {
    Begin(false, "GamesPerDay=23\r\n", MinuteASecond);
    CallAndStart();
    if (HasFatalFailure()) return;
    const auto newGame = [&] {
        QTest::qWait(120); // past the robot's fast five seconds
        const size_t from = Caller->Mark();
        const size_t chat = Caller->Chat.size();
        Caller->Say("new");
        Caller->WaitFor([&] {
            return Caller->Chat.size() > chat &&
                   (Caller->Chat.back().starts_with("That was") ||
                    std::find(Caller->Lines.begin() + static_cast<long>(from), Caller->Lines.end(),
                              "C1\r") != Caller->Lines.end());
        });
        return Caller->Chat.back();
    };
    for (int game = 2; game <= TGameQuota::PerLink; ++game)
        ASSERT_EQ(newGame(), NewGameText(cBlack)) << game;
    EXPECT_EQ(newGame(), LinkGamesText(TGameQuota::PerLink));
    Caller->HangUp();
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Ended; }));
    CallAndStart();
    if (HasFatalFailure()) return;
    ASSERT_EQ(newGame(), NewGameText(cBlack));
    ASSERT_EQ(newGame(), NewGameText(cBlack));
    EXPECT_EQ(newGame(), DayGamesText(23));
    EXPECT_TRUE(Robot.Records().isEmpty());
}

// What a caller sends reaches the log as one short line of printing characters, and the
// same line sent again and again is one line with a count.
TEST_F(RobotStation, LogsTheCallersTextShortAndWithoutControlBytes) {
    Begin(false);
    CallAndStart();
    if (HasFatalFailure()) return;
    Caller->Say("\x1b[2J\x9b"
                "31m\x85red " +
                std::string(20000, 'x'));
    for (int i = 0; i < 30; ++i)
        Caller->Say("again");
    Caller->Say("level 2");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Robot.Output.find("level 2") != std::string::npos; }, 5000));
    for (const char c : Robot.Output) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_FALSE((byte < 0x20 && c != '\n') || byte == 0x7F) << "byte " << int(byte);
    }
    // A Latin-1 byte from 0x80 to 0x9F would be one in UTF-8 after 0xC2: none is written.
    EXPECT_EQ(Robot.Output.find("\xc2\x9b"), std::string::npos);
    EXPECT_EQ(Robot.Output.find('\x9b'), std::string::npos);
    EXPECT_NE(Robot.Output.find(": chat: .[2J.31m.red xxx"), std::string::npos) << Robot.Output;
    size_t longest = 0;
    for (size_t at = 0, end; (end = Robot.Output.find('\n', at)) != std::string::npos; at = end + 1)
        longest = std::max(longest, end - at);
    EXPECT_LE(longest, 40 + RobotLogEventLength);
    EXPECT_EQ(LogCount(": chat: again"), 2u) << "the line and its count";
    EXPECT_EQ(LogCount(": chat: again (29 more times)"), 1u) << Robot.Output;
}

// "Your game is saved": after SIGTERM and a start again, the caller's call back resumes it.
TEST_F(RobotStation, ResumesAfterARestartTheGameItKeptAtTheEnd) {
    Begin(false);
    CallAndStart();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 2; ++i) {
        PlayAndAwaitAnswer();
        if (HasFatalFailure()) return;
    }
    const TBoard board = Caller->Game.Board;
    const size_t chat = Caller->Chat.size();
    ::kill(static_cast<pid_t>(Robot.Process.processId()), SIGTERM);
    ASSERT_TRUE(Robot.Process.waitForFinished(10000));
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Ended; }));
    EXPECT_TRUE(Caller->WaitChatContaining(GoodbyeText(), chat, 100));
    const int before = Engine.ClientOf(RobotCall);
    Robot.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Engine.ClientOf(RobotCall) > before; }, 10000))
        << Robot.Output;
    CallBack();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Caller->Game.Board, board);
    EXPECT_TRUE(Caller->WaitChatContaining("welcome back, your game goes on at move 3", chat))
        << Robot.Output;
    PlayAndAwaitAnswer();
}

class RobotStationSignals : public RobotStation, public ::testing::WithParamInterface<int> {};

// SIGTERM or SIGINT while linked: goodbye in the chat, the record saved, the disconnect sent.
TEST_P(RobotStationSignals, EndCleanlyWhileLinked) {
    Begin(false);
    CallAndStart();
    if (HasFatalFailure()) return;
    PlayAndAwaitAnswer();
    if (HasFatalFailure()) return;
    const size_t chat = Caller->Chat.size();
    ::kill(static_cast<pid_t>(Robot.Process.processId()), GetParam());
    // The engine goes on answering while the robot closes: it ends the link when the engine
    // says that the goodbye is through.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Robot.Process.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(Robot.Process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Robot.Process.exitCode(), 0);
    ASSERT_TRUE(Caller->WaitFor([&] { return Caller->Ended; }));
    EXPECT_TRUE(Caller->WaitChatContaining(GoodbyeText(), chat, 100));
    int robot = -1;
    for (int i = 0; i < Engine.ClientCount(); ++i)
        if (Engine.Client(i).Call == RobotCall) robot = i;
    ASSERT_GE(robot, 0);
    EXPECT_FALSE(Engine.FramesOfKind(robot, 'd').empty()) << "the robot asked for the disconnect";
    // After its last data the robot asked how many frames the engine still held, and only
    // then for the disconnect.
    const std::string kinds = Engine.Kinds(robot);
    const std::string tail = kinds.substr(kinds.rfind('D'));
    EXPECT_NE(tail.find('Y'), std::string::npos) << kinds;
    EXPECT_LT(tail.find('Y'), tail.find('d')) << kinds;
    ASSERT_EQ(Robot.Records().size(), 1);
    const TPdnRecord record = ReadPdnGame(Robot.RecordText(Robot.Records().front()));
    EXPECT_EQ(record.Moves.size(), 2u);
    EXPECT_EQ(record.Result, grOpen);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, RobotStationSignals, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return info.param == SIGTERM ? "Sigterm" : "Sigint";
                         });

} // namespace
