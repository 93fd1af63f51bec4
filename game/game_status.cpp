// The game display: player labels, whose move it is, the winner, and the tool buttons that
// depend on the game and the link.
#include "app/station.h"

bool TStation::TryMove(uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow) {
    const uint8_t mover = Game.SideToMove;
    if (!Rules.TryMove(Game, fromCol, fromRow, toCol, toRow)) return false;
    Record.AddMove(Game, mover);
    // The record's result is set once, by the move that ends the game.
    if (Record.Result() != "*") ShowEvent(TEventLines::GameOver(mover));
    UpdateGameStatus();
    return true;
}

void TStation::ResetBoard() {
    Game.ResetPosition();
    Record.Start(Game);
    UpdateGameStatus();
}

void TStation::ShowServerColour() {
    View.PressButton(TToolButton::ServerAsWhite, Game.ServerColour == cWhite);
    View.PressButton(TToolButton::ServerAsBlack, Game.ServerColour == cBlack);
}

void TStation::UpdateGameStatus() {
    std::string whiteName, blackName, status;
    if (Game.GameStarted) {
        const TTermChannel& link = Links.Channel(0);
        // Who plays White follows from the server's colour and which side of the link this
        // station is, the same rule that gives LocalColour.
        const bool localIsWhite = (Game.ServerColour == cWhite) == (Game.IsServer != 0);
        whiteName = localIsWhite ? link.LocalCall : link.RemoteCall;
        blackName = localIsWhite ? link.RemoteCall : link.LocalCall;
        status = Game.SideToMove == cWhite ? "White moving..." : "Black moving...";
        Record.SetPlayers(whiteName, blackName);
    }
    View.SetLabelText(TLabel::White, "WHITE: " + whiteName);
    View.SetLabelText(TLabel::Black, "BLACK: " + blackName);
    View.SetPanelText(TPanel::Hint, status);
    FaceLocalColour();
}

void TStation::CheckGameEnd() {
    View.SetLabelText(TLabel::Winner, "");
    const uint8_t last =
        Game.Board[SquareIndex(Game.LastMove[lmToRow] & 7, Game.LastMove[lmToCol] & 7)];
    const int mover = PieceColour(last);
    // Only the side that did not make the last move can have lost by it.
    if (mover == cBlack && NoMovesLeft(Game.Board, cWhite))
        View.SetLabelText(TLabel::Winner, "Black wins!");
    if (mover == cWhite && NoMovesLeft(Game.Board, cBlack))
        View.SetLabelText(TLabel::Winner, "White wins!");
}

void TStation::UpdateGameButtons() {
    const bool editable = Game.IsServer != 0 && Game.GameStarted == 0;
    View.EnableButton(TToolButton::NewGame, editable);
    View.EnableButton(TToolButton::LoadGame, editable);
    // The calling side may still keep the position it sees.
    View.EnableButton(TToolButton::SaveGame, true);
}

void TStation::UpdatePlayButtons() {
    const bool server = Game.IsServer != 0;
    const bool started = Game.GameStarted != 0;
    View.EnableButton(TToolButton::StartGame, server && !started);
    View.EnableButton(TToolButton::StopGame, server && started);
    View.EnableButton(TToolButton::ServerAsWhite, server && !started);
    View.EnableButton(TToolButton::ServerAsBlack, server && !started);
}

void TStation::UpdateLinkButtons() {
    const bool idle = Links.Channel(0).LinkState == lsNotConnected;
    View.EnableButton(TToolButton::Connect, idle);
    View.EnableButton(TToolButton::Disconnect, !idle);
}
