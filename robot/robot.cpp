// The robot station's state machine: link, greeting, game, commands, ends and resume.
#include "robot/robot.h"
#include "game/record_browser.h"
#include "robot/robot_log.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace {

bool IsMan(uint8_t code) {
    return code == BlackMan || code == WhiteMan;
}

// Only kings, as many on each side: neither side can force anything.
bool KingsOnlyAndEven(const TPosition& p) {
    // The mask leaves out king bits on empty squares, so this holds when every occupied square
    // carries a king.
    return (p.Kings & p.Occupied()) == p.Occupied() &&
           CountSquares(p.Pieces[cEngineWhite]) == CountSquares(p.Pieces[cEngineBlack]);
}

// The number of the full move being played, as the record counts them.
int MoveNumber(const TGameRecord& record) {
    // The number stays while White's half of the last full move is open: after Black's first move
    // it is still 1, after White's reply 2.
    const std::vector<TFullMove> moves = record.FullMoves();
    if (moves.empty()) return 1;
    return moves.back().White.empty() ? moves.back().Number : moves.back().Number + 1;
}

} // namespace

TRobotClock SystemRobotClock() {
    // Intervals are measured on the steady clock, which a change of the system time does not move;
    // UTC serves the log and the records.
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
    return Game().SideToMove == CallerColour();
}

int TRobot::QuietPlies() const {
    const TGameRecord& record = Record();
    const std::vector<TGame> positions = RecordPositions(record);
    int quiet = 0;
    for (size_t i = record.Moves().size(); i-- > 0;) {
        const TRecordedMove& move = record.Moves()[i];
        const auto [row, col] = SquareAt(move.Squares.front());
        if (move.Capture || IsMan(positions[i].Board[SquareIndex(row, col)])) break;
        ++quiet;
    }
    return quiet;
}

// --- Link ------------------------------------------------------------------------------------

void TRobot::LinkUp(const std::string& callsign, uint8_t radioPort) {
    if (IsLinked) LinkDown();
    IsLinked = true;
    CallerCall = callsign;
    LinkedMs = Clock.Ms();
    HintGiven = false;
    JustEnded = false;
    Repeats.Clear();
    Quota.NewLink();
    LogEvent("link on port " + std::to_string(radioPort + 1));
    ForgetExpired();
    // The board that answers the caller's tag: the caller's kept game, or the starting
    // position with the caller Black.
    const auto kept = Kept.find(CallerCall);
    Resumed = kept != Kept.end();
    if (Resumed) {
        Actions.Resume(kept->second.Game, kept->second.Record);
        Now = kept->second.State;
        Kept.erase(kept);
        ForgetKeptFile(CallerCall);
    } else {
        Actions.ChooseColour(cWhite);
    }
}

void TRobot::TagsExchanged() {
    if (!IsLinked || IsPlaying) return;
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
    Resumed = false;
    CallerCall.clear();
}

std::string TRobot::BusyLine(const std::string& callsign) {
    const int minutes = static_cast<int>((Clock.Ms() - LinkedMs) / 60000);
    Actions.Log(RobotLogLine(Clock.Utc(), callsign, "turned away: busy with " + CallerCall));
    return BusyText(RobotCall, CallerCall, minutes);
}

void TRobot::EngineUp() {
    LogEvent("engine up");
}

void TRobot::EngineDown() {
    // Every link goes with the engine connection.
    LinkDown();
    // By now LinkDown has cleared CallerCall, so this line is logged without a callsign.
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
    JustEnded = false;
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
    const uint8_t robotColour = static_cast<uint8_t>(1 - callerColour);
    if (sendPosition || Game().ServerColour != robotColour) Actions.ChooseColour(robotColour);
    Actions.NewGame();
    Actions.StartGame();
    Now.Started = Clock.Utc();
    Now.File = Names.Reserve(Settings.Games, Now.Started, CallerCall);
    IsPlaying = true;
    CallerOfferWaiting = false;
    LastScore = 0; // the last game's score says nothing of this one
    LogEvent("game start: the caller plays " + ColourName(callerColour) + ", level " +
             std::to_string(Now.Level));
    if (!CallersTurn()) StartRobotTurn();
}

