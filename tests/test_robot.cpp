// The robot station against a scripted caller: the greeting, every command, the "type help"
// limit, whole games whose robot moves the rules accept and that come after the think time,
// draws offered and taken, resignation, and a game taken up again after a link drop.
#include "game/pdn_reader.h"
#include "link/game_ends.h"
#include "robot/robot.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

namespace {

const std::string RobotCall = "N0ROB-7";
// The callsign that the buttons' chat lines must carry, spelt exactly like this, to be taken as
// the caller's.
const std::string CallerCall = "N0ABC";

// The station the robot runs on, as far as the robot can tell: one game session and one draw
// offer kept as the station keeps them, the messages it would send and the search asked for.
struct TFakeStation : TRobotActions {
    std::vector<std::string> Sent; // "T..." chat, "B..." board, "C0", "C1", "C2", "S" steps
    std::vector<std::string> Chat;
    std::vector<std::string> LogLines;
    TGameSession S;
    TDrawOffer Offer;
    bool Linked = false; // the tags are exchanged
    std::string Caller;
    TRobot* Robot = nullptr;
    // The newest search asked for and not yet answered. Empty means that the robot is not waiting
    // for a search, which the game loops use to tell whose turn it is.
    std::optional<TThinkRequest> Request;
    int Cancels = 0;
    // Counts steps that the rules or the colour check turned down; tests expect 0, since a robot
    // that plays by the same rules should never have one refused.
    int RefusedSteps = 0;
    std::vector<int64_t> StepTimes;
    // Points to the rig's clock and must be set before the first PlayStep, which reads through it.
    const int64_t* Clock = nullptr;

    uint8_t CallerColour() const { return static_cast<uint8_t>(1 - S.Game().LocalColour); }
    void Say(const std::string& line) {
        Sent.push_back("T" + line);
        Chat.push_back(line);
    }
    // The station's FinishGame: the robot hears it, then the owed "C2" goes.
    void Finish() {
        Offer.Lapse();
        if (S.Game().GameStarted == 0) return;
        Robot->GameFinished();
        S.Stop();
        Sent.push_back("C2");
    }
    // A step applied by the station's rules; the game it ends is finished after the step
    // has gone out.
    bool Apply(const TMoveStep& s, bool sent = true) {
        const uint8_t mover = S.Game().SideToMove;
        if (!S.ApplyStep(s.FromCol, s.FromRow, s.ToCol, s.ToRow).Applied) return false;
        // The robot's own move lapses any offer; the caller's leaves the robot's standing.
        if (mover == S.Game().LocalColour || Offer.By() != RobotName) Offer.Lapse();
        if (!sent) Sent.push_back("S");
        if (S.Record().Result() != "*") Finish();
        return true;
    }
    std::string RobotName;

    const TGameSession& Session() const override { return S; }
    std::string DrawOfferBy() const override { return Offer.By(); }
    void SendChat(const std::string& line) override { Say(line); }
    void ChooseColour(uint8_t robotColour) override {
        S.SetIsServer(1);
        S.SetServerColour(robotColour);
        S.NewGame();
        if (Linked) Sent.push_back("B" + S.BoardText());
    }
    void SendBoard() override { Sent.push_back("B" + S.BoardText()); }
    void NewGame() override {
        S.NewGame();
        Sent.push_back("C0");
    }
    void StartGame() override {
        S.Start();
        // The station names the players beside their colours while the game runs.
        const bool robotWhite = S.Game().ServerColour == cWhite;
        S.SetPlayers(robotWhite ? RobotName : Caller, robotWhite ? Caller : RobotName);
        Sent.push_back("C1");
    }
    void PlayStep(const TMoveStep& s) override {
        // The robot plays only its own colour, and only what the rules accept.
        const TGame& game = S.Game();
        StepTimes.push_back(*Clock);
        if (PieceColour(game.Board[SquareIndex(s.FromRow, s.FromCol)]) != game.ServerColour ||
            game.SideToMove != game.ServerColour || !Apply(s, false)) {
            ++RefusedSteps;
            Sent.push_back("S");
        }
    }
    void OfferDraw() override {
        Say(GameEndLine(elDrawOffer, RobotName));
        Offer.Make(RobotName);
    }
    void AcceptDraw() override {
        if (!Offer.Accept(RobotName)) return;
        Say(GameEndLine(elDrawAccept, RobotName));
        S.AgreeDraw();
        Finish();
    }
    void AgreeDraw() override {
        Say(GameEndLine(elDrawAccept, RobotName));
        S.AgreeDraw();
        Finish();
    }
    void CallerResigns() override {
        Say(GameEndLine(elResign, Caller));
        S.Resign(CallerColour());
        Finish();
    }
    void Resume(const TGame& game, const TGameRecord& record) override {
        TGame kept = game;
        kept.SetIsServer(1);
        // The robot plays the server's colour of the kept game.
        kept.RecomputeLocalColour();
        S.Resume(kept, record);
    }
    void StartThinking(const TThinkRequest& request) override { Request = request; }
    void CancelThinking() override { ++Cancels; }
    void Log(const std::string& line) override { LogLines.push_back(line); }

    // A chat line of the caller as the station takes it: a game-end line acted on first.
    void Hear(const std::string& line) {
        if (S.Game().GameStarted == 1) switch (DecodeGameEndLine(line, Caller)) {
            case elDrawOffer:
                Offer.Make(Caller);
                break;
            case elDrawAccept:
                if (Offer.Accept(Caller)) {
                    S.AgreeDraw();
                    Finish();
                }
                break;
            case elResign:
                S.Resign(CallerColour());
                Finish();
                break;
            default:
                break;
            }
        Robot->ChatReceived(line);
    }

