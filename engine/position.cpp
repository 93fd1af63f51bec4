// Whole-move generation on bitboards: steps by shifting the pieces a side holds, capture
// sequences by a search over the jumps of one piece, each jumped piece removed at once.
#include "engine/position.h"

#include <bit>

namespace {

// Squares 0 to 3 and 28 to 31, the rows on which White's and Black's men are crowned.
constexpr uint32_t Row0 = 0x0000000Fu;
constexpr uint32_t Row7 = 0xF0000000u;

constexpr uint32_t Bit(int s) {
    return uint32_t{1} << s;
}

constexpr std::array<std::array<int8_t, 32>, 4> MakeNeighbours() {
    // Both arrays are indexed by TDirection, so their order has to follow that enum. Opposite also
    // relies on it: directions 0 and 1, and 2 and 3, are reversed pairs.
    constexpr int dc[4] = {+1, -1, +1, -1};
    constexpr int dr[4] = {+1, -1, -1, +1};
    std::array<std::array<int8_t, 32>, 4> table{};
    for (int d = 0; d < 4; ++d)
        for (int s = 0; s < 32; ++s)
            table[d][s] = static_cast<int8_t>(SquareAt(SquareCol(s) + dc[d], SquareRow(s) + dr[d]));
    return table;
}
constexpr auto Neighbours = MakeNeighbours();

// Steps the state on and mixes it into a key. The same seed yields the same series, so the tables
// can be built at compile time.
constexpr uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct TZobrist {
    uint64_t Piece[2][2][32]; // colour, king, square
    uint64_t Side;
    uint64_t Lock[34]; // NoLock (0, no key), squares 0..31, LockNowhere
};
// The keys depend on the seed and on the order of the draws; changing either changes the hashes of
// positions.
constexpr TZobrist MakeZobrist() {
    TZobrist z{};
    uint64_t state = 0x51A7E0F5EEDull;
    for (auto& colour : z.Piece)
        for (auto& kind : colour)
            for (uint64_t& key : kind)
                key = SplitMix(state);
    z.Side = SplitMix(state);
    // Starts at 1 so that the key of NoLock stays 0. MakeMove relies on this when it adds no lock
    // key for the new position.
    for (int i = 1; i < 34; ++i)
        z.Lock[i] = SplitMix(state);
    return z;
}
constexpr TZobrist Zobrist = MakeZobrist();

uint64_t PieceKey(uint8_t colour, bool king, int square) {
    return Zobrist.Piece[colour][king ? 1 : 0][square];
}

uint32_t CrownRow(uint8_t side) {
    return side == cEngineWhite ? Row0 : Row7;
}

// The jumps a piece of each kind may make from each square: over which square, onto which.
struct TJump {
    uint32_t Over, Land;
    uint8_t LandSquare, Direction;
};
struct TJumpsFrom {
    uint8_t Count;
    std::array<TJump, 4> List;
};
enum TKind { kWhiteMan = 0, kBlackMan = 1, kKing = 2 };
constexpr std::array<std::array<TJumpsFrom, 32>, 3> MakeJumpTable() {
    // Rows follow TKind. A man has two directions, and the zeros after them are filler that the
    // loop below does not read.
    constexpr uint8_t dirs[3][4] = {{drUpLeft, drUpRight, 0, 0},
                                    {drDownRight, drDownLeft, 0, 0},
                                    {drDownRight, drUpLeft, drUpRight, drDownLeft}};
    std::array<std::array<TJumpsFrom, 32>, 3> table{};
    for (int kind = 0; kind < 3; ++kind)
        for (int s = 0; s < 32; ++s)
            for (int i = 0; i < (kind == kKing ? 4 : 2); ++i) {
                const int d = dirs[kind][i];
                const int over = Neighbours[d][s];
                // Testing over first keeps -1 from being used as an index. From square 0,
                // down-right goes over 5 to 9 and is kept; down-left goes over 4 and off the
                // board, so it is dropped.
                const int land = over < 0 ? -1 : Neighbours[d][over];
                if (land < 0) continue;
                TJumpsFrom& from = table[kind][s];
                // Count moves on only for jumps that stay on the board, so the valid entries lie
                // together at the front of List.
                from.List[from.Count++] = TJump{Bit(over), Bit(land), static_cast<uint8_t>(land),
                                                static_cast<uint8_t>(d)};
            }
    return table;
}
constexpr auto JumpTable = MakeJumpTable();

// The capture sequences of one piece, every road to its end; listed, or only counted.
struct TJumpSearch {
    TWholeMoveList* List; // null: count only
    int Counted;
    uint32_t Opponents;
    uint32_t Empty;    // with the moving piece's own square empty
    uint32_t CrownRow; // 0 for a king
    const std::array<TJumpsFrom, 32>* Jumps;
    uint8_t From;

