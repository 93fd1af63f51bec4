// Move hints and refusal reasons, found by trying moves on copies of the game.
#include "game/move_hints.h"
#include "game/rules.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr bool OnBoard(int col, int row) {
    return col >= 0 && col < 8 && row >= 0 && row < 8;
}

bool Accepted(const TGame& game, int fromCol, int fromRow, int toCol, int toRow) {
    if (!OnBoard(fromCol, fromRow) || !OnBoard(toCol, toRow)) return false;
    TGame trial = game;
    TMoveRules rules;
    return rules.TryMove(trial, static_cast<uint8_t>(fromCol), static_cast<uint8_t>(fromRow),
                         static_cast<uint8_t>(toCol), static_cast<uint8_t>(toRow));
}

// Every piece moves at most two squares along a diagonal: a step or a jump.
template <typename Visit> void ForEachReach(int col, int row, int distance, Visit visit) {
    for (int dc : {-distance, distance})
        for (int dr : {-distance, distance})
            if (OnBoard(col + dc, row + dr)) visit(col + dc, row + dr);
}

} // namespace

TSquareList TargetSquares(const TGame& game, int col, int row) {
    TSquareList squares;
    if (!OnBoard(col, row)) return squares;
    for (int distance : {1, 2})
        ForEachReach(col, row, distance, [&](int toCol, int toRow) {
            if (Accepted(game, col, row, toCol, toRow))
                squares.push_back(SquareIndex(toRow, toCol));
        });
    std::sort(squares.begin(), squares.end());
    return squares;
}

TSquareList CapturingPieces(const TGame& game) {
    TSquareList pieces;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            if (PieceColour(game.Board[SquareIndex(row, col)]) != game.SideToMove) continue;
            bool captures = false;
            ForEachReach(col, row, 2, [&](int toCol, int toRow) {
                captures = captures || Accepted(game, col, row, toCol, toRow);
            });
            if (captures) pieces.push_back(SquareIndex(row, col));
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
    if (PieceColour(piece) < 0 || std::abs(dc) != distance || distance < 1 || distance > 2)
        return TRefusal::rfSilent;
    const int forward = piece == BlackMan ? +1 : piece == WhiteMan ? -1 : 0;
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
    default:
        return "";
    }
}
