// The robot station's decisions: it greets a caller, plays whole games against the caller at
// its level, reads the caller's commands in the chat, ends, saves and resumes games. It is a
// state machine driven by the station's events; it acts only through TRobotActions, which the
// program that runs it implements on the station's own operations.
#pragma once

#include "base/utc_clock.h"
#include "engine/game_adapter.h"
#include "engine/search.h"
#include "game/game_record.h"
#include "game/game_session.h"
#include "game/rules.h"
#include "robot/robot_kept.h"
#include "robot/robot_limits.h"
#include "robot/robot_records.h"
#include "robot/robot_settings.h"
#include "robot/robot_texts.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One search the robot wants: the wiring runs it on a worker (TSearch::Play with these values)
// and hands the result back to ThinkingDone with the same Id.
struct TThinkRequest {
    uint32_t Id = 0;
    TPosition Position{};
    int Level = DefaultRobotLevel;
    int TimeMs = 0;
    std::vector<uint64_t> History; // the game's earlier positions, oldest first
};

// What the robot asks of the station it runs on, each one of the station's own operations. The
// station keeps the game, its record and the draw offer; the robot reads them here and acts
// only through the operations below.
class TRobotActions {
  public:
    virtual ~TRobotActions() = default;
    // The station's game and its record.
    virtual const TGameSession& Session() const = 0;
    // The callsign whose draw offer stands on the station, empty when none stands.
    virtual std::string DrawOfferBy() const = 0;
    // A chat line to the caller: a "T" message.
    virtual void SendChat(const std::string& line) = 0;
    // "Server as White" or "Server as Black" without the question: the robot's colour, the
    // starting position, sent as a "B" message while linked.
    virtual void ChooseColour(uint8_t robotColour) = 0;
    // The station's position again as a "B" message.
    virtual void SendBoard() = 0;
    // "New game" without the question: the starting position and "C0".
    virtual void NewGame() = 0;
    // "Start game" ("C1").
    virtual void StartGame() = 0;
    // One step or jump of the robot's move through the station's TryMove and move sender.
    virtual void PlayStep(const TMoveStep& step) = 0;
    // The Game menu's "Offer a draw" and "Accept the draw", the lines they send included.
    virtual void OfferDraw() = 0;
    virtual void AcceptDraw() = 0;
    // The caller asked for a draw or resigned by a command rather than the Game menu: the
    // station ends the game so, and says so in the line the caller's program acts on.
    virtual void AgreeDraw() = 0;
    virtual void CallerResigns() = 0;
    // A game kept for a call back goes back on the station's board with its record.
    virtual void Resume(const TGame& game, const TGameRecord& record) = 0;
    // A search on a worker; its result comes back through ThinkingDone.
    virtual void StartThinking(const TThinkRequest& request) = 0;
    virtual void CancelThinking() = 0;
    // One line of the log, already formatted.
    virtual void Log(const std::string& line) = 0;
};

struct TRobotClock {
    std::function<int64_t()> Ms; // a steady clock, in milliseconds
    TUtcClock Utc;
};
TRobotClock SystemRobotClock();

class TRobot {
  public:
    // Never sooner after the caller's move, so that a slow link is not flooded.
    static constexpr int64_t MinThinkMs = 1000;
    // The time a search may take; the level takes its share of it.
    static constexpr int ThinkMs = 3000;
    // The "type help" answer to plain chat comes at most this often.
    static constexpr int64_t HintIntervalMs = 60 * 1000;
    // A caller who calls back this soon after the link ended gets the game back.
    static constexpr int64_t ResumeMs = 10 * 60 * 1000;
    // A caller's draw offer is taken while the robot's score is not better than this.
    static constexpr int DrawMargin = 25;
    // An offer the caller let lapse is made again after this many moves of the robot.
    static constexpr int OfferAgainAfter = 10;

    TRobot(TRobotActions& actions, TRobotSettings settings, std::string robotCall,
           TRobotClock clock = SystemRobotClock());

