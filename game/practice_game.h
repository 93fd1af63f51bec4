// A practice game against the computer, played on the station's own board while no link is up:
// who the computer is, when it is its turn, and the steps of its move as they are played out.
// The search itself and the pauses are the computer player's business (TComputerPlayer).
#pragma once

#include "game/board.h"
#include "game/move.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// What the operator chose for a practice game.
struct TPracticeChoice {
    uint8_t OperatorColour = cBlack;
    int Level = 3;

    bool operator==(const TPracticeChoice&) const = default;
};

// The computer's side of a practice game: thinks about a copy of the game and answers later,
// always on the station's own thread.
class TComputerPlayer {
  public:
    virtual ~TComputerPlayer() = default;
    // The answer is the whole move as the steps the rules apply one at a time; empty when the
    // side to move has none. Not called once Cancel came first.
    using TAnswer = std::function<void(const TMoveSteps& steps)>;
    // Earlier holds the game's positions since the last capture or man move, oldest first,
    // the present one left out: the computer sees where a repetition would draw.
    virtual void Think(const TGame& game, const std::vector<TGame>& earlier, int level,
                       TAnswer answer) = 0;
    // Runs then after the pause, unless Cancel came first.
    virtual void After(int ms, std::function<void()> then) = 0;
    // Abandons the search running and every pause waiting.
    virtual void Cancel() = 0;
    // The game is over: what the computer learned in it is given back.
    virtual void Forget() = 0;
};

class TPracticeGame {
  public:
    static constexpr int LowestLevel = 1;
    static constexpr int HighestLevel = 5;
    // The operator sees the move as it is made: a pause before its first step, however quick
    // the search was, and a shorter one between the jumps of a sequence.
    static constexpr int FirstStepPauseMs = 600;
    static constexpr int JumpPauseMs = 400;
    // The time a move may take at the highest level; the lower ones take a share of it.
    static constexpr int MoveTimeMs = 2000;

    bool Active() const { return IsActive; }
    int Level() const { return PlayLevel; }
    // A level outside 1 to 5 is taken as the nearest one.
    void Begin(int level);
    // Over, with whatever the computer was about to do.
    void End();

    // The line of the game's end when a position occurs a third time.
    static constexpr const char* RepetitionDrawLine =
        "*** Game drawn: the same position for the third time";

    // "Computer (level N)".
    std::string ComputerName() const;
    // The names beside White and Black: the operator plays the station's own colour.
    void Players(const TGame& game, const std::string& operatorCall, std::string& white,
                 std::string& black) const;
    // The computer is to move: a running practice game, open, the colour not the operator's.
    bool ComputersTurn(const TGame& game, TOutcome outcome) const;

    // What the station is to do about the computer after the game changed.
    struct TReview {
        bool Cancel = false; // abandon the search or the steps under way
        bool Think = false;  // ask for a move on the game as it is now
        bool operator==(const TReview&) const = default;
    };
    // A search or move under way is abandoned when the game is no longer the one it was
    // for; a search is asked for when it is the computer's turn and none runs. The game
    // asked for is remembered.
    TReview Review(const TGame& game, TOutcome outcome);
    // The steps of the answer when it is still wanted for this game; false when stale.
    bool TakeAnswer(const TMoveSteps& steps, const TGame& game);
    // The next step to play on this game; false when there is none or the game has changed.
    bool NextStep(const TGame& game, TMoveStep& step);
    // The step from NextStep has been played (applied says whether the rules took it); true
    // when more steps follow.
    bool StepPlayed(const TGame& game, bool applied);
    // Nothing under way any more.
    void Abandon();
    // Notes the game's position after a change: the positions since the last capture or man
    // move are kept, the same position noted once however often it is looked at in a row.
    // True when the position has now occurred a third time.
    bool NotePosition(const TGame& game);
    // The noted positions before the present one, oldest first.
    std::vector<TGame> EarlierPositions() const;

    bool Thinking() const { return Phase == TPhase::Thinking; }
    bool Moving() const { return Phase == TPhase::Moving; }

  private:
    enum class TPhase : uint8_t { Idle, Thinking, Moving };
    bool IsActive = false;
    int PlayLevel = 3;
    TPhase Phase = TPhase::Idle;
    // The game the search or the next step is for.
    TGame Expected;
    std::deque<TMoveStep> Steps;
    // A step is being played: the changes it makes are the computer's own.
    bool Stepping = false;
    // The positions since the last capture or man move, the present one last.
    std::vector<TGame> Seen;
};
