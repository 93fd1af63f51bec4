// The game without a mouse: the board's keys, which take, drop and put back a piece through
// the same session operations and the same step as the mouse, and moves typed into the chat
// line.
#include "app/station.h"
#include "game/board_geometry.h"
#include "game/spoken_text.h"

namespace {

bool IsSquare(const std::optional<TSquare>& square, int col, int row) {
    return square && square->Col == col && square->Row == row;
}

} // namespace

void TStation::BoardKey(TCursorKey key) {
    // The piece in hand is the session's: a mouse drop, a command from the server or a new
    // position may have let it go, a mouse press may have taken one since the last key.
    if (Session.Dragging())
        Cursor.PickedUp({Session.Drag().FromRow, Session.Drag().FromCol});
    else
        Cursor.Released();
    const TCursorCommand command = Cursor.Key(key, Settings.ReverseMask);
    switch (command.Action) {
    case TCursorAction::caMoved:
        View.ShowBoardCursor();
        break;
    case TCursorAction::caPickUp:
        BoardKeyPickUp(command.At);
        break;
    case TCursorAction::caDrop:
        BoardKeyDrop(command.At);
        break;
    case TCursorAction::caPutBack:
        BoardKeyPutBack();
        break;
    case TCursorAction::caNone:
        break;
    }
}

void TStation::BoardKeyPickUp(TSquare at) {
    if (!BoardPressAllowed()) return;
    if (!Session.PickUp(at.Col, at.Row)) return;
    Cursor.PickedUp(at);
    DrawPieces();
    View.Announce(SpokenPickedUp(at.Col, at.Row));
}

void TStation::BoardKeyDrop(TSquare to) {
    if (!Session.Dragging()) return;
    const TDragState drag = Session.Drag();
    Cursor.Released();
    Session.LetGo();
    if (!PlayOwnStep(drag.FromCol, drag.FromRow, to)) {
        View.Announce(SpokenPutBack(drag.FromCol, drag.FromRow));
        return;
    }
    // The jump can go on: the piece stays in hand on the square it landed on.
    const std::optional<TSquare> goesOn = PieceThatMustGoOn(Session.Game());
    if (!goesOn || !Session.PickUp(goesOn->Col, goesOn->Row)) return;
    Cursor.PickedUp(*goesOn);
    // Taking it up again redraws the pieces; the jump's outline stays.
    DrawPieces();
    DrawLastMove();
    View.Announce(SpokenPickedUp(goesOn->Col, goesOn->Row));
}

void TStation::BoardKeyPutBack() {
    if (!Session.Dragging()) {
        Cursor.Released();
        return;
    }
    const TDragState drag = Session.Drag();
    if (IsSquare(PieceThatMustGoOn(Session.Game()), drag.FromCol, drag.FromRow)) {
        const std::string reason = SpokenCaptureGoesOn(drag.FromCol, drag.FromRow);
        View.SetPanelText(TPanel::Hint, reason);
        View.Announce(reason);
        return;
    }
    Cursor.Released();
    Session.LetGo();
    DrawPieces();
    View.Announce(SpokenPutBack(drag.FromCol, drag.FromRow));
}

bool TStation::PlayTypedMove(const TMoveSteps& move) {
    const std::string refusal = TypedMoveRefusal(Session.Game(), move);
    if (!refusal.empty()) {
        View.SetPanelText(TPanel::Hint, refusal);
        View.Announce(refusal);
        return false;
    }
    // A piece in hand goes back: the typed move is the one played.
    if (Session.Dragging()) Session.LetGo();
    Cursor.Released();
    for (const TMoveStep& step : move)
        if (!PlayOwnStep(step.FromCol, step.FromRow, TSquare{step.ToRow, step.ToCol})) break;
    return true;
}
