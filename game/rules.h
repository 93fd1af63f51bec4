// The move rules of English draughts: the list of moves a position allows, and one step or
// jump applied at a time.
#pragma once

#include "game/board.h"
#include "game/move.h"

struct TDelta {
    int Col;
    int Row;
};
inline constexpr std::array<TDelta, 4> StepDeltas{{{+1, +1}, {-1, -1}, {+1, -1}, {-1, +1}}};
inline constexpr std::array<TDelta, 4> JumpDeltas{{{+2, +2}, {-2, -2}, {+2, -2}, {-2, +2}}};

constexpr bool OnBoard(int col, int row) {
    return col >= 0 && col < 8 && row >= 0 && row < 8;
}

// The row a man moves towards: +1 for Black's, -1 for White's; 0 for kings and empty squares,
// which are not bound to a direction.
constexpr int ForwardRow(uint8_t code) {
    return code == BlackMan ? +1 : code == WhiteMan ? -1 : 0;
}

// Every step and jump that the pieces of one colour could make on this board, by the board
// alone: neither compulsory capture nor the continuation of a sequence is applied. Pieces in
// index order; a man's forward jumps before its steps, a king's directions in the order of
// StepDeltas.
TMoveList CandidateMoves(const TBoard& board, uint8_t colour);
// The moves the rules accept now from the pieces of one colour: only jumps while any piece of
// that colour can jump, and while a sequence goes on (the piece on the to-square of LastMove
// has this colour) only jumps of that piece.
TMoveList LegalMovesOf(const TGame& game, uint8_t colour);
// The moves of the side to move.
TMoveList LegalMoves(const TGame& game);

// Applies a move the rules accept for the piece on its from-square: moves it, removes a
// jumped piece, crowns a man on the far row, passes the turn unless the same piece can jump
// on (a crowned man always ends the turn), and records it as LastMove. Any other move is
// refused and leaves the game equal.
TMoveResult ApplyMove(TGame& game, TMoveStep move);

// Checks and applies one move of the piece on the from-square; true when applied. Whose turn
// it is and whether a game runs is the caller's business.
bool TryMove(TGame& game, uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow);

// True when no piece of that colour has a step or a jump (compulsory capture aside).
bool NoMovesLeft(const TBoard& board, uint8_t colour);

// Whether the last move has left the other colour without a move. Only the side that did not
// make the last move is examined; an empty to-square of LastMove decides nothing.
TOutcome Outcome(const TGame& game);
