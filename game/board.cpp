// The position and its 70-character text form, BoardText.
#include "game/board.h"

#include <initializer_list>

namespace {

constexpr size_t BoardTextLength = 70;

constexpr TBoard MakeInitialBoard() {
    TBoard board{};
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            if ((row + col) % 2 == 0) continue;
            if (row <= 2) board[SquareIndex(row, col)] = BlackMan;
            if (row >= 5) board[SquareIndex(row, col)] = WhiteMan;
        }
    return board;
}

uint8_t PieceFromLetter(char letter) {
    switch (letter) {
    case 'p':
        return BlackMan;
    case 'k':
        return BlackKing;
    case 'P':
        return WhiteMan;
    case 'K':
        return WhiteKing;
    default:
        return pcEmpty;
    }
}

char LetterFromPiece(uint8_t code) {
    switch (code) {
    case BlackMan:
        return 'p';
    case BlackKing:
        return 'k';
    case WhiteMan:
        return 'P';
    case WhiteKing:
        return 'K';
    default:
        return '0';
    }
}

// A digit from '0' up to maxDigit, else 0.
uint8_t DigitOrZero(char c, char maxDigit) {
    return (c >= '0' && c <= maxDigit) ? static_cast<uint8_t>(c - '0') : 0;
}

char Digit(uint8_t value) {
    return static_cast<char>('0' + value % 10);
}

} // namespace

const TBoard InitialBoard = MakeInitialBoard();

void TGame::SetBoardText(std::string_view text) {
    // A short text (hand-edited file, truncated message) is padded with "0": the squares it
    // lacks are empty and the fields it lacks are 0, so nothing beyond the text is read.
    std::string full(text.substr(0, BoardTextLength));
    full.resize(BoardTextLength, '0');
    for (size_t i = 0; i < 64; ++i)
        Board[i] = PieceFromLetter(full[i]);
    // LastMove row before column, from-square before to-square.
    LastMove.FromRow = DigitOrZero(full[64], '7');
    LastMove.FromCol = DigitOrZero(full[65], '7');
    LastMove.ToRow = DigitOrZero(full[66], '7');
    LastMove.ToCol = DigitOrZero(full[67], '7');
    SideToMove = DigitOrZero(full[68], '1');
    ServerColour = DigitOrZero(full[69], '1');
    RecomputeLocalColour();
}

std::string TGame::GetBoardText() const {
    std::string text;
    text.reserve(BoardTextLength);
    for (uint8_t code : Board)
        text += LetterFromPiece(code);
    for (uint8_t field : {LastMove.FromRow, LastMove.FromCol, LastMove.ToRow, LastMove.ToCol})
        text += Digit(field);
    text += Digit(SideToMove);
    text += Digit(ServerColour);
    return text;
}

void TGame::ResetPosition() {
    Board = InitialBoard;
    SideToMove = cBlack;
    RecomputeLocalColour();
}

bool TGame::IsStoredDefault() const {
    return GetBoardText().substr(0, 69) == DefaultBoardText.substr(0, 69);
}

void TGame::RecomputeLocalColour() {
    LocalColour = IsServer != 0 ? ServerColour : static_cast<uint8_t>(1 - ServerColour);
}

void TGame::SetIsServer(uint8_t isServer) {
    // The colour played stays until a board text is read or the board is reset: a call being
    // placed, failing or dropping does not turn the board.
    IsServer = isServer;
}

std::string BoardTextFault(std::string_view text) {
    if (text.size() != 70)
        return "a board text has 70 characters, this one has " + std::to_string(text.size());
    for (size_t i = 0; i < 64; ++i) {
        const char c = text[i];
        if (c != '0' && c != 'p' && c != 'k' && c != 'P' && c != 'K')
            return "character " + std::to_string(i + 1) + " is '" + std::string(1, c) +
                   "', not one of 0 p k P K";
        const int row = static_cast<int>(i) / 8, col = static_cast<int>(i) % 8;
        if (c != '0' && ((row + col) & 1) == 0)
            return "character " + std::to_string(i + 1) + " puts a piece on a square not played on";
    }
    for (size_t i = 64; i < 68; ++i)
        if (text[i] < '0' || text[i] > '7')
            return "character " + std::to_string(i + 1) + " must be a digit 0 to 7";
    for (size_t i = 68; i < 70; ++i)
        if (text[i] != '0' && text[i] != '1')
            return "character " + std::to_string(i + 1) + " must be 0 or 1";
    return {};
}