    // Picks the game messages by their first letter. Chat entries start with "T", so a chat text
    // beginning with B or C can't be mistaken for one, and a board is shortened to "B" because
    // most cases only care that it was sent.
    std::vector<std::string> Commands() const {
        std::vector<std::string> commands;
        for (const std::string& m : Sent)
            if (m[0] == 'C' || m[0] == 'B') commands.push_back(m[0] == 'B' ? "B" : m);
        return commands;
    }
};

struct TRig {
    explicit TRig(TRobotSettings settings = {}) : Folder("robot") {
        Station.Clock = &Ms;
        Station.RobotName = RobotCall;
        if (settings.Games.empty()) settings.Games = Folder.Folder() + "games/";
        if (settings.KeptGames.empty()) settings.KeptGames = Folder.Folder() + "kept/";
        Settings = settings;
        Restart();
    }
    // The program ended and started again with the same folder: a new robot, a new clock.
    void Restart() {
        Robot.emplace(Station, Settings, RobotCall,
                      TRobotClock{[this] { return Ms; }, [this] { return Utc(); }});
        Station.Robot = &*Robot;
    }
    TUtcTime Utc() const {
        const int64_t minutes = Ms / 60000;
        return {2026,
                12,
                24,
                21 + static_cast<int>(minutes / 60) % 3,
                static_cast<int>(minutes % 60),
                static_cast<int>(Ms / 1000 % 60)};
    }
    void Call(const std::string& callsign = CallerCall) {
        Station.Caller = callsign;
        Robot->LinkUp(callsign, 0);
        Station.Linked = true;
        Robot->TagsExchanged();
    }
    void HangUp() {
        Station.Linked = false;
        Station.Offer.Lapse();
        Station.S.Stop();
        Robot->LinkDown();
    }
    void Say(const std::string& line) { Station.Hear(line); }
    void Clear() {
        Station.Sent.clear();
        Station.Chat.clear();
    }
    const TGame& Game() const { return Station.S.Game(); }
    // The search the robot asked for, answered at once by the real engine at a fixed depth
    // (so the game is the same every run), then the clock moved on past the think time.
    void Answer(int depth = 2) {
        ASSERT_TRUE(Station.Request);
        const TThinkRequest request = *Station.Request;
        Station.Request.reset();
        TSearch search(16);
        Robot->ThinkingDone(request.Id,
                            search.Think(request.Position, {0, depth}, nullptr, request.History));
        Ms += TRobot::MinThinkMs;
        Robot->Tick();
    }
    // One whole move of the caller, step by step through the station's rules.
    void CallerPlays(const TWholeMove& move) {
        for (const TMoveStep& s : MoveSteps(move)) {
            ASSERT_TRUE(Station.Apply(s));
            Robot->CallerMoved(s);
        }
    }
    // A call, the caller White at level 2, and three moves of each side: the caller's turn.
    void PlayOpening() {
        Call();
        Robot->ChatReceived("white");
        Robot->ChatReceived("level 2");
        for (int move = 0; move < 3; ++move) {
            Answer();
            CallerPlays(FirstMove());
        }
        Answer();
    }
    TWholeMove FirstMove() const {
        TWholeMoveList list;
        GenerateMoves(PositionFromGame(Game()), list);
        return list[0];
    }
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TTempFolder Folder;
    TRobotSettings Settings;
    int64_t Ms = 100000;
    TFakeStation Station;
    std::optional<TRobot> Robot;
};

TEST(Robot, GreetsTheCallerThenSetsUpAndStartsTheGame) {
    TRobotSettings settings;
    settings.Greeting = "Welcome to the N0ROB checkers robot";
    TRig rig(settings);
    rig.Call();
    // Compares the whole list, so an extra line would fail as well. The level and the colours
    // shown are the robot's defaults, since the settings here give only a greeting.
    EXPECT_EQ(rig.Station.Chat, (std::vector<std::string>{
                                    "Welcome to the N0ROB checkers robot",
                                    "N0ROB-7: a checkers robot, playing at level 3 of 5.",
                                    "New game: you play Black and move first.",
                                    "Commands: help new white black level N draw resign board",
                                }));
    // The greeting comes first, then the board with the robot's colour, "C0" and "C1".
    EXPECT_EQ(rig.Station.Sent[4], "B" + std::string(DefaultBoardText.substr(0, 68)) + "10");
    EXPECT_EQ(rig.Station.Commands(), (std::vector<std::string>{"B", "C0", "C1"}));
    EXPECT_TRUE(rig.Robot->Playing());
    EXPECT_EQ(rig.Robot->CallerColour(), cBlack);
    EXPECT_FALSE(rig.Station.Request) << "the caller moves first";
}

// An unset greeting must leave no empty line in front: the robot's own line is the first message.
TEST(Robot, WithoutAGreetingSettingStartsWithWhoItIs) {
    TRig rig;
    rig.Call();
    EXPECT_EQ(rig.Station.Chat.at(0), "N0ROB-7: a checkers robot, playing at level 3 of 5.");
}

// One typed line and the reaction to it. Chat may list only the first lines of a longer answer,
// whereas Commands must be complete, so an empty list there means that the game was left alone.
struct TCommandCase {
    std::string Line;
    std::vector<std::string> Chat;     // the answer, or its first lines
    std::vector<std::string> Commands; // the "B" and "C" messages it sends
};

class RobotCommands : public testing::TestWithParam<TCommandCase> {};

TEST_P(RobotCommands, AnswersInTheChatAndActs) {
    const TCommandCase& c = GetParam();
    TRig rig;
    rig.Call();
    rig.Clear();
    rig.Say(c.Line);
    ASSERT_GE(rig.Station.Chat.size(), c.Chat.size());
    EXPECT_EQ(std::vector<std::string>(rig.Station.Chat.begin(),
                                       rig.Station.Chat.begin() + c.Chat.size()),
              c.Chat);
    EXPECT_EQ(rig.Station.Commands(), c.Commands);
}

INSTANTIATE_TEST_SUITE_P(
    EachCommand, RobotCommands,
    testing::Values(
        TCommandCase{"help",
                     {"Type a command alone on a line:",
                      "new: a new game, same colours. white, black: a new game, you play that "
                      "colour.",
                      "level N: my level, 1 to 5 (now 3).",
                      "draw: offer or accept a draw. resign: give up. board: the position again."},
                     {}},
        TCommandCase{"  HeLp ", {"Type a command alone on a line:"}, {}},
        TCommandCase{"new", {"New game: you play Black and move first."}, {"C0", "C1"}},
        TCommandCase{
            "WHITE", {"New game: you play White, I play Black and move first."}, {"B", "C0", "C1"}},
        TCommandCase{"black", {"New game: you play Black and move first."}, {"B", "C0", "C1"}},
        TCommandCase{"level 5", {"I play at level 5 of 5 from my next move."}, {}},
        TCommandCase{"Level  1", {"I play at level 1 of 5 from my next move."}, {}},
        TCommandCase{
            "level 9", {"I play at level 3 of 5; type level 1 to level 5 to change it."}, {}},
        TCommandCase{
            "level", {"I play at level 3 of 5; type level 1 to level 5 to change it."}, {}},
        TCommandCase{"board", {"The position again: your move."}, {"B"}},
        // The caller's program hears its resignation back and ends the game too.
        TCommandCase{"resign", {"*** N0ABC resigns", "Game over: you resigned, I win."}, {"C2"}},
        // At the start nobody is better: the robot takes the offer.
        TCommandCase{"draw", {"*** N0ROB-7 accepts the draw", "Game over: draw agreed."}, {"C2"}},
        TCommandCase{"new game please", {"Type help for the commands."}, {}},
        TCommandCase{"*** N0ABC resigns", {"Game over: you resigned, I win."}, {"C2"}},
        TCommandCase{"*** N0ABC offers a draw",
                     {"*** N0ROB-7 accepts the draw", "Game over: draw agreed."},
                     {"C2"}},
        // Only the caller's own callsign, exactly, makes the line the button's.
        TCommandCase{"*** N0XYZ resigns", {"Type help for the commands."}, {}},
        TCommandCase{"*** n0abc resigns", {"Type help for the commands."}, {}}));

TEST(Robot, WhiteForTheCallerMakesTheRobotBlackAndMoveFirst) {
    TRig rig;
    rig.Call();
    rig.Clear();
    rig.Say("white");
    EXPECT_EQ(rig.Station.Sent.at(1).back(), '1') << "the board names the robot's colour";
    EXPECT_EQ(rig.Robot->CallerColour(), cWhite);
    ASSERT_TRUE(rig.Station.Request);
    rig.Answer();
    EXPECT_EQ(rig.Station.RefusedSteps, 0);
    EXPECT_EQ(rig.Game().SideToMove, cWhite);
}

TEST(Robot, TheLevelTypedIsTheLevelOfTheNextSearch) {
    TRig rig;
    rig.Call();
    rig.Say("level 5");
    rig.CallerPlays(rig.FirstMove());
    ASSERT_TRUE(rig.Station.Request);
    EXPECT_EQ(rig.Station.Request->Level, 5);
    EXPECT_EQ(rig.Station.Request->TimeMs, TRobot::ThinkMs);
}

TEST(Robot, AnswersPlainChatWithTypeHelpAtMostOnceAMinute) {
    TRig rig;
    rig.Call();
    rig.Clear();
    const std::vector<std::pair<int64_t, bool>> lines{
        {0, true}, {1000, false}, {59000, false}, {60000, true}, {60500, false}, {130000, true}};
    const int64_t start = rig.Ms;
    for (const auto& [at, answered] : lines) {
        rig.Ms = start + at;
        const size_t before = rig.Station.Chat.size();
        rig.Say("hello, nice day");
        EXPECT_EQ(rig.Station.Chat.size() - before, answered ? 1u : 0u) << "at " << at;
    }
    EXPECT_EQ(rig.Station.Chat.back(), "Type help for the commands.");
}

TEST(Robot, ItsMoveComesNoSoonerThanTheThinkTime) {
    TRig rig;
    rig.Call();
    rig.CallerPlays(rig.FirstMove());
    ASSERT_TRUE(rig.Station.Request);
    // The think time runs from the caller's move. The clock stands still between the calls, so
    // reading it here gives the time of that move.
    const int64_t moved = rig.Ms;
    TSearch search(16);
    // The result arrives at once, so only the robot's own waiting can hold the move back: one
    // millisecond short of MinThinkMs nothing is played, and at MinThinkMs exactly the move is.
    rig.Robot->ThinkingDone(rig.Station.Request->Id,
                            search.Think(rig.Station.Request->Position, {0, 2}));
    rig.Ms = moved + TRobot::MinThinkMs - 1;
    rig.Robot->Tick();
    EXPECT_TRUE(rig.Station.StepTimes.empty());
    rig.Ms = moved + TRobot::MinThinkMs;
    rig.Robot->Tick();
    EXPECT_EQ(rig.Station.StepTimes.size(), 1u);
    EXPECT_EQ(rig.Station.RefusedSteps, 0);
}

TEST(Robot, ASearchResultOfAnEarlierGameIsNotPlayed) {
    TRig rig;
    rig.Call();
    rig.CallerPlays(rig.FirstMove());
    ASSERT_TRUE(rig.Station.Request);
    const TThinkRequest stale = *rig.Station.Request;
    rig.Say("new");
    EXPECT_EQ(rig.Station.Cancels, 1);
    TSearch search(16);
    rig.Robot->ThinkingDone(stale.Id, search.Think(stale.Position, {0, 2}));
    rig.Ms += 5000;
    rig.Robot->Tick();
    EXPECT_TRUE(rig.Station.StepTimes.empty());
    EXPECT_EQ(rig.Robot->Game().Board, InitialBoard);
}

TEST(Robot, ARefusedMoveIsAnsweredWithThePosition) {
    TRig rig;
    rig.Call();
    rig.Clear();
    rig.Robot->CallerMoveRefused();
    // The board comes before the explanation, so the caller's display is right again by the time
    // the line can be read.
    EXPECT_EQ(rig.Station.Sent,
              (std::vector<std::string>{"B" + rig.Robot->Game().GetBoardText(),
                                        "TThat move is not allowed here: the position again."}));
}

TEST(Robot, PlaysTheStationsGameAndKeepsNoCopyOfItsOwn) {
    TRig rig;
    rig.Call();
    rig.CallerPlays(rig.FirstMove());
    rig.Answer();
    // The robot's game and record are the station's, not equal copies.
    EXPECT_EQ(&rig.Robot->Game(), &rig.Game());
    EXPECT_EQ(&rig.Robot->Record(), &rig.Station.S.Record());
    EXPECT_EQ(rig.Station.S.Record().Moves().size(), 2u);
}

TEST(Robot, ACallersNonsenseChangesNothingAndStopsNothing) {
    TRig rig;
    rig.Call();
    std::mt19937 random(5);
    const TGame game = rig.Robot->Game();
    for (int i = 0; i < 500; ++i) {
        std::string line(random() % 12, ' ');
        for (char& c : line)
            c = static_cast<char>(random() % 256);
        if (i % 50 == 0) line = "level " + line;
        rig.Say(line);
        // Steps the rules refuse, some off the board, as a faulty station might report them.
        const auto coordinate = [&] { return static_cast<uint8_t>(random() % 10); };
        const TMoveStep step{coordinate(), coordinate(), coordinate(), coordinate()};
        TGame trial = rig.Game();
        const bool legal = step.FromCol < 8 && step.FromRow < 8 && step.ToCol < 8 &&
                           step.ToRow < 8 &&
                           TryMove(trial, step.FromCol, step.FromRow, step.ToCol, step.ToRow);
        if (!legal) rig.Robot->CallerMoveRefused(true);
    }
    EXPECT_TRUE(rig.Robot->Playing());
    EXPECT_EQ(rig.Robot->Game(), game);
    EXPECT_EQ(rig.Game().GetBoardText(), game.GetBoardText());
    EXPECT_FALSE(rig.Station.Request);
}

// The record's moves played again from the start through the rules, jump by jump.
TGame ReplayRecord(const TGameRecord& record) {
    TGame game;
    game.ResetPosition();
    const auto row = [](int n) { return (n - 1) / 4; };
    // Four dark squares to a row, numbered from the top: rows 0, 2, 4 and 6 start at column 1, the
    // others at column 0. Square 22 gives row 21 / 4 = 5 and column 2 * 1 + 0 = 2, which is C3.
    const auto col = [](int n) { return 2 * ((n - 1) % 4) + ((n - 1) / 4 % 2 == 0 ? 1 : 0); };
    // Each pair of neighbouring squares is one jump or step, so a multiple capture with three
    // squares gives two calls of TryMove.
    for (const TRecordedMove& move : record.Moves())
        for (size_t i = 1; i < move.Squares.size(); ++i) {
            const int from = move.Squares[i - 1], to = move.Squares[i];
            EXPECT_TRUE(TryMove(game, col(from), row(from), col(to), row(to))) << move.Text();
        }
    return game;
}

// The caller plays every move the station's rules allow, picked by a seeded generator.
struct TGameCase {
    std::string Name;
    std::string Colour; // what the caller types first
    // Seeds the choice among the caller's legal moves, so each case is one fixed game.
    unsigned Seed;
};

class RobotWholeGame : public testing::TestWithParam<TGameCase> {};

TEST_P(RobotWholeGame, EndsWithTheResultTheStopAndTheRecord) {
    TRig rig;
    rig.Call();
    rig.Say(GetParam().Colour);
    std::mt19937 random(GetParam().Seed);
    int64_t callerMovedAt = rig.Ms;
    for (int ply = 0; ply < 400 && rig.Robot->Playing(); ++ply) {
        if (rig.Station.Request) {
            const size_t steps = rig.Station.StepTimes.size();
            rig.Answer(4);
            for (size_t i = steps; i < rig.Station.StepTimes.size(); ++i)
                EXPECT_GE(rig.Station.StepTimes[i] - callerMovedAt, TRobot::MinThinkMs);
            continue;
        }
        TWholeMoveList list;
        GenerateMoves(PositionFromGame(rig.Game()), list);
        ASSERT_GT(list.Count, 0) << "the robot missed the end of the game";
        rig.CallerPlays(list[static_cast<int>(random() % list.Count)]);
        callerMovedAt = rig.Ms;
    }
    EXPECT_EQ(rig.Station.RefusedSteps, 0);
    ASSERT_FALSE(rig.Robot->Playing());
    // A random caller loses against the search.
    const std::vector<std::string>& chat = rig.Station.Chat;
    EXPECT_EQ(chat[chat.size() - 2], "Game over: you have no move left, I win.");
    EXPECT_EQ(chat.back(), "Type new for another game, white or black to choose your colour.");
    // The stop follows the lines, as the station owes it after the last move.
    EXPECT_EQ(rig.Station.Sent.end()[-2], "T" + chat.back());
    EXPECT_EQ(rig.Station.Sent.back(), "C2");
    EXPECT_EQ(std::count(rig.Station.Sent.begin(), rig.Station.Sent.end(), "C2"), 1);

    const std::string pdn = rig.Read(rig.Robot->LastRecordFile());
    const bool robotWhite = rig.Robot->CallerColour() == cBlack;
    EXPECT_NE(pdn.find(robotWhite ? "[Result \"0-1\"]" : "[Result \"1-0\"]"), std::string::npos);
    EXPECT_NE(pdn.find(robotWhite ? "[White \"N0ROB-7\"]" : "[White \"N0ABC\"]"),
              std::string::npos);
    EXPECT_NE(pdn.find(robotWhite ? "[Black \"N0ABC\"]" : "[Black \"N0ROB-7\"]"),
              std::string::npos);
    EXPECT_EQ(ReplayRecord(rig.Robot->Record()).Board, rig.Game().Board);
    TPdnTags tags = rig.Robot->Record().Tags();
    tags.Date = "2026.12.24";
    EXPECT_EQ(rig.Robot->Record().Outcome(), robotWhite ? grWhiteWon : grBlackWon);
    EXPECT_EQ(pdn, rig.Robot->Record().Pdn(tags));
}

INSTANTIATE_TEST_SUITE_P(BothColours, RobotWholeGame,
                         testing::Values(TGameCase{"CallerBlack", "black", 7},
                                         TGameCase{"CallerWhite", "white", 11}),
                         [](const auto& info) { return info.param.Name; });

// One way of calling back after a drop: how long after, under which callsign, and whether the old
// game is expected to go on.
struct TResumeCase {
    std::string Name;
    int64_t AfterMs;
    std::string Caller;
    bool Resumed;
};

class RobotResume : public testing::TestWithParam<TResumeCase> {};

TEST_P(RobotResume, GivesTheGameBackToACallerWhoCallsBackWithinTenMinutes) {
    const TResumeCase& c = GetParam();
    TRig rig;
    rig.PlayOpening();
    const TGame game = rig.Robot->Game();
    const std::vector<TRecordedMove> moves = rig.Robot->Record().Moves();
    rig.HangUp();
    const std::string file = rig.Robot->LastRecordFile();
    EXPECT_NE(rig.Read(file).find("[Result \"*\"]"), std::string::npos)
        << "the unfinished game is written when the link ends";
    EXPECT_EQ(rig.Robot->KeptGames(), 1u);

    rig.Ms += c.AfterMs;
    rig.Robot->Tick();
    rig.Clear();
    rig.Call(c.Caller);
    if (!c.Resumed) {
        EXPECT_EQ(rig.Station.Commands(), (std::vector<std::string>{"B", "C0", "C1"}));
        EXPECT_EQ(rig.Robot->Game().Board, InitialBoard);
        EXPECT_EQ(rig.Robot->CallerColour(), cBlack);
        return;
    }
    // The same position, colours and record on the station, whose answer to the tag carries
    // it; then "C1" without "C0", which would reset the board.
    EXPECT_EQ(rig.Game().GetBoardText(), game.GetBoardText());
    EXPECT_EQ(rig.Station.Commands(), (std::vector<std::string>{"C1"}));
    EXPECT_EQ(rig.Station.Chat, (std::vector<std::string>{
                                    "N0ROB-7: welcome back, your game goes on at move 4.",
                                    "You play White, I play at level 2 of 5; your move.",
                                    "Type help for the commands.",
                                }));
    EXPECT_EQ(rig.Game().Board, game.Board);
    EXPECT_EQ(rig.Game().SideToMove, game.SideToMove);
    EXPECT_EQ(rig.Robot->Record().Moves(), moves);
    EXPECT_EQ(rig.Robot->KeptGames(), 0u);
    // The game goes on, and its end goes to the same file.
    rig.CallerPlays(rig.FirstMove());
    rig.Answer();
    EXPECT_EQ(rig.Station.RefusedSteps, 0);
    rig.Say("resign");
    EXPECT_EQ(rig.Robot->LastRecordFile(), file);
    EXPECT_NE(rig.Read(file).find("[Result \"1-0\"]"), std::string::npos) << "Black won";
}

// The limit itself still counts as in time: ResumeMs after the drop the game goes on, a minute
// later it does not. The last case calls in time but under another callsign.
INSTANTIATE_TEST_SUITE_P(
    CallingBack, RobotResume,
    testing::Values(TResumeCase{"NineMinutesLater", 9 * 60000, CallerCall, true},
                    TResumeCase{"TenMinutesLater", TRobot::ResumeMs, CallerCall, true},
                    TResumeCase{"ElevenMinutesLater", 11 * 60000, CallerCall, false},
                    TResumeCase{"AnotherCaller", 60000, "N0XYZ", false}),
    [](const auto& info) { return info.param.Name; });

TEST(RobotResume, AGameDroppedWhileTheRobotThinksGoesOnWithItsMove) {
    TRig rig;
    rig.Call();
    rig.CallerPlays(rig.FirstMove());
    rig.HangUp();
    EXPECT_EQ(rig.Station.Cancels, 1);
    rig.Station.Request.reset();
    rig.Clear();
    rig.Ms += 60000;
    rig.Call();
    EXPECT_EQ(rig.Station.Chat.at(1), "You play Black, I play at level 3 of 5; my move.");
    rig.Answer();
    EXPECT_EQ(rig.Station.StepTimes.size(), 1u);
    EXPECT_EQ(rig.Station.RefusedSteps, 0);
}

TEST(Robot, ResignationIsAWinForTheRobotInTheRecord) {
    TRig rig;
    rig.Call();
    rig.CallerPlays(rig.FirstMove());
    rig.Answer();
    rig.Say("Resign");
    EXPECT_EQ(rig.Station.Chat.end()[-2], "Game over: you resigned, I win.");
    EXPECT_NE(rig.Read(rig.Robot->LastRecordFile()).find("[Result \"0-1\"]"), std::string::npos)
        << "White won";
    rig.Clear();
    rig.Ms += TRepeatLimit::IntervalMs;
    rig.Say("resign");
    EXPECT_EQ(rig.Station.Chat,
              (std::vector<std::string>{"No game is running: type new for a game."}));
}

TEST(Robot, SaysGoodbyeAndSavesTheGameWhenTheProgramEnds) {
    TRig rig;
    rig.Call();
    rig.CallerPlays(rig.FirstMove());
    rig.Answer();
    rig.Clear();
    rig.Robot->Shutdown();
    EXPECT_EQ(rig.Station.Chat,
              (std::vector<std::string>{"The station closes down now, 73. Your game is saved."}));
    // "1. " begins the move text, so finding it shows that the file holds moves and not just tags.
    EXPECT_NE(rig.Read(rig.Robot->LastRecordFile()).find("1. "), std::string::npos);
}

TEST(Robot, LogsTheLinkTheGameEachMoveTheResultTheFileAndTheEngine) {
    TRig rig;
    rig.Robot->EngineUp();
    rig.Call();
    rig.CallerPlays(rig.FirstMove());
    rig.Answer();
    rig.Say("resign");
    rig.Robot->EngineDown();
    std::vector<std::string> events;
    for (const std::string& line : rig.Station.LogLines)
        events.push_back(line.substr(line.find(' ', 11) + 1));
    const std::string file = rig.Robot->LastRecordFile();
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "-: engine up",
                  "N0ABC: link on port 1",
                  "N0ABC: game start: the caller plays Black, level 3",
                  "N0ABC: move Black 9-14 by N0ABC",
                  "N0ABC: move White " + rig.Robot->Record().Moves()[1].Text() + " by N0ROB-7",
                  "N0ABC: result 0-1: Game over: you resigned, I win.",
                  "N0ABC: file written: " + file,
                  "N0ABC: link ended",
                  "-: engine down",
              }));
}

