// The move rules: one step or one jump is checked on a scratch copy and committed when legal.
#include "game/rules.h"

namespace {

constexpr bool OnBoard(int col, int row) {
    return col >= 0 && col < 8 && row >= 0 && row < 8;
}

constexpr int At(int col, int row) {
    return SquareIndex(row, col);
}

constexpr bool IsMan(uint8_t code) {
    return code == BlackMan || code == WhiteMan;
}

// Men go towards row 7 when Black, towards row 0 when White.
constexpr int ForwardRow(uint8_t man) {
    return man == BlackMan ? +1 : -1;
}

// The capture test: the landing square is on the board and empty, and the jumped square
// holds a piece of the other colour than the jumping one.
bool JumpPossible(const TBoard& board, int colour, int landCol, int landRow, int jumpCol,
                  int jumpRow) {
    if (!OnBoard(landCol, landRow) || board[At(landCol, landRow)] != pcEmpty) return false;
    int jumped = PieceColour(board[At(jumpCol, jumpRow)]);
    return jumped >= 0 && jumped != colour;
}

bool StepPossible(const TBoard& board, int col, int row) {
    return OnBoard(col, row) && board[At(col, row)] == pcEmpty;
}

// Any jump of the piece on (col, row): men try their forward jumps towards column - 2 first,
// kings the four directions of JumpDeltas in order.
bool PieceCanJump(const TBoard& board, int col, int row) {
    uint8_t piece = board[At(col, row)];
    int colour = PieceColour(piece);
    if (colour < 0) return false;
    if (IsMan(piece)) {
        int dr = ForwardRow(piece);
        return JumpPossible(board, colour, col - 2, row + 2 * dr, col - 1, row + dr) ||
               JumpPossible(board, colour, col + 2, row + 2 * dr, col + 1, row + dr);
    }
    for (size_t k = 0; k < JumpDeltas.size(); ++k)
        if (JumpPossible(board, colour, col + JumpDeltas[k].Col, row + JumpDeltas[k].Row,
                         col + StepDeltas[k].Col, row + StepDeltas[k].Row))
            return true;
    return false;
}

bool PieceCanStep(const TBoard& board, int col, int row) {
    uint8_t piece = board[At(col, row)];
    if (IsMan(piece)) {
        int dr = ForwardRow(piece);
        return StepPossible(board, col - 1, row + dr) || StepPossible(board, col + 1, row + dr);
    }
    for (const TDelta& d : StepDeltas)
        if (StepPossible(board, col + d.Col, row + d.Row)) return true;
    return false;
}

} // namespace

bool TMoveRules::TryMove(TGame& game, uint8_t fromCol, uint8_t fromRow, uint8_t toCol,
                         uint8_t toRow) {
    MoveApplied = 0;
    // Moves also arrive from the other station; a square off the board would index past it.
    if (!OnBoard(fromCol, fromRow) || !OnBoard(toCol, toRow)) return false;
    ScratchBoard = game.Board;
    const uint8_t piece = ScratchBoard[At(fromCol, fromRow)];
    const int fc = fromCol, fr = fromRow, tc = toCol, tr = toRow;
    bool simple = false;
    bool captured = false;

    if (IsMan(piece)) {
        const int dr = ForwardRow(piece);
        if (tr == fr + dr && (tc == fc - 1 || tc == fc + 1) && ScratchBoard[At(tc, tr)] == pcEmpty)
            simple = true;
        if (tr == fr + 2 * dr && tc == fc - 2)
            captured = ApplyCapture(game, piece, tc, tr, fc - 1, fr + dr, fc, fr);
        if (tr == fr + 2 * dr && tc == fc + 2)
            captured = ApplyCapture(game, piece, tc, tr, fc + 1, fr + dr, fc, fr);
    } else if (piece == BlackKing || piece == WhiteKing) {
        for (size_t k = 0; k < StepDeltas.size() && !simple && !captured; ++k) {
            if (tc == fc + StepDeltas[k].Col && tr == fr + StepDeltas[k].Row &&
                ScratchBoard[At(tc, tr)] == pcEmpty)
                simple = true;
            if (tc == fc + JumpDeltas[k].Col && tr == fr + JumpDeltas[k].Row)
                captured = ApplyCapture(game, piece, tc, tr, fc + StepDeltas[k].Col,
                                        fr + StepDeltas[k].Row, fc, fr);
        }
    }

    if (simple && !SideHasCapture(piece)) {
        ScratchBoard[At(fc, fr)] = pcEmpty;
        ScratchBoard[At(tc, tr)] = piece;
        game.Board = ScratchBoard;
        MoveApplied = 1;
    }
    if (MoveApplied == 0) return false;

    const bool promoted = PromoteIfLastRow(game, piece, tc, tr);
    // A crowned man ends the turn even when the new king could jump on.
    if (!(captured && CanCaptureAgain(tc, tr) && !promoted)) game.SideToMove = 1 - game.SideToMove;
    game.LastMove = {fromRow, fromCol, toRow, toCol};
    return true;
}

bool TMoveRules::ApplyCapture(TGame& game, uint8_t piece, int landCol, int landRow, int jumpCol,
                              int jumpRow, int fromCol, int fromRow) {
    const int colour = PieceColour(piece);
    bool captured = JumpPossible(ScratchBoard, colour, landCol, landRow, jumpCol, jumpRow);
    // While a capture sequence goes on, the piece that made the previous jump stands on the
    // to-square of LastMove; only that piece may jump on.
    const int lastCol = game.LastMove[lmToCol] & 7;
    const int lastRow = game.LastMove[lmToRow] & 7;
    const uint8_t last = ScratchBoard[At(lastCol, lastRow)];
    if (PieceColour(last) == colour && (fromCol != lastCol || fromRow != lastRow)) captured = false;
    if (!captured) return false;
    ScratchBoard[At(fromCol, fromRow)] = pcEmpty;
    ScratchBoard[At(jumpCol, jumpRow)] = pcEmpty;
    ScratchBoard[At(landCol, landRow)] = piece;
    game.Board = ScratchBoard;
    MoveApplied = 1;
    return true;
}

bool TMoveRules::PromoteIfLastRow(TGame& game, uint8_t piece, int col, int row) {
    uint8_t crowned = pcEmpty;
    if (piece == WhiteMan && row == 0) crowned = WhiteKing;
    if (piece == BlackMan && row == 7) crowned = BlackKing;
    if (crowned == pcEmpty) return false;
    ScratchBoard[At(col, row)] = crowned;
    game.Board[At(col, row)] = crowned;
    return true;
}

bool TMoveRules::SideHasCapture(uint8_t piece) const {
    const int colour = PieceColour(piece);
    if (colour < 0) return false;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (PieceColour(ScratchBoard[At(col, row)]) == colour && CanCaptureAgain(col, row))
                return true;
    return false;
}

bool TMoveRules::CanCaptureAgain(int col, int row) const {
    if (!OnBoard(col, row)) return false;
    return PieceCanJump(ScratchBoard, col, row);
}

bool NoMovesLeft(const TBoard& board, uint8_t colour) {
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if (PieceColour(board[At(col, row)]) == colour &&
                (PieceCanJump(board, col, row) || PieceCanStep(board, col, row)))
                return false;
    return true;
}
