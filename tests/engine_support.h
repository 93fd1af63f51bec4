// What the computer opponent's tests share: the rules' own whole moves, found by handing
// every step to TryMove, and random play through them. Header-only.
#pragma once

#include "engine/game_adapter.h"
#include "game/rules.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// The board and the side to move: what a whole move decides (LastMove only records it).
inline std::string BoardAndSide(const TGame& game) {
    return game.GetBoardText().substr(0, 64) + static_cast<char>('0' + game.SideToMove);
}

// Every game reached by one whole move of the side to move, by the rules: steps tried
// through TryMove and followed while the turn stays, one entry per road.
inline void RulesWholeMoves(const TGame& game, uint8_t mover, std::vector<TGame>& out) {
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            if (PieceColour(game.Board[SquareIndex(row, col)]) != mover) continue;
            for (int dc : {-2, -1, 1, 2})
                for (int dr : {-2, -1, 1, 2}) {
                    if (std::abs(dc) != std::abs(dr)) continue;
                    const int tc = col + dc, tr = row + dr;
                    if (tc < 0 || tc > 7 || tr < 0 || tr > 7) continue;
                    TGame next = game;
                    if (!TryMove(next, col, row, tc, tr)) continue;
                    if (next.SideToMove == mover)
                        RulesWholeMoves(next, mover, out);
                    else
                        out.push_back(next);
                }
        }
}

inline std::vector<std::string> SortedOutcomes(std::vector<std::string> outcomes) {
    std::sort(outcomes.begin(), outcomes.end());
    return outcomes;
}

inline std::vector<std::string> RulesOutcomes(const TGame& game) {
    std::vector<TGame> games;
    RulesWholeMoves(game, game.SideToMove, games);
    std::vector<std::string> outcomes;
    for (const TGame& g : games)
        outcomes.push_back(BoardAndSide(g));
    return SortedOutcomes(outcomes);
}

inline std::vector<std::string> EngineOutcomes(const TPosition& p) {
    TWholeMoveList list;
    GenerateMoves(p, list);
    std::vector<std::string> outcomes;
    for (const TWholeMove& m : list)
        outcomes.push_back(BoardAndSide(GameFromPosition(MakeMove(p, m))));
    return SortedOutcomes(outcomes);
}

// Plays a whole move step by step through TryMove; false if any step is refused.
inline bool ApplyThroughRules(TGame& game, const TWholeMove& move) {
    for (const TMoveStep& s : MoveSteps(move))
        if (!TryMove(game, s.FromCol, s.FromRow, s.ToCol, s.ToRow)) return false;
    return true;
}

// Games reached by random whole moves from the start; some are left in the middle of a
// capture sequence, as a game saved there would be.
inline std::vector<TGame> RandomGames(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<TGame> games;
    while (static_cast<int>(games.size()) < count) {
        TGame game;
        game.ResetPosition();
        const int length = static_cast<int>(random() % 60);
        for (int ply = 0; ply < length; ++ply) {
            TWholeMoveList list;
            const TPosition p = PositionFromGame(game);
            GenerateMoves(p, list);
            if (list.Count == 0) break;
            const TWholeMove& m = list[static_cast<int>(random() % list.Count)];
            const TMoveSteps steps = MoveSteps(m);
            // Now and then stop after the first jump of a longer sequence.
            const size_t played = (steps.size() > 1 && random() % 3 == 0) ? 1 : steps.size();
            for (size_t i = 0; i < played; ++i)
                TryMove(game, steps[i].FromCol, steps[i].FromRow, steps[i].ToCol, steps[i].ToRow);
            if (played < steps.size()) break;
        }
        games.push_back(game);
    }
    return games;
}
