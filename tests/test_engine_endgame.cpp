// The endgame tables: every position of up to four pieces against a plain solver written here
// on a move generator of its own (itself checked against the rules), the files read back the same,
// and the search playing a won ending to the win and never losing a drawn one.
#include "engine/endgame_db.h"
#include "engine/evaluation.h"
#include "engine/search.h"
#include "game/rules.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <tuple>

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

// The second generator: a position as the three sets of the engine's squares, its moves found
// on a board of 64 squares as the rules state them. Men step and jump forward, kings either
// way; a jump is compulsory and the jumping piece goes on while it can, each jumped piece off
// the board at once; a man that reaches the far row is crowned and the move ends there.
struct TPlain {
    uint32_t White = 0, Black = 0, Kings = 0;
    uint8_t Side = cEngineWhite;
    bool operator<(const TPlain& o) const {
        return std::tie(White, Black, Kings, Side) < std::tie(o.White, o.Black, o.Kings, o.Side);
    }
    bool operator==(const TPlain&) const = default;
};

uint8_t& SquareOf(TBoard& board, int s) {
    return board[SquareIndex(SquareRow(s), SquareCol(s))];
}

TBoard BoardOf(const TPlain& p) {
    TBoard board{};
    for (int s = 0; s < 32; ++s) {
        const uint32_t bit = uint32_t{1} << s;
        const bool king = (p.Kings & bit) != 0;
        if (p.White & bit) SquareOf(board, s) = king ? WhiteKing : WhiteMan;
        if (p.Black & bit) SquareOf(board, s) = king ? BlackKing : BlackMan;
    }
    return board;
}

TPlain PlainOf(TBoard board, uint8_t side) {
    TPlain p;
    p.Side = side;
    for (int s = 0; s < 32; ++s) {
        const uint8_t code = SquareOf(board, s);
        const uint32_t bit = uint32_t{1} << s;
        if (code == WhiteMan || code == WhiteKing) p.White |= bit;
        if (code == BlackMan || code == BlackKing) p.Black |= bit;
        if (code == WhiteKing || code == BlackKing) p.Kings |= bit;
    }
    return p;
}

// The rows a piece of the side moves to: a man's forward one, a king's both.
std::vector<int> RowSteps(uint8_t piece, uint8_t side) {
    if (piece == WhiteKing || piece == BlackKing) return {-1, +1};
    return {side == cEngineWhite ? -1 : +1};
}

uint8_t KingOf(uint8_t side) {
    return side == cEngineWhite ? WhiteKing : BlackKing;
}

// Every end of the capture sequences of the piece on (col, row), added to out; false when it
// has no jump.
bool PlainJumps(const TBoard& board, int col, int row, uint8_t side, std::vector<TPlain>& out) {
    const uint8_t piece = board[SquareIndex(row, col)];
    bool any = false;
    for (const int dr : RowSteps(piece, side))
        for (const int dc : {-1, +1}) {
            const int toCol = col + 2 * dc, toRow = row + 2 * dr;
            if (!OnBoard(toCol, toRow) || board[SquareIndex(toRow, toCol)] != pcEmpty) continue;
            const int over = PieceColour(board[SquareIndex(row + dr, col + dc)]);
            if (over < 0 || over == side) continue;
            any = true;
            TBoard next = board;
            next[SquareIndex(row, col)] = pcEmpty;
            next[SquareIndex(row + dr, col + dc)] = pcEmpty;
            const bool crowned = RowSteps(piece, side).size() == 1 && (toRow == 0 || toRow == 7);
            next[SquareIndex(toRow, toCol)] = crowned ? KingOf(side) : piece;
            if (crowned || !PlainJumps(next, toCol, toRow, side, out))
                out.push_back(PlainOf(next, static_cast<uint8_t>(1 - side)));
        }
    return any;
}

