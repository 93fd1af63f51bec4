// A position set up by hand: the checks that it is a position of English draughts, the
// pieces in turn on a square, and its FEN and PDN set-up read back.
#include "game/game_record.h"
#include "game/pdn_reader.h"
#include "game/position_setup.h"
#include "support/strict_pdn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cases name squares by their draughts number, while the set-up is addressed by row and column, so
// SquareAt translates between them.
void PutOn(TPositionSetup& setup, int number, uint8_t piece) {
    const TSquareAt at = SquareAt(number);
    setup.Put(at.Row, at.Col, piece);
}

TEST(PositionSetup, ChecksItIsAPositionOfTheGame) {
    // An empty Faults list stands for a legal position; the loop derives the expected Legal() from
    // it.
    struct TCase {
        const char* Name;
        std::vector<std::pair<int, uint8_t>> Pieces;
        std::vector<std::string> Faults;
    };
    // Squares 1 to 13 stop well short of 29 to 32, where Black men are crowned, so the number of
    // pieces is the only fault this position can show.
    std::vector<std::pair<int, uint8_t>> thirteen;
    for (int n = 1; n <= 13; ++n)
        thirteen.emplace_back(n, BlackMan);
    // Replacing the thirteenth man leaves exactly twelve Black pieces, the most allowed. The board
    // then holds thirteen in all, which shows that the limit applies to one side and not to the
    // board.
    std::vector<std::pair<int, uint8_t>> twelveAndKing = thirteen;
    twelveAndKing.back() = {32, WhiteKing};
    const std::vector<TCase> cases{
        {"a man of each side and a king", {{14, BlackMan}, {23, WhiteMan}, {1, WhiteKing}}, {}},
        {"kings on their crowning rows", {{30, BlackKing}, {2, WhiteKing}}, {}},
        {"men on the rows where they are crowned",
         {{30, BlackMan}, {2, WhiteMan}},
         {"A White man on square 2, the row where it is crowned",
          "A Black man on square 30, the row where it is crowned"}},
        {"men on their own back rows", {{1, BlackMan}, {32, WhiteMan}}, {}},
        {"thirteen Black pieces", thirteen, {"Black has 13 pieces, 12 at most"}},
        {"twelve Black men and a White king", twelveAndKing, {}},
        {"an empty board", {}, {"The board is empty"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPositionSetup setup;
        for (const auto& [number, piece] : c.Pieces)
            PutOn(setup, number, piece);
        // The whole list is compared, so an extra fault or another order fails too. In the
        // crowning row case the fault on square 2 comes first although the piece on 30 was put
        // down first.
        EXPECT_EQ(setup.Faults(), c.Faults);
        EXPECT_EQ(setup.Legal(), c.Faults.empty());
    }
}

TEST(PositionSetup, ASquareTakesEachPieceInTurnAndALightSquareNone) {
    TPositionSetup setup;
    const TSquareAt at = SquareAt(18);
    std::vector<uint8_t> seen;
    // Five steps make one full round: four pieces and then empty again, so a further step would
    // start over with a Black man.
    for (int i = 0; i < 5; ++i) {
        setup.Cycle(at.Row, at.Col);
        seen.push_back(setup.At(at.Row, at.Col));
    }
    EXPECT_EQ(seen, (std::vector<uint8_t>{BlackMan, BlackKing, WhiteMan, WhiteKing, pcEmpty}));
    setup.Cycle(0, 0); // A8, a light square
    EXPECT_EQ(setup.At(0, 0), pcEmpty);
}

TEST(PositionSetup, ItsPdnSetUpReadsBackToTheSamePosition) {
    TPositionSetup setup;
    PutOn(setup, 18, BlackMan);
    PutOn(setup, 5, BlackKing);
    PutOn(setup, 22, WhiteMan);
    setup.SetSideToMove(cWhite);
    // The side to move leads, then White's pieces, then Black's. Squares are listed in rising
    // order, not in the order they were put, so the king on 5 precedes the man on 18.
    EXPECT_EQ(setup.Fen(), "W:W22:BK5,18");
    const std::string pdn = setup.Pdn();
    EXPECT_EQ(strict_pdn::Read(pdn).Fault, "") << pdn;
    // A set-up without moves must still read as a game, with its position in Start and an empty
    // move list.
    const TPdnRecord read = ReadPdnGame(pdn);
    EXPECT_EQ(read.Tag("SetUp"), "1");
    EXPECT_EQ(read.Start.Board, setup.Game().Board);
    EXPECT_EQ(read.Start.SideToMove, cWhite);
    EXPECT_TRUE(read.Moves.empty());
}

} // namespace
