// The moves a station's player may make now, for tests that play whole games. Header-only.
#pragma once

#include "game/rules.h"

#include <cstdlib>
#include <tuple>
#include <vector>

using TTrialMove = std::tuple<int, int, int, int>; // from-col, from-row, to-col, to-row

// Every move the rules accept for the side to move, found by trying them in a fixed order of
// directions, so that a game chosen from them is the same on every run.
inline std::vector<TTrialMove> TrialMoves(const TGame& game) {
    std::vector<TTrialMove> moves;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            if (PieceColour(game.Board[SquareIndex(row, col)]) != game.SideToMove) continue;
            for (int dc : {-2, -1, 1, 2})
                for (int dr : {-2, -1, 1, 2}) {
                    if (std::abs(dc) != std::abs(dr)) continue;
                    const int toCol = col + dc, toRow = row + dr;
                    if (toCol < 0 || toCol > 7 || toRow < 0 || toRow > 7) continue;
                    TGame trial = game;
                    if (TryMove(trial, col, row, toCol, toRow))
                        moves.emplace_back(col, row, toCol, toRow);
                }
        }
    return moves;
}
