// Endgame databases: won, drawn or lost for the side to move, for every position of a few
// pieces (men and kings, either side to move, no piece bound to go on capturing). Built by
// retrograde analysis, one table per count of each side's men and kings, from the fewest
// pieces up; kept as files of five results a byte, memory-mapped when read.
#pragma once

#include "engine/position.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum TDbValue : uint8_t { dbDraw = 0, dbWin = 1, dbLoss = 2, dbUnknown = 3 };

// The pieces of a table: White's men and kings, Black's men and kings.
struct TMaterial {
    int WhiteMen = 0, WhiteKings = 0, BlackMen = 0, BlackKings = 0;
    int Pieces() const { return WhiteMen + WhiteKings + BlackMen + BlackKings; }
    bool operator==(const TMaterial&) const = default;
};
TMaterial MaterialOf(const TPosition& p);
// "1m2k-0m2k": White's then Black's men and kings.
std::string MaterialName(const TMaterial& m);
// Every table of up to this many pieces (each side one at least), in the order they are built:
// a table's captures and crownings lead only into tables before it.
std::vector<TMaterial> MaterialsUpTo(int pieces);
// The places of a table's index, holes included (positions with two pieces on one square).
uint64_t TableSize(const TMaterial& m);

struct TDbCounts {
    uint64_t Won = 0, Drawn = 0, Lost = 0;
    bool operator==(const TDbCounts&) const = default;
};

class TEndgameDb {
  public:
    TEndgameDb() = default;
    ~TEndgameDb();
    TEndgameDb(const TEndgameDb&) = delete;
    TEndgameDb& operator=(const TEndgameDb&) = delete;

    // Maps the tables found in the folder, as many pieces as are complete; false when none.
    bool Open(const std::string& folder);
    // The most pieces every table of which is at hand; 0 without tables.
    int Pieces() const { return MaxPieces; }
    // The result for the side to move; dbUnknown beyond the tables or with a bound piece.
    TDbValue Probe(const TPosition& p) const;

    // What the building says as it goes: one line per table.
    using TProgress = std::function<void(const std::string& line)>;
    // Builds every table of up to the pieces into the folder (tables already there are kept
    // and read). Each table is checked against its own moves once built; false with the
    // reason in error when a check fails or a file cannot be written.
    bool Build(const std::string& folder, int pieces, const TProgress& progress,
               std::string& error);
    // The counts of a table at hand, over its real positions.
    TDbCounts Counts(const TMaterial& m) const;

  private:
    struct TTable {
        const uint8_t* Data = nullptr;
        uint64_t Bytes = 0;
        bool Mapped = false;
        std::vector<uint8_t> Own; // a table built in this run
    };
    static int Slot(const TMaterial& m);
    bool MapTable(const std::string& folder, const TMaterial& m);
    TDbValue Lookup(const TTable& t, uint64_t index) const;
    // Probe for any table at hand, the tables being built included.
    TDbValue ProbeTable(const TPosition& p) const;

    std::array<TTable, 6 * 6 * 6 * 6> Tables{};
    int MaxPieces = 0;
};

// The index of a position in its table, and back: false for a hole.
uint64_t DbIndex(const TPosition& p, const TMaterial& m);
bool DbPosition(const TMaterial& m, uint64_t index, TPosition& p);

// The folder beside the running program where its tables are looked for: "endgame" in the
// program's own folder.
std::string DefaultEndgameFolder();
