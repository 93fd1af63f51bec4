// The spoken words of moves played through the rules, and of board cells.
#include "game/rules.h"
#include "game/spoken_text.h"
#include "support/position_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TMoveCase {
    const char* What;
    // The position before the move; its side to move must own the piece on From, or the rules
    // refuse the move.
    TGame Game;
    const char* From;
    const char* To;
    const char* Spoken;
};

TEST(SpokenText, AMovePlayedThroughTheRulesIsSpokenWithItsCaptureAndCrowning) {
    // White men are crowned on row 8 and black men on row 1. The king going from C7 to D8 also
    // reaches the far row, but must not be called crowned.
    const std::vector<TMoveCase> cases{
        {"a step", StartPosition(cBlack), "B6", "A5", "Black B6 to A5"},
        {"a capture", PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}}, cWhite), "C3", "E5",
         "White C3 to E5, takes D4"},
        {"a step onto the far row", PositionWith({{"A7", WhiteMan}}, cWhite), "A7", "B8",
         "White A7 to B8, crowned"},
        {"a capture onto the far row", PositionWith({{"D6", WhiteMan}, {"C7", BlackMan}}, cWhite),
         "D6", "B8", "White D6 to B8, takes C7, crowned"},
        {"a black man crowned", PositionWith({{"C2", BlackMan}}, cBlack), "C2", "D1",
         "Black C2 to D1, crowned"},
        {"a king is not crowned again", PositionWith({{"C7", WhiteKing}}, cWhite), "C7", "D8",
         "White C7 to D8"},
        {"a king going back", PositionWith({{"D4", BlackKing}}, cBlack), "D4", "C5",
         "Black D4 to C5"},
    };
    for (const TMoveCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The case is const and TryMove changes the game it is given, so the move is played on a
        // copy.
        TGame game = c.Game;
        const TSquareName from = Sq(c.From), to = Sq(c.To);
        // The piece code has to be read before the move, which empties this square. Afterwards a
        // man just crowned looks the same as a king that was one already, so the old code is what
        // tells C2 to D1 from C7 to D8.
        const uint8_t before = game.Board[SquareIndex(from.Row, from.Col)];
        // TryMove takes the column before the row, while SquareIndex takes the row first. A
        // refused move ends the whole test here, as there would be no last move to speak.
        ASSERT_TRUE(TryMove(game, from.Col, from.Row, to.Col, to.Row));
        EXPECT_EQ(SpokenLastMove(game, before), c.Spoken);
    }
}

TEST(SpokenText, ACellSaysItsSquareItsContentAndWhatTheBoardMarksOnIt) {
    struct TCellCase {
        const char* Square;
        uint8_t Code;
        // The flags stand for last move, picked up and target, in that order. The speech has its
        // own order: B4 with the first and third set says "target" before "last move".
        TCellFacts Facts;
        const char* Spoken;
    };
    const std::vector<TCellCase> cases{
        {"C3", WhiteMan, {}, "C3, white man"},
        {"D4", pcEmpty, {}, "D4, empty"},
        {"F6", BlackKing, {true, false, false}, "F6, black king, last move"},
        {"A1", WhiteKing, {false, true, false}, "A1, white king, picked up"},
        {"B4", pcEmpty, {true, false, true}, "B4, empty, target, last move"},
        {"H8", BlackMan, {}, "H8, black man"},
    };
    for (const TCellCase& c : cases) {
        const TSquareName s = Sq(c.Square);
        // The piece code is passed in directly, so no board has to be set up for a cell.
        EXPECT_EQ(SpokenCell(s.Col, s.Row, c.Code, c.Facts), c.Spoken);
    }
}

} // namespace
