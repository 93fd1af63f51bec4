// The computer opponent's search: iterative deepening principal variation search with a
// transposition table, and the playing levels on top of it.
#pragma once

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
};

// Levels 1 (a beginner's opponent) to 5 (the full time and depth).
constexpr int LowestLevel = 1;
constexpr int HighestLevel = 5;
// The limits a level searches with, given the time the caller allows.
TSearchLimits LevelLimits(int level, int timeMs);

class TSearch {
  public:
    explicit TSearch(int tableBits = 20);

    // The best move within the limits. History holds the hashes of the game's earlier
    // positions, oldest first, so that a repetition is seen as the draw it leads to. A set
    // cancel flag ends the search as soon as it is seen (within about a thousand nodes).
    TSearchResult Think(const TPosition& root, const TSearchLimits& limits,
                        const std::atomic<bool>* cancel = nullptr,
                        const std::vector<uint64_t>& history = {});
    // The move a level plays: its limits, and at the lowest levels now and then the second
    // best move, chosen by a generator seeded from the position's hash.
    TSearchResult Play(const TPosition& root, int timeMs, int level,
                       const std::atomic<bool>* cancel = nullptr,
                       const std::vector<uint64_t>& history = {});

  private:
    struct TEntry {
        uint64_t Key = 0;
        int16_t Score = 0;
        int8_t Depth = -1;
        uint8_t Bound = 0;
        uint8_t MoveIndex = 0xFF;
    };
    static constexpr int MaxPly = 128;

    int Search(const TPosition& p, int depth, int ply, int alpha, int beta, bool pv);
    int RootSearch(const TPosition& root, int depth, int alpha, int beta, TWholeMove& best);
    void OrderMoves(const TPosition& p, const TWholeMoveList& list, int ply, int ttIndex,
                    std::array<int, TWholeMoveList::Capacity>& keys) const;
    bool Repeated(const TPosition& p, int ply) const;
    bool OutOfTime();
    void Reset();

    std::vector<TEntry> Table;
    uint64_t TableMask;
    std::array<std::array<TWholeMove, 2>, MaxPly> Killers{};
    std::array<std::array<std::array<int, 32>, 32>, 2> History{};
    std::vector<uint64_t> Path; // hashes of the game's positions and the search's line
    size_t PathRootIndex = 0;
    std::vector<int> RootOrder;
    uint64_t Nodes = 0;
    bool Stopped = false;
    const std::atomic<bool>* Cancel = nullptr;
    bool Timed = false;
    std::chrono::steady_clock::time_point Deadline;
};

// One search with a fresh table: for callers that think once (a tool, a test).
TSearchResult FindBestMove(const TPosition& position, int timeMs, int level,
                           const std::atomic<bool>* cancel = nullptr,
                           const std::vector<uint64_t>& history = {});
