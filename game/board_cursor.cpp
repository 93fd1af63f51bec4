// The board cursor: arrows in screen directions, Space or Enter to take and drop, Escape.
#include "game/board_cursor.h"
#include "game/move_hints.h"

TCursorCommand TBoardCursor::Key(TCursorKey key, int reverseMask) {
    const int mask = reverseMask ? 7 : 0;
    TSquare screen{At.Row ^ mask, At.Col ^ mask};
    switch (key) {
    case TCursorKey::ckLeft:
        --screen.Col;
        break;
    case TCursorKey::ckRight:
        ++screen.Col;
        break;
    case TCursorKey::ckUp:
        --screen.Row;
        break;
    case TCursorKey::ckDown:
        ++screen.Row;
        break;
    case TCursorKey::ckSelect:
        if (!Held) return {TCursorAction::caPickUp, At, At};
        // Space on the square it came from puts it back, as a drop there would.
        if (*Held == At) return {TCursorAction::caPutBack, At, *Held};
        return {TCursorAction::caDrop, At, *Held};
    case TCursorKey::ckEscape:
        if (!Held) return {TCursorAction::caNone, At, At};
        return {TCursorAction::caPutBack, At, *Held};
    }
    if (screen.Row < 0 || screen.Row > 7 || screen.Col < 0 || screen.Col > 7)
        return {TCursorAction::caNone, At, Held.value_or(At)};
    At = {screen.Row ^ mask, screen.Col ^ mask};
    return {TCursorAction::caMoved, At, Held.value_or(At)};
}

std::optional<TSquare> PieceThatMustGoOn(const TGame& game) {
    const int row = game.LastMove.ToRow & 7, col = game.LastMove.ToCol & 7;
    if (PieceColour(game.Board[SquareIndex(row, col)]) != game.SideToMove) return std::nullopt;
    // A position read from a text may leave such a piece with no jump: then nothing goes on.
    for (int target : TargetSquares(game, col, row))
        if (target / 8 - row == 2 || row - target / 8 == 2) return TSquare{row, col};
    return std::nullopt;
}
