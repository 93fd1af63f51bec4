// The end of a game: won on the board, drawn by agreement or resigned. Offers, acceptances
// and resignations travel as chat lines that a program of any version shows as text; the
// server stops the game for the client with "C2", which every version follows.
#include "app/pdn_file.h"
#include "app/station.h"

#include <exception>

void TStation::OfferDrawClick() {
    if (!IsLinked() || Session.Game().GameStarted == 0) return;
    const std::string& own = Links.Channel(0).LocalCall;
    const std::string line = GameEndLine(elDrawOffer, own);
    SendMessage(EncodeChat(line));
    ShowEvent(line);
    Links.DrawOffer().Make(own);
    UpdateGameEndItems();
}

void TStation::AcceptDrawClick() {
    if (!IsLinked() || Session.Game().GameStarted == 0) return;
    const std::string& own = Links.Channel(0).LocalCall;
    if (!Links.DrawOffer().Accept(own)) return;
    const std::string line = GameEndLine(elDrawAccept, own);
    SendMessage(EncodeChat(line));
    ShowEvent(line);
    Session.AgreeDraw();
    EndGame();
}

void TStation::ResignClick() {
    if (!IsLinked() || Session.Game().GameStarted == 0) return;
    // A game given up cannot be taken back: a slip of the hand is asked about.
    if (!View.Ask("Do you want to resign this game?", TDefaultAnswer::No)) return;
    // The link may have gone while the question was open.
    if (!IsLinked() || Session.Game().GameStarted == 0) return;
    const std::string line = GameEndLine(elResign, Links.Channel(0).LocalCall);
    SendMessage(EncodeChat(line));
    ShowEvent(line);
    Session.Resign(Session.Game().LocalColour);
    EndGame();
}

bool TStation::ReceiveGameEndLine(const std::string& text) {
    const std::string& remote = Links.Channel(0).RemoteCall;
    const TGameEndLine kind = DecodeGameEndLine(text, remote);
    // The server runs the game: a client that gave up by the server's own command hears its
    // resignation back from it.
    const bool ownResignation = Session.Game().IsServer == 0 &&
                                DecodeGameEndLine(text, Links.Channel(0).LocalCall) == elResign;
    if (kind == elNone && !ownResignation) return false;
    ShowEvent(text);
    NotifyActivity();
    AskAttention();
    // Outside a running game the line is news, not an act.
    if (Session.Game().GameStarted == 1) {
        switch (kind) {
        case elDrawOffer:
            Links.DrawOffer().Make(remote);
            break;
        case elDrawAccept:
            // Only an offer of ours that still stands is taken up. A client also takes the
            // server's acceptance of a draw it asked for in words (the robot's "draw"), as
            // the server has ended the game with it, unless it answers an offer of ours that
            // a move let lapse.
            if (Links.DrawOffer().Accept(remote) ||
                (Session.Game().IsServer == 0 &&
                 !Links.DrawOffer().LapsedFor(Links.Channel(0).LocalCall))) {
                Session.AgreeDraw();
                EndGame();
            }
            break;
        case elResign:
            Session.Resign(static_cast<uint8_t>(1 - Session.Game().LocalColour));
            EndGame();
            break;
        default:
            if (ownResignation) {
                Session.Resign(Session.Game().LocalColour);
                FinishGame();
            }
            break;
        }
    }
    UpdateGameEndItems();
    return true;
}

void TStation::LapseDrawOffer(uint8_t mover) {
    // The other station's move leaves our own offer standing: it may have been made before
    // the offer arrived there, and that station can still accept it. Any other move lapses
    // the offer on both stations alike.
    const bool ourOfferStands =
        Links.DrawOffer().Standing() && Links.DrawOffer().By() == Links.Channel(0).LocalCall;
    TDrawOffer& offer = Links.DrawOffer();
    if (!offer.Standing() || (mover != Session.Game().LocalColour && ourOfferStands)) return;
    // Both operators hear of it: the offer is not there to be accepted any more.
    ShowEvent(DrawOfferLapsedLine(offer.By()));
    offer.Lapse();
    UpdateGameEndItems();
}

void TStation::DropStaleDrawOffer() {
    if (!IsLinked() || Session.Game().GameStarted != 1) Links.DrawOffer().Clear();
}

void TStation::FinishGame() {
    Links.DrawOffer().Clear();
    if (Session.Game().GameStarted != 1) {
        // The session does not change: the screen shows the offer gone.
        ShowGame();
        return;
    }
    if (!(Observer && Observer->GameFinished())) KeepFinishedRecord();
    Session.Stop();
    if (Session.Game().IsServer == 1 && IsLinked()) Links.OweStop();
}

void TStation::EndGame() {
    FinishGame();
    SendOwedStop();
}

void TStation::SendOwedStop() {
    if (!Links.TakeOwedStop()) return;
    // A game started again in the meantime is not stopped.
    if (Session.Game().GameStarted == 0 && IsLinked()) SendMessage(EncodeCommand("C2"));
}

std::string TStation::GameOverText() const {
    switch (Session.Outcome()) {
    case TOutcome::ocWhiteWins:
        return "White wins!";
    case TOutcome::ocBlackWins:
        return "Black wins!";
    case TOutcome::ocOpen:
        break;
    }
    const TGameRecord& record = Session.Record();
    if (!record.EndedOffBoard()) return {};
    if (record.Outcome() == grDrawn) return DrawAgreedStatus();
    const bool whiteResigned = record.Outcome() == grBlackWon;
    const TPdnTags tags = record.Tags();
    std::string who = whiteResigned ? tags.White : tags.Black;
    if (who.empty()) who = whiteResigned ? "White" : "Black";
    return ResignedStatus(who);
}

void TStation::UpdateGameEndItems() {
    const bool running = IsLinked() && Session.Game().GameStarted == 1;
    const bool theirOffer =
        Links.DrawOffer().Standing() && Links.DrawOffer().By() != Links.Channel(0).LocalCall;
    View.ShowGameEndItem(TGameEndItem::OfferDraw, running);
    View.ShowGameEndItem(TGameEndItem::AcceptDraw, running && theirOffer);
    View.ShowGameEndItem(TGameEndItem::Resign, running);
}

void TStation::KeepFinishedRecord() {
    if (!Settings.KeepRecords) return;
    try {
        AppendRecordFile(ProgramFolder + KeptRecordsFileName,
                         Session.Record().Pdn(Session.Record().Tags()));
    } catch (const std::exception& error) {
        // Said in the chat: a box would stop the operator at the end of every game.
        ShowEvent(std::string("*** The game was not kept: ") + error.what());
    }
}
