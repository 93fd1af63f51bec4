// The tables are built by repeated passes over each one: a position is won when a move leads
// to a position lost for the other side, lost when every move leads to one won for it (or it
// has no move), until a pass changes nothing; what is left is drawn. Captures and crownings
// lead into tables built before, so only a table's own positions are still open in its passes.
#include "engine/endgame_db.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int ManSquares = 28; // a man never stands on the row where it would be crowned
constexpr uint32_t WhiteManSquares = 0xFFFFFFF0u; // not row 0
constexpr uint32_t BlackManSquares = 0x0FFFFFFFu; // not row 7
// Marks an index whose pieces overlap, so that no position stands behind it. It exists only while
// a table is built: packed values have room for 0 to 2 alone.
constexpr uint8_t Hole = 4;

// Pascal's triangle, worked out at compile time. Rows go up to 32 because kings may stand on all
// 32 squares.
struct TBinomials {
    uint64_t C[33][33]{};
    constexpr TBinomials() {
        for (int n = 0; n <= 32; ++n) {
            C[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                C[n][k] = C[n - 1][k - 1] + (k <= n - 1 ? C[n - 1][k] : 0);
        }
    }
};
constexpr TBinomials Binomials;

// The zero for k above n matters: a place smaller than its ordinal adds nothing to a rank, and the
// search in UnrankSet ends. Choosing none gives 1, so an absent kind of piece leaves the index
// unchanged.
uint64_t Choose(int n, int k) {
    return k < 0 || k > n ? 0 : Binomials.C[n][k];
}

// The rank of a set of places among all sets of as many places below 32.
uint64_t RankSet(uint32_t set) {
    // The i-th lowest place adds Choose(place, i), which numbers the sets without gaps. Places 0,
    // 2 and 5 give 0 + 1 + 10 = 11; the empty set gives 0.
    uint64_t rank = 0;
    int i = 1;
    for (; set; set &= set - 1, ++i)
        rank += Choose(std::countr_zero(set), i);
    return rank;
}

// Undoes RankSet from the highest place down, taking each time the largest place whose Choose
// still fits in the rest. Rank 11 with k = 3 takes 5 (10, rest 1), then 2 (1, rest 0), then 0. The
// rank must be below Choose(places, k).
uint32_t UnrankSet(uint64_t rank, int k, int places) {
    uint32_t set = 0;
    int c = places - 1;
    for (int i = k; i >= 1; --i) {
        while (Choose(c, i) > rank)
            --c;
        rank -= Choose(c, i);
        set |= uint32_t{1} << c;
        --c;
    }
    return set;
}

// Five values share a byte as base-3 digits, the first one lowest; the largest sum is 242. Values
// 2, 1, 0, 0, 0 make the byte 5, and index 1 reads back 5 / 3 % 3 = 1.
constexpr uint64_t Pow3[5] = {1, 3, 9, 27, 81};

uint8_t Unpack(const uint8_t* data, uint64_t index) {
    return static_cast<uint8_t>(data[index / 5] / Pow3[index % 5] % 3);
}

// A comma goes in where the digits still to come are a multiple of three: 1234567 becomes
// 1,234,567. The test for i > 0 keeps one from leading 123456.
std::string Grouped(uint64_t n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace

TMaterial MaterialOf(const TPosition& p) {
    const uint32_t w = p.Pieces[cEngineWhite], b = p.Pieces[cEngineBlack];
    return {CountSquares(w & ~p.Kings), CountSquares(w & p.Kings), CountSquares(b & ~p.Kings),
            CountSquares(b & p.Kings)};
}

// Also the table's file name, so a change here leaves tables already on disk unfound. One white
// man against one black king is "1m0k-0m1k".
std::string MaterialName(const TMaterial& m) {
    return std::to_string(m.WhiteMen) + "m" + std::to_string(m.WhiteKings) + "k-" +
           std::to_string(m.BlackMen) + "m" + std::to_string(m.BlackKings) + "k";
}

// The order is what Build relies on: fewer pieces first, then fewer men. A capture lowers the
// total and a crowning lowers the men, so both lead to a table earlier in the list. Materials with
// an empty side are left out.
std::vector<TMaterial> MaterialsUpTo(int pieces) {
    std::vector<TMaterial> list;
    for (int total = 2; total <= std::min(pieces, 5); ++total)
        for (int men = 0; men <= total; ++men)
            for (int wm = 0; wm <= men; ++wm)
                for (int wk = 0; wk <= total - men; ++wk) {
                    const TMaterial m{wm, wk, men - wm, total - men - wk};
                    if (m.WhiteMen + m.WhiteKings > 0 && m.BlackMen + m.BlackKings > 0)
                        list.push_back(m);
                }
    return list;
}

// Counts overlapping placements too, which keeps the index a plain product. One king each gives 32
// * 32 * 2 = 2048 indexes, 64 of them with both kings on one square.
uint64_t TableSize(const TMaterial& m) {
    return Choose(ManSquares, m.WhiteMen) * Choose(ManSquares, m.BlackMen) *
           Choose(32, m.WhiteKings) * Choose(32, m.BlackKings) * 2;
}

// A mixed-radix number: white men, black men, white kings, black kings, then the side to move as
// the lowest bit. White men are shifted down by 4 to fit 28 places. With kings alone, white on 3,
// black on 5 and side 1, it is (3 * 32 + 5) * 2 + 1 = 203. The material must be that of the
// position, and the order must match DbPosition.
uint64_t DbIndex(const TPosition& p, const TMaterial& m) {
    const uint32_t w = p.Pieces[cEngineWhite], b = p.Pieces[cEngineBlack];
    uint64_t index = RankSet((w & ~p.Kings) >> 4);
    index = index * Choose(ManSquares, m.BlackMen) + RankSet(b & ~p.Kings);
    index = index * Choose(32, m.WhiteKings) + RankSet(w & p.Kings);
    index = index * Choose(32, m.BlackKings) + RankSet(b & p.Kings);
    return index * 2 + p.Side;
}

// Takes the digits of DbIndex off in reverse order. Returns false, with p untouched, when two
// pieces would share a square.
bool DbPosition(const TMaterial& m, uint64_t index, TPosition& p) {
    const uint8_t side = static_cast<uint8_t>(index & 1);
    index >>= 1;
    const uint64_t bk = index % Choose(32, m.BlackKings);
    index /= Choose(32, m.BlackKings);
    const uint64_t wk = index % Choose(32, m.WhiteKings);
    index /= Choose(32, m.WhiteKings);
    const uint64_t bm = index % Choose(ManSquares, m.BlackMen);
    const uint64_t wm = index / Choose(ManSquares, m.BlackMen);
    const uint32_t whiteMen = UnrankSet(wm, m.WhiteMen, ManSquares) << 4;
    const uint32_t blackMen = UnrankSet(bm, m.BlackMen, ManSquares);
    const uint32_t whiteKings = UnrankSet(wk, m.WhiteKings, 32);
    const uint32_t blackKings = UnrankSet(bk, m.BlackKings, 32);
    const uint32_t all[4] = {whiteMen, blackMen, whiteKings, blackKings};
    uint32_t seen = 0;
    for (uint32_t s : all) {
        if (seen & s) return false;
        seen |= s;
    }
    p = MakePosition(whiteMen | whiteKings, blackMen | blackKings, whiteKings | blackKings, side);
    return true;
}

// Found through the running program's own path, so the working directory does not matter; if the
// link cannot be read, the folder is relative to it.
std::string DefaultEndgameFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "endgame";
    return (program.parent_path() / "endgame").string();
}

// Only mapped tables are released here; those built in this run lie in their Own vector.
TEndgameDb::~TEndgameDb() {
    for (TTable& t : Tables)
        if (t.Mapped) munmap(const_cast<uint8_t*>(t.Data), t.Bytes);
}

// Each count is a base-6 digit, so no count may exceed 5. One white man against one black king
// gives 217.
int TEndgameDb::Slot(const TMaterial& m) {
    return ((m.WhiteMen * 6 + m.WhiteKings) * 6 + m.BlackMen) * 6 + m.BlackKings;
}

bool TEndgameDb::MapTable(const std::string& folder, const TMaterial& m) {
    TTable& t = Tables[Slot(m)];
    if (t.Data != nullptr) return true;
    const std::string path = folder + "/" + MaterialName(m) + ".db";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // Rounded up to whole bytes: 2048 values take 410.
    const uint64_t bytes = (TableSize(m) + 4) / 5;
    // A file of another size is refused, since reading past its end through the mapping would
    // crash. The mapping stays valid after the descriptor is closed.
    bool ok = fstat(fd, &info) == 0 && static_cast<uint64_t>(info.st_size) == bytes;
    void* data = ok ? mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (data == MAP_FAILED) return false;
    t.Data = static_cast<const uint8_t*>(data);
    t.Bytes = bytes;
    t.Mapped = true;
    return true;
}

// MaxPieces rises only when every table of a piece count is there. If one of four pieces is
// missing, it stays at 3 and the result is still true.
bool TEndgameDb::Open(const std::string& folder) {
    for (int pieces = 2; pieces <= 5; ++pieces) {
        for (const TMaterial& m : MaterialsUpTo(pieces))
            if (m.Pieces() == pieces && !MapTable(folder, m)) return MaxPieces > 0;
        MaxPieces = pieces;
    }
    return MaxPieces > 0;
}

// The stored digit is the TDbValue itself, so renumbering win, loss or draw changes what existing
// files mean.
TDbValue TEndgameDb::Lookup(const TTable& t, uint64_t index) const {
    return static_cast<TDbValue>(Unpack(t.Data, index));
}

TDbValue TEndgameDb::Probe(const TPosition& p) const {
    if (CountSquares(p.Occupied()) > MaxPieces) return dbUnknown;
    return ProbeTable(p);
}

// Without the MaxPieces limit of Probe, because Build needs tables finished in this run before
// that limit is raised.
TDbValue TEndgameDb::ProbeTable(const TPosition& p) const {
    // The index has no place for a lock, so such a position cannot be looked up.
    if (p.Lock != NoLock) return dbUnknown;
    if (p.Pieces[p.Side] == 0) return dbLoss;
    // Must come before Slot, whose digits hold counts up to 5 only.
    if (p.Pieces[1 - p.Side] == 0 || CountSquares(p.Occupied()) > 5) return dbUnknown;
    const TMaterial m = MaterialOf(p);
    const TTable& t = Tables[Slot(m)];
    if (t.Data == nullptr) return dbUnknown;
    return Lookup(t, DbIndex(p, m));
}

TDbCounts TEndgameDb::Counts(const TMaterial& m) const {
    TDbCounts counts;
    const TTable& t = Tables[Slot(m)];
    if (t.Data == nullptr) return counts;
    TPosition p;
    for (uint64_t i = 0; i < TableSize(m); ++i) {
        // Overlaps are stored as draws and would swell that count.
        if (!DbPosition(m, i, p)) continue;
        const TDbValue v = Lookup(t, i);
        (v == dbWin ? counts.Won : v == dbLoss ? counts.Lost : counts.Drawn)++;
    }
    return counts;
}

bool TEndgameDb::Build(const std::string& folder, int pieces, const TProgress& progress,
                       std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::vector<TMaterial> materials = MaterialsUpTo(pieces);
    // The thread count may be reported as 0; at least one job is needed, also as the divisor of
    // the chunk size.
    const unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    for (size_t n = 0; n < materials.size(); ++n) {
        const TMaterial& m = materials[n];
        const auto start = std::chrono::steady_clock::now();
        const std::string name = MaterialName(m);
        // Tables already on disk are taken over, so a stopped build resumes where it left off.
        if (MapTable(folder, m)) {
            progress("endgame-db: table " + std::to_string(n + 1) + " of " +
                     std::to_string(materials.size()) + ", " + name + ": already built");
            continue;
        }
        const uint64_t size = TableSize(m);
        // A byte for each value while building, so that threads can write neighbouring ones
        // independently; packed only at the end.
        std::vector<uint8_t> values(size, dbUnknown);
        // The value of a position after a move, the table's own ones as far as known.
        const auto child = [&](const TPosition& c) -> uint8_t {
            if (c.Pieces[c.Side] == 0) return dbLoss;
            const TMaterial cm = MaterialOf(c);
            // This table is not in Tables yet, so its values come from the working array. Another
            // thread may be writing them: an outdated dbUnknown only delays a result to a later
            // pass.
            if (cm == m)
                return std::atomic_ref<uint8_t>(values[DbIndex(c, m)])
                    .load(std::memory_order_relaxed);
            return ProbeTable(c);
        };
        // The value the moves give now: won, lost, or still open (dbUnknown).
        const auto judge = [&](const TPosition& p) -> uint8_t {
            TWholeMoveList list;
            GenerateMoves(p, list);
            // With no moves this stays true, which makes the position lost. One drawn or open
            // child is enough to clear it.
            bool allWon = true;
            for (const TWholeMove& mv : list) {
                const uint8_t v = child(MakeMove(p, mv));
                if (v == dbLoss) return dbWin;
                if (v != dbWin) allWon = false;
            }
            return allWon ? dbLoss : dbUnknown;
        };
        const auto everyJob = [&](const std::function<void(uint64_t, uint64_t)>& work) {
            std::vector<std::thread> threads;
            // Rounded up so that the last range reaches the end: 2048 values for 6 jobs are five
            // ranges of 342 and one of 338.
            const uint64_t chunk = (size + jobs - 1) / jobs;
            for (unsigned j = 0; j < jobs; ++j)
                threads.emplace_back(work, j * chunk, std::min(size, (j + 1) * chunk));
            for (std::thread& t : threads)
                t.join();
        };
        // Marked before the passes, which skip them and can then ignore the result of DbPosition.
        everyJob([&](uint64_t from, uint64_t to) {
            TPosition p;
            for (uint64_t i = from; i < to; ++i)
                if (!DbPosition(m, i, p)) values[i] = Hole;
        });
        int passes = 0;
        std::atomic<bool> changed{true};
        // It ends because a value leaves dbUnknown once and is never changed again in the passes.
        while (changed) {
            changed = false;
            ++passes;
            everyJob([&](uint64_t from, uint64_t to) {
                TPosition p;
                bool any = false;
                for (uint64_t i = from; i < to; ++i) {
                    if (std::atomic_ref<uint8_t>(values[i]).load(std::memory_order_relaxed) !=
                        dbUnknown)
                        continue;
                    DbPosition(m, i, p);
                    const uint8_t v = judge(p);
                    if (v == dbUnknown) continue;
                    std::atomic_ref<uint8_t>(values[i]).store(v, std::memory_order_relaxed);
                    any = true;
                }
                if (any) changed = true;
            });
        }
        TDbCounts counts;
        std::atomic<uint64_t> faults{0};
        // Only after the last pass does open mean drawn; set earlier, it would hide wins and
        // losses still to be found.
        for (uint8_t& v : values)
            if (v == dbUnknown) v = dbDraw;
        // The check: every result agrees with the results its moves lead to.
        everyJob([&](uint64_t from, uint64_t to) {
            TPosition p;
            for (uint64_t i = from; i < to; ++i) {
                if (values[i] == Hole) continue;
                DbPosition(m, i, p);
                TWholeMoveList list;
                GenerateMoves(p, list);
                bool anyLost = false, allWon = true;
                for (const TWholeMove& mv : list) {
                    const uint8_t v = child(MakeMove(p, mv));
                    anyLost |= v == dbLoss;
                    allWon &= v == dbWin;
                }
                const uint8_t expected = anyLost ? dbWin : allWon ? dbLoss : dbDraw;
                if (expected != values[i]) ++faults;
            }
        });
        TTable& table = Tables[Slot(m)];
        table.Own.assign((size + 4) / 5, 0);
        for (uint64_t i = 0; i < size; ++i) {
            const uint8_t v = values[i] == Hole ? static_cast<uint8_t>(dbDraw) : values[i];
            if (values[i] != Hole)
                (v == dbWin ? counts.Won : v == dbLoss ? counts.Lost : counts.Drawn)++;
            table.Own[i / 5] = static_cast<uint8_t>(table.Own[i / 5] + v * Pow3[i % 5]);
        }
        // Set now because the tables that follow look up their captures and crownings here. Own
        // must not be resized afterwards.
        table.Data = table.Own.data();
        table.Bytes = table.Own.size();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        char figures[160];
        std::snprintf(figures, sizeof figures, ", %d passes, %.1f s", passes, seconds);
        progress("endgame-db: table " + std::to_string(n + 1) + " of " +
                 std::to_string(materials.size()) + ", " + name + ": " +
                 Grouped(counts.Won + counts.Drawn + counts.Lost) + " positions, " +
                 Grouped(counts.Won) + " won, " + Grouped(counts.Drawn) + " drawn, " +
                 Grouped(counts.Lost) + " lost" + figures);
        // A table that fails the check is not written, so the next run builds it again.
        if (faults > 0) {
            error =
                name + ": " + std::to_string(faults.load()) + " results disagree with their moves";
            return false;
        }
        const std::string path = folder + "/" + name + ".db";
        {
            // Written under another name and renamed when complete, so an interrupted run leaves
            // no partial table under the final name.
            std::ofstream out(path + ".new", std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(table.Own.data()),
                      static_cast<std::streamsize>(table.Own.size()));
            if (!out.flush()) {
                error = "cannot write " + path;
                return false;
            }
        }
        if (std::rename((path + ".new").c_str(), path.c_str()) != 0) {
            error = "cannot write " + path;
            return false;
        }
    }
    // Raised only once all tables are ready, and not lowered by a build for fewer pieces.
    MaxPieces = std::max(MaxPieces, std::min(pieces, 5));
    return true;
}
