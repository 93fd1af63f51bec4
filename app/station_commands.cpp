// The server's game commands on the tool bar, the "Disconnect" button and the chat line.
#include "app/station.h"
#include "link/game_protocol.h"

void TStation::ToolButton1Click() {
    if (!View.Ask("Do you want to start a new game?")) return;
    ResetBoard();
    // The client resets its own board; the position itself need not travel.
    if (IsLinked()) SendMessage(EncodeCommand("C0"));
}

void TStation::ToolButton5Click() {
    if (StartPractice()) return;
    if (!IsLinked()) {
        View.Inform("No opponents connected!");
        return;
    }
    // A game opens with Black: the stored default has White to move, so it is set up anew as
    // "New game" does, and the client resets its board too.
    if (Session.Game().IsStoredDefault()) {
        ResetBoard();
        SendMessage(EncodeCommand("C0"));
    }
    SendMessage(EncodeCommand("C1"));
    if (Session.Game().GameStarted == 0) ShowEvent(TEventLines::GameStarted());
    Session.Start();
}

void TStation::ToolButton6Click() {
    if (StopPractice()) return;
    if (!IsLinked()) return;
    SendMessage(EncodeCommand("C2"));
    if (Session.Game().GameStarted == 1) ShowEvent(TEventLines::GameStopped());
    Session.Stop();
}

void TStation::ToolButton9Click() {
    DisconnectChannel(0);
}

namespace {

const char* ColourQuestion(uint8_t colour) {
    return colour == cWhite ? "Do you want to start a new game as White?"
                            : "Do you want to start a new game as Black?";
}

} // namespace

void TStation::ChooseServerColour(uint8_t colour) {
    if (!View.Ask(ColourQuestion(colour))) {
        // The two check buttons show the colour in force, also after a No.
        ShowServerColour();
        return;
    }
    Session.SetServerColour(colour);
    ResetBoard();
    // The board text's last character tells the client which colour it plays.
    if (IsLinked()) SendMessage(EncodeBoard(Session.Game()));
}

void TStation::ToolButton11Click() {
    ChooseServerColour(cWhite);
}

void TStation::ToolButton12Click() {
    ChooseServerColour(cBlack);
}

bool TStation::ChatEditEnter(const std::string& text) {
    if (text.empty()) return false;
    // A line that is only a move, exactly as typed, is played instead of sent as chat; a
    // refused one stays in the edit to be put right.
    if (const std::optional<TMoveSteps> move = ParseTypedMove(text)) return PlayTypedMove(*move);
    // The other station acts on this line; typed, it does here what its menu item does, so
    // that both stations agree on the game.
    if (IsLinked() && Session.Game().GameStarted == 1) {
        switch (DecodeGameEndLine(text, Links.Channel(0).LocalCall)) {
        case elDrawOffer:
            OfferDrawClick();
            return true;
        case elDrawAccept:
            AcceptDrawClick();
            return true;
        case elResign:
            ResignClick();
            return true;
        default:
            break;
        }
    }
    AppendChat(text, OwnChatColour);
    if (!IsLinked()) {
        ShowEvent(TEventLines::NotLinked());
        return true;
    }
    // A CR would end the message early and let the rest pass for a command or a move.
    std::string line = text;
    for (char& c : line)
        if (c == '\r') c = ' ';
    SendMessage(EncodeChat(line));
    return true;
}
