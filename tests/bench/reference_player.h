// The match's yardstick: a plain fixed-depth alpha-beta on material alone, with no table, no
// ordering and no quiescence, playing the first of its best moves. Header-only.
#pragma once

#include "engine/evaluation.h"
#include "engine/position.h"

struct TReferencePlayer {
    int Depth = 11;
    uint64_t Nodes = 0;

    int Search(const TPosition& p, int depth, int ply, int alpha, int beta) {
        ++Nodes;
        TWholeMoveList list;
        GenerateMoves(p, list);
        if (list.Count == 0) return -30000 + ply;
        if (depth == 0) return MaterialBalance(p);
        for (const TWholeMove& m : list) {
            const int score = -Search(MakeMove(p, m), depth - 1, ply + 1, -beta, -alpha);
            if (score >= beta) return score;
            if (score > alpha) alpha = score;
        }
        return alpha;
    }

    // The move to play; the position must have one.
    TWholeMove Choose(const TPosition& p) {
        TWholeMoveList list;
        GenerateMoves(p, list);
        TWholeMove best = list[0];
        int alpha = -30001;
        for (const TWholeMove& m : list) {
            const int score = -Search(MakeMove(p, m), Depth - 1, 1, -30001, -alpha);
            if (score > alpha) {
                alpha = score;
                best = m;
            }
        }
        return best;
    }
};
