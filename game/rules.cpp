// The move rules: one generator of steps and jumps, filtered by compulsory capture and the
// continuation of a sequence; applying a move is checked against that list.
#include "game/rules.h"

#include <algorithm>

namespace {

constexpr int At(int col, int row) {
    return SquareIndex(row, col);
}

constexpr bool IsMan(uint8_t code) {
    return code == BlackMan || code == WhiteMan;
}

// The capture test: the landing square is on the board and empty, and the jumped square
// holds a piece of the other colour than the jumping one.
bool JumpPossible(const TBoard& board, int colour, int landCol, int landRow, int jumpCol,
                  int jumpRow) {
    if (!OnBoard(landCol, landRow) || board[At(landCol, landRow)] != pcEmpty) return false;
    const int jumped = PieceColour(board[At(jumpCol, jumpRow)]);
    return jumped >= 0 && jumped != colour;
}

bool StepPossible(const TBoard& board, int col, int row) {
    return OnBoard(col, row) && board[At(col, row)] == pcEmpty;
}

TMoveStep MoveOf(int fromCol, int fromRow, int toCol, int toRow) {
    return {static_cast<uint8_t>(fromCol), static_cast<uint8_t>(fromRow),
            static_cast<uint8_t>(toCol), static_cast<uint8_t>(toRow)};
}

// The steps and jumps of the piece on (col, row), appended to moves. Men: the forward jump
// towards column - 2, then column + 2, then the two forward steps in the same order; kings:
// for each direction the step, then the jump.
void AddPieceMoves(const TBoard& board, int col, int row, TMoveList& moves) {
    const uint8_t piece = board[At(col, row)];
    const int colour = PieceColour(piece);
    if (colour < 0) return;
    const auto jump = [&](int dc, int dr) {
        if (JumpPossible(board, colour, col + 2 * dc, row + 2 * dr, col + dc, row + dr))
            moves.push_back(MoveOf(col, row, col + 2 * dc, row + 2 * dr));
    };
    const auto step = [&](int dc, int dr) {
        if (StepPossible(board, col + dc, row + dr))
            moves.push_back(MoveOf(col, row, col + dc, row + dr));
    };
    if (IsMan(piece)) {
        const int dr = ForwardRow(piece);
        jump(-1, dr);
        jump(+1, dr);
        step(-1, dr);
        step(+1, dr);
        return;
    }
    for (const TDelta& d : StepDeltas) {
        step(d.Col, d.Row);
        jump(d.Col, d.Row);
    }
}

bool PieceCanJump(const TBoard& board, int col, int row) {
    TMoveList moves;
    AddPieceMoves(board, col, row, moves);
    return std::any_of(moves.begin(), moves.end(), [](const TMoveStep& m) { return m.IsJump(); });
}

// Crowns a man on the far row; true when crowned.
bool PromoteIfLastRow(TBoard& board, int col, int row) {
    uint8_t& square = board[At(col, row)];
    if (square == WhiteMan && row == 0)
        square = WhiteKing;
    else if (square == BlackMan && row == 7)
        square = BlackKing;
    else
        return false;
    return true;
}

} // namespace

TMoveList CandidateMoves(const TBoard& board, uint8_t colour) {
    TMoveList moves;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (PieceColour(board[At(col, row)]) == colour) AddPieceMoves(board, col, row, moves);
    return moves;
}

TMoveList LegalMovesOf(const TGame& game, uint8_t colour) {
    TMoveList moves = CandidateMoves(game.Board, colour);
    const bool mustCapture =
        std::any_of(moves.begin(), moves.end(), [](const TMoveStep& m) { return m.IsJump(); });
    // While a capture sequence goes on, the piece that made the previous jump stands on the
    // to-square of LastMove; only that piece may jump on.
    const int lastCol = game.LastMove.ToCol & 7;
    const int lastRow = game.LastMove.ToRow & 7;
    const bool sequence = PieceColour(game.Board[At(lastCol, lastRow)]) == colour;
    std::erase_if(moves, [&](const TMoveStep& m) {
        if (!m.IsJump()) return mustCapture;
        return sequence && (m.FromCol != lastCol || m.FromRow != lastRow);
    });
    return moves;
}

TMoveList LegalMoves(const TGame& game) {
    return LegalMovesOf(game, game.SideToMove);
}

TMoveResult ApplyMove(TGame& game, TMoveStep move) {
    TMoveResult result;
    if (!OnBoard(move.FromCol, move.FromRow) || !OnBoard(move.ToCol, move.ToRow)) return result;
    const uint8_t piece = game.Board[At(move.FromCol, move.FromRow)];
    const int colour = PieceColour(piece);
    if (colour < 0) return result;
    const TMoveList legal = LegalMovesOf(game, static_cast<uint8_t>(colour));
    const auto found = std::find(legal.begin(), legal.end(), move);
    if (found == legal.end()) return result;
    TBoard& board = game.Board;
    board[At(found->FromCol, found->FromRow)] = pcEmpty;
    if (found->IsJump())
        board[At((found->FromCol + found->ToCol) / 2, (found->FromRow + found->ToRow) / 2)] =
            pcEmpty;
    board[At(found->ToCol, found->ToRow)] = piece;
    result.Applied = true;
    result.Captured = found->IsJump();
    result.Crowned = PromoteIfLastRow(board, found->ToCol, found->ToRow);
    // A crowned man ends the turn even when the new king could jump on.
    result.TurnPassed =
        !(result.Captured && !result.Crowned && PieceCanJump(board, found->ToCol, found->ToRow));
    if (result.TurnPassed) game.SideToMove = static_cast<uint8_t>(1 - game.SideToMove);
    game.LastMove = *found;
    return result;
}

bool TryMove(TGame& game, uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow) {
    return ApplyMove(game, TMoveStep{fromCol, fromRow, toCol, toRow}).Applied;
}

bool NoMovesLeft(const TBoard& board, uint8_t colour) {
    return CandidateMoves(board, colour).empty();
}

TOutcome Outcome(const TGame& game) {
    const uint8_t last = game.Board[SquareIndex(game.LastMove.ToRow & 7, game.LastMove.ToCol & 7)];
    const int mover = PieceColour(last);
    if (mover == cBlack && NoMovesLeft(game.Board, cWhite)) return TOutcome::ocBlackWins;
    if (mover == cWhite && NoMovesLeft(game.Board, cBlack)) return TOutcome::ocWhiteWins;
    return TOutcome::ocOpen;
}
