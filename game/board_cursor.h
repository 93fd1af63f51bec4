// The keyboard's place on the board: a cursor square that the arrow keys move as the operator
// sees the board (up is up on the screen, also on the turned board), and the piece in hand
// between Space or Enter on it and Space or Enter on a target, or Escape. The cursor only asks:
// what a press does to the game is the caller's business, through the same path as the mouse,
// and the caller says when a piece is in hand (PickedUp) and when not (Released).
#pragma once

#include "game/board.h"
#include "game/board_geometry.h"

#include <optional>

enum class TCursorKey { ckLeft, ckRight, ckUp, ckDown, ckSelect, ckEscape };

enum class TCursorAction {
    caNone,    // nothing to do: an arrow at the edge, Escape with nothing in hand
    caMoved,   // the cursor stands on another square
    caPickUp,  // try to take the piece under the cursor
    caDrop,    // try the move from the piece in hand to the cursor square
    caPutBack, // put the piece in hand back where it was
};

struct TCursorCommand {
    TCursorAction Action = TCursorAction::caNone;
    TSquare At{};   // the cursor square, board row and column
    TSquare From{}; // for caDrop and caPutBack: where the piece in hand was taken
    bool operator==(const TCursorCommand&) const = default;
};

class TBoardCursor {
  public:
    // The cursor square in board rows and columns; it starts on A1, at White's bottom left.
    TSquare At{7, 0};
    // The square of the piece in hand, if any.
    std::optional<TSquare> Held;

    TCursorCommand Key(TCursorKey key, int reverseMask);

    // The caller took the piece on this square into hand (also the piece that must go on
    // capturing after a jump, standing on its new square).
    void PickedUp(TSquare square) { Held = square; }
    // Nothing is in hand any more: a move made, a piece put back, a drag or game that ended.
    void Released() { Held.reset(); }
};

// The piece that must go on capturing: after a jump from which the same piece can jump again
// the turn stays, and the rules take only that piece's next jump (in play the to-square of the
// last move holds a piece of the colour to move only then). It stays in hand on the keyboard.
std::optional<TSquare> PieceThatMustGoOn(const TGame& game);