    // Counts before looking at the list, so Counted stays right when there is no list or when it
    // is full.
    void Add(int to, uint32_t captured, uint32_t path, int jumps, bool crowns) {
        ++Counted;
        if (!List || List->Count == TWholeMoveList::Capacity) return;
        List->Moves[List->Count++] = TWholeMove{captured,
                                                path,
                                                From,
                                                static_cast<uint8_t>(to),
                                                static_cast<uint8_t>(jumps),
                                                static_cast<uint8_t>(crowns ? 1 : 0)};
    }

    // Searches depth first. The captured set and the path are passed by value, so trying the next
    // direction needs no undoing. The recursion ends because each jump takes a piece not taken
    // before.
    void Continue(int square, uint32_t captured, uint32_t path, int jumps) {
        const TJumpsFrom& from = (*Jumps)[square];
        bool jumped = false;
        for (int i = 0; i < from.Count; ++i) {
            const TJump& j = from.List[i];
            // A piece already taken can neither be jumped again nor block a landing: its bit
            // leaves the opponents and counts as an empty square.
            if (!(Opponents & ~captured & j.Over) || !((Empty | captured) & j.Land)) continue;
            jumped = true;
            const uint32_t nextCaptured = captured | j.Over;
            // Jump number jumps goes into bits 2 * jumps and up: up-right (2) followed by up-left
            // (1) gives 2 + (1 << 2) = 6. The 32 bits have room for 16 jumps.
            const uint32_t nextPath = path | (uint32_t{j.Direction} << (2 * jumps));
            // A crowned man ends the move even when the new king could jump on.
            if (CrownRow & j.Land)
                Add(j.LandSquare, nextCaptured, nextPath, jumps + 1, true);
            else
                Continue(j.LandSquare, nextCaptured, nextPath, jumps + 1);
        }
        // A sequence is recorded only where it can go no further, so stopping early is not offered
        // as a move. A piece without a first jump adds nothing.
        if (!jumped && jumps > 0) Add(square, captured, path, jumps, false);
    }
};

// The pieces among the movers that have a jump in a direction.
template <int D> uint32_t JumpersIn(uint32_t movers, uint32_t opponents, uint32_t empty) {
    constexpr int back = Opposite(D);
    // Works back from the landing squares: one shift finds the squares before an empty one, the
    // mask keeps those with an opponent, and the second shift finds where the jumper must stand.
    // With 14 empty and an opponent on 17, an up-right jump starts from 21.
    return movers & ShiftSet(ShiftSet(empty, back) & opponents, back);
}

// The lock is not looked at here; CaptureCandidates applies it afterwards. Thus GenerateMoves can
// tell that a capture exists even when the bound piece cannot make it.
uint32_t Jumpers(const TPosition& p, uint8_t side) {
    const uint32_t own = p.Pieces[side], opponents = p.Pieces[1 - side], empty = p.Empty();
    const uint32_t kings = own & p.Kings;
    // White's men move up and Black's down, so one direction takes all of the side's pieces and
    // the other its kings only.
    const uint32_t up = side == cEngineWhite ? own : kings;
    const uint32_t down = side == cEngineWhite ? kings : own;
    return JumpersIn<drUpLeft>(up, opponents, empty) | JumpersIn<drUpRight>(up, opponents, empty) |
           JumpersIn<drDownLeft>(down, opponents, empty) |
           JumpersIn<drDownRight>(down, opponents, empty);
}

// Captures of the candidates; the count of every road, listed too when a list is given.
int Captures(const TPosition& p, uint32_t candidates, TWholeMoveList* list) {
    const uint8_t side = p.Side;
    const uint32_t empty = p.Empty();
    int counted = 0;
    // Clearing the lowest set bit each time visits the pieces from the lowest square to the
    // highest.
    for (uint32_t set = candidates; set; set &= set - 1) {
        const int from = std::countr_zero(set);
        const bool king = (p.Kings & Bit(from)) != 0;
        const int kind = king ? kKing : side == cEngineWhite ? kWhiteMan : kBlackMan;
        // The piece has left its own square, so that square counts as empty and a king may pass
        // over or end on it. A crowning row of 0 lets a king's sequence run on through the last
        // row.
        TJumpSearch search{list,
                           0,
                           p.Pieces[1 - side],
                           empty | Bit(from),
                           king ? 0 : CrownRow(side),
                           &JumpTable[kind],
                           static_cast<uint8_t>(from)};
        search.Continue(from, 0, 0, 0);
        counted += search.Counted;
    }
    return counted;
}

// The pieces that may capture: all that can, the bound one only, or none.
uint32_t CaptureCandidates(const TPosition& p, uint32_t jumpers) {
    // Has to come before the test for Lock >= 0, which LockNowhere (32) would pass and then shift
    // by 32.
    if (p.Lock == LockNowhere) return 0;
    if (p.Lock >= 0) return jumpers & Bit(p.Lock);
    return jumpers;
}

// Does not test for captures itself; GenerateMoves calls it only when the side to move has no
// jump.
void GenerateSteps(const TPosition& p, TWholeMoveList& list) {
    const uint8_t side = p.Side;
    const uint32_t empty = p.Empty();
    const uint32_t own = p.Pieces[side];
    const uint32_t men = own & ~p.Kings;
    const uint32_t kings = own & p.Kings;
    for (int d = 0; d < 4; ++d) {
        const bool forward = side == cEngineWhite ? (d == drUpLeft || d == drUpRight)
                                                  : (d == drDownRight || d == drDownLeft);
        const uint32_t movers = forward ? own : kings;
        const int back = d ^ 1; // drDownRight <-> drUpLeft, drUpRight <-> drDownLeft
        for (uint32_t to = ShiftSet(movers, d) & empty; to; to &= to - 1) {
            const int target = std::countr_zero(to);
            // In one direction a target can be reached from one square only, so stepping back from
            // it finds the mover.
            const int from = Neighbours[back][target];
            if (list.Count == TWholeMoveList::Capacity) return;
            // Only a man is marked as crowned; a king stepping onto the last row leaves Crowns at
            // 0.
            const bool crowns = (men & Bit(from)) && (CrownRow(side) & Bit(target));
            list.Moves[list.Count++] = TWholeMove{0,
                                                  0,
                                                  static_cast<uint8_t>(from),
                                                  static_cast<uint8_t>(target),
                                                  0,
                                                  static_cast<uint8_t>(crowns ? 1 : 0)};
        }
    }
}

} // namespace

