// The board handlers: pick-up, move, cancel in the frame, drop, rotation and the outline.
// The dragged piece and the position are the game session's; the station joins them with
// the view and the link. A change of the position is drawn by the session's listener
// (ShowGame); the handlers here draw only what the session does not tell: the piece in hand.
#include "app/station.h"
#include "game/board_geometry.h"

void TStation::InitBoardView() {
    View.DrawBackground();
    DrawPieces();
    ShowGame();
    UpdateLinkButtons();
}

void TStation::DrawPieces() {
    // Recomposing wipes the outline.
    OutlineShown = 0;
    PiecesDrawnAt = Session.PositionCount();
    if (!FaceLocalColour()) View.DrawPieces();
}

bool TStation::FaceLocalColour() {
    if (!Facing.Face(Session.Game().LocalColour, Settings.ReverseMask)) return false;
    View.DrawBackground();
    View.DrawPieces();
    if (OutlineShown) View.DrawLastMoveOutline();
    return true;
}

void TStation::SettleFacing() {
    Facing.Settle(Session.Game().LocalColour);
}

void TStation::DrawLastMove() {
    if (!Session.LastStep().Applied) return;
    View.DrawLastMoveOutline();
    OutlineShown = 1;
}

void TStation::DrawDraggedPiece(int x, int y) {
    Session.MoveDragged(x, y);
    View.DrawDraggedPiece(x, y);
}

void TStation::BoardImageMouseDown(bool leftPressed, int x, int y) {
    // Comes before every other test: any press says why nothing moves.
    if (!BoardPressAllowed()) return;
    const TBoardGeometry board = View.BoardGeometry();
    if (!board.InInnerArea(x, y) || !leftPressed) return;
    const TSquare square = board.BoardSquareAt(x, y, Settings.ReverseMask);
    if (!Session.PickUp(square.Col, square.Row)) return;
    DrawPieces();
    DrawDraggedPiece(x - board.PieceCentre(), y - board.PieceCentre());
}

bool TStation::BoardPressAllowed() {
    if (Session.Game().GameStarted != 0) return true;
    const std::string reason = "You must start the game!";
    View.SetPanelText(TPanel::Hint, reason);
    View.Announce(reason);
    return false;
}

void TStation::BoardImageMouseMove(bool leftPressed, int x, int y) {
    const TBoardGeometry board = View.BoardGeometry();
    if (board.InInnerArea(x, y)) {
        if (Session.Dragging() && leftPressed)
            DrawDraggedPiece(x - board.PieceCentre(), y - board.PieceCentre());
        return;
    }
    // Leaving the squares cancels the drag and puts the piece back.
    if (Session.Dragging()) {
        Session.LetGo();
        DrawPieces();
    }
}

void TStation::BoardImageMouseUp(bool leftPressed, int x, int y) {
    if (!Session.Dragging() || leftPressed) return;
    const TDragState drag = Session.Drag();
    Session.LetGo();
    std::optional<TSquare> to;
    const TBoardGeometry board = View.BoardGeometry();
    if (board.InInnerArea(x, y)) to = board.BoardSquareAt(x, y, Settings.ReverseMask);
    PlayOwnStep(drag.FromCol, drag.FromRow, to);
}

bool TStation::PlayOwnStep(uint8_t fromCol, uint8_t fromRow, std::optional<TSquare> to) {
    Session.ForgetLastStep();
    std::string refusal;
    if (to && Session.Game().GameStarted) {
        if (!TryMove(fromCol, fromRow, static_cast<uint8_t>(to->Col),
                     static_cast<uint8_t>(to->Row)))
            refusal = RefusalText(RefusalOf(Session.Game(), fromCol, fromRow, to->Col, to->Row));
    }
    // Stays until the next status update.
    if (!refusal.empty()) {
        View.SetPanelText(TPanel::Hint, refusal);
        View.Announce(refusal);
    }
    // An applied step has drawn its position; a refused one puts the piece back.
    if (!Session.LastStep().Applied) DrawPieces();
    DrawLastMove();
    // Each jump of a sequence travels as a move of its own.
    if (Session.LastStep().Applied && IsLinked()) SendLastMove();
    return Session.LastStep().Applied;
}

void TStation::ToolButton14Click() {
    Settings.ReverseMask = Settings.ReverseMask == 0 ? 7 : 0;
    View.DrawBackground();
    DrawPieces();
}
