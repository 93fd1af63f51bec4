// Typed moves: which chat lines are moves in either notation, and why a typed move is refused.
#include "game/game_record.h"
#include "game/typed_move.h"
#include "support/position_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The steps as "C3D4" pairs, so a case reads like the board.
std::vector<std::string> StepNames(const TMoveSteps& move) {
    // A double jump is two steps, so the square in the middle shows up twice: A3C5, then C5E7.
    std::vector<std::string> names;
    for (const TMoveStep& s : move)
        names.push_back(SquareNameOf(s.FromRow, s.FromCol) + SquareNameOf(s.ToRow, s.ToCol));
    return names;
}

struct TParseCase {
    const char* Line;
    std::vector<std::string> Steps; // empty: the line is chat
};

// The parser gets only the text and no game, so these cases pin the form of a line and the range
// of its squares, not whether the move is legal. Letters may do without a separator, but numbers
// need one: c3d4 is a move, 2218 is chat.
TEST(TypedMove, ALineThatIsOnlyAMoveInEitherNotationIsAMoveAndAnythingElseIsChat) {
    // Numbers run four to a rank from rank 8 down: 17 to 20 are B4, D4, F4 and H4, 21 to 24 are
    // A3, C3, E3 and G3. So 22-18 is C3 to D4.
    const std::vector<TParseCase> cases{
        {"c3-d4", {"C3D4"}},
        {"C3D4", {"C3D4"}},
        {"c3d4", {"C3D4"}},
        {"C3-D4", {"C3D4"}},
        {"a3xc5xe7", {"A3C5", "C5E7"}},
        {"A3xC5xE7", {"A3C5", "C5E7"}},
        {"A3XC5XE7", {"A3C5", "C5E7"}},
        {"a3c5e7", {"A3C5", "C5E7"}},
        // The record's numbers: 1 is B8 at Black's side, 32 is G1 at White's.
        {"22-18", {"C3D4"}},
        {"22x15x6", {"C3E5", "E5C7"}},
        {"11-15", {"F6E5"}},
        {"1-5", {"B8A7"}},
        {"32x23", {"G1E3"}},
        {"9x18", {"B6D4"}},
        // Look-alikes: chat.
        {"22 - 18 tonight?", {}},
        {" c3-d4", {}},
        {"c3-d4 ", {}},
        {"c3-d9", {}},
        {"i3-j4", {}},
        {"22-33", {}},
        {"0-1", {}},
        {"1-0", {}},
        {"022-18", {}},
        {"2218", {}},
        {"c3--d4", {}},
        {"c3-", {}},
        {"-c3-d4", {}},
        {"c3_d4", {}},
        {"c3-22", {}},
        {"22-c3", {}},
        {"c3", {}},
        {"22", {}},
        {"hello", {}},
        {"", {}},
    };
    for (const TParseCase& c : cases) {
        SCOPED_TRACE(c.Line);
        const std::optional<TMoveSteps> move = ParseTypedMove(c.Line);
        if (c.Steps.empty()) {
            EXPECT_FALSE(move.has_value());
        } else {
            // ASSERT rather than EXPECT, as the next line dereferences the optional.
            ASSERT_TRUE(move.has_value());
            EXPECT_EQ(StepNames(*move), c.Steps);
        }
    }
}

// A round trip over the whole board: each square that has a number must come back from that
// number. Zero marks a square without one and is skipped.
TEST(TypedMove, EverySquareNumberNamesTheDarkSquareTheRecordWritesForIt) {
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const int number = SquareNumber(row, col);
            if (number == 0) continue;
            // 9 is off the board, so an output that SquareOfNumber leaves unset fails the
            // comparison instead of passing as row or column 0.
            uint8_t c = 9, r = 9;
            ASSERT_TRUE(SquareOfNumber(number, c, r));
            EXPECT_EQ(c, col);
            EXPECT_EQ(r, row);
        }
}

struct TRefusalCase {
    const char* What;
    TGame Game;
    const char* Line;
    const char* Reason; // empty: accepted
};

// The side to move comes with the position; localColour is the side whose typed move is judged.
// Keeping them apart lets a case set up the other station's turn.
TGame Running(TGame game, uint8_t localColour) {
    game.GameStarted = 1;
    game.LocalColour = localColour;
    return game;
}

// Each step is judged on the position the step before it left. That is why c3-d4-e5 fails with the
// turn already passed, and why a3xc5xa7 is refused by the name of its second step only.
TEST(TypedMove, ATypedMoveIsTheOperatorsOnlyWhenTheRulesTakeEveryStepInTurn) {
    const TGame opening = Running(StartPosition(cWhite), cWhite);
    TGame stopped = opening;
    // Only the flag differs from the opening, so c3-d4, accepted there, is refused here for that
    // alone.
    stopped.GameStarted = 0;
    // C3 can jump D4 to E5, which makes the otherwise good step G3 to H4 a refused one.
    const TGame capture = Running(
        PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"G3", WhiteMan}}, cWhite), cWhite);
    // A3 jumps B4 to C5 and then D6 to E7. H8 leaves Black a man after both jumps.
    const TGame double_capture = Running(
        PositionWith({{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}, {"H8", BlackMan}},
                     cWhite),
        cWhite);
    // White's man has jumped from A3 to C5 and must jump D6 next.
    TGame sequence = Running(
        PositionWith({{"C5", WhiteMan}, {"D6", BlackMan}, {"G3", WhiteMan}, {"H8", BlackMan}},
                     cWhite),
        cWhite);
    // The board alone looks like any position with a capture open. The last move, ending on C5, is
    // what marks a sequence under way and binds White to that man.
    sequence.LastMove = MoveBetween("A3", "C5");
    // H8 is out of the man's reach, so no compulsory capture gets in the way of the refusal for
    // going back.
    const TGame backwards =
        Running(PositionWith({{"D4", WhiteMan}, {"H8", BlackMan}}, cWhite), cWhite);
    const std::vector<TRefusalCase> cases{
        {"a step in the opening", opening, "c3-d4", ""},
        {"the same in numbers", opening, "22-18", ""},
        {"no game runs", stopped, "c3-d4", "You must start the game!"},
        {"the other station's turn", Running(StartPosition(cBlack), cWhite), "c3-d4",
         "It is not your move"},
        {"an empty square", opening, "c4-d5", "You have no piece on C4"},
        {"the other side's piece", opening, "b6-a5", "You have no piece on B6"},
        {"onto a piece", opening, "b2-c3", "That square is taken"},
        {"a man going back", backwards, "d4-c3", "Men move forward only"},
        {"a step while a capture is there", capture, "g3-h4", "A capture is compulsory"},
        {"no diagonal", opening, "c3-c5", "Pieces move diagonally"},
        {"the capture", capture, "c3xe5", ""},
        {"both jumps of a double capture", double_capture, "a3xc5xe7", ""},
        {"the first jump alone", double_capture, "A3XC5", ""},
        {"a second jump over nothing", double_capture, "a3xc5xa7", "Not a legal move: C5 to A7"},
        {"two steps in one line", opening, "c3-d4-e5", "It is not your move"},
        {"another piece during a capture sequence", sequence, "g3-h4",
         "The capture goes on from C5"},
        {"the capture that goes on", sequence, "c5xe7", ""},
    };
    for (const TRefusalCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::optional<TMoveSteps> move = ParseTypedMove(c.Line);
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(TypedMoveRefusal(c.Game, *move), c.Reason);
    }
}

} // namespace
