// Evaluation: material that grows in weight as pieces come off, the men's advance, the guard
// of the back row, the centre, mobility, and in the endgame the hunt by the stronger side's
// kings, the weaker side's refuge in the double corners, and the opposition.
#include "engine/evaluation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace {

constexpr uint32_t Bit(int s) {
    return uint32_t{1} << s;
}

constexpr uint32_t SquaresWhere(bool (*test)(int col, int row)) {
    uint32_t set = 0;
    for (int s = 0; s < 32; ++s)
        if (test(SquareCol(s), SquareRow(s))) set |= Bit(s);
    return set;
}

constexpr uint32_t Centre =
    SquaresWhere([](int c, int r) { return r >= 3 && r <= 4 && c >= 2 && c <= 5; });
constexpr uint32_t WideCentre =
    SquaresWhere([](int c, int r) { return r >= 2 && r <= 5 && c >= 1 && c <= 6; });
constexpr uint32_t Edges =
    SquaresWhere([](int c, int r) { return c == 0 || c == 7 || r == 0 || r == 7; });
// The two middle squares of each back row guard the most crowning squares.
constexpr uint32_t WhiteGuard =
    SquaresWhere([](int c, int r) { return r == 7 && (c == 2 || c == 4); });
constexpr uint32_t WhiteBackRow = SquaresWhere([](int, int r) { return r == 7; });
constexpr uint32_t BlackGuard =
    SquaresWhere([](int c, int r) { return r == 0 && (c == 3 || c == 5); });
constexpr uint32_t BlackBackRow = SquaresWhere([](int, int r) { return r == 0; });
// The double corners (A7, B8 and G1, H2), where a lone king cannot be cornered.
constexpr uint32_t DoubleCorners = SquaresWhere([](int c, int r) {
    return (c == 0 && r == 1) || (c == 1 && r == 0) || (c == 6 && r == 7) || (c == 7 && r == 6);
});
// Every second row counted from a side's own back row: the squares of its "system".
constexpr uint32_t WhiteSystem = SquaresWhere([](int, int r) { return (7 - r) % 2 == 0; });
constexpr uint32_t BlackSystem = SquaresWhere([](int, int r) { return r % 2 == 0; });

int Count(uint32_t set) {
    return CountSquares(set);
}

// Rows a man has come from its own back row, weighted towards the crowning row.
int Advance(uint32_t men, uint8_t side) {
    static constexpr std::array<int, 8> Weight{0, 1, 2, 4, 6, 9, 13, 0};
    int total = 0;
    for (uint32_t set = men; set; set &= set - 1) {
        const int row = SquareRow(std::countr_zero(set));
        total += Weight[side == cEngineWhite ? 7 - row : row];
    }
    return total;
}

int Steps(uint32_t men, uint32_t kings, uint32_t empty, uint8_t side) {
    int total = 0;
    for (int d = 0; d < 4; ++d) {
        const bool forward = side == cEngineWhite ? (d == drUpLeft || d == drUpRight)
                                                  : (d == drDownRight || d == drDownLeft);
        total += Count(ShiftSet(forward ? (men | kings) : kings, d) & empty);
    }
    return total;
}

int Distance(int a, int b) {
    return std::max(std::abs(SquareRow(a) - SquareRow(b)), std::abs(SquareCol(a) - SquareCol(b)));
}

// How far the kings of one side stand from the nearest piece of the other.
int HuntDistance(uint32_t kings, uint32_t prey) {
    int total = 0;
    for (uint32_t set = kings; set; set &= set - 1) {
        const int k = std::countr_zero(set);
        int nearest = 8;
        for (uint32_t p = prey; p; p &= p - 1)
            nearest = std::min(nearest, Distance(k, std::countr_zero(p)));
        total += nearest;
    }
    return total;
}

struct TSideCounts {
    uint32_t Men, Kings;
    int ManCount, KingCount;
};

} // namespace

int MaterialBalance(const TPosition& p) {
    const uint32_t w = p.Pieces[cEngineWhite], b = p.Pieces[cEngineBlack];
    const int white = ManValue * Count(w & ~p.Kings) + KingValue * Count(w & p.Kings);
    const int black = ManValue * Count(b & ~p.Kings) + KingValue * Count(b & p.Kings);
    return p.Side == cEngineWhite ? white - black : black - white;
}

int Evaluate(const TPosition& p) {
    const uint32_t empty = p.Empty();
    TSideCounts s[2];
    for (int c = 0; c < 2; ++c) {
        s[c].Men = p.Pieces[c] & ~p.Kings;
        s[c].Kings = p.Pieces[c] & p.Kings;
        s[c].ManCount = Count(s[c].Men);
        s[c].KingCount = Count(s[c].Kings);
    }
    const TSideCounts &w = s[cEngineWhite], &b = s[cEngineBlack];
    const int total = w.ManCount + w.KingCount + b.ManCount + b.KingCount;

    int material = ManValue * (w.ManCount - b.ManCount) + KingValue * (w.KingCount - b.KingCount);
    // A lead is worth more with fewer pieces left: the side ahead trades, the other avoids it.
    int score = material + material * (24 - total) / 40;

    score += 3 * (Advance(w.Men, cEngineWhite) - Advance(b.Men, cEngineBlack));
    if (b.ManCount > 0) score += 12 * Count(w.Men & WhiteGuard) + 4 * Count(w.Men & WhiteBackRow);
    if (w.ManCount > 0) score -= 12 * Count(b.Men & BlackGuard) + 4 * Count(b.Men & BlackBackRow);
    score += 4 * (Count(w.Men & Centre) - Count(b.Men & Centre));
    score += 6 * (Count(w.Kings & WideCentre) - Count(b.Kings & WideCentre));
    score -= 5 * (Count(w.Kings & Edges) - Count(b.Kings & Edges));
    score += 2 * (Steps(w.Men, w.Kings, empty, cEngineWhite) -
                  Steps(b.Men, b.Kings, empty, cEngineBlack));

    if (total <= 12) {
        // The stronger side closes in; the weaker side's kings hold the double corners.
        if (material > 0) {
            score -= 4 * HuntDistance(w.Kings, p.Pieces[cEngineBlack]);
            score -= 10 * Count(b.Kings & DoubleCorners);
        } else if (material < 0) {
            score += 4 * HuntDistance(b.Kings, p.Pieces[cEngineWhite]);
            score += 10 * Count(w.Kings & DoubleCorners);
        }
    }
    if (total <= 8 && material == 0) {
        // The opposition: with even forces, the side to move holds it when the count of all
        // pieces on its system squares is odd.
        const uint32_t system = p.Side == cEngineWhite ? WhiteSystem : BlackSystem;
        const int sign = (Count(p.Occupied() & system) & 1) ? 1 : -1;
        score += (p.Side == cEngineWhite ? sign : -sign) * 10;
    }
    return p.Side == cEngineWhite ? score : -score;
}