// The positions after each move of the side to move.
std::vector<TPlain> PlainMoves(const TPlain& p) {
    const TBoard board = BoardOf(p);
    const uint32_t own = p.Side == cEngineWhite ? p.White : p.Black;
    std::vector<TPlain> out;
    for (int s = 0; s < 32; ++s)
        if (own & (uint32_t{1} << s)) PlainJumps(board, SquareCol(s), SquareRow(s), p.Side, out);
    if (!out.empty()) return out;
    for (int s = 0; s < 32; ++s) {
        if (!(own & (uint32_t{1} << s))) continue;
        const int col = SquareCol(s), row = SquareRow(s);
        const uint8_t piece = board[SquareIndex(row, col)];
        for (const int dr : RowSteps(piece, p.Side))
            for (const int dc : {-1, +1}) {
                if (!OnBoard(col + dc, row + dr) ||
                    board[SquareIndex(row + dr, col + dc)] != pcEmpty)
                    continue;
                TBoard next = board;
                next[SquareIndex(row, col)] = pcEmpty;
                const bool crowned =
                    RowSteps(piece, p.Side).size() == 1 && (row + dr == 0 || row + dr == 7);
                next[SquareIndex(row + dr, col + dc)] = crowned ? KingOf(p.Side) : piece;
                out.push_back(PlainOf(next, static_cast<uint8_t>(1 - p.Side)));
            }
    }
    return out;
}

// The same through the rules themselves: one step or jump at a time, on while the turn is not
// passed.
void RulesMoves(const TGame& game, std::set<TPlain>& out) {
    for (const TMoveStep& m : LegalMoves(game)) {
        TGame next = game;
        const TMoveResult result = ApplyMove(next, m);
        ASSERT_TRUE(result.Applied);
        if (result.TurnPassed)
            out.insert(PlainOf(next.Board, next.SideToMove));
        else
            RulesMoves(next, out);
    }
}

TMaterial PlainMaterial(const TPlain& p) {
    return {CountSquares(p.White & ~p.Kings), CountSquares(p.White & p.Kings),
            CountSquares(p.Black & ~p.Kings), CountSquares(p.Black & p.Kings)};
}

// Every position of a material (either side to move), piece by piece on the squares it may
// stand on: a man never on the row where it would be crowned.
void EachPlain(const TMaterial& m, const std::function<void(const TPlain&)>& visit) {
    const int counts[4] = {m.WhiteMen, m.WhiteKings, m.BlackMen, m.BlackKings};
    uint32_t sets[4] = {};
    std::function<void(int, int, uint32_t, int)> place = [&](int group, int placed, uint32_t used,
                                                             int from) {
        if (group == 4) {
            for (uint8_t side : {cEngineWhite, cEngineBlack})
                visit({sets[0] | sets[1], sets[2] | sets[3], sets[1] | sets[3], side});
            return;
        }
        if (placed == counts[group]) {
            place(group + 1, 0, used, 0);
            return;
        }
        for (int s = from; s < 32; ++s) {
            const uint32_t bit = uint32_t{1} << s;
            if (used & bit) continue;
            if ((group == 0 && SquareRow(s) == 0) || (group == 2 && SquareRow(s) == 7)) continue;
            sets[group] |= bit;
            place(group, placed + 1, used | bit, s + 1);
            sets[group] &= ~bit;
        }
    };
    place(0, 0, 0, 0);
}

// The plain solver: every table of up to some pieces, the fewest pieces and then the fewest
// men first (a capture or a crowning leads only into a table solved before). Each table by
// passes over its open positions until one changes nothing: won when a move leads to a lost
// position, lost when all lead to won ones; what is left open is drawn. Its own index: each
// group's squares in turn, five bits each, then the side.
class TPlainSolver {
  public:
    explicit TPlainSolver(int pieces) {
        for (int total = 2; total <= pieces; ++total)
            for (int men = 0; men <= total; ++men)
                for (int wm = 0; wm <= men; ++wm)
                    for (int wk = 0; wk <= total - men; ++wk)
                        if (wm + wk > 0 && men - wm + total - men - wk > 0)
                            List.push_back({wm, wk, men - wm, total - men - wk});
        for (const TMaterial& m : List)
            Solve(m);
    }
    const std::vector<TMaterial>& Materials() const { return List; }
    // The result for the side to move.
    uint8_t Value(const TPlain& p) const {
        if ((p.Side == cEngineWhite ? p.White : p.Black) == 0) return dbLoss;
        return Values.at(Key(PlainMaterial(p))).at(Index(p));
    }

