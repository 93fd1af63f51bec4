// The game display, which follows the session: player labels, whose move it is, the winner,
// and the tool buttons that depend on the game and the link; and the game steps whose
// changes it shows.
#include "app/station.h"
#include "game/spoken_text.h"

bool TStation::TryMove(uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow) {
    const uint8_t mover = Session.Game().SideToMove;
    const uint8_t piece = Session.Game().Board[SquareIndex(fromRow & 7, fromCol & 7)];
    if (!Session.ApplyStep(fromCol, fromRow, toCol, toRow).Applied) return false;
    // Every move on the board is said, the own, the received and the computer's alike.
    View.Announce(SpokenLastMove(Session.Game(), piece));
    LapseDrawOffer(mover);
    // The record's result is set once, by the move that ends the game.
    if (Session.Record().Result() != "*") {
        ShowEvent(TEventLines::GameOver(mover));
        FinishGame();
    } else if (Session.Game().SideToMove != mover) {
        // A jump that goes on keeps the turn; it is said by the piece kept in hand.
        View.Announce(SpokenTurn(Session.Game().SideToMove));
    }
    return true;
}

bool TStation::PlayStep(uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow) {
    if (!TryMove(fromCol, fromRow, toCol, toRow)) return false;
    SendLastMove();
    return true;
}

void TStation::ResetBoard() {
    Session.NewGame();
}

void TStation::ShowServerColour() {
    const uint8_t colour = Session.Game().ServerColour;
    View.PressButton(TToolButton::ServerAsWhite, colour == cWhite);
    View.PressButton(TToolButton::ServerAsBlack, colour == cBlack);
}

void TStation::GameChanged() {
    NamePlayers();
    DropStaleDrawOffer();
    PracticeTurn();
    ShowGame();
}

void TStation::ShowGame() {
    if (StartingUp) return;
    // The pieces are recomposed for a new position or a step; otherwise the board only turns
    // when the colour played changed.
    if (PiecesDrawnAt != Session.PositionCount())
        DrawPieces();
    else
        FaceLocalColour();
    CheckGameEnd();
    UpdateGameStatus();
    UpdatePlayButtons();
    UpdateGameButtons();
    ShowServerColour();
    UpdateGameEndItems();
}

void TStation::NamePlayers() {
    const TGame& game = Session.Game();
    if (!game.GameStarted) return;
    const TTermChannel& link = Links.Channel(0);
    // Who plays White follows from the server's colour and which side of the link this
    // station is, the same rule that gives LocalColour.
    const bool localIsWhite = (game.ServerColour == cWhite) == (game.IsServer != 0);
    std::string whiteName = localIsWhite ? link.LocalCall : link.RemoteCall;
    std::string blackName = localIsWhite ? link.RemoteCall : link.LocalCall;
    // A practice game has no link: the operator plays the computer.
    if (Practice.Active()) Practice.Players(game, Settings.MyCall, whiteName, blackName);
    Session.SetPlayers(whiteName, blackName);
    if (Practice.Active())
        Session.SetPracticeSite(Settings.MyCall);
    else
        Session.SetSite(link.LocalCall, link.RadioPort);
}

// Shows only: the names come from the record, which NamePlayers keeps.
void TStation::UpdateGameStatus() {
    const TGame& game = Session.Game();
    std::string status;
    if (game.GameStarted)
        status = game.SideToMove == cWhite ? "White moving..." : "Black moving...";
    const TPdnTags players = Session.Record().Tags();
    const std::string whiteName = game.GameStarted ? players.White : std::string();
    const std::string blackName = game.GameStarted ? players.Black : std::string();
    // A game over says its result, not whose move it would be; a game played on after an
    // agreement or a resignation says whose move it is again.
    const std::string over = GameOverText();
    if (!over.empty() && (game.GameStarted == 0 || Session.Outcome() != TOutcome::ocOpen))
        status = over;
    View.SetLabelText(TLabel::White, "WHITE: " + whiteName);
    View.SetLabelText(TLabel::Black, "BLACK: " + blackName);
    View.SetPanelText(TPanel::Hint, status);
}

void TStation::CheckGameEnd() {
    View.SetLabelText(TLabel::Winner, "");
    switch (Session.Outcome()) {
    case TOutcome::ocBlackWins:
        View.SetLabelText(TLabel::Winner, "Black wins!");
        break;
    case TOutcome::ocWhiteWins:
        View.SetLabelText(TLabel::Winner, "White wins!");
        break;
    case TOutcome::ocOpen:
        // A resignation has a winner too; an agreed draw has none.
        if (Session.Record().EndedOffBoard() && Session.Record().Outcome() != grDrawn)
            View.SetLabelText(TLabel::Winner, Session.Record().Outcome() == grBlackWon
                                                  ? "Black wins!"
                                                  : "White wins!");
        break;
    }
}

void TStation::UpdateGameButtons() {
    const TGame& game = Session.Game();
    const bool editable = game.IsServer != 0 && game.GameStarted == 0;
    View.EnableButton(TToolButton::NewGame, editable);
    View.EnableButton(TToolButton::LoadGame, editable);
    // The calling side may still keep the position it sees.
    View.EnableButton(TToolButton::SaveGame, true);
}

void TStation::UpdatePlayButtons() {
    const bool server = Session.Game().IsServer != 0;
    const bool started = Session.Game().GameStarted != 0;
    View.EnableButton(TToolButton::StartGame, server && !started);
    View.EnableButton(TToolButton::StopGame, server && started);
    View.EnableButton(TToolButton::ServerAsWhite, server && !started);
    View.EnableButton(TToolButton::ServerAsBlack, server && !started);
}

void TStation::UpdateLinkButtons() {
    const bool idle = Links.Channel(0).LinkState == lsNotConnected;
    View.EnableButton(TToolButton::Connect, idle);
    View.EnableButton(TToolButton::Disconnect, !idle);
    View.EnablePractice(idle);
}