    // --- Events ----------------------------------------------------------------------------
    // A station called and the link is up; the tags have not been exchanged yet.
    void LinkUp(const std::string& callsign, uint8_t radioPort);
    // The caller's tag arrived and the station answered with the board: the game can begin.
    void TagsExchanged();
    // The station applied one step of the caller's move.
    void CallerMoved(const TMoveStep& step);
    // The station's game has its result (on the board, agreed or resigned, by either side):
    // the robot says so, writes its record and offers another game.
    void GameFinished();
    // The station's rules refused a move of the caller; positionSent when the station has
    // already answered it with its position, as a linked server does.
    void CallerMoveRefused(bool positionSent = false);
    // A chat line from the caller, as received (without the "T").
    void ChatReceived(const std::string& text);
    void LinkDown();
    // Another station calls while the caller's link is up: the line it is turned away with.
    std::string BusyLine(const std::string& callsign);
    void EngineUp();
    void EngineDown();
    void ThinkingDone(uint32_t id, const TSearchResult& result);
    // The station's timer, a few times a second or at least once a second.
    void Tick();
    // The program is ending: goodbye and the record. The wiring then ends the link.
    void Shutdown();

    // --- State -----------------------------------------------------------------------------
    // The station's game and record, which the robot plays.
    const TGame& Game() const { return Actions.Session().Game(); }
    const TGameRecord& Record() const { return Actions.Session().Record(); }
    bool Linked() const { return IsLinked; }
    bool Playing() const { return IsPlaying; }
    bool Thinking() const { return IsThinking; }
    bool OfferStanding() const { return Actions.DrawOfferBy() == RobotCall; }
    const std::string& Caller() const { return CallerCall; }
    uint8_t CallerColour() const { return static_cast<uint8_t>(1 - Game().ServerColour); }
    int Level() const { return Now.Level; }
    int IdleMinutes() const { return Settings.IdleMinutes; }
    // Plies in a row without a capture or a man moving, at the end of the station's record.
    int QuietPlies() const;
    // The file the last record went to, empty before the first.
    const std::string& LastRecordFile() const { return LastFile; }
    // Callers whose unfinished games wait for them.
    size_t KeptGames() const { return Kept.size(); }

  private:
    // The robot's own facts about the game the station plays: when it began, its file, the
    // level and the draw offers made.
    struct TGameState {
        TUtcTime Started;
        std::string File;
        int Level = DefaultRobotLevel;
        int MovesSinceOffer = OfferAgainAfter;
    };
    // A game set aside for a call back: the station's game and record as the link ended.
    struct TKeptGame {
        TGame Game;
        TGameRecord Record;
        TGameState State;
        int64_t Ms = 0;
    };

    void Say(const std::string& line);
    void SayAll(const std::vector<std::string>& lines);
    void LogEvent(const std::string& event);
    bool CallersTurn() const;

    // False, the caller told why, when the caller has started as many games as it may.
    bool MayBeginGame();
    void BeginGame(uint8_t callerColour, bool sendPosition);
    bool ResumeGame();
    void SetAside();
    void WriteRecord();
    void ForgetExpired();
    // The kept games as files of the robot's folder, so that they outlive the program.
    void ForgetKeptFile(const std::string& callsign);
    void LoadKeptGames();

    // The last whole move of the station's record, in the log.
    void LogLastMove();
    void StartRobotTurn();
    void StopThinking();
    void PlayMove();
    void ConsiderOffering(const TSearchResult& result, const TPosition& before);
    void OfferDraw();
    // A draw offered when the position has just occurred a third time; true when offered.
    bool OfferDrawOnRepetition();
    void CallerOffersDraw();
    void DecideOffer(int score);

    void HandleCommand(const TRobotCommand& command);
    void HandleEndLine(TGameEndLine line);
    void HintOnce();

    TRobotActions& Actions;
    TRobotSettings Settings;
    std::string RobotCall;
    TRobotClock Clock;

    bool IsLinked = false;
    bool IsPlaying = false;
    bool Resumed = false;   // the caller's kept game is on the station's board
    bool JustEnded = false; // the game ended since the last tick: the caller's line ended it
    std::string CallerCall;
    int64_t LinkedMs = 0;
    TGameState Now;
    std::map<std::string, TKeptGame> Kept;
    bool KeptLoaded = false;
    TKeptGameFiles KeptFiles{Settings.KeptGames};
    std::string LastFile;
    int64_t LastHintMs = 0;
    bool HintGiven = false;
    TRepeatLimit Repeats;
    TGameQuota Quota{Settings.GamesPerDay};
    TRecordNames Names;

    bool IsThinking = false;
    uint32_t ThinkId = 0;
    int64_t TurnStartMs = 0;
    bool MoveReady = false;
    TWholeMove ReadyMove{};
    int LastScore = 0;               // from the robot's last search, its own point of view
    bool CallerOfferWaiting = false; // decided when the search under way ends
    bool DeadDrawSeen = false;       // the last search found a position neither side can win
};
