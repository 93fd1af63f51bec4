/*
 * Carries the computer's move from search to board as a small state machine. Review starts a
 * search and stores the game it is for, TakeAnswer queues the reply's steps, then NextStep and
 * StepPlayed alternate until the queue is empty. The first three compare the caller's game with
 * the stored one, so work for a changed game is dropped. Separately, NotePosition collects
 * positions to detect repetition.
 */
#include "game/practice_game.h"

#include <algorithm>

namespace {

// LastMove is left out, so a position reached by a different move still counts as a repeat.
bool SamePosition(const TGame& a, const TGame& b) {
    return a.Board == b.Board && a.SideToMove == b.SideToMove;
}

// Nothing was taken and no man moved or was crowned between the two.
bool Reversible(const TGame& before, const TGame& after) {
    for (size_t i = 0; i < before.Board.size(); ++i) {
        const bool manBefore = before.Board[i] == WhiteMan || before.Board[i] == BlackMan;
        const bool manAfter = after.Board[i] == WhiteMan || after.Board[i] == BlackMan;
        if ((manBefore || manAfter) && before.Board[i] != after.Board[i]) return false;
    }
    // The loop looks at men only; a captured king shows up just in the piece count.
    const auto pieces = [](const TGame& g) {
        return std::count_if(g.Board.begin(), g.Board.end(),
                             [](uint8_t c) { return c != pcEmpty; });
    };
    return pieces(before) == pieces(after);
}

} // namespace

void TPracticeGame::Begin(int level) {
    Abandon();
    Seen.clear();
    IsActive = true;
    PlayLevel = std::clamp(level, LowestLevel, HighestLevel);
}

void TPracticeGame::End() {
    Abandon();
    Seen.clear();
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
    // A step half played makes the game differ from Expected, which would otherwise cancel the
    // computer's own move.
    if (Stepping) return {};
    TReview review;
    const bool turn = ComputersTurn(game, outcome);
    // If the game changed but it is still the computer's turn, Abandon makes the phase Idle and
    // the next test starts a new search: Cancel and Think are then both set.
    if (Phase != TPhase::Idle && (!turn || !(game == Expected))) {
        Abandon();
        review.Cancel = true;
    }
    if (turn && Phase == TPhase::Idle) {
        Phase = TPhase::Thinking;
        Expected = game;
        review.Think = true;
    }
    return review;
}

bool TPracticeGame::TakeAnswer(const TMoveSteps& steps, const TGame& game) {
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

bool TPracticeGame::NextStep(const TGame& game, TMoveStep& step) {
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
    // For a double jump, the first call finds one step left and goes on; the second finds none and
    // returns to Idle.
    if (!applied || Steps.empty()) {
        Abandon();
        return false;
    }
    // The next NextStep must match the game with this step already applied.
    Expected = game;
    return true;
}

bool TPracticeGame::NotePosition(const TGame& game) {
    if (!Seen.empty() && SamePosition(Seen.back(), game)) return false;
    if (!Seen.empty() && !Reversible(Seen.back(), game)) Seen.clear();
    Seen.push_back(game);
    // The count includes the position just added, so kings shuffling through A B C D A B C D A
    // give true at the ninth.
    return std::count_if(Seen.begin(), Seen.end(),
                         [&game](const TGame& g) { return SamePosition(g, game); }) >= 3;
}

std::vector<TGame> TPracticeGame::EarlierPositions() const {
    if (Seen.empty()) return {};
    return {Seen.begin(), Seen.end() - 1};
}

void TPracticeGame::Abandon() {
    Phase = TPhase::Idle;
    Steps.clear();
    Stepping = false;
}
