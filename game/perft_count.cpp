// Perft on the rules' own move list, the list that the board, the hints and the received
// moves are checked against, so the counts prove the same rules code.
#include "game/perft.h"
#include "game/rules.h"

uint64_t Perft(const TGame& game, int depth) {
    if (depth == 0) return 1;
    uint64_t nodes = 0;
    for (const TMoveStep& move : LegalMoves(game)) {
        TGame next = game;
        // The turn stays while the sequence goes on: its next jump is the same move.
        nodes += Perft(next, ApplyMove(next, move).TurnPassed ? depth - 1 : depth);
    }
    return nodes;
}
