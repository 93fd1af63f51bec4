// The robot station's state machine: link, greeting, game, commands, ends and resume.
#include "robot/robot.h"
#include "robot/robot_log.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace {

bool IsCapture(const TStep& step) {
    const int rows = step.ToRow - step.FromRow;
    return rows == 2 || rows == -2;
}

bool IsMan(uint8_t code) {
    return code == BlackMan || code == WhiteMan;
}

// Only kings, as many on each side: neither side can force anything.
bool KingsOnlyAndEven(const TPosition& p) {
    return (p.Kings & p.Occupied()) == p.Occupied() &&
           CountSquares(p.Pieces[cEngineWhite]) == CountSquares(p.Pieces[cEngineBlack]);
}

// The number of the full move being played, as the record counts them.
int MoveNumber(const TGameRecord& record) {
    const std::vector<TFullMove> moves = record.FullMoves();
    if (moves.empty()) return 1;
    return moves.back().White.empty() ? moves.back().Number : moves.back().Number + 1;
}

} // namespace

TRobotClock SystemRobotClock() {
    return {[] {
                return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now().time_since_epoch())
                                                .count());
            },
            SystemUtcTime};
}

TRobot::TRobot(TRobotActions& actions, TRobotSettings settings, std::string robotCall,
               TRobotClock clock)
    : Actions(actions), Settings(std::move(settings)), RobotCall(std::move(robotCall)),
      Clock(std::move(clock)) {
    Now.Level = Settings.Level;
}

// --- Talking ---------------------------------------------------------------------------------

void TRobot::Say(const std::string& line) {
    Actions.SendChat(line);
}

void TRobot::SayAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        Say(line);
}

void TRobot::LogEvent(const std::string& event) {
    Actions.Log(RobotLogLine(Clock.Utc(), CallerCall, event));
}

bool TRobot::CallersTurn() const {
    return Now.Game.SideToMove == CallerColour();
}

// --- Link ------------------------------------------------------------------------------------

void TRobot::LinkUp(const std::string& callsign, uint8_t radioPort) {
    if (IsLinked) LinkDown();
    IsLinked = true;
    CallerCall = callsign;
    LinkPort = radioPort;
    HintGiven = false;
    Repeats.Clear();
    Quota.NewLink();
    LogEvent("link on port " + std::to_string(radioPort + 1));
}

void TRobot::TagsExchanged() {
    if (!IsLinked || IsPlaying) return;
    ForgetExpired();
    if (ResumeGame()) return;
    Now = TGameState{};
    Now.Level = Settings.Level;
    SayAll(GreetingLines(Settings.Greeting, RobotCall, Now.Level, cBlack));
    if (MayBeginGame()) BeginGame(cBlack, true);
}

void TRobot::LinkDown() {
    if (!IsLinked) return;
    StopThinking();
    if (IsPlaying) {
        SetAside();
        LogEvent(Kept.contains(CallerCall) ? "link ended; the game is kept for ten minutes"
                                           : "link ended");
    } else {
        LogEvent("link ended");
    }
    IsLinked = false;
    IsPlaying = false;
    RobotOffer = false;
    CallerCall.clear();
}

void TRobot::EngineUp() {
    LogEvent("engine up");
}

void TRobot::EngineDown() {
    // Every link goes with the engine connection.
    LinkDown();
    LogEvent("engine down");
}

void TRobot::Shutdown() {
    if (!IsLinked) return;
    StopThinking();
    Say(GoodbyeText());
    // The goodbye says the game is saved: it waits for the caller's call back.
    if (IsPlaying) SetAside();
    IsPlaying = false;
    LogEvent("closing down");
}

void TRobot::Tick() {
    ForgetExpired();
    if (MoveReady && Clock.Ms() - TurnStartMs >= MinThinkMs) PlayMove();
}

// --- Games -----------------------------------------------------------------------------------