// The square must be 0 to 31, so a result of -1 has to be caught before it is passed in again.
int Neighbour(int square, int direction) {
    return Neighbours[direction][square];
}

// Builds the hash from nothing. MakeMove reaches the same value by changing only what a move
// touches, so a new part of the hash must be added in both.
uint64_t ComputeHash(const TPosition& p) {
    uint64_t hash = 0;
    for (uint8_t colour = 0; colour < 2; ++colour)
        for (uint32_t set = p.Pieces[colour]; set; set &= set - 1) {
            const int s = std::countr_zero(set);
            hash ^= PieceKey(colour, (p.Kings & Bit(s)) != 0, s);
        }
    if (p.Side == cEngineBlack) hash ^= Zobrist.Side;
    // Adding 1 turns NoLock (-1) into index 0, squares 0 to 31 into 1 to 32, and LockNowhere into
    // 33.
    hash ^= Zobrist.Lock[p.Lock + 1];
    return hash;
}

TPosition MakePosition(uint32_t white, uint32_t black, uint32_t kings, uint8_t side, int8_t lock) {
    TPosition p;
    // A square claimed by both colours goes to neither, and the next line drops king bits without
    // a piece. White 011 and Black 110 in binary leave 001 and 100, with kings allowed only in
    // 101.
    p.Pieces = {white & ~black, black & ~white};
    p.Kings = kings & (white ^ black);
    p.Side = side & 1;
    p.Lock = lock;
    // Comes last because it reads the pieces, kings, side and lock set above.
    p.Hash = ComputeHash(p);
    return p;
}

TPosition StartingPosition(uint8_t side) {
    // White's men fill squares 20 to 31 and Black's 0 to 11, twelve each.
    return MakePosition(0xFFF00000u, 0x00000FFFu, 0, side);
}

bool SideCanCapture(const TPosition& p, uint8_t side) {
    return Jumpers(p, side) != 0;
}

void GenerateMoves(const TPosition& p, TWholeMoveList& list) {
    // Resetting the count lets a caller reuse a list; the old entries beyond it are left in place.
    list.Count = 0;
    // Captures are compulsory even for the pieces the lock keeps from capturing: a side whose
    // bound piece cannot jump while another could has no move at all.
    if (const uint32_t jumpers = Jumpers(p, p.Side)) {
        Captures(p, CaptureCandidates(p, jumpers), &list);
        return;
    }
    GenerateSteps(p, list);
}