  private:
    static int Key(const TMaterial& m) {
        return ((m.WhiteMen * 5 + m.WhiteKings) * 5 + m.BlackMen) * 5 + m.BlackKings;
    }
    static uint64_t Index(const TPlain& p) {
        uint64_t index = 0;
        for (uint32_t set :
             {p.White & ~p.Kings, p.White & p.Kings, p.Black & ~p.Kings, p.Black & p.Kings})
            for (; set; set &= set - 1)
                index = index * 32 + std::countr_zero(set);
        return index * 2 + p.Side;
    }
    void Solve(const TMaterial& m) {
        std::vector<uint8_t>& values = Values[Key(m)];
        values.assign((uint64_t{1} << (5 * m.Pieces())) * 2, dbUnknown);
        // The open positions, their moves within the table, and whether those leading out of
        // it all went to won positions.
        std::vector<uint64_t> open;
        std::vector<uint32_t> first{0}, inside;
        std::vector<bool> outWon;
        EachPlain(m, [&](const TPlain& p) {
            bool won = false, allWon = true;
            const size_t mark = inside.size();
            for (const TPlain& c : PlainMoves(p)) {
                if (PlainMaterial(c) == m) {
                    inside.push_back(static_cast<uint32_t>(Index(c)));
                    continue;
                }
                const uint8_t v = Value(c);
                won |= v == dbLoss;
                allWon &= v == dbWin;
            }
            if (won) {
                values[Index(p)] = dbWin;
                inside.resize(mark);
                return;
            }
            open.push_back(Index(p));
            first.push_back(static_cast<uint32_t>(inside.size()));
            outWon.push_back(allWon);
        });
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t k = 0; k < open.size(); ++k) {
                uint8_t& v = values[open[k]];
                if (v != dbUnknown) continue;
                bool anyLost = false, allWon = outWon[k];
                for (uint32_t e = first[k]; e < first[k + 1]; ++e) {
                    anyLost |= values[inside[e]] == dbLoss;
                    allWon &= values[inside[e]] == dbWin;
                }
                if (!anyLost && !allWon) continue;
                v = anyLost ? dbWin : dbLoss;
                changed = true;
            }
        }
        for (uint64_t i : open)
            if (values[i] == dbUnknown) values[i] = dbDraw;
    }

    std::vector<TMaterial> List;
    std::map<int, std::vector<uint8_t>> Values;
};

std::string PlainText(const TPlain& p) {
    char text[64];
    std::snprintf(text, sizeof text, "white %08x black %08x kings %08x %s to move", p.White,
                  p.Black, p.Kings, p.Side == cEngineWhite ? "White" : "Black");
    return text;
}

// The second generator moves as the rules do: every position of up to three pieces and every
// 37th of four.
TEST(EndgameDbCounts, TheSecondGeneratorMovesAsTheRules) {
    int checked = 0;
    for (const TMaterial& m : MaterialsUpTo(4)) {
        SCOPED_TRACE(MaterialName(m));
        uint64_t n = 0, differ = 0;
        EachPlain(m, [&](const TPlain& p) {
            if (m.Pieces() == 4 && n++ % 37 != 0) return;
            TGame game;
            game.Board = BoardOf(p);
            game.SideToMove = p.Side;
            game.LastMove = {}; // on A8, never played on: no piece is bound
            std::set<TPlain> rules;
            RulesMoves(game, rules);
            const std::vector<TPlain> moves = PlainMoves(p);
            if (std::set<TPlain>(moves.begin(), moves.end()) != rules && differ++ == 0)
                ADD_FAILURE() << PlainText(p);
            ++checked;
        });
        EXPECT_EQ(differ, 0u);
    }
    EXPECT_GT(checked, 300000);
}

TEST(EndgameDbCounts, AgreeWithAPlainSolverPositionByPositionUpToFourPieces) {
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
    const TPlainSolver plain(4);
    // Every material of men and kings on both sides, each side to move.
    ASSERT_EQ(plain.Materials().size(), MaterialsUpTo(4).size());
    for (const TMaterial& m : plain.Materials()) {
        SCOPED_TRACE(MaterialName(m));
        TDbCounts counts;
        uint64_t differ = 0;
        EachPlain(m, [&](const TPlain& p) {
            const uint8_t v = plain.Value(p);
            (v == dbWin ? counts.Won : v == dbLoss ? counts.Lost : counts.Drawn)++;
            const TDbValue probed = db.Probe(MakePosition(p.White, p.Black, p.Kings, p.Side));
            if (probed != v && differ++ < 3)
                ADD_FAILURE() << PlainText(p) << ": tables " << int{probed} << ", plain " << int{v};
        });
        EXPECT_EQ(db.Counts(m), counts);
        EXPECT_EQ(differ, 0u);
    }
    // Two kings against one win wherever the one cannot take at once.
    EXPECT_GT(db.Counts({0, 2, 0, 1}).Won, 14000u);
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