bool TRobot::MayBeginGame() {
    const TGameQuota::TRefusal refusal = Quota.Check(CallerCall, Clock.Utc());
    if (refusal == TGameQuota::TRefusal::None) return true;
    const bool link = refusal == TGameQuota::TRefusal::Link;
    Say(link ? LinkGamesText(TGameQuota::PerLink) : DayGamesText(Quota.PerDayLimit()));
    LogEvent(link ? "no new game: the games of one link are used up"
                  : "no new game: the games of the day are used up");
    return false;
}

void TRobot::BeginGame(uint8_t callerColour, bool sendPosition) {
    StopThinking();
    if (IsPlaying) WriteRecord();
    Quota.Count(CallerCall, Clock.Utc());
    const int level = Now.Level;
    Now = TGameState{};
    Now.Level = level;
    TGame& game = Now.Game;
    game.ServerColour = static_cast<uint8_t>(1 - callerColour);
    game.ResetPosition();
    game.LastMove = {0, 0, 0, 0};
    game.GameStarted = 1;
    if (sendPosition) Actions.SendPosition(game);
    Actions.NewGame();
    Actions.StartGame();
    Now.Record.Start(game);
    const bool callerWhite = callerColour == cWhite;
    Now.Record.SetPlayers(callerWhite ? CallerCall : RobotCall,
                          callerWhite ? RobotCall : CallerCall);
    Now.Record.SetSite(RobotCall, LinkPort);
    Now.Positions = {PositionFromGame(game).Hash};
    Now.Started = Clock.Utc();
    Now.File = Names.Reserve(Settings.Games, Now.Started, CallerCall);
    IsPlaying = true;
    RobotOffer = false;
    CallerOfferWaiting = false;
    LastScore = 0; // the last game's score says nothing of this one
    LogEvent("game start: the caller plays " + ColourName(callerColour) + ", level " +
             std::to_string(Now.Level));
    if (!CallersTurn()) StartRobotTurn();
}

bool TRobot::ResumeGame() {
    const auto kept = Kept.find(CallerCall);
    if (kept == Kept.end()) return false;
    Now = std::move(kept->second.State);
    Kept.erase(kept);
    ForgetKeptFile(CallerCall);
    Actions.SendPosition(Now.Game);
    Actions.StartGame();
    SayAll(
        ResumeLines(RobotCall, Now.Level, CallerColour(), MoveNumber(Now.Record), CallersTurn()));
    IsPlaying = true;
    RobotOffer = false;
    CallerOfferWaiting = false;
    LastScore = 0;
    LogEvent("game resumed at move " + std::to_string(MoveNumber(Now.Record)));
    if (!CallersTurn()) StartRobotTurn();
    return true;
}

void TRobot::SetAside() {
    WriteRecord();
    // A game not begun is no game to come back to: a call back starts one afresh.
    if (Now.Record.Moves().empty()) return;
    Kept[CallerCall] = TKeptGame{Now, Clock.Ms()};
    TPdnTags tags = Now.Record.Tags();
    tags.Date = PdnDate(Now.Started.Year, Now.Started.Month, Now.Started.Day);
    const TKeptGameFile kept{CallerCall, UtcSeconds(Clock.Utc()), CallerColour(),
                             Now.Level,  Now.MovesSinceOffer,     Now.Started,
                             Now.File,   Now.Record.Pdn(tags)};
    const std::string error = KeptFiles.Keep(kept);
    if (!error.empty()) LogEvent("the game is kept in memory only: " + error);
}

void TRobot::ForgetExpired() {
    if (!KeptLoaded) {
        // Not when the robot is made: what it logs goes to a station still being made.
        KeptLoaded = true;
        LoadKeptGames();
    }
    const int64_t now = Clock.Ms();
    for (auto it = Kept.begin(); it != Kept.end();) {
        if (now - it->second.Ms <= ResumeMs) {
            ++it;
            continue;
        }
        ForgetKeptFile(it->first);
        it = Kept.erase(it);
    }
}

void TRobot::ForgetKeptFile(const std::string& callsign) {
    const std::string error = KeptFiles.Forget(callsign);
    if (!error.empty()) LogEvent(error);
}

