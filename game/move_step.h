// The step: one step or one jump of a piece, and a whole move as its steps.
#pragma once

#include <cstdint>
#include <vector>

// One step or one jump of the piece on the from-square, columns and rows as the board counts
// them (column 0 is file A, row 0 is rank 8). The one value for a step everywhere: the rules'
// moves, a typed move, the engine's moves given to the game, a move on the link and the
// game's LastMove.
struct TMoveStep {
    uint8_t FromCol = 0;
    uint8_t FromRow = 0;
    uint8_t ToCol = 0;
    uint8_t ToRow = 0;

    // A jump goes two rows, a step one.
    constexpr bool IsJump() const { return FromRow - ToRow == 2 || ToRow - FromRow == 2; }
    bool operator==(const TMoveStep&) const = default;
};
// A whole move: its steps in the order they are played, one for a step and one for each jump
// of a capture sequence.
using TMoveSteps = std::vector<TMoveStep>;
// The steps and jumps a position allows, each one a choice of its own.
using TMoveList = std::vector<TMoveStep>;