// Both sides play the search at depth 6 until the condition holds; false when the game ended
// first. A caller whose search counts the quiet plies gives its men away early (it sees the
// end of the game near) and the game runs into one king against one; one whose search does
// not count them plays on to the mark of 40 quiet moves each, and knows the game's positions,
// so that it does not repeat one a third time before.
bool PlayEvenGameUntil(TRig& rig, const std::function<bool()>& until, bool callerCountsQuiet) {
    std::vector<uint64_t> seen;
    for (int ply = 0; ply < 600 && rig.Robot->Playing(); ++ply) {
        if (until()) return true;
        if (rig.Station.Request) {
            rig.Answer(6);
            continue;
        }
        TSearch search(16);
        TPosition p = PositionFromGame(rig.Game());
        if (callerCountsQuiet) p.Quiet = static_cast<uint8_t>(rig.Robot->QuietPlies());
        const TSearchResult found =
            search.Think(p, {0, 6}, nullptr, callerCountsQuiet ? std::vector<uint64_t>{} : seen);
        seen.push_back(p.Hash);
        rig.CallerPlays(found.Move);
        seen.push_back(PositionFromGame(rig.Game()).Hash);
    }
    return false;
}

bool LastLogHas(const TRig& rig, const std::string& text) {
    // The check for an empty log comes first, as back() on an empty vector is undefined.
    return !rig.Station.LogLines.empty() &&
           rig.Station.LogLines.back().find(text) != std::string::npos;
}