void TRobot::LoadKeptGames() {
    const int64_t now = UtcSeconds(Clock.Utc());
    for (auto& [kept, play] : KeptFiles.Load(now, ResumeMs / 1000, RobotCall)) {
        TGameState state;
        state.Game = play.Game;
        state.Record = std::move(play.Record);
        state.QuietPlies = play.QuietPlies;
        state.Positions = std::move(play.Positions);
        state.Started = kept.Started;
        state.File = kept.RecordFile;
        state.Level = std::clamp(kept.Level, LowestLevel, HighestLevel);
        state.MovesSinceOffer = kept.MovesSinceOffer;
        Kept[kept.Callsign] = TKeptGame{std::move(state), Clock.Ms() - (now - kept.KeptAt) * 1000};
        Actions.Log(RobotLogLine(Clock.Utc(), kept.Callsign, "a game kept from before a restart"));
    }
}

void TRobot::EndGame(const std::vector<std::string>& lines) {
    StopThinking();
    IsPlaying = false;
    RobotOffer = false;
    CallerOfferWaiting = false;
    Now.Game.GameStarted = 0;
    SayAll(lines);
    Actions.StopGame();
    LogEvent("result " + Now.Record.Result() + ": " + lines.front());
    WriteRecord();
    Say(AnotherGameText());
}

void TRobot::WriteRecord() {
    // A game without a move is no game to keep; its name is free again.
    if (Now.Record.Moves().empty()) {
        Names.Release(Now.File);
        return;
    }
    const TUtcTime& d = Now.Started;
    TPdnTags tags = Now.Record.Tags();
    tags.Date = PdnDate(d.Year, d.Month, d.Day);
    const std::string pdn = Now.Record.Pdn(tags);
    try {
        WriteRecordFile(Now.File, pdn);
        Names.Release(Now.File);
        LastFile = Now.File;
        LogEvent("file written: " + Now.File);
    } catch (const std::exception& error) {
        LogEvent(std::string("record not written: ") + error.what());
    }
}

// --- Moves -----------------------------------------------------------------------------------

void TRobot::TakeStep(const TStep& step, uint8_t colour) {
    if (step.FromCol > 7 || step.FromRow > 7 || step.ToCol > 7 || step.ToRow > 7) return;
    const uint8_t piece = Now.Game.Board[SquareIndex(step.FromRow, step.FromCol)];
    if (!TryMove(Now.Game, step.FromCol, step.FromRow, step.ToCol, step.ToRow)) return;
    if (IsCapture(step) || IsMan(piece)) TurnReset = true;
    Now.Record.AddMove(Now.Game, colour);
    if (Now.Game.SideToMove != colour) TurnPassed(colour);
}

void TRobot::TurnPassed(uint8_t mover) {
    Now.QuietPlies = TurnReset ? 0 : Now.QuietPlies + 1;
    TurnReset = false;
    Now.Positions.push_back(PositionFromGame(Now.Game).Hash);
    const std::string who = mover == CallerColour() ? CallerCall : RobotCall;
    LogEvent("move " + ColourName(mover) + " " + Now.Record.Moves().back().Text() + " by " + who);
}

bool TRobot::CheckNoMove() {
    if (CountMoves(PositionFromGame(Now.Game)) > 0) return false;
    // The record has seen the side to move left without a move and holds the win already.
    EndGame({CallersTurn() ? RobotWinsText() : CallerWinsText()});
    return true;
}

void TRobot::CallerMoved(const TStep& step, const TGame& after) {
    if (!IsLinked) return;
    if (!IsPlaying || !CallersTurn()) {
        // The station took a move the robot's game has no place for: both boards go back.
        Actions.SendPosition(Now.Game);
        return;
    }
    const TGame before = Now.Game;
    TakeStep(step, CallerColour());
    if (Now.Game == before || Now.Game.GetBoardText() != after.GetBoardText())
        Actions.SendPosition(Now.Game);
    if (Now.Game == before) return;
    RobotOffer = false; // a move lets an offer lapse
    if (CallersTurn()) return;
    OfferDrawOnRepetition();
    if (!CheckNoMove()) StartRobotTurn();
}

