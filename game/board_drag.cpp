// Dragging the own pieces on the board: pick-up, move, cancel in the frame, drop, rotation.
#include "app/station.h"
#include "game/board_geometry.h"

void TStation::InitBoardView() {
    View.DrawBackground();
    UpdatePlayButtons();
    UpdateGameButtons();
    UpdateLinkButtons();
}

void TStation::DrawPieces() {
    // Recomposing wipes the outline.
    OutlineShown = 0;
    if (!FaceLocalColour()) View.DrawPieces();
}

bool TStation::FaceLocalColour() {
    if (!Facing.Face(Game.LocalColour, ReverseMask)) return false;
    View.DrawBackground();
    View.DrawPieces();
    if (OutlineShown) View.DrawLastMoveOutline();
    return true;
}

void TStation::DrawLastMove() {
    if (Rules.MoveApplied != 1) return;
    View.DrawLastMoveOutline();
    OutlineShown = 1;
    CheckGameEnd();
}

void TStation::DrawDraggedPiece(int x, int y) {
    View.DrawDraggedPiece(x, y);
    DragX = x;
    DragY = y;
}

void TStation::BoardImageMouseDown(bool leftPressed, int x, int y) {
    // Comes before every other test: any press says why nothing moves.
    if (Game.GameStarted == 0) {
        View.SetPanelText(TPanel::Hint, "You must start the game!");
        return;
    }
    if (Game.LocalColour != Game.SideToMove) return;
    if (!InInnerArea(x, y) || Dragging || !leftPressed) return;
    const TSquare square = BoardSquareAt(x, y, ReverseMask);
    const uint8_t piece = Game.Board[SquareIndex(square.Row, square.Col)];
    if (piece == pcEmpty) return;
    if (PieceColour(piece) != Game.LocalColour) return;
    DragFromCol = static_cast<uint8_t>(square.Col);
    DragFromRow = static_cast<uint8_t>(square.Row);
    DragX = 0;
    DragY = 0;
    DragPiece = piece;
    Dragging = 1;
    Hints.PickUp(Game, square.Col, square.Row);
    DrawPieces();
    DrawDraggedPiece(x - PieceCentre, y - PieceCentre);
}

void TStation::BoardImageMouseMove(bool leftPressed, int x, int y) {
    if (InInnerArea(x, y)) {
        if (Dragging && leftPressed) DrawDraggedPiece(x - PieceCentre, y - PieceCentre);
        return;
    }
    // Leaving the squares cancels the drag and puts the piece back.
    if (Dragging) {
        Dragging = 0;
        DrawPieces();
    }
}

void TStation::BoardImageMouseUp(bool leftPressed, int x, int y) {
    if (!Dragging || leftPressed) return;
    Rules.MoveApplied = 0;
    Dragging = 0;
    std::string refusal;
    if (InInnerArea(x, y) && Game.GameStarted) {
        const TSquare to = BoardSquareAt(x, y, ReverseMask);
        if (!TryMove(DragFromCol, DragFromRow, static_cast<uint8_t>(to.Col),
                     static_cast<uint8_t>(to.Row)))
            refusal = RefusalText(RefusalOf(Game, DragFromCol, DragFromRow, to.Col, to.Row));
    }
    Hints.Clear();
    // Stays until the next status update.
    if (!refusal.empty()) View.SetPanelText(TPanel::Hint, refusal);
    DrawPieces();
    DrawLastMove();
    // Each jump of a sequence travels as a move of its own.
    if (Rules.MoveApplied == 1 && IsLinked()) SendLastMove();
}

void TStation::ToolButton14Click() {
    ReverseMask = ReverseMask == 0 ? 7 : 0;
    View.DrawBackground();
    DrawPieces();
}