bool TRobot::ResumeGame() {
    if (!Resumed) return false;
    Resumed = false;
    // The station has answered the caller's tag with the kept position, and the record of
    // both goes on from it.
    Actions.StartGame();
    SayAll(ResumeLines(RobotCall, Now.Level, CallerColour(), MoveNumber(Record()), CallersTurn()));
    IsPlaying = true;
    CallerOfferWaiting = false;
    LastScore = 0;
    LogEvent("game resumed at move " + std::to_string(MoveNumber(Record())));
    if (!CallersTurn()) StartRobotTurn();
    return true;
}

void TRobot::SetAside() {
    WriteRecord();
    // A game not begun is no game to come back to: a call back starts one afresh.
    if (Record().Moves().empty()) return;
    Kept[CallerCall] = TKeptGame{Game(), Record(), Now, Clock.Ms()};
    TPdnTags tags = Record().Tags();
    tags.Date = PdnDate(Now.Started.Year, Now.Started.Month, Now.Started.Day);
    const TKeptGameFile kept{CallerCall, UtcSeconds(Clock.Utc()), CallerColour(),
                             Now.Level,  Now.MovesSinceOffer,     Now.Started,
                             Now.File,   Record().Pdn(tags)};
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
        state.Started = kept.Started;
        state.File = kept.RecordFile;
        state.Level = std::clamp(kept.Level, LowestLevel, HighestLevel);
        state.MovesSinceOffer = kept.MovesSinceOffer;
        Kept[kept.Callsign] = TKeptGame{play.Game, std::move(play.Record), std::move(state),
                                        Clock.Ms() - (now - kept.KeptAt) * 1000};
        Actions.Log(RobotLogLine(Clock.Utc(), kept.Callsign, "a game kept from before a restart"));
    }
}

void TRobot::GameFinished() {
    if (!IsPlaying) return;
    if (!Record().Moves().empty() && !Record().EndedOffBoard()) LogLastMove();
    StopThinking();
    IsPlaying = false;
    JustEnded = true;
    CallerOfferWaiting = false;
    const TGameRecord& record = Record();
    std::string line;
    if (record.Outcome() == grDrawn)
        line = DrawAgreedText();
    else if (record.Outcome() != WinFor(CallerColour()))
        line = record.EndedOffBoard() ? CallerResignedText() : RobotWinsText();
    else
        line = CallerWinsText();
    Say(line);
    LogEvent("result " + record.Result() + ": " + line);
    WriteRecord();
    Say(AnotherGameText());
}

