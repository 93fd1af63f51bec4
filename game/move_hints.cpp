// Move hints and refusal reasons, read from the rules' own list of moves, so the hints never
// disagree with what a drop does.
#include "game/move_hints.h"
#include "game/rules.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The moves the rules accept now for the piece on (col, row), whichever colour it is.
TMoveList MovesOfPiece(const TGame& game, int col, int row) {
    TMoveList moves;
    if (!OnBoard(col, row)) return moves;
    const int colour = PieceColour(game.Board[SquareIndex(row, col)]);
    if (colour < 0) return moves;
    for (const TMoveStep& m : LegalMovesOf(game, static_cast<uint8_t>(colour)))
        if (m.FromCol == col && m.FromRow == row) moves.push_back(m);
    return moves;
}

bool Accepted(const TGame& game, int fromCol, int fromRow, int toCol, int toRow) {
    const TMoveList moves = MovesOfPiece(game, fromCol, fromRow);
    return std::any_of(moves.begin(), moves.end(),
                       [&](const TMoveStep& m) { return m.ToCol == toCol && m.ToRow == toRow; });
}

} // namespace

TSquareList TargetSquares(const TGame& game, int col, int row) {
    TSquareList squares;
    for (const TMoveStep& m : MovesOfPiece(game, col, row))
        squares.push_back(SquareIndex(m.ToRow, m.ToCol));
    std::sort(squares.begin(), squares.end());
    return squares;
}

TSquareList CapturingPieces(const TGame& game) {
    TSquareList pieces;
    for (const TMoveStep& m : LegalMoves(game)) {
        const int from = SquareIndex(m.FromRow, m.FromCol);
        if (m.IsJump() && (pieces.empty() || pieces.back() != from)) pieces.push_back(from);
    }
    return pieces;
}

void TMoveHints::Clear() {
    Targets.clear();
    Capturers.clear();
}

void TMoveHints::PickUp(const TGame& game, int col, int row) {
    Clear();
    Targets = TargetSquares(game, col, row);
    if (!Targets.empty()) return;
    // A piece with nowhere to go while others must capture: show those.
    Capturers = CapturingPieces(game);
}

TRefusal RefusalOf(const TGame& game, int fromCol, int fromRow, int toCol, int toRow) {
    if (Accepted(game, fromCol, fromRow, toCol, toRow)) return TRefusal::rfNone;
    if (!OnBoard(fromCol, fromRow) || !OnBoard(toCol, toRow)) return TRefusal::rfSilent;
    const uint8_t piece = game.Board[SquareIndex(fromRow, fromCol)];
    const int dc = toCol - fromCol, dr = toRow - fromRow;
    const int distance = std::abs(dr);
    if (PieceColour(piece) < 0) return TRefusal::rfSilent;
    if (std::abs(dc) != distance) return TRefusal::rfNotDiagonal;
    if (distance < 1 || distance > 2) return TRefusal::rfSilent;
    const int forward = ForwardRow(piece);
    if (forward != 0 && dr * forward < 0) return TRefusal::rfMenForwardOnly;
    if (game.Board[SquareIndex(toRow, toCol)] != pcEmpty) return TRefusal::rfSquareTaken;
    // The rules refuse a step onto an empty square only while a capture is possible.
    if (distance == 1) return TRefusal::rfCaptureCompulsory;
    return TRefusal::rfSilent;
}

const char* RefusalText(TRefusal refusal) {
    switch (refusal) {
    case TRefusal::rfCaptureCompulsory:
        return "A capture is compulsory";
    case TRefusal::rfMenForwardOnly:
        return "Men move forward only";
    case TRefusal::rfSquareTaken:
        return "That square is taken";
    case TRefusal::rfNotDiagonal:
        return "Pieces move diagonally";
    default:
        return "";
    }
}
