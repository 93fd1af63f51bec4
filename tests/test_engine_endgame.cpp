// The endgame tables: their counts against a plain solver of every position written here, the
// files read back the same, and the search playing a won ending to the win and never losing a
// drawn one.
#include "engine/endgame_db.h"
#include "engine/evaluation.h"
#include "engine/search.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>

namespace {

class EndgameDb : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        Folder = new TTempFolder("endgame");
        Built = new TEndgameDb;
        std::string error;
        Lines.clear();
        // Three pieces build in a moment; the counts' test builds its own four.
        BuildOk = Built->Build(
            Folder->Folder(), 3, [](const std::string& l) { Lines.push_back(l); }, error);
        BuildError = error;
    }
    static void TearDownTestSuite() {
        delete Built;
        delete Folder;
    }
    static inline TTempFolder* Folder = nullptr;
    static inline TEndgameDb* Built = nullptr;
    static inline bool BuildOk = false;
    static inline std::string BuildError;
    static inline std::vector<std::string> Lines;
};

// Every position of a material, placed piece by piece on the squares it may stand on.
void EachPosition(const TMaterial& m, const std::function<void(const TPosition&)>& visit) {
    const int counts[4] = {m.WhiteMen, m.BlackMen, m.WhiteKings, m.BlackKings};
    uint32_t sets[4] = {};
    std::function<void(int, int, uint32_t, int)> place = [&](int group, int placed, uint32_t used,
                                                             int from) {
        if (group == 4) {
            for (uint8_t side : {cEngineWhite, cEngineBlack})
                visit(MakePosition(sets[0] | sets[2], sets[1] | sets[3], sets[2] | sets[3], side));
            return;
        }
        if (placed == counts[group]) {
            place(group + 1, 0, used, 0);
            return;
        }
        for (int s = from; s < 32; ++s) {
            const uint32_t bit = uint32_t{1} << s;
            if (used & bit) continue;
            if (group == 0 && SquareRow(s) == 0) continue; // a White man there is crowned
            if (group == 1 && SquareRow(s) == 7) continue;
            sets[group] |= bit;
            place(group, placed + 1, used | bit, s + 1);
            sets[group] &= ~bit;
        }
    };
    place(0, 0, 0, 0);
}

// The plain solver: all the positions in one map by their hash, passes over all of them until
// nothing changes.
std::map<std::string, TDbCounts> PlainCounts(const std::vector<TMaterial>& materials) {
    std::unordered_map<uint64_t, uint8_t> value;
    std::vector<std::pair<TPosition, std::string>> all;
    for (const TMaterial& m : materials)
        EachPosition(m, [&](const TPosition& p) {
            value[p.Hash] = dbUnknown;
            all.push_back({p, MaterialName(m)});
        });
    std::vector<size_t> open(all.size());
    for (size_t i = 0; i < open.size(); ++i)
        open[i] = i;
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<size_t> still;
        for (size_t i : open) {
            const TPosition& p = all[i].first;
            uint8_t& v = value[p.Hash];
            TWholeMoveList list;
            GenerateMoves(p, list);
            bool won = false, allLost = true;
            for (const TWholeMove& m : list) {
                const TPosition c = MakeMove(p, m);
                const uint8_t cv = c.Pieces[c.Side] == 0 ? uint8_t{dbLoss} : value.at(c.Hash);
                won |= cv == dbLoss;
                allLost &= cv == dbWin;
            }
            if (won || allLost) {
                v = won ? dbWin : dbLoss;
                changed = true;
            } else {
                still.push_back(i);
            }
        }
        open.swap(still);
    }
    std::map<std::string, TDbCounts> counts;
    for (const auto& [p, name] : all) {
        const uint8_t v = value[p.Hash];
        TDbCounts& c = counts[name];
        (v == dbWin ? c.Won : v == dbLoss ? c.Lost : c.Drawn)++;
    }
    return counts;
}

TEST(EndgameDbCounts, AgreeWithAPlainSolverUpToFourPieces) {
    TTempFolder folder("endgame4");
    TEndgameDb db;
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(db.Build(
        folder.Folder(), 4, [&](const std::string& l) { lines.push_back(l); }, error))
        << error;
    ASSERT_EQ(db.Pieces(), 4);
    ASSERT_EQ(lines.size(), MaterialsUpTo(4).size());
    EXPECT_NE(lines.back().find("endgame-db: table 41 of 41, 3m0k-1m0k: "), std::string::npos)
        << lines.back();
    const TEndgameDb* Built = &db;
    // Every table of up to three pieces, and two kings against two, whose moves lead only
    // among them.
    std::vector<TMaterial> materials;
    for (const TMaterial& m : MaterialsUpTo(3))
        materials.push_back(m);
    for (const TMaterial& m : {TMaterial{0, 2, 0, 2}})
        materials.push_back(m);
    const std::map<std::string, TDbCounts> plain = PlainCounts(materials);
    for (const TMaterial& m : materials) {
        SCOPED_TRACE(MaterialName(m));
        EXPECT_EQ(Built->Counts(m), plain.at(MaterialName(m)));
    }
    // Two kings against one win wherever the one cannot take at once.
    const TDbCounts twoOnOne = Built->Counts({0, 2, 0, 1});
    EXPECT_GT(twoOnOne.Won, 14000u);
}