void TRobot::WriteRecord() {
    // A game without a move is no game to keep; its name is free again.
    if (Record().Moves().empty()) {
        Names.Release(Now.File);
        return;
    }
    const TUtcTime& d = Now.Started;
    TPdnTags tags = Record().Tags();
    tags.Date = PdnDate(d.Year, d.Month, d.Day);
    const std::string pdn = Record().Pdn(tags);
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

void TRobot::LogLastMove() {
    const TRecordedMove& move = Record().Moves().back();
    const std::string who = move.Colour == CallerColour() ? CallerCall : RobotCall;
    LogEvent("move " + ColourName(move.Colour) + " " + move.Text() + " by " + who);
}

void TRobot::CallerMoved(const TMoveStep&) {
    if (!IsLinked || !IsPlaying || Record().Moves().empty()) return;
    // A capture that goes on is one move: the turn passes with its last jump.
    if (CallersTurn()) return;
    LogLastMove();
    OfferDrawOnRepetition();
    StartRobotTurn();
}

void TRobot::CallerMoveRefused(bool positionSent) {
    if (!IsLinked) return;
    // A second board would arrive after the caller's next move and take that move back.
    if (!positionSent) Actions.SendBoard();
    Say(IsPlaying ? RefusedMoveText() : NoGameText());
}

void TRobot::StartRobotTurn() {
    TThinkRequest request;
    request.Id = ++ThinkId;
    // Without the count of quiet plies: the search scores 40 quiet moves each as a draw, but
    // the game goes on after them, and a search that sees every line drawn stops defending.
    request.Position = PositionFromGame(Game());
    request.Level = Now.Level;
    request.TimeMs = ThinkMs;
    // The game's earlier positions, from the record: every one before the present.
    const std::vector<TGame> positions = RecordPositions(Record());
    for (size_t i = 0; i + 1 < positions.size(); ++i)
        request.History.push_back(PositionFromGame(positions[i]).Hash);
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
    const TPosition position = PositionFromGame(Game());
    TWholeMoveList list;
    GenerateMoves(position, list);
    // The station ended the game when the last move left no move.
    if (list.Count == 0 || CallersTurn()) return;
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
    if (!IsPlaying || CallersTurn()) return;
    const size_t before = Record().Moves().size();
    for (const TMoveStep& step : MoveSteps(ReadyMove))
        if (IsPlaying) Actions.PlayStep(step);
    if (IsPlaying && Record().Moves().size() > before) LogLastMove();
    ++Now.MovesSinceOffer;
    // A move that left the caller without one has ended the game on the station.
    if (!IsPlaying) return;
    OfferDraw();
    if (!OfferStanding()) OfferDrawOnRepetition();
}

// --- Draws -----------------------------------------------------------------------------------

void TRobot::ConsiderOffering(const TSearchResult& result, const TPosition& before) {
    DeadDrawSeen =
        KingsOnlyAndEven(before) && result.Score >= -DrawMargin && result.Score <= DrawMargin;
}

void TRobot::OfferDraw() {
    const int quietPlies = QuietPlies();
    const bool quiet = quietPlies >= QuietPliesForDraw;
    // The robot's first move at the mark of 40 quiet moves each: offered even if just before.
    const bool mark = quiet && quietPlies < QuietPliesForDraw + 2;
    if (!mark && (!(quiet || DeadDrawSeen) || Now.MovesSinceOffer < OfferAgainAfter)) return;
    // The offer follows the move it was decided with and stands in the caller's turn.
    Now.MovesSinceOffer = 0;
    // The caller's answer is taken however soon after an offer of the caller's own it comes.
    Repeats.Forget(rcDraw);
    Actions.OfferDraw();
    Say(OfferNoticeText());
    LogEvent(quiet ? "draw offered: 40 moves each without a capture or a man moving"
                   : "draw offered: a dead draw");
}

bool TRobot::OfferDrawOnRepetition() {
    // Declined by playing on, it comes again as the other offers do.
    if (Now.MovesSinceOffer < OfferAgainAfter) return false;
    std::vector<uint64_t> hashes;
    for (const TGame& game : RecordPositions(Record()))
        hashes.push_back(PositionFromGame(game).Hash);
    if (hashes.empty() || std::count(hashes.begin(), hashes.end(), hashes.back()) < 3)
        return false;
    Now.MovesSinceOffer = 0;
    Repeats.Forget(rcDraw);
    Actions.OfferDraw();
    Say(OfferNoticeText());
    LogEvent("draw offered: the same position for the third time");
    return true;
}

void TRobot::CallerOffersDraw() {
    if (OfferStanding()) {
        Actions.AgreeDraw();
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
        // The caller's offer by the Game menu stands on the station; one by the command is
        // agreed all the same.
        if (Actions.DrawOfferBy() == CallerCall)
            Actions.AcceptDraw();
        else
            Actions.AgreeDraw();
    } else {
        Say(DrawDeclinedText());
    }
}

// --- Chat ------------------------------------------------------------------------------------

void TRobot::ChatReceived(const std::string& text) {
    if (!IsLinked) return;
    const bool justEnded = JustEnded;
    const TGameEndLine endLine = DecodeGameEndLine(text, CallerCall);
    if (endLine != elNone) {
        // The station has acted on the line already: a resignation, or the acceptance of the
        // robot's offer, ended the game there.
        if (justEnded) return;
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
    // At most one hint per HintIntervalMs, so ordinary chat is not answered line by line. LinkUp
    // clears HintGiven, and a new caller's first unknown line gets it at once.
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
        Actions.CallerResigns();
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
        Actions.SendBoard();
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