// The move is not checked: it must have been generated for this very position.
TPosition MakeMove(const TPosition& p, const TWholeMove& m) {
    TPosition next = p;
    const uint8_t side = p.Side, other = 1 - side;
    const bool king = (p.Kings & Bit(m.From)) != 0;
    const bool endsKing = king || m.Crowns;
    // From is cleared before To is set, so a king whose sequence ends where it began stays on the
    // board.
    next.Pieces[side] = (p.Pieces[side] & ~Bit(m.From)) | Bit(m.To);
    next.Pieces[other] &= ~m.Captured;
    // A king's sequence may end on the square of a piece it took earlier in it.
    next.Kings = p.Kings & ~m.Captured & ~Bit(m.From) & ~Bit(m.To);
    if (endsKing) next.Kings |= Bit(m.To);
    // The mover's key goes out with its old kind and comes in with its new one, so a crowned man
    // leaves as a man and arrives as a king.
    uint64_t hash = p.Hash ^ PieceKey(side, king, m.From) ^ PieceKey(side, endsKing, m.To);
    for (uint32_t set = m.Captured; set; set &= set - 1) {
        const int s = std::countr_zero(set);
        // The kind of a taken piece is read from p, because its king bit is already gone from
        // next.
        hash ^= PieceKey(other, (p.Kings & Bit(s)) != 0, s);
    }
    // Switches the side and takes out the old lock key. The new lock is NoLock, whose key is 0, so
    // nothing is put in for it.
    hash ^= Zobrist.Side ^ Zobrist.Lock[p.Lock + 1];
    next.Hash = hash;
    next.Side = other;
    next.Lock = NoLock;
    const bool progress = m.Jumps > 0 || !king;
    // Stops at 255, since wrapping round to 0 would look like a capture or a man's move.
    next.Quiet = progress ? 0 : static_cast<uint8_t>(p.Quiet < 255 ? p.Quiet + 1 : 255);
    return next;
}

int CountMoves(const TPosition& p) {
    if (const uint32_t jumpers = Jumpers(p, p.Side))
        return Captures(p, CaptureCandidates(p, jumpers), nullptr);
    // Steps are counted by their targets, without listing them.
    const uint32_t own = p.Pieces[p.Side], kings = own & p.Kings, empty = p.Empty();
    const uint32_t up = p.Side == cEngineWhite ? own : kings;
    const uint32_t down = p.Side == cEngineWhite ? kings : own;
    // Each pair of target and direction is one step, so four counts give the total. In the
    // starting position White has 3 steps up-left and 4 up-right, 7 in all.
    return CountSquares(ShiftSet(up, drUpLeft) & empty) +
           CountSquares(ShiftSet(up, drUpRight) & empty) +
           CountSquares(ShiftSet(down, drDownLeft) & empty) +
           CountSquares(ShiftSet(down, drDownRight) & empty);
}

namespace {

// MakeMove without the hash and the quiet count, which counting does not need.
TPosition MakeMoveForCount(const TPosition& p, const TWholeMove& m) {
    // Hash and Quiet are copied from p and no longer fit the result, which is therefore only for
    // the generator and the counting, as they read neither.
    TPosition next = p;
    const uint8_t side = p.Side, other = 1 - side;
    const bool king = (p.Kings & Bit(m.From)) != 0;
    next.Pieces[side] = (p.Pieces[side] & ~Bit(m.From)) | Bit(m.To);
    next.Pieces[other] &= ~m.Captured;
    next.Kings =
        (p.Kings & ~m.Captured & ~Bit(m.From) & ~Bit(m.To)) | ((king || m.Crowns) ? Bit(m.To) : 0);
    next.Side = other;
    next.Lock = NoLock;
    return next;
}

} // namespace

uint64_t FastPerft(const TPosition& p, int depth) {
    if (depth <= 0) return 1;
    // Counting the last ply avoids making its moves. Depth 2 from the starting position plays
    // White's 7 moves and adds Black's 7 replies to each, 49 in all.
    if (depth == 1) return static_cast<uint64_t>(CountMoves(p));
    TWholeMoveList list;
    GenerateMoves(p, list);
    uint64_t nodes = 0;
    for (const TWholeMove& m : list)
        nodes += FastPerft(MakeMoveForCount(p, m), depth - 1);
    return nodes;
}
