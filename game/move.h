// A move and what it did: the values the rules hand out and the game session and its players
// pass on, apart from the rules themselves so that their users need not see them.
#pragma once

#include "game/move_step.h"

// What applying a move did.
struct TMoveResult {
    bool Applied = false;    // the rules accepted it and the position changed
    bool Captured = false;   // it jumped a piece, which is gone
    bool Crowned = false;    // a man reached the far row
    bool TurnPassed = false; // the other colour is to move; false while a sequence goes on

    bool operator==(const TMoveResult&) const = default;
};

// Whether a game is decided: the colour that moved last wins when the other has no move left.
enum class TOutcome { ocOpen, ocWhiteWins, ocBlackWins };