struct TOfferCase {
    std::string Name;
    bool CallerCountsQuiet;
    std::string Reason; // in the log
    std::string Answer; // the caller's
};

class RobotOffer : public testing::TestWithParam<TOfferCase> {};

TEST_P(RobotOffer, ComesInADrawnEndingAndTheCallersAnswerEndsTheGameDrawn) {
    const TOfferCase& c = GetParam();
    TRig rig;
    rig.Call();
    ASSERT_TRUE(PlayEvenGameUntil(
        rig, [&] { return rig.Robot->OfferStanding(); }, c.CallerCountsQuiet));
    EXPECT_TRUE(LastLogHas(rig, c.Reason)) << rig.Station.LogLines.back();
    if (c.Reason == "40 moves each") {
        EXPECT_GE(rig.Robot->QuietPlies(), QuietPliesForDraw);
        EXPECT_LT(rig.Robot->QuietPlies(), QuietPliesForDraw + 2) << "offered at the mark";
    }
    const std::vector<std::string>& chat = rig.Station.Chat;
    EXPECT_EQ(std::vector<std::string>(chat.end() - 2, chat.end()),
              (std::vector<std::string>{"*** N0ROB-7 offers a draw",
                                        "Type draw to accept, or make your move to play on."}));
    rig.Clear();
    rig.Say(c.Answer);
    // The button's acceptance ends the game on both stations by itself; the command is
    // answered with the station's acceptance, for the caller's program to end it too.
    std::vector<std::string> said{"Game over: draw agreed."};
    if (c.Answer == "draw") said.insert(said.begin(), "*** N0ROB-7 accepts the draw");
    EXPECT_EQ(
        std::vector<std::string>(rig.Station.Chat.begin(), rig.Station.Chat.begin() + said.size()),
        said);
    EXPECT_EQ(rig.Station.Commands(), (std::vector<std::string>{"C2"}));
    EXPECT_FALSE(rig.Robot->Playing());
    const std::string pdn = rig.Read(rig.Robot->LastRecordFile());
    EXPECT_NE(pdn.find("[Result \"1/2-1/2\"]"), std::string::npos);
    // The closing result of the move text is the record's own, not a patch of "*".
    EXPECT_EQ(rig.Robot->Record().Outcome(), grDrawn);
    EXPECT_EQ(pdn.substr(pdn.size() - 9), "1/2-1/2\n\n") << pdn;
}