void TRobot::CallerMoveRefused(bool positionSent) {
    if (!IsLinked) return;
    // A second board would arrive after the caller's next move and take that move back.
    if (!positionSent) Actions.SendPosition(Now.Game);
    Say(IsPlaying ? RefusedMoveText() : NoGameText());
}

void TRobot::StartRobotTurn() {
    TThinkRequest request;
    request.Id = ++ThinkId;
    // Without the count of quiet plies: the search scores 40 quiet moves each as a draw, but
    // the game goes on after them, and a search that sees every line drawn stops defending.
    request.Position = PositionFromGame(Now.Game);
    request.Level = Now.Level;
    request.TimeMs = ThinkMs;
    if (!Now.Positions.empty())
        request.History.assign(Now.Positions.begin(), Now.Positions.end() - 1);
    IsThinking = true;
    MoveReady = false;
    TurnStartMs = Clock.Ms();
    Actions.StartThinking(request);
}

void TRobot::StopThinking() {
    if (IsThinking) Actions.CancelThinking();
    IsThinking = false;
    MoveReady = false;
    ++ThinkId; // a result still on its way is stale
}

void TRobot::ThinkingDone(uint32_t id, const TSearchResult& result) {
    if (!IsThinking || id != ThinkId || !IsPlaying) return;
    IsThinking = false;
    const TPosition position = PositionFromGame(Now.Game);
    TWholeMoveList list;
    GenerateMoves(position, list);
    if (list.Count == 0) {
        CheckNoMove();
        return;
    }
    LastScore = result.Score;
    ReadyMove = list[0];
    bool legal = false;
    for (const TWholeMove& move : list)
        if (result.HasMove && move == result.Move) legal = true;
    if (legal)
        ReadyMove = result.Move;
    else
        LogEvent("the search gave no legal move; playing " + MoveText(ReadyMove));
    if (CallerOfferWaiting) {
        CallerOfferWaiting = false;
        DecideOffer(LastScore);
        if (!IsPlaying) return;
    }
    ConsiderOffering(result, position);
    MoveReady = true;
    if (Clock.Ms() - TurnStartMs >= MinThinkMs) PlayMove();
}

void TRobot::PlayMove() {
    MoveReady = false;
    for (const TStep& step : MoveSteps(ReadyMove)) {
        Actions.PlayStep(step);
        TakeStep(step, RobotColour());
    }
    ++Now.MovesSinceOffer;
    if (CheckNoMove()) return;
    OfferDraw();
    if (!RobotOffer) OfferDrawOnRepetition();
}

// --- Draws -----------------------------------------------------------------------------------

void TRobot::ConsiderOffering(const TSearchResult& result, const TPosition& before) {
    DeadDrawSeen =
        KingsOnlyAndEven(before) && result.Score >= -DrawMargin && result.Score <= DrawMargin;
}

void TRobot::OfferDraw() {
    const bool quiet = Now.QuietPlies >= QuietPliesForDraw;
    // The robot's first move at the mark of 40 quiet moves each: offered even if just before.
    const bool mark = quiet && Now.QuietPlies < QuietPliesForDraw + 2;
    if (!mark && (!(quiet || DeadDrawSeen) || Now.MovesSinceOffer < OfferAgainAfter)) return;
    // The offer follows the move it was decided with and stands in the caller's turn.
    RobotOffer = true;
    Now.MovesSinceOffer = 0;
    // The caller's answer is taken however soon after an offer of the caller's own it comes.
    Repeats.Forget(rcDraw);
    Say(GameEndLine(elDrawOffer, RobotCall));
    Say(OfferNoticeText());
    LogEvent(quiet ? "draw offered: 40 moves each without a capture or a man moving"
                   : "draw offered: a dead draw");
}

