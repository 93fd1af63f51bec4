// Positions for rules and board tests, built square by square from names like "C3",
// so that a test reads like the game it describes. Header-only, no Qt.
#pragma once

#include "game/board.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

struct TSquareName {
    int Row;
    int Col;
};

// "C3" is column 2, row 5 (row 0 is rank 8).
inline TSquareName Sq(const std::string& name) {
    if (name.size() != 2 || name[0] < 'A' || name[0] > 'H' || name[1] < '1' || name[1] > '8')
        throw std::invalid_argument("bad square name: " + name);
    return {'8' - name[1], name[0] - 'A'};
}

inline std::string SquareNameOf(int row, int col) {
    return std::string(1, static_cast<char>('A' + col)) + static_cast<char>('8' - row);
}

// An empty board with the given pieces, the given side to move and LastMove on A8 (unplayed).
inline TGame PositionWith(std::initializer_list<std::pair<const char*, uint8_t>> pieces,
                          uint8_t sideToMove) {
    TGame game;
    game.Board.fill(pcEmpty);
    for (const auto& [name, code] : pieces) {
        TSquareName s = Sq(name);
        game.Board[SquareIndex(s.Row, s.Col)] = code;
    }
    game.LastMove = {0, 0, 0, 0};
    game.SideToMove = sideToMove;
    return game;
}

// The starting position: twelve men a side on the played squares.
inline TGame StartPosition(uint8_t sideToMove) {
    TGame game = PositionWith({}, sideToMove);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            if ((row + col) % 2 == 1 && (row < 3 || row > 4))
                game.Board[SquareIndex(row, col)] = row < 3 ? BlackMan : WhiteMan;
    return game;
}

// The LastMove of a move from one named square to another.
inline TMoveStep MoveBetween(const std::string& from, const std::string& to) {
    const TSquareName f = Sq(from), t = Sq(to);
    return {static_cast<uint8_t>(f.Col), static_cast<uint8_t>(f.Row), static_cast<uint8_t>(t.Col),
            static_cast<uint8_t>(t.Row)};
}

inline uint8_t PieceOn(const TGame& game, const std::string& name) {
    TSquareName s = Sq(name);
    return game.Board[SquareIndex(s.Row, s.Col)];
}

// A game in the middle: White has played C3-D4, Black is to move, and the server plays Black.
inline TGame GameInProgress() {
    TGame game = StartPosition(cBlack);
    game.Board[SquareIndex(5, 2)] = pcEmpty;
    game.Board[SquareIndex(4, 3)] = WhiteMan;
    game.LastMove = {2, 5, 3, 4};
    game.ServerColour = cBlack;
    game.RecomputeLocalColour();
    return game;
}