INSTANTIATE_TEST_SUITE_P(Endings, RobotOffer,
                         testing::Values(TOfferCase{"RepetitionInADeadDrawTyped", true,
                                                    "the same position for the third time", "draw"},
                                         TOfferCase{"QuietMovesByTheButton", false, "40 moves each",
                                                    "*** N0ABC accepts the draw"}),
                         [](const auto& info) { return info.param.Name; });

TEST(RobotOfferAgain, LapsesWithTheRobotsNextMoveAndComesAgainTenMovesAfterTheOffer) {
    TRig rig;
    rig.Call();
    const auto offer = [&] { return rig.Robot->OfferStanding(); };
    ASSERT_TRUE(PlayEvenGameUntil(rig, offer, false));
    const size_t offered = rig.Station.LogLines.size();
    // The caller plays on. As between two windows, the offer stands while the caller's move
    // may have crossed it on the air, and lapses with the robot's next move.
    ASSERT_TRUE(PlayEvenGameUntil(
        rig, [&] { return !offer(); }, false));
    ASSERT_TRUE(PlayEvenGameUntil(rig, offer, false));
    const auto robotMoves = std::count_if(
        rig.Station.LogLines.begin() + offered, rig.Station.LogLines.end(),
        [](const std::string& l) { return l.find("by N0ROB-7") != std::string::npos; });
    EXPECT_EQ(robotMoves, TRobot::OfferAgainAfter);
}

