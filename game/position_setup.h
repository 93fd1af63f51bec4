// A position set up by hand: pieces put on and taken off the dark squares, the side to move
// chosen, and whether it is a position of English draughts at all. Plain C++, no Qt.
#pragma once

#include "game/board.h"

#include <string>
#include <vector>

class TPositionSetup {
  public:
    // An empty board, Black to move.
    TPositionSetup();
    // The pieces and side to move of a game.
    explicit TPositionSetup(const TGame& game);

    // The piece on a dark square (row 0 at the top, where Black starts); light squares hold
    // nothing and take nothing.
    uint8_t At(int row, int col) const { return Board[SquareIndex(row, col)]; }
    void Put(int row, int col, uint8_t piece);
    // The next piece in turn on the square: empty, Black's man, Black's king, White's man,
    // White's king, empty again.
    void Cycle(int row, int col);
    void Clear();
    void SetSideToMove(uint8_t colour) { Side = colour; }
    uint8_t SideToMove() const { return Side; }

    // What makes it no position of the game, each in words ("A Black man on square 30, the
    // row where it would be crowned"); empty for a legal one.
    std::vector<std::string> Faults() const;
    bool Legal() const { return Faults().empty(); }

    // The position as a game's, LastMove on no square, with the server's colour given.
    TGame Game(uint8_t serverColour = cWhite) const;
    // "B:W21,22:B1,K5".
    std::string Fen() const;
    // The PDN set-up of the position: the roster's tags, SetUp and FEN, no moves, "*".
    std::string Pdn(const std::string& event = "Set-up position") const;

  private:
    TBoard Board{};
    uint8_t Side = cBlack;
};
