// The game protocol spoken over a link: cutting received bytes into CR-ended lines, acting on
// each line, and the move encoders and chat line used by the sending side.
#include "link/remote.h"
#include "app/station.h"
#include "app/text.h"

namespace {

// A line this long without a CR is no game message; holding it would let the other station
// fill the memory.
constexpr size_t MaxLineLength = 64 * 1024;

constexpr const char* Files = "ABCDEFGH";

uint8_t RowOfDigit(char c) {
    return c >= '1' && c <= '8' ? static_cast<uint8_t>('8' - c) : 0;
}

std::string SquareText(uint8_t col, uint8_t row) {
    return {Files[col & 7], static_cast<char>('8' - (row & 7))};
}

} // namespace

std::vector<std::string> SplitWords(char separator, const std::string& text, int largestCount) {
    std::vector<std::string> words;
    const std::string rest = text + separator;
    size_t start = 0;
    while (start < rest.size() && static_cast<int>(words.size()) < largestCount) {
        const size_t end = rest.find(separator, start);
        std::string word = std::string(Trim(rest.substr(start, end - start)));
        if (!word.empty()) words.push_back(std::move(word));
        start = end + 1;
    }
    words.resize(static_cast<size_t>(largestCount > 0 ? largestCount : 0));
    return words;
}

int FileIndex(char c) {
    return c >= 'A' && c <= 'H' ? c - 'A' : 0;
}

std::string EncodeMove(const TGame& game) {
    const uint8_t fromRow = game.LastMove[lmFromRow] & 7, fromCol = game.LastMove[lmFromCol] & 7;
    const uint8_t toRow = game.LastMove[lmToRow] & 7, toCol = game.LastMove[lmToCol] & 7;
    const uint8_t piece = game.Board[SquareIndex(toRow, toCol)];
    const char* name = piece < 5 ? PieceNames[piece] : PieceNames[pcEmpty];
    return std::string("Move ") + name + " " + SquareText(fromCol, fromRow) +
           SquareText(toCol, toRow) + "\r";
}

std::string EncodePackedMove(const TGame& game) {
    const auto square = [](uint8_t col, uint8_t row) {
        return static_cast<char>((col & 7) * 32 + (row & 7) * 4);
    };
    return std::string("M") + square(game.LastMove[lmFromCol], game.LastMove[lmFromRow]) +
           square(game.LastMove[lmToCol], game.LastMove[lmToRow]) + "\r";
}

std::string EncodeBoard(const TGame& game) {
    return "B" + game.GetBoardText() + "\r";
}

void TStation::ReceiveText(int channel, const std::string& data) {
    TTermChannel& link = Channels[channel];
    link.RecvBuffer += data;
    // Lines are read from a moving position and the buffer shifts once at the end, so a frame
    // full of short lines costs time in proportion to its bytes.
    size_t start = 0, cr;
    while ((cr = link.RecvBuffer.find('\r', start)) != std::string::npos) {
        const std::string line = link.RecvBuffer.substr(start, cr - start);
        start = cr + 1;
        // The tail of a line already found too long ends here and is dropped with it.
        if (link.RecvOverflow) {
            link.RecvOverflow = 0;
            continue;
        }
        DispatchLine(channel, line);
        // A handler that reset the channel has emptied the buffer: nothing is left to read.
        if (link.RecvBuffer.size() < start) return;
    }
    link.RecvBuffer.erase(0, start);
    if (link.RecvOverflow || link.RecvBuffer.size() > MaxLineLength) {
        link.RecvBuffer.clear();
        link.RecvOverflow = 1;
    }
}

void TStation::DispatchLine(int channel, const std::string& line) {
    if (Channels[channel].TagReceived == 0) {
        if (line.starts_with(TagPrefix)) HandleTag(channel);
    } else if (line.starts_with("B")) {
        HandleBoard(line);
    } else if (line.starts_with("C")) {
        HandleCommand(line);
    } else if (line.starts_with("Move")) {
        HandleMove(line);
    } else if (line.starts_with("M")) {
        HandlePackedMove(line);
    } else if (line.starts_with("T")) {
        HandleChat(line);
    }
}

void TStation::HandleTag(int channel) {
    TTermChannel& link = Channels[channel];
    if (Session.Game().IsServer == 0) {
        link.SendQueue += std::string(IdentTag) + "\r";
    } else {
        link.SendQueue += EncodeBoard(Session.Game());
        // The client starts its record from this position too.
        Session.RestartRecord();
    }
    link.TagReceived = 1;
    SendQueued(channel);
    NotifyActivity();
}

void TStation::HandleBoard(const std::string& line) {
    if (Session.Game().IsServer == 1) return;
    Session.SetPosition(line.substr(1));
    ShowServerColour();
    DrawPieces();
    CheckGameEnd();
    NotifyActivity();
}

void TStation::HandleCommand(const std::string& line) {
    if (line.size() >= 2 && Session.Game().IsServer == 0) {
        const std::string command = line.substr(0, 2);
        const uint8_t wasStarted = Session.Game().GameStarted;
        if (command == "C0")
            ResetBoard();
        else if (command == "C1")
            Session.Start();
        else if (command == "C2")
            Session.Stop();
        const std::string& server = Channels[0].RemoteCall;
        if (Session.Game().GameStarted != wasStarted)
            ShowEvent(Session.Game().GameStarted ? TEventLines::GameStarted(server)
                                                 : TEventLines::GameStopped(server));
    }
    Session.LetGo();
    DrawPieces();
    UpdateGameButtons();
    UpdateGameStatus();
    CheckGameEnd();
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
    DrawPieces();
    DrawLastMove();
    NotifyActivity();
    if (Session.LastStep().Applied) AskAttention();
}

void TStation::HandleMove(const std::string& line) {
    const std::string squares = SplitWords(' ', line, 3)[2];
    if (squares.size() < 4) return;
    ApplyRemoteMove(static_cast<uint8_t>(FileIndex(squares[0])), RowOfDigit(squares[1]),
                    static_cast<uint8_t>(FileIndex(squares[2])), RowOfDigit(squares[3]));
}

void TStation::HandlePackedMove(const std::string& line) {
    if (line.size() < 3) return;
    const auto f = static_cast<uint8_t>(line[1]), t = static_cast<uint8_t>(line[2]);
    ApplyRemoteMove(f >> 5, (f >> 2) & 7, t >> 5, (t >> 2) & 7);
}

void TStation::HandleChat(const std::string& line) {
    AppendChat(line.substr(1), RemoteChatColour);
    NotifyActivity();
    AskAttention();
}

void TStation::AppendChat(const std::string& text, TColour colour) {
    View.AppendChatLine(text, colour);
}

void TStation::ShowEvent(const std::string& text) {
    if (!text.empty()) AppendChat(TEventLines::Stamped(UtcClock(), text), EventColour);
}

void TStation::SendLastMove() {
    if (!IsLinked()) return;
    SendMessage(CompressedMoves ? EncodePackedMove(Session.Game()) : EncodeMove(Session.Game()));
}
