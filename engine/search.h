// The computer opponent's search: iterative deepening principal variation search with a
// transposition table, and the playing levels on top of it.
#pragma once

#include "engine/endgame_db.h"
#include "engine/position.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

constexpr int WinScore = 30000;
// Scores beyond this are wins or losses found by the search, nearer ones larger.
constexpr int WinBound = WinScore - 1000;

struct TSearchLimits {
    int TimeMs = 0;    // 0: no time limit
    int MaxDepth = 64; // plies of the main search, captures extend beyond it
};

struct TSearchResult {
    TWholeMove Move{};
    bool HasMove = false; // false when the side to move has no move
    int Depth = 0;        // the deepest iteration completed
    int Score = 0;        // from the side to move's point of view
    uint64_t Nodes = 0;
    int Ms = 0;
    uint64_t DbHits = 0; // probes of the endgame tables that gave a result
};

// A position the endgame tables call won scores this much less the plies to it, plus its
// evaluation: above any evaluation, below the wins the search proves itself.
constexpr int DbWinScore = 20000;

// Levels 1 (a beginner's opponent) to 5 (the full time and depth).
constexpr int LowestLevel = 1;
constexpr int HighestLevel = 5;
// The limits a level searches with, given the time the caller allows.
TSearchLimits LevelLimits(int level, int timeMs);

// The transposition table's largest size by default: 2^20 entries of 16 bytes, 16 MiB.
constexpr int DefaultTableBits = 20;
// The table's entries a search of these limits may use, as a power of two: about as many as
// the positions it stores, at most maxBits.
int TableBitsFor(const TSearchLimits& limits, int maxBits = DefaultTableBits);

class TSearch {
  public:
    // No table yet: it is made when a search first runs, sized to that search, at most 2^maxBits
    // entries.
    explicit TSearch(int maxTableBits = DefaultTableBits);
    ~TSearch();
    TSearch(const TSearch&) = delete;
    TSearch& operator=(const TSearch&) = delete;

    // The best move within the limits. History holds the hashes of the game's earlier
    // positions since the last capture or man move, oldest first, the root left out: a
    // position that would occur a third time is a draw, and so is one that comes back inside
    // the search. A set cancel flag ends the search as soon as it is seen (within about a
    // thousand nodes). The table keeps what it learned from one search to the next.
    TSearchResult Think(const TPosition& root, const TSearchLimits& limits,
                        const std::atomic<bool>* cancel = nullptr,
                        const std::vector<uint64_t>& history = {});
    // The move a level plays: its limits, and at the lowest levels now and then the second
    // best move, chosen by a generator seeded from the position's hash.
    TSearchResult Play(const TPosition& root, int timeMs, int level,
                       const std::atomic<bool>* cancel = nullptr,
                       const std::vector<uint64_t>& history = {});

    // Tables to probe, or none. A root in the tables keeps only the moves that hold its result
    // and is searched without them, so that a won ending is played on to the win; elsewhere
    // each position of the search in the tables is scored by them.
    void SetEndgameDb(const TEndgameDb* db) { Db = db; }

    // A new game: the table is given back, and made again by the next search.
    void Forget();
    // The bytes the table holds now (0 before the first search and after Forget).
    size_t TableBytes() const { return TableBuckets * sizeof(TBucket); }

  private:
    // All zero is an empty entry: the table comes from zeroed memory and is never cleared.
    struct TEntry {
        uint64_t Key;
        int16_t Score;
        uint8_t Depth;
        uint8_t Bound;
        uint8_t MoveIndex;
        uint8_t Age; // the search that stored it, counted modulo 256
    };
    // One cache line: a position's entry is in the bucket of its hash, in any of the slots.
    static constexpr int BucketSlots = 4;
    struct TBucket {
        std::array<TEntry, BucketSlots> Slots;
    };
    static constexpr int MaxPly = 128;

    int Search(const TPosition& p, int depth, int ply, int alpha, int beta, bool pv);
    int RootSearch(const TPosition& root, int depth, int alpha, int beta, TWholeMove& best);
    void OrderMoves(const TPosition& p, const TWholeMoveList& list, int ply, int ttIndex,
                    std::array<int, TWholeMoveList::Capacity>& keys) const;
    bool Repeated(const TPosition& p, int ply) const;
    bool OutOfTime();
    void Reset(const TSearchLimits& limits);
    const TEntry* Probe(uint64_t hash) const;
    void Store(uint64_t hash, int score, int depth, uint8_t bound, int moveIndex);

    int MaxTableBits;
    TBucket* Table = nullptr;
    size_t TableBuckets = 0;
    uint8_t Age = 0;
    // Positions of the game before the root that occurred twice already.
    std::vector<uint64_t> SeenTwice;
    std::array<std::array<TWholeMove, 2>, MaxPly> Killers{};
    std::array<std::array<std::array<int, 32>, 32>, 2> History{};
    std::vector<uint64_t> Path; // hashes of the search's line, the root first
    std::vector<int> RootOrder;
    uint64_t Nodes = 0;
    uint64_t DbHits = 0;
    const TEndgameDb* Db = nullptr;
    bool Probing = false; // this search probes the tables
    bool Stopped = false;
    const std::atomic<bool>* Cancel = nullptr;
    bool Timed = false;
    std::chrono::steady_clock::time_point Deadline;
};

// One search with a fresh table: for callers that think once (a tool, a test).
TSearchResult FindBestMove(const TPosition& position, int timeMs, int level,
                           const std::atomic<bool>* cancel = nullptr,
                           const std::vector<uint64_t>& history = {},
                           const TEndgameDb* db = nullptr);
// The tables of the folder beside the program (DefaultEndgameFolder), opened once for the
// whole process; null when there are none.
const TEndgameDb* DefaultEndgameDb();