// The caller offers with the robot's last score in hand, or while it thinks: then the score
// of that search decides, before its move.
struct TCallerOfferCase {
    std::string Name;
    // The search score seen from the robot's side: above 0 the robot stands better, below 0 the
    // caller does.
    int Score;
    bool WhileThinking;
    bool Taken;
};

class RobotCallerOffer : public testing::TestWithParam<TCallerOfferCase> {};

TEST_P(RobotCallerOffer, IsTakenWhenTheRobotIsNotBetterThanTheMargin) {
    const TCallerOfferCase& c = GetParam();
    TRig rig;
    rig.Call();
    rig.CallerPlays(rig.FirstMove());
    ASSERT_TRUE(rig.Station.Request);
    TSearch search(16);
    TSearchResult result = search.Think(rig.Station.Request->Position, {0, 2});
    result.Score = c.Score;
    const uint32_t id = rig.Station.Request->Id;
    if (c.WhileThinking) rig.Say("*** N0ABC offers a draw");
    rig.Robot->ThinkingDone(id, result);
    rig.Ms += TRobot::MinThinkMs;
    rig.Robot->Tick();
    if (!c.WhileThinking) rig.Say("draw");
    if (c.Taken) {
        EXPECT_EQ(rig.Station.Chat.back(),
                  "Type new for another game, white or black to choose your colour.");
        EXPECT_FALSE(rig.Robot->Playing());
        EXPECT_EQ(rig.Station.StepTimes.empty(), c.WhileThinking) << "no move after the draw";
    } else {
        EXPECT_EQ(rig.Station.Chat.back(), "No draw yet: I play on.");
        EXPECT_TRUE(rig.Robot->Playing());
        EXPECT_EQ(rig.Station.StepTimes.size(), 1u);
    }
}

// A score equal to DrawMargin is still taken and one point more is refused. Being behind is
// accepted too, since a draw is then the better result for the robot.
INSTANTIATE_TEST_SUITE_P(
    Policy, RobotCallerOffer,
    testing::Values(TCallerOfferCase{"Even", 0, false, true},
                    TCallerOfferCase{"AtTheMargin", TRobot::DrawMargin, false, true},
                    TCallerOfferCase{"Behind", -300, false, true},
                    TCallerOfferCase{"JustAbove", TRobot::DrawMargin + 1, false, false},
                    TCallerOfferCase{"AManUp", 100, false, false},
                    TCallerOfferCase{"EvenWhileThinking", 0, true, true},
                    TCallerOfferCase{"AheadWhileThinking", 200, true, false}),
    [](const auto& info) { return info.param.Name; });

} // namespace

