// The station's side of the game protocol: received lines acted on by the link's state, the
// board, the commands, the moves and the chat from the other station, and the move sender.
#include "agw/monitor_log.h"
#include "app/station.h"
#include "game/spoken_text.h"

void TStation::ReceiveText(int channel, const std::string& data) {
    Links.Heard(channel, SteadyMs());
    RefusalAnswered = 0;
    Links.Receive(channel, data);
    // A handler that reset the channel has emptied its buffer: nothing more is read then.
    while (const auto line = Links.NextLine(channel))
        DispatchLine(channel, *line);
}

void TStation::DispatchLine(int channel, const std::string& line) {
    const TGameMessage message = DecodeLine(line);
    // Before the tag only the tag counts; after it, a tag again is answered as the first.
    if (Links.Channel(channel).TagReceived == 0) {
        if (std::holds_alternative<TTagMessage>(message)) HandleTag(channel);
        return;
    }
    if (std::holds_alternative<TTagMessage>(message))
        HandleTag(channel);
    else if (const auto* board = std::get_if<TBoardMessage>(&message))
        HandleBoard(*board);
    else if (const auto* command = std::get_if<TCommandMessage>(&message))
        HandleCommand(*command);
    else if (const auto* move = std::get_if<TPlainMoveMessage>(&message))
        HandleMove(*move);
    else if (const auto* packed = std::get_if<TPackedMoveMessage>(&message))
        HandlePackedMove(*packed);
    else if (const auto* chat = std::get_if<TChatMessage>(&message))
        HandleChat(*chat);
}

void TStation::HandleTag(int channel) {
    const bool server = Session.Game().IsServer == 1;
    const auto answer = Links.TakeTag(channel, server, Settings.Paclen, SteadyMs());
    if (answer == TLinkTable::TTagAnswer::Nothing) return;
    if (answer != TLinkTable::TTagAnswer::TagSent) {
        Links.Send(channel, EncodeBoard(Session.Game()), Settings.Paclen, SteadyMs());
        // The client's record goes on from this position too.
        Session.ShareRecord();
        const std::string& remote = Links.Channel(channel).RemoteCall;
        if (Links.ExchangeComplete(channel))
            ShowEvent(GameLinkLine(remote));
        else if (answer == TLinkTable::TTagAnswer::TagAndBoard)
            ShowEvent(GameLinkAgainLine(remote));
    }
    NotifyActivity();
    if (Observer && channel == 0 && Session.Game().IsServer == 1) Observer->TagsExchanged();
}

void TStation::HandleBoard(const TBoardMessage& message) {
    if (Session.Game().IsServer == 1) return;
    // A text that is no position is dropped as other bad input is, never padded into one.
    if (!BoardTextFault(message.BoardText).empty()) return;
    Session.JoinPosition(message.BoardText);
    View.ShowLiveGame();
    if (Links.ExchangeComplete(0)) ShowEvent(GameLinkLine(Links.Channel(0).RemoteCall));
    NotifyActivity();
}

void TStation::HandleCommand(const TCommandMessage& message) {
    bool reset = false;
    if (!message.Command.empty() && Session.Game().IsServer == 0) {
        const std::string& command = message.Command;
        const uint8_t wasStarted = Session.Game().GameStarted;
        reset = command == "C0";
        if (reset)
            ResetBoard();
        else if (command == "C1")
            Session.Start();
        else if (command == "C2")
            Session.Stop();
        const std::string& server = Links.Channel(0).RemoteCall;
        if (Session.Game().GameStarted != wasStarted)
            ShowEvent(Session.Game().GameStarted ? TEventLines::GameStarted(server)
                                                 : TEventLines::GameStopped(server));
        // The server started a game that the operator opens.
        if (wasStarted == 0 && Session.OwnTurn()) AskAttention();
    }
    Session.LetGo();
    // A reset has drawn its position; after any other line the board is drawn again, without
    // a piece in hand, and the game shown as it stands.
    if (!reset) DrawPieces();
    ShowGame();
    NotifyActivity();
}

void TStation::ApplyRemoteMove(uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow) {
    Session.LetGo();
    Session.ForgetLastStep();
    const TGame& game = Session.Game();
    const int other = 1 - game.LocalColour;
    // Only the other station's own piece, in its own turn of a running game; a move sent out
    // of turn or with our piece is refused like any move the rules refuse.
    const bool theirs = game.GameStarted == 1 && game.SideToMove == other &&
                        PieceColour(game.Board[SquareIndex(fromRow & 7, fromCol & 7)]) == other;
    if (theirs) TryMove(fromCol, fromRow, toCol, toRow);
    if (game.IsServer == 1 && !Session.LastStep().Applied) AnswerRefusedMove();
    // An applied step has drawn its position; a refused one shows the board again.
    if (!Session.LastStep().Applied) DrawPieces();
    DrawLastMove();
    NotifyActivity();
    // Once per move: the jump that hands the turn over (the game may end with it), not each
    // jump of a capture sequence.
    if (Session.LastStep().Applied && Session.Game().SideToMove == Session.Game().LocalColour)
        AskAttention();
    // The board stops showing a viewed move of a record: the other side has moved.
    if (Session.LastStep().Applied) View.ShowLiveGame();
    SendOwedStop();
    if (Observer) {
        if (Session.LastStep().Applied)
            Observer->RemoteStepApplied(fromCol, fromRow, toCol, toRow, Session.Game());
        else
            Observer->RemoteStepRefused();
    }
}

void TStation::HandleMove(const TPlainMoveMessage& message) {
    const TMoveStep& s = message.Squares;
    ApplyRemoteMove(s.FromCol, s.FromRow, s.ToCol, s.ToRow);
}

void TStation::HandlePackedMove(const TPackedMoveMessage& message) {
    const TMoveStep& s = message.Squares;
    ApplyRemoteMove(s.FromCol, s.FromRow, s.ToCol, s.ToRow);
}

void TStation::HandleChat(const TChatMessage& message) {
    if (ReceiveGameEndLine(message.Text)) {
        // The robot answers these lines itself.
        if (Observer) Observer->RemoteChat(message.Text);
        return;
    }
    // Control bytes show as dots, as in the monitor: a NUL would end the chat's text for a
    // screen reader there, hiding every later line.
    const std::string shown = DottedText(message.Text);
    AppendChat(shown, RemoteChatColour);
    View.Announce(SpokenChat(Links.Channel(0).RemoteCall, shown));
    NotifyActivity();
    AskAttention();
    if (Observer) Observer->RemoteChat(message.Text);
}

void TStation::AppendChat(const std::string& text, TColour colour) {
    View.AppendChatLine(text, colour);
}

void TStation::ShowEvent(const std::string& text) {
    if (text.empty()) return;
    AppendChat(TEventLines::Stamped(UtcClock(), text), EventColour);
    // Every event of the link and the game is said as the chat shows it, without the stars.
    View.Announce(SpokenEvent(text));
}

void TStation::SendLastMove() {
    if (!IsLinked()) return;
    SendMessage(Settings.CompressedMoves ? EncodePackedMove(Session.Game())
                                         : EncodeMove(Session.Game()));
    SendOwedStop();
}
