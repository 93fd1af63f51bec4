// A move and what it did: the values the rules hand out and the game session and its players
// pass on, apart from the rules themselves so that their users need not see them.
#pragma once

#include <cstdint>
#include <vector>

// One step or one jump of the piece on the from-square; a capture sequence is several.
struct TMove {
    uint8_t FromCol = 0;
    uint8_t FromRow = 0;
    uint8_t ToCol = 0;
    uint8_t ToRow = 0;
    bool Jump = false;

    bool operator==(const TMove&) const = default;
};
using TMoveList = std::vector<TMove>;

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
