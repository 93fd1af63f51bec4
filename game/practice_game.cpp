/*
 * Takes the computer's move from Idle through Thinking (Review) to Moving (TakeAnswer), then
 * NextStep and StepPlayed alternate until the steps run out. Expected holds the game the phase
 * belongs to, so a late answer or step for another game is refused. StepPlayed must follow each
 * successful NextStep, because Review reports nothing while Stepping is set.
 */
#include "game/practice_game.h"

#include <algorithm>

void TPracticeGame::Begin(int level) {
    Abandon();
    IsActive = true;
    PlayLevel = std::clamp(level, LowestLevel, HighestLevel);
}

void TPracticeGame::End() {
    Abandon();
    IsActive = false;
}

std::string TPracticeGame::ComputerName() const {
    return "Computer (level " + std::to_string(PlayLevel) + ")";
}

void TPracticeGame::Players(const TGame& game, const std::string& operatorCall, std::string& white,
                            std::string& black) const {
    const bool operatorWhite = game.LocalColour == cWhite;
    white = operatorWhite ? operatorCall : ComputerName();
    black = operatorWhite ? ComputerName() : operatorCall;
}

bool TPracticeGame::ComputersTurn(const TGame& game, TOutcome outcome) const {
    return IsActive && game.GameStarted == 1 && game.SideToMove != game.LocalColour &&
           outcome == TOutcome::ocOpen;
}

TPracticeGame::TReview TPracticeGame::Review(const TGame& game, TOutcome outcome) {
    // A step under way makes the game differ from Expected, which would otherwise cancel the
    // computer's own move.
    if (Stepping) return {};
    TReview review;
    const bool turn = ComputersTurn(game, outcome);
    if (Phase != TPhase::Idle && (!turn || !(game == Expected))) {
        Abandon();
        review.Cancel = true;
    }
    // Abandon above leaves the phase Idle, so one call can return both Cancel and Think.
    if (turn && Phase == TPhase::Idle) {
        Phase = TPhase::Thinking;
        Expected = game;
        review.Think = true;
    }
    return review;
}

bool TPracticeGame::TakeAnswer(const TMoveList& steps, const TGame& game) {
    if (Phase != TPhase::Thinking || !(game == Expected)) return false;
    if (steps.empty()) {
        // No move: the game is over, and the status already says so.
        Phase = TPhase::Idle;
        return false;
    }
    Steps.assign(steps.begin(), steps.end());
    Phase = TPhase::Moving;
    return true;
}

bool TPracticeGame::NextStep(const TGame& game, TMove& step) {
    if (Phase != TPhase::Moving) return false;
    if (Steps.empty() || !(game == Expected)) {
        Abandon();
        return false;
    }
    step = Steps.front();
    Steps.pop_front();
    Stepping = true;
    return true;
}

bool TPracticeGame::StepPlayed(const TGame& game, bool applied) {
    Stepping = false;
    // With two jumps, the first leaves one in Steps and returns true; the second finds none left
    // and ends in Idle.
    if (!applied || Steps.empty()) {
        Abandon();
        return false;
    }
    Expected = game;
    return true;
}

void TPracticeGame::Abandon() {
    Phase = TPhase::Idle;
    Steps.clear();
    Stepping = false;
}
