// Help while moving: where a picked-up piece may go, which pieces must capture, and why the
// rules refused a dropped move. Everything is read from the rules' list of moves, so the
// hints never disagree with what a drop does.
#pragma once

#include "game/board.h"

#include <vector>

// Square indexes (row x 8 + column) of the board.
using TSquareList = std::vector<int>;

// The squares the piece on (col, row) may move to now.
TSquareList TargetSquares(const TGame& game, int col, int row);
// The pieces of the side to move that have a capture the rules accept now.
TSquareList CapturingPieces(const TGame& game);

// What the board marks while a piece is dragged.
struct TMoveHints {
    TSquareList Targets;   // where the piece may go
    TSquareList Capturers; // the pieces that must capture instead, when this one cannot

    void Clear();
    // The hints for the piece picked up on (col, row).
    void PickUp(const TGame& game, int col, int row);
    bool operator==(const TMoveHints&) const = default;
};

enum class TRefusal {
    rfNone,              // the rules accept the move
    rfSilent,            // refused, with nothing worth saying (a drop back, a jump over nothing)
    rfCaptureCompulsory, // a step while a capture is possible
    rfMenForwardOnly,    // a man going back
    rfSquareTaken,       // onto a piece
    rfNotDiagonal,       // onto a square off the piece's diagonals
};

TRefusal RefusalOf(const TGame& game, int fromCol, int fromRow, int toCol, int toRow);
// The text for Panel1, empty for rfNone and rfSilent.
const char* RefusalText(TRefusal refusal);
