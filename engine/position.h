// The position as bitboards of the 32 played squares, its whole moves and their generator.
#pragma once

#include <array>
#include <cstdint>

// Square s is row s / 4 (row 0 is rank 8) and column 2 * (s % 4) + 1 on even rows, 2 * (s % 4)
// on odd rows: only squares whose row plus column is odd are played on.
constexpr int SquareRow(int s) {
    return s >> 2;
}
constexpr int SquareCol(int s) {
    return 2 * (s & 3) + (((s >> 2) & 1) ^ 1);
}
// -1 for a square that is not played on or lies off the board.
constexpr int SquareAt(int col, int row) {
    if (col < 0 || col > 7 || row < 0 || row > 7 || ((row + col) & 1) == 0) return -1;
    return row * 4 + (col >> 1);
}

// Directions in the order the move rules try them: (+1,+1), (-1,-1), (+1,-1), (-1,+1) as
// (column, row). Black's men go towards row 7 (0 and 3), White's towards row 0 (1 and 2).
enum TDirection : uint8_t { drDownRight = 0, drUpLeft = 1, drUpRight = 2, drDownLeft = 3 };

constexpr uint8_t cEngineWhite = 0;
constexpr uint8_t cEngineBlack = 1;

// No piece is bound to continue a capture sequence.
constexpr int8_t NoLock = -1;
// The position was saved with a piece of the side to move on its last move's to-square that
// stands where no piece can move: no piece of that side may capture.
constexpr int8_t LockNowhere = 32;

// Plies without a capture or a man moving after which the game is drawn: 40 moves of each side.
constexpr int QuietPliesForDraw = 80;

struct TPosition {
    std::array<uint32_t, 2> Pieces{}; // by colour: 0 White, 1 Black
    uint32_t Kings = 0;
    uint8_t Side = cEngineWhite;
    // The square of the piece that must continue a capture sequence, NoLock or LockNowhere.
    int8_t Lock = NoLock;
    // Plies since the last capture or man move; not part of the hash.
    uint8_t Quiet = 0;
    uint64_t Hash = 0;

    uint32_t Occupied() const { return Pieces[0] | Pieces[1]; }
    uint32_t Empty() const { return ~Occupied(); }
    bool operator==(const TPosition&) const = default;
};

// One whole move: a step, or a capture sequence with every jumped piece. Two sequences that
// jump the same pieces along different roads are different moves, as they are for the rules.
// Trivial to construct, so that a move list costs nothing until it is filled; TWholeMove{} is zero.
struct TWholeMove {
    uint32_t Captured;
    uint32_t Path; // the direction of jump i in bits 2i and 2i+1
    uint8_t From;
    uint8_t To;
    uint8_t Jumps; // 0 for a step
    uint8_t Crowns;
    bool operator==(const TWholeMove&) const = default;
};

struct TWholeMoveList {
    // Far more than any position of a game has; a contrived one that had more keeps the first.
    static constexpr int Capacity = 256;
    std::array<TWholeMove, Capacity> Moves;
    int Count = 0;
    const TWholeMove* begin() const { return Moves.data(); }
    const TWholeMove* end() const { return Moves.data() + Count; }
    const TWholeMove& operator[](int i) const { return Moves[i]; }
};

// The square one step in a direction, or -1.
int Neighbour(int square, int direction);
// Every square next to one of the set, in one direction.
constexpr uint32_t ShiftSet(uint32_t b, int direction) {
    constexpr uint32_t EvenRows = 0x0F0F0F0Fu, OddRows = 0xF0F0F0F0u;
    constexpr uint32_t FirstOfRow = 0x11111111u, LastOfRow = 0x88888888u; // columns 0-1, 6-7
    switch (direction) {
    case drDownRight:
        return ((b & EvenRows & ~LastOfRow) << 5) | ((b & OddRows) << 4);
    case drUpLeft:
        return ((b & EvenRows) >> 4) | ((b & OddRows & ~FirstOfRow) >> 5);
    case drUpRight:
        return ((b & EvenRows & ~LastOfRow) >> 3) | ((b & OddRows) >> 4);
    default: // drDownLeft
        return ((b & EvenRows) << 4) | ((b & OddRows & ~FirstOfRow) << 3);
    }
}
// The opposite direction: drDownRight and drUpLeft, drUpRight and drDownLeft.
constexpr int Opposite(int direction) {
    return direction ^ 1;
}
// The number of squares in a set; the compiler's own may be a library call on plain x86-64.
constexpr int CountSquares(uint32_t v) {
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return static_cast<int>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

uint64_t ComputeHash(const TPosition& position);
TPosition MakePosition(uint32_t white, uint32_t black, uint32_t kings, uint8_t side,
                       int8_t lock = NoLock);
TPosition StartingPosition(uint8_t side);

// Every legal whole move of the side to move; captures are compulsory.
void GenerateMoves(const TPosition& position, TWholeMoveList& list);
// The position after a move from GenerateMoves.
TPosition MakeMove(const TPosition& position, const TWholeMove& move);
// True when any piece of the side to move could jump (the lock aside).
bool SideCanCapture(const TPosition& position, uint8_t side);
// The number of whole moves GenerateMoves would list.
int CountMoves(const TPosition& position);
// Counts of the whole-move tree to a depth; the last ply is counted, not played.
uint64_t FastPerft(const TPosition& position, int depth);
