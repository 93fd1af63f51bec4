// Perft by trial: every (from, to) pair that a piece could reach is handed to TryMove, so the
// counts prove the same rules code that the board and the received moves use.
#include "game/perft.h"
#include "game/rules.h"

#include <array>

namespace {

struct TTarget {
    int8_t Col, Row;
};

// The four step and four jump targets of any piece; the rules refuse the ones a man lacks.
constexpr std::array<TTarget, 8> Targets{
    {{+1, +1}, {-1, -1}, {+1, -1}, {-1, +1}, {+2, +2}, {-2, -2}, {+2, -2}, {-2, +2}}};

uint64_t Count(TMoveRules& rules, const TGame& game, int depth) {
    if (depth == 0) return 1;
    uint64_t nodes = 0;
    for (int row = 0; row < 8; ++row) {
        for (int col = (row + 1) & 1; col < 8; col += 2) {
            if (PieceColour(game.Board[SquareIndex(row, col)]) != game.SideToMove) continue;
            for (const TTarget& t : Targets) {
                const int toCol = col + t.Col, toRow = row + t.Row;
                if (toCol < 0 || toCol > 7 || toRow < 0 || toRow > 7) continue;
                TGame next = game;
                if (!rules.TryMove(next, col, row, toCol, toRow)) continue;
                // The turn stays while the sequence goes on: its next jump is the same move.
                nodes += Count(rules, next, next.SideToMove == game.SideToMove ? depth : depth - 1);
            }
        }
    }
    return nodes;
}

} // namespace

uint64_t Perft(const TGame& game, int depth) {
    TMoveRules rules;
    return Count(rules, game, depth);
}