namespace {

// The robot's score of the last game ends with it: after a game the robot was winning, the
// next caller's offer at the start is an offer in an even position.
TEST(RobotCallerOffer, IsDecidedWithoutTheScoreOfTheLastGame) {
    TRig rig;
    rig.Call();
    rig.CallerPlays(rig.FirstMove());
    ASSERT_TRUE(rig.Station.Request);
    TSearch search(16);
    TSearchResult winning = search.Think(rig.Station.Request->Position, {0, 2});
    winning.Score = 727;
    rig.Robot->ThinkingDone(rig.Station.Request->Id, winning);
    rig.Ms += TRobot::MinThinkMs;
    rig.Robot->Tick();
    rig.Say("resign");
    rig.HangUp();
    rig.Call("N0XYZ");
    rig.Clear();
    rig.Say("draw");
    EXPECT_EQ(rig.Station.Chat.at(0), "*** N0ROB-7 accepts the draw");
    EXPECT_FALSE(rig.Robot->Playing());
}

// A game that never had a move is no record: a draw at the start, a new game, the link gone.
TEST(RobotRecords, AreNotWrittenForAGameWithoutAMove) {
    TRig rig;
    rig.Call();
    rig.Say("draw");
    rig.Say("new");
    rig.Ms += TRepeatLimit::IntervalMs;
    rig.Say("new");
    rig.Say("white"); // the robot moves first: its game is not written either
    rig.HangUp();
    rig.Call();
    rig.Robot->Shutdown();
    EXPECT_TRUE(rig.Robot->LastRecordFile().empty());
    EXPECT_FALSE(std::filesystem::exists(rig.Folder.Folder() + "games/"));
    EXPECT_EQ(rig.Robot->KeptGames(), 0u) << "a game without a move is not kept for a call back";
}

// Two callsigns that give one file name, in one minute: the first caller's game has no move
// when its link drops, the second's is written, and the first calls back and plays. Neither
// record takes the other's place.
TEST(RobotRecords, OfCallsignsThatGiveOneFileNameDoNotOverwriteEachOther) {
    TRig rig;
    rig.Call("N0ABC");
    rig.HangUp();
    rig.Call("n0abc");
    rig.CallerPlays(rig.FirstMove());
    rig.Say("resign");
    const std::string second = rig.Robot->LastRecordFile();
    const std::string secondText = rig.Read(second);
    rig.HangUp();
    rig.Call("N0ABC");
    rig.CallerPlays(rig.FirstMove());
    rig.Answer();
    rig.Say("resign");
    EXPECT_NE(rig.Robot->LastRecordFile(), second);
    EXPECT_EQ(rig.Read(second), secondText);
    EXPECT_NE(secondText.find("[Black \"n0abc\"]"), std::string::npos);
    EXPECT_NE(rig.Read(rig.Robot->LastRecordFile()).find("[Black \"N0ABC\"]"), std::string::npos);
}

// A command typed again and again is answered once in five seconds; another command is not
// held back by it.
TEST(RobotRepeats, AreAnsweredOnceInFiveSeconds) {
    TRig rig;
    rig.Call();
    rig.Clear();
    const auto helps = [&] {
        return std::count(rig.Station.Chat.begin(), rig.Station.Chat.end(),
                          "Type a command alone on a line:");
    };
    for (int i = 0; i < 100; ++i) {
        rig.Ms += 10;
        rig.Say("help");
    }
    EXPECT_EQ(helps(), 1);
    rig.Say("level 2");
    EXPECT_EQ(rig.Station.Chat.back(), "I play at level 2 of 5 from my next move.");
    rig.Ms += TRepeatLimit::IntervalMs;
    rig.Say("HELP");
    EXPECT_EQ(helps(), 2);
    // The buttons' lines count as the commands.
    rig.Say("*** N0ABC offers a draw");
    rig.Say("new");
    rig.Clear();
    rig.Say("draw");
    rig.Say("*** N0ABC offers a draw");
    EXPECT_TRUE(rig.Station.Chat.empty());
    EXPECT_TRUE(rig.Robot->Playing());
}

// Games begun count, on the link and for the callsign that day; the caller is told why no
// new game begins.
TEST(RobotGames, AreTwentyALinkAndTheSettingADay) {
    TRobotSettings settings;
    settings.GamesPerDay = 25;
    TRig rig(settings);
    rig.Call();
    const auto newGame = [&] {
        rig.Ms += TRepeatLimit::IntervalMs;
        rig.Clear();
        rig.Say("new");
        return rig.Station.Chat;
    };
    for (int game = 2; game <= TGameQuota::PerLink; ++game)
        ASSERT_EQ(newGame(), (std::vector<std::string>{"New game: you play Black and move first."}))
            << game;
    EXPECT_EQ(newGame(), (std::vector<std::string>{
                             "That was game 20 on this link: call again for another game."}));
    EXPECT_TRUE(rig.Robot->Playing()) << "the game under way goes on";
    EXPECT_TRUE(rig.Station.Commands().empty());
    rig.HangUp();
    rig.Call();
    for (int game = 22; game <= 25; ++game)
        ASSERT_EQ(newGame().size(), 1u) << game;
    EXPECT_EQ(newGame(),
              (std::vector<std::string>{
                  "That was your game 25 today: call again tomorrow (UTC) for another game."}));
    rig.HangUp();
    rig.Clear();
    rig.Call();
    EXPECT_EQ(rig.Station.Chat.back(),
              "That was your game 25 today: call again tomorrow (UTC) for another game.");
    EXPECT_TRUE(rig.Station.Commands().empty()) << "no game begins";
    EXPECT_FALSE(rig.Robot->Playing());
    EXPECT_TRUE(LastLogHas(rig, "the games of the day are used up"));
}

} // namespace

