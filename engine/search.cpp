// Principal variation search: iterative deepening from the root, a transposition table that
// remembers each position's best move by its place in the generated list, killers and history
// for the steps, forced captures searched beyond the nominal depth, and draws by repetition
// or by 40 moves of each side without a capture or a man moving.
#include "engine/search.h"

#include "engine/evaluation.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>
#include <numeric>

namespace {

using Clock = std::chrono::steady_clock;

enum : uint8_t { bdNone = 0, bdExact = 1, bdLower = 2, bdUpper = 3 };

// Win scores are stored relative to the node, so that a win found deeper in the line keeps
// its distance wherever the position comes up again.
int ScoreToTable(int score, int ply) {
    if (score > WinBound) return score + ply;
    if (score < -WinBound) return score - ply;
    return score;
}

int ScoreFromTable(int score, int ply) {
    if (score > WinBound) return score - ply;
    if (score < -WinBound) return score + ply;
    return score;
}

uint64_t SplitMix(uint64_t state) {
    uint64_t z = state + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A move a piece has no other way to answer is played without spending depth, and once the
// nominal depth is spent only forced captures go on.
int ChildDepth(int depth, int moveCount) {
    return std::max(0, moveCount == 1 ? depth : depth - 1);
}

int ElapsedMs(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

} // namespace

TSearchLimits LevelLimits(int level, int timeMs) {
    struct TLevel {
        int Depth, TimePercent;
    };
    static constexpr TLevel Levels[HighestLevel] = {{2, 10}, {4, 25}, {6, 50}, {10, 75}, {64, 100}};
    const TLevel& l = Levels[std::clamp(level, LowestLevel, HighestLevel) - 1];
    TSearchLimits limits;
    limits.MaxDepth = l.Depth;
    limits.TimeMs = timeMs > 0 ? std::max(1, timeMs * l.TimePercent / 100) : 0;
    return limits;
}

int TableBitsFor(const TSearchLimits& limits, int maxBits) {
    // A search stores a position for about every second node, and runs at some 4 M nodes a
    // second; shallow searches need far fewer.
    constexpr int MinBits = 14;
    int bits = maxBits;
    if (limits.MaxDepth <= 6)
        bits = 16;
    else if (limits.MaxDepth <= 10)
        bits = 18;
    if (limits.TimeMs > 0) {
        const uint64_t wanted = uint64_t{2000} * static_cast<uint64_t>(limits.TimeMs);
        bits = std::min(bits, static_cast<int>(std::bit_width(wanted - 1)));
    }
    return std::clamp(bits, MinBits, std::max(MinBits, maxBits));
}

TSearch::TSearch(int maxTableBits) : MaxTableBits(maxTableBits) {}

TSearch::~TSearch() {
    Forget();
}

void TSearch::Forget() {
    std::free(Table);
    Table = nullptr;
    TableBuckets = 0;
}

void TSearch::Reset(const TSearchLimits& limits) {
    const size_t buckets = (size_t{1} << TableBitsFor(limits, MaxTableBits)) / BucketSlots;
    if (buckets > TableBuckets) {
        // Zeroed memory is an empty table; fresh pages of the system are zero already, so a
        // large table costs nothing until the search reaches it.
        Forget();
        Table = static_cast<TBucket*>(std::calloc(buckets, sizeof(TBucket)));
        if (Table == nullptr) throw std::bad_alloc();
        TableBuckets = buckets;
    }
    ++Age;
    Killers = {};
    History = {};
    Nodes = 0;
    DbHits = 0;
    Stopped = false;
}

const TSearch::TEntry* TSearch::Probe(uint64_t hash) const {
    const TBucket& bucket = Table[hash & (TableBuckets - 1)];
    for (const TEntry& e : bucket.Slots)
        if (e.Key == hash && e.Bound != bdNone) return &e;
    return nullptr;
}

void TSearch::Store(uint64_t hash, int score, int depth, uint8_t bound, int moveIndex) {
    TBucket& bucket = Table[hash & (TableBuckets - 1)];
    // The position's own slot, else the one worth least: left by an earlier search, or the
    // shallowest of this one.
    TEntry* slot = &bucket.Slots[0];
    int worth = 1 << 30;
    for (TEntry& e : bucket.Slots) {
        if (e.Key == hash) {
            slot = &e;
            break;
        }
        const int w = e.Bound == bdNone ? -1000 : e.Depth - (e.Age == Age ? 0 : 256);
        if (w < worth) {
            worth = w;
            slot = &e;
        }
    }
    // A shallower result of the same position keeps the deeper one's move when it has none.
    const uint8_t move = moveIndex >= 0 ? static_cast<uint8_t>(moveIndex)
                         : slot->Key == hash && slot->Bound != bdNone ? slot->MoveIndex
                                                                      : uint8_t{0xFF};
    *slot = TEntry{hash,
                   static_cast<int16_t>(score),
                   static_cast<uint8_t>(std::clamp(depth, 0, 255)),
                   bound,
                   move,
                   Age};
}

bool TSearch::OutOfTime() {
    if (Stopped || (Nodes & 1023) != 0) return Stopped;
    if (Cancel && Cancel->load(std::memory_order_relaxed)) Stopped = true;
    if (Timed && Clock::now() >= Deadline) Stopped = true;
    return Stopped;
}

bool TSearch::Repeated(const TPosition& p, int ply) const {
    // Only the positions since the last capture or man move can come back: once inside the
    // search's line (the root included), or a third time when the game had it twice.
    const size_t n = Path.size();
    const size_t reach = std::min<size_t>(p.Quiet, n);
    for (size_t back = 2; back <= reach; back += 2)
        if (Path[n - back] == p.Hash) return true;
    if (p.Quiet < ply || SeenTwice.empty()) return false;
    return std::find(SeenTwice.begin(), SeenTwice.end(), p.Hash) != SeenTwice.end();
}

void TSearch::OrderMoves(const TPosition& p, const TWholeMoveList& list, int ply, int ttIndex,
                         std::array<int, TWholeMoveList::Capacity>& keys) const {
    for (int i = 0; i < list.Count; ++i) {
        const TWholeMove& m = list[i];
        int key;
        if (i == ttIndex)
            key = 1 << 30;
        else if (m.Jumps > 0)
            key = (1 << 24) + 64 * m.Jumps + 16 * CountSquares(m.Captured & p.Kings) + 8 * m.Crowns;
        else if (m == Killers[ply][0])
            key = 1 << 23;
        else if (m == Killers[ply][1])
            key = 1 << 22;
        else
            key = (m.Crowns ? 1 << 21 : 0) + History[p.Side][m.From][m.To];
        keys[i] = key;
    }
}

int TSearch::Search(const TPosition& p, int depth, int ply, int alpha, int beta, bool pv) {
    ++Nodes;
    if (OutOfTime()) return 0;
    if (p.Quiet >= QuietPliesForDraw || Repeated(p, ply)) return 0;
    if (Probing && CountSquares(p.Occupied()) <= Db->Pieces()) {
        const TDbValue v = Db->Probe(p);
        if (v != dbUnknown) {
            ++DbHits;
            if (v == dbDraw) return 0;
            const int score = DbWinScore - ply + std::clamp(Evaluate(p), -1000, 1000);
            return v == dbWin ? score : -score;
        }
    }
    TWholeMoveList list;
    GenerateMoves(p, list);
    if (list.Count == 0) return -WinScore + ply;
    const bool captures = list[0].Jumps > 0;
    if ((depth <= 0 && !captures) || ply >= MaxPly - 1) return Evaluate(p);

    int ttIndex = -1;
    if (const TEntry* entry = Probe(p.Hash)) {
        if (entry->MoveIndex < list.Count) ttIndex = entry->MoveIndex;
        const int s = ScoreFromTable(entry->Score, ply);
        if (!pv && entry->Depth >= depth &&
            (entry->Bound == bdExact || (entry->Bound == bdLower && s >= beta) ||
             (entry->Bound == bdUpper && s <= alpha)))
            return s;
    }

    std::array<int, TWholeMoveList::Capacity> keys;
    OrderMoves(p, list, ply, ttIndex, keys);
    std::array<uint8_t, TWholeMoveList::Capacity> order;
    std::iota(order.begin(), order.begin() + list.Count, 0);

    const int childDepth = ChildDepth(depth, list.Count);
    int best = -WinScore, bestIndex = -1;
    uint8_t bound = bdUpper;
    Path.push_back(p.Hash);
    for (int i = 0; i < list.Count; ++i) {
        // Selection as we go: a cut-off usually comes before the list is sorted.
        int pick = i;
        for (int j = i + 1; j < list.Count; ++j)
            if (keys[order[j]] > keys[order[pick]]) pick = j;
        std::swap(order[i], order[pick]);
        const TWholeMove& m = list[order[i]];
        const TPosition child = MakeMove(p, m);
        int score;
        if (i == 0) {
            score = -Search(child, childDepth, ply + 1, -beta, -alpha, pv);
        } else {
            const bool late =
                depth >= 3 && i >= 3 && !captures && !m.Crowns && keys[order[i]] < (1 << 22);
            score = -Search(child, childDepth - (late ? 1 : 0), ply + 1, -alpha - 1, -alpha, false);
            if (late && score > alpha && !Stopped)
                score = -Search(child, childDepth, ply + 1, -alpha - 1, -alpha, false);
            if (score > alpha && score < beta && !Stopped)
                score = -Search(child, childDepth, ply + 1, -beta, -alpha, true);
        }
        if (Stopped) {
            Path.pop_back();
            return 0;
        }
        if (score <= best) continue;
        best = score;
        bestIndex = order[i];
        if (score <= alpha) continue;
        alpha = score;
        bound = bdExact;
        if (score >= beta) {
            bound = bdLower;
            if (m.Jumps == 0) {
                if (!(m == Killers[ply][0])) Killers[ply] = {m, Killers[ply][0]};
                int& h = History[p.Side][m.From][m.To];
                h += depth * depth;
                if (h > (1 << 20))
                    for (auto& side : History)
                        for (auto& from : side)
                            for (int& v : from)
                                v /= 2;
            }
            break;
        }
    }
    Path.pop_back();
    Store(p.Hash, ScoreToTable(best, ply), depth, bound, bestIndex);
    return best;
}

int TSearch::RootSearch(const TPosition& root, int depth, int alpha, int beta, TWholeMove& best) {
    TWholeMoveList list;
    GenerateMoves(root, list);
    const int childDepth = ChildDepth(depth, list.Count);
    int bestScore = -WinScore - 1;
    Path.push_back(root.Hash);
    for (size_t i = 0; i < RootOrder.size(); ++i) {
        const TWholeMove& m = list[RootOrder[i]];
        const TPosition child = MakeMove(root, m);
        int score;
        if (i == 0) {
            score = -Search(child, childDepth, 1, -beta, -alpha, true);
        } else {
            score = -Search(child, childDepth, 1, -alpha - 1, -alpha, false);
            if (score > alpha && !Stopped)
                score = -Search(child, childDepth, 1, -beta, -alpha, true);
        }
        if (Stopped) break;
        if (score > bestScore) {
            bestScore = score;
            best = m;
            // The best so far leads the next iteration.
            std::rotate(RootOrder.begin(), RootOrder.begin() + i, RootOrder.begin() + i + 1);
            alpha = std::max(alpha, score);
        }
    }
    Path.pop_back();
    return bestScore;
}

TSearchResult TSearch::Think(const TPosition& root, const TSearchLimits& limits,
                             const std::atomic<bool>* cancel,
                             const std::vector<uint64_t>& history) {
    const Clock::time_point start = Clock::now();
    Timed = limits.TimeMs > 0;
    Deadline = start + std::chrono::milliseconds(limits.TimeMs);
    Cancel = cancel;
    Reset(limits);
    SeenTwice.clear();
    for (size_t i = 0; i < history.size(); ++i)
        if (std::count(history.begin(), history.begin() + i, history[i]) == 1)
            SeenTwice.push_back(history[i]);
    Path.clear();
    TSearchResult result;
    TWholeMoveList list;
    GenerateMoves(root, list);
    if (list.Count == 0) return result;
    result.HasMove = true;
    result.Move = list[0];
    RootOrder.resize(list.Count);
    std::iota(RootOrder.begin(), RootOrder.end(), 0);
    Probing = Db != nullptr && Db->Pieces() > 0;
    if (Probing && CountSquares(root.Occupied()) <= Db->Pieces()) {
        // The tables know the result: only the moves that keep it, searched on their own.
        const TDbValue v = Db->Probe(root);
        const TDbValue wanted = v == dbWin ? dbLoss : v == dbDraw ? dbDraw : dbUnknown;
        std::vector<int> keep;
        for (int i : RootOrder)
            if (wanted == dbUnknown || Db->Probe(MakeMove(root, list[i])) == wanted)
                keep.push_back(i);
        if (!keep.empty()) RootOrder = keep;
        DbHits += 1;
        Probing = false;
        result.Move = list[RootOrder[0]];
    }
    // With a clock running, a move that is the only one is played at once.
    if (Timed && RootOrder.size() == 1) {
        result.Score = Evaluate(root);
        result.DbHits = DbHits;
        result.Ms = ElapsedMs(start);
        return result;
    }
    for (int depth = 1; depth <= std::min(limits.MaxDepth, MaxPly - 2); ++depth) {
        TWholeMove best = result.Move;
        const int score = RootSearch(root, depth, -WinScore - 1, WinScore + 1, best);
        // An iteration cut short still counts for the moves it proved better than the last
        // iteration's choice, which it searched first.
        if (Stopped) {
            if (score > -WinScore - 1 && !(best == result.Move)) {
                result.Move = best;
                result.Score = score;
            }
            break;
        }
        result.Move = best;
        result.Score = score;
        result.Depth = depth;
        if (std::abs(score) > WinBound && WinScore - std::abs(score) < depth) break;
        // The next iteration takes longer than all before it: do not start what cannot end.
        if (Timed && ElapsedMs(start) * 2 > limits.TimeMs) break;
    }
    result.Nodes = Nodes;
    result.DbHits = DbHits;
    result.Ms = ElapsedMs(start);
    return result;
}

TSearchResult TSearch::Play(const TPosition& root, int timeMs, int level,
                            const std::atomic<bool>* cancel, const std::vector<uint64_t>& history) {
    TSearchResult result = Think(root, LevelLimits(level, timeMs), cancel, history);
    const int oneIn = level <= 1 ? 3 : level == 2 ? 8 : 0;
    if (oneIn == 0 || !result.HasMove || Stopped || SplitMix(root.Hash) % oneIn != 0) return result;
    TWholeMoveList list;
    GenerateMoves(root, list);
    if (list.Count < 2) return result;
    // A beginner's slip: the second best move by a full search of every move.
    const uint64_t before = Nodes;
    const int depth = std::max(1, result.Depth);
    std::vector<std::pair<int, int>> scored; // score, index
    Path.push_back(root.Hash);
    for (int i = 0; i < list.Count && !Stopped; ++i)
        scored.push_back({-Search(MakeMove(root, list[i]), ChildDepth(depth, list.Count), 1,
                                  -WinScore - 1, WinScore + 1, true),
                          i});
    Path.pop_back();
    if (Stopped) return result;
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    result.Move = list[scored[1].second];
    result.Score = scored[1].first;
    result.Nodes += Nodes - before;
    return result;
}

TSearchResult FindBestMove(const TPosition& position, int timeMs, int level,
                           const std::atomic<bool>* cancel, const std::vector<uint64_t>& history,
                           const TEndgameDb* db) {
    TSearch search;
    search.SetEndgameDb(db);
    return search.Play(position, timeMs, level, cancel, history);
}

const TEndgameDb* DefaultEndgameDb() {
    static const TEndgameDb* const db = [] {
        static TEndgameDb tables;
        return tables.Open(DefaultEndgameFolder()) ? &tables : nullptr;
    }();
    return db;
}
