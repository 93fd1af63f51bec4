// The spoken words of moves, events and squares.
#include "game/spoken_text.h"

#include <cstdlib>
#include <string_view>

// Masking with 7 keeps the letter within A to H and the digit within 1 to 8 for any column or row,
// so column 8 wraps to A. Rows count down from rank 8: column 5, row 2 gives F6.
std::string SquareName(int col, int row) {
    std::string name;
    name += static_cast<char>('A' + (col & 7));
    name += static_cast<char>('8' - (row & 7));
    return name;
}

std::string ColourName(uint8_t colour) {
    // Any value other than cBlack is worded as White.
    return colour == cBlack ? "Black" : "White";
}

std::string PieceName(uint8_t code) {
    switch (code) {
    case BlackMan:
        return "black man";
    case BlackKing:
        return "black king";
    case WhiteMan:
        return "white man";
    case WhiteKing:
        return "white king";
    default:
        return "empty";
    }
}

std::string SpokenMove(uint8_t colour, int fromCol, int fromRow, int toCol, int toRow,
                       bool crowned) {
    std::string text =
        ColourName(colour) + " " + SquareName(fromCol, fromRow) + " to " + SquareName(toCol, toRow);
    // A step changes the row by 1 and a jump by 2, so the row distance alone tells a capture. The
    // jumped square is the midpoint: C3 to E5 is columns 2 and 4, rows 5 and 3, which gives column
    // 3, row 4, or D4.
    if (std::abs(toRow - fromRow) == 2)
        text += ", takes " + SquareName((fromCol + toCol) / 2, (fromRow + toRow) / 2);
    if (crowned) text += ", crowned";
    return text;
}

std::string SpokenLastMove(const TGame& after, uint8_t pieceBefore) {
    const auto& m = after.LastMove;
    // SquareIndex takes the row first, while SquareName takes the column first.
    const uint8_t now = after.Board[SquareIndex(m.ToRow & 7, m.ToCol & 7)];
    // Only a man that has turned into a king of its own colour counts; a piece that was a king
    // before the move is not announced as crowned.
    const bool crowned = (pieceBefore == WhiteMan && now == WhiteKing) ||
                         (pieceBefore == BlackMan && now == BlackKing);
    const int colour = PieceColour(now);
    // A negative colour is replaced by White before the cast, which would otherwise turn it into a
    // large unsigned value.
    return SpokenMove(colour < 0 ? cWhite : static_cast<uint8_t>(colour), m.FromCol & 7,
                      m.FromRow & 7, m.ToCol & 7, m.ToRow & 7, crowned);
}

std::string SpokenTurn(uint8_t colour) {
    return ColourName(colour) + " to move";
}

std::string SpokenCell(int col, int row, uint8_t code, const TCellFacts& facts) {
    std::string text = SquareName(col, row) + ", " + PieceName(code);
    if (facts.PickedUp) text += ", picked up";
    if (facts.Target) text += ", target";
    if (facts.LastMove) text += ", last move";
    return text;
}

std::string SpokenGameStarted() {
    return "Game started";
}
std::string SpokenGameStopped() {
    return "Game stopped";
}
std::string SpokenGameOver(uint8_t winner) {
    return "Game over, " + ColourName(winner) + " wins";
}
std::string SpokenLinkUp(const std::string& remoteCall) {
    return "Link with " + remoteCall;
}
std::string SpokenLinkDown() {
    return "Link closed";
}
std::string SpokenPickedUp(int col, int row) {
    return "Picked up " + SquareName(col, row);
}
std::string SpokenPutBack(int col, int row) {
    return "Put back on " + SquareName(col, row);
}
std::string SpokenCaptureGoesOn(int col, int row) {
    return "The capture goes on from " + SquareName(col, row);
}
std::string SpokenEvent(const std::string& eventLine) {
    constexpr std::string_view stars = "*** ";
    // A line shorter than the prefix simply compares unequal and is returned whole, as is one with
    // the stars but no space after them.
    if (eventLine.compare(0, stars.size(), stars) == 0) return eventLine.substr(stars.size());
    return eventLine;
}
std::string SpokenChat(const std::string& fromCall, const std::string& text) {
    if (fromCall.empty()) return text;
    return fromCall + " says: " + text;
}