namespace {

struct TRestartCase {
    std::string Name;
    bool ByShutdown; // the program ended in the game, or the link dropped first
    int64_t AfterMs;
    bool Resumed;
};

class RobotKeptGame : public testing::TestWithParam<TRestartCase> {};

// The game kept for a call back is a file: after the program ends and starts again, a call
// back within ten minutes resumes it, position, colours, level and record.
TEST_P(RobotKeptGame, OutlivesTheProgram) {
    const TRestartCase& c = GetParam();
    TRig rig;
    rig.PlayOpening();
    const TGame game = rig.Robot->Game();
    const std::vector<TRecordedMove> moves = rig.Robot->Record().Moves();
    if (c.ByShutdown)
        rig.Robot->Shutdown();
    else
        rig.HangUp();
    const std::string kept = KeptGamePath(rig.Settings.KeptGames, CallerCall);
    ASSERT_TRUE(std::filesystem::exists(kept));
    rig.Restart();
    rig.Ms += c.AfterMs;
    rig.Robot->Tick();
    rig.Clear();
    rig.Call();
    if (!c.Resumed) {
        EXPECT_EQ(rig.Robot->Game().Board, InitialBoard);
        EXPECT_FALSE(std::filesystem::exists(kept)) << "an expired game's file goes";
        return;
    }
    EXPECT_EQ(rig.Station.Chat.at(0), "N0ROB-7: welcome back, your game goes on at move 4.");
    EXPECT_EQ(rig.Station.Chat.at(1), "You play White, I play at level 2 of 5; your move.");
    EXPECT_EQ(rig.Robot->Game().GetBoardText(), game.GetBoardText());
    EXPECT_EQ(rig.Robot->Game().SideToMove, game.SideToMove);
    EXPECT_EQ(rig.Robot->Record().Moves(), moves);
    EXPECT_FALSE(std::filesystem::exists(kept)) << "taken up again, it waits no more";
    // It goes on, and ends in its own record file.
    rig.CallerPlays(rig.FirstMove());
    rig.Answer();
    EXPECT_EQ(rig.Station.RefusedSteps, 0);
    rig.Ms += TRepeatLimit::IntervalMs;
    rig.Say("resign");
    const std::string pdn = rig.Read(rig.Robot->LastRecordFile());
    EXPECT_NE(pdn.find("[Result \"1-0\"]"), std::string::npos) << pdn;
    EXPECT_EQ(ReadPdnGame(pdn).Moves.size(), moves.size() + 2);
    EXPECT_EQ(rig.Robot->Record().Outcome(), grBlackWon);
}

INSTANTIATE_TEST_SUITE_P(Restarts, RobotKeptGame,
                         testing::Values(TRestartCase{"EndedInTheGame", true, 60000, true},
                                         TRestartCase{"LinkDroppedFirst", false, 9 * 60000, true},
                                         TRestartCase{"TooLate", false, 11 * 60000, false}),
                         [](const auto& info) { return info.param.Name; });

TEST(RobotKeptGameFile, ReadsAsItWasWrittenAndNothingElse) {
    const TKeptGameFile kept{"N0ABC-7\xE9",
                             1798147805,
                             cWhite,
                             4,
                             3,
                             {2026, 12, 24, 21, 30, 5},
                             "/srv/games/20261224-2130-N0ABC-7.pdn",
                             "[Event \"x\"]\n\n1. 11-15 *\n"};
    EXPECT_EQ(ReadKeptGame(KeptGameText(kept)), kept);
    EXPECT_FALSE(ReadKeptGame(""));
    EXPECT_FALSE(ReadKeptGame("[Event \"x\"]\n\n1. 11-15 *\n"));
    std::string unknownKey = KeptGameText(kept);
    unknownKey.insert(unknownKey.find("Level="), "Colour=9\n");
    EXPECT_FALSE(ReadKeptGame(unknownKey));
    std::string cut = KeptGameText(kept);
    cut.resize(cut.find("RecordFile="));
    EXPECT_FALSE(ReadKeptGame(cut));
}

// What the folder holds besides fresh games that replay: an old game and one whose record
// the rules refuse are removed; a file under another callsign's name is not ours to touch.
TEST(RobotKeptGameFile, AreLoadedWhenFreshAndPlayable) {
    TTempFolder folder("robot_kept");
    const TKeptGameFiles files(folder.Folder());
    const auto game = [](const std::string& call, int64_t at, const std::string& moves) {
        return TKeptGameFile{call,       at,
                             cBlack,     3,
                             0,          {2026, 12, 24, 21, 30, 5},
                             "/g/x.pdn", "[Event \"x\"]\n\n" + moves + "\n"};
    };
    EXPECT_EQ(files.Keep(game("N0NEW", 1000, "1. 11-15 23-19 *")), "");
    EXPECT_EQ(files.Keep(game("N0OLD", 1000 - 601, "1. 11-15 *")), "");
    EXPECT_EQ(files.Keep(game("N0BAD", 1000, "1. 11-19 *")), "");
    folder.Write("4E30414243.game", KeptGameText(game("N0XYZ", 1000, "1. 11-15 *")));
    const auto loaded = files.Load(1000, 600, "N0ROB-7");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].first.Callsign, "N0NEW");
    EXPECT_EQ(loaded[0].second.Record.Moves().size(), 2u);
    EXPECT_EQ(loaded[0].second.Game.SideToMove, cBlack);
    EXPECT_FALSE(std::filesystem::exists(KeptGamePath(folder.Folder(), "N0OLD")));
    EXPECT_FALSE(std::filesystem::exists(KeptGamePath(folder.Folder(), "N0BAD")));
    EXPECT_TRUE(std::filesystem::exists(folder.File("4E30414243.game")));
    EXPECT_EQ(files.Forget("N0NEW"), "");
    EXPECT_TRUE(files.Load(1000, 600, "N0ROB-7").empty());
}

TEST(RobotKeptGameFile, IsNamedByTheWholeCallsignInHex) {
    EXPECT_EQ(KeptGamePath("/k/", "N0ABC"), "/k/4E30414243.game");
    EXPECT_NE(KeptGamePath("/k/", "n0abc"), KeptGamePath("/k/", "N0ABC"));
    EXPECT_EQ(KeptGamePath("/k/", "../x"), "/k/2E2E2F78.game");
}

TEST(RobotKeptGameFile, CountsUtcSecondsFrom1970) {
    EXPECT_EQ(UtcSeconds({1970, 1, 1, 0, 0, 0}), 0);
    EXPECT_EQ(UtcSeconds({2000, 2, 29, 0, 0, 0}), 951782400);
    EXPECT_EQ(UtcSeconds({2026, 12, 24, 21, 30, 5}), 1798147805);
}

} // namespace