bool TRobot::OfferDrawOnRepetition() {
    // Declined by playing on, it comes again as the other offers do.
    if (Now.Positions.empty() || Now.MovesSinceOffer < OfferAgainAfter ||
        std::count(Now.Positions.begin(), Now.Positions.end(), Now.Positions.back()) < 3)
        return false;
    RobotOffer = true;
    Now.MovesSinceOffer = 0;
    Say(GameEndLine(elDrawOffer, RobotCall));
    Say(OfferNoticeText());
    LogEvent("draw offered: the same position for the third time");
    return true;
}

void TRobot::CallerOffersDraw() {
    if (RobotOffer) {
        Say(GameEndLine(elDrawAccept, RobotCall));
        Now.Record.AgreeDraw();
        EndGame({DrawAgreedText()});
        return;
    }
    if (IsThinking) {
        // Decided with the score of the search under way, before its move is played.
        CallerOfferWaiting = true;
        LogEvent("draw offered by the caller; deciding after the search");
        return;
    }
    DecideOffer(LastScore);
}

void TRobot::DecideOffer(int score) {
    LogEvent("draw offered by the caller, score " + std::to_string(score));
    if (score <= DrawMargin) {
        Say(GameEndLine(elDrawAccept, RobotCall));
        Now.Record.AgreeDraw();
        EndGame({DrawAgreedText()});
    } else {
        Say(DrawDeclinedText());
    }
}

// --- Chat ------------------------------------------------------------------------------------

void TRobot::ChatReceived(const std::string& text) {
    if (!IsLinked) return;
    const TGameEndLine endLine = DecodeGameEndLine(text, CallerCall);
    if (endLine != elNone) {
        // The buttons' lines are the commands draw and resign, and repeat as they do.
        if (!Repeats.Allow(endLine == elResign ? rcResign : rcDraw, Clock.Ms())) return;
        HandleEndLine(endLine);
        return;
    }
    const TRobotCommand command = ReadRobotCommand(text);
    if (command.Kind == rcNone) {
        HintOnce();
        return;
    }
    if (!Repeats.Allow(command.Kind, Clock.Ms())) return;
    HandleCommand(command);
}

void TRobot::HintOnce() {
    const int64_t now = Clock.Ms();
    if (HintGiven && now - LastHintMs < HintIntervalMs) return;
    HintGiven = true;
    LastHintMs = now;
    Say(TypeHelpText());
}

void TRobot::HandleEndLine(TGameEndLine line) {
    if (!IsPlaying) {
        Say(NoGameText());
        return;
    }
    if (line == elResign) {
        Now.Record.Resign(CallerColour());
        EndGame({CallerResignedText()});
        return;
    }
    // An acceptance without an offer of the robot's is taken as the caller's own offer.
    CallerOffersDraw();
}

void TRobot::HandleCommand(const TRobotCommand& command) {
    switch (command.Kind) {
    case rcHelp:
        SayAll(HelpLines(Now.Level));
        return;
    case rcNew:
        if (!MayBeginGame()) return;
        Say(NewGameText(CallerColour()));
        BeginGame(CallerColour(), false);
        return;
    case rcWhite:
    case rcBlack: {
        if (!MayBeginGame()) return;
        const uint8_t colour = command.Kind == rcWhite ? cWhite : cBlack;
        Say(NewGameText(colour));
        BeginGame(colour, true);
        return;
    }
    case rcLevel:
        if (command.Level < LowestLevel || command.Level > HighestLevel) {
            Say(LevelRangeText(Now.Level));
            return;
        }
        Now.Level = command.Level;
        Say(LevelText(Now.Level));
        LogEvent("level " + std::to_string(Now.Level));
        return;
    case rcBoard:
        Actions.SendPosition(Now.Game);
        Say(IsPlaying ? BoardText(CallersTurn()) : NoGameText());
        return;
    case rcDraw:
    case rcResign:
        HandleEndLine(command.Kind == rcDraw ? elDrawOffer : elResign);
        return;
    default:
        return;
    }
}