TEST_F(EndgameDb, TheFilesReadBackAsBuiltAndProbesNeedThemAll) {
    ASSERT_TRUE(BuildOk) << BuildError;
    TEndgameDb read;
    ASSERT_TRUE(read.Open(Folder->Folder()));
    EXPECT_EQ(read.Pieces(), 3);
    for (const TMaterial& m : MaterialsUpTo(3))
        EXPECT_EQ(read.Counts(m), Built->Counts(m)) << MaterialName(m);
    const TPosition four = MakePosition(0x70000000u, 0x1u, 0, cEngineWhite);
    EXPECT_EQ(read.Probe(four), dbUnknown);
    TEndgameDb none;
    EXPECT_FALSE(none.Open(Folder->Folder() + "missing"));
    EXPECT_EQ(none.Probe(MakePosition(0x10u, 0x1u, 0x11u, cEngineWhite)), dbUnknown);
}

// Both sides play the search with the tables, 100 ms a move, until the game ends as a
// practice game would: no move, 40 moves each without progress, or a third repetition.
TDbValue PlayOut(const TPosition& from, const TEndgameDb& db) {
    TSearch a, b;
    a.SetEndgameDb(&db);
    b.SetEndgameDb(&db);
    TPosition p = from;
    std::vector<uint64_t> history;
    for (int ply = 0; ply < 200; ++ply) {
        TWholeMoveList list;
        GenerateMoves(p, list);
        if (list.Count == 0) return p.Side == from.Side ? dbLoss : dbWin;
        if (p.Quiet >= QuietPliesForDraw || std::count(history.begin(), history.end(), p.Hash) >= 2)
            return dbDraw;
        TSearch& mover = p.Side == from.Side ? a : b;
        const TSearchResult r = mover.Think(p, TSearchLimits{60, 64}, nullptr, history);
        history.push_back(p.Hash);
        p = MakeMove(p, r.Move);
        if (p.Quiet == 0) history.clear();
    }
    return dbDraw;
}

TEST_F(EndgameDb, TheSearchPlaysAWonEndingToTheWinAndNeverLosesADrawnOne) {
    ASSERT_TRUE(BuildOk) << BuildError;
    struct TCase {
        TMaterial Material;
        TDbValue Value;
    };
    int played = 0;
    for (const TCase& c :
         {TCase{{0, 2, 0, 1}, dbWin}, TCase{{1, 1, 0, 1}, dbWin}, TCase{{2, 0, 1, 0}, dbWin},
          TCase{{0, 1, 0, 1}, dbDraw}, TCase{{1, 0, 0, 2}, dbDraw}}) {
        int found = 0;
        TPosition p;
        const uint64_t stride = std::max<uint64_t>(1, TableSize(c.Material) / 97);
        for (uint64_t i = 7; i < TableSize(c.Material) && found < 3; i += stride) {
            if (!DbPosition(c.Material, i, p) || Built->Probe(p) != c.Value) continue;
            SCOPED_TRACE(MaterialName(c.Material) + " index " + std::to_string(i));
            const TDbValue result = PlayOut(p, *Built);
            if (c.Value == dbWin)
                EXPECT_EQ(result, dbWin);
            else
                EXPECT_NE(result, dbLoss);
            ++found;
            ++played;
        }
    }
    EXPECT_GE(played, 10);
}

TEST_F(EndgameDb, ASearchCountsItsProbesAndKeepsTheRootsResult) {
    ASSERT_TRUE(BuildOk) << BuildError;
    // Four pieces, and White's king on 14 must take the man on 10: every line goes into the
    // tables of three.
    const TPosition p = MakePosition((1u << 14) | (1u << 0), (1u << 10) | (1u << 3),
                                     (1u << 14) | (1u << 0) | (1u << 3), cEngineWhite);
    TSearch search;
    search.SetEndgameDb(Built);
    const TSearchResult r = search.Think(p, TSearchLimits{0, 6});
    EXPECT_GT(r.DbHits, 0u);
    TSearch plain;
    EXPECT_EQ(plain.Think(p, TSearchLimits{0, 6}).DbHits, 0u);
}

} // namespace
