// The move rules of English draughts: check one step or jump and apply it.
#pragma once

#include "game/board.h"

struct TDelta {
    int Col;
    int Row;
};
inline constexpr std::array<TDelta, 4> StepDeltas{{{+1, +1}, {-1, -1}, {+1, -1}, {-1, +1}}};
inline constexpr std::array<TDelta, 4> JumpDeltas{{{+2, +2}, {-2, -2}, {+2, -2}, {-2, +2}}};

class TMoveRules {
  public:
    // Checks and applies one move of the piece on the from-square. Returns MoveApplied.
    // On success Board, LastMove and possibly SideToMove of the game have changed.
    bool TryMove(TGame& game, uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow);

    uint8_t MoveApplied = 0;
    TBoard ScratchBoard{};

    bool SideHasCapture(uint8_t piece) const;
    bool CanCaptureAgain(int col, int row) const;

  private:
    // One jump on ScratchBoard, committed to the game's board when legal; true when captured.
    bool ApplyCapture(TGame& game, uint8_t piece, int landCol, int landRow, int jumpCol,
                      int jumpRow, int fromCol, int fromRow);
    // Crowns a man on the far row in ScratchBoard and the board; true when crowned.
    bool PromoteIfLastRow(TGame& game, uint8_t piece, int col, int row);
};

// True when no piece of that colour has a step or a jump (compulsory capture aside).
bool NoMovesLeft(const TBoard& board, uint8_t colour);
