// The set-up position: its pieces, its checks and its forms as a game, a FEN and a PDN record.
#include "game/position_setup.h"
#include "game/game_record.h"

// Editing touches just the board and the side to move, and checks no more than that the square and
// the piece exist. Faults judges the whole position when asked; Game, Fen and Pdn do not call it,
// so a position with faults converts like any other.
TPositionSetup::TPositionSetup() {
    Board.fill(pcEmpty);
}

TPositionSetup::TPositionSetup(const TGame& game) : Board(game.Board), Side(game.SideToMove) {}

void TPositionSetup::Put(int row, int col, uint8_t piece) {
    // A square numbered 0 is not playable, so the call is ignored before SquareIndex is asked for
    // it.
    if (SquareNumber(row, col) == 0 || piece > WhiteKing) return;
    Board[SquareIndex(row, col)] = piece;
}

void TPositionSetup::Cycle(int row, int col) {
    // Indexed by the present piece's value, so the order must follow the piece constants; % 5
    // keeps any value inside the five entries.
    static constexpr uint8_t Next[] = {BlackMan, BlackKing, WhiteMan, WhiteKing, pcEmpty};
    Put(row, col, Next[At(row, col) % 5]);
}

void TPositionSetup::Clear() {
    Board.fill(pcEmpty);
}

std::vector<std::string> TPositionSetup::Faults() const {
    std::vector<std::string> faults;
    int black = 0, white = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const uint8_t piece = At(row, col);
            black += PieceColour(piece) == cBlack;
            white += PieceColour(piece) == cWhite;
            // A man on its far row would have been crowned there.
            if ((piece == BlackMan && row == 7) || (piece == WhiteMan && row == 0))
                faults.push_back(std::string(piece == BlackMan ? "A Black" : "A White") +
                                 " man on square " + std::to_string(SquareNumber(row, col)) +
                                 ", the row where it is crowned");
        }
    if (black > 12) faults.push_back("Black has " + std::to_string(black) + " pieces, 12 at most");
    if (white > 12) faults.push_back("White has " + std::to_string(white) + " pieces, 12 at most");
    // One side without pieces is no fault: 0 black and 3 white add up to 3.
    if (black + white == 0) faults.push_back("The board is empty");
    return faults;
}

TGame TPositionSetup::Game(uint8_t serverColour) const {
    TGame game;
    game.Board = Board;
    game.SideToMove = Side;
    game.ServerColour = serverColour;
    game.LastMove = {};
    game.GameStarted = 0;
    // Called last, so that it sees the fields set above.
    game.RecomputeLocalColour();
    return game;
}

std::string TPositionSetup::Fen() const {
    return PdnFen(Board, Side);
}

std::string TPositionSetup::Pdn(const std::string& event) const {
    TGameRecord record;
    record.Today = nullptr;
    // No move follows the start, so the record holds the set-up alone.
    record.Start(Game());
    TPdnTags tags;
    tags.Event = event;
    return record.Pdn(tags);
}
