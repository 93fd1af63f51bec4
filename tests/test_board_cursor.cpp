// The board cursor: arrows as the operator sees the board, on the plain and the turned board,
// and what Space, Enter and Escape ask for.
#include "game/board_cursor.h"
#include "game/rules.h"
#include "support/position_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string NameOf(TSquare s) {
    return SquareNameOf(s.Row, s.Col);
}

TBoardCursor On(const std::string& name) {
    TBoardCursor cursor;
    cursor.At = {Sq(name).Row, Sq(name).Col};
    return cursor;
}

struct TArrowCase {
    const char* Start;
    int Mask;
    TCursorKey Key;
    const char* End;
    TCursorAction Action;
};

TEST(BoardCursor, ArrowsMoveTheCursorAsTheOperatorSeesTheBoardAndStopAtItsEdge) {
    using enum TCursorKey;
    const std::vector<TArrowCase> cases{
        {"C3", 0, ckUp, "C4", TCursorAction::caMoved},
        {"C3", 0, ckDown, "C2", TCursorAction::caMoved},
        {"C3", 0, ckLeft, "B3", TCursorAction::caMoved},
        {"C3", 0, ckRight, "D3", TCursorAction::caMoved},
        // Turned: H1 is at the top left, so up on the screen goes down the ranks.
        {"C3", 7, ckUp, "C2", TCursorAction::caMoved},
        {"C3", 7, ckDown, "C4", TCursorAction::caMoved},
        {"C3", 7, ckLeft, "D3", TCursorAction::caMoved},
        {"C3", 7, ckRight, "B3", TCursorAction::caMoved},
        {"A8", 0, ckUp, "A8", TCursorAction::caNone},
        {"A8", 0, ckLeft, "A8", TCursorAction::caNone},
        {"H1", 0, ckDown, "H1", TCursorAction::caNone},
        {"H1", 0, ckRight, "H1", TCursorAction::caNone},
        {"A8", 7, ckDown, "A8", TCursorAction::caNone},
        {"A8", 7, ckRight, "A8", TCursorAction::caNone},
        {"H1", 7, ckUp, "H1", TCursorAction::caNone},
        {"H1", 7, ckLeft, "H1", TCursorAction::caNone},
    };
    for (const TArrowCase& c : cases) {
        SCOPED_TRACE(std::string(c.Start) + " mask " + std::to_string(c.Mask));
        TBoardCursor cursor = On(c.Start);
        const TCursorCommand command = cursor.Key(c.Key, c.Mask);
        EXPECT_EQ(command.Action, c.Action);
        EXPECT_EQ(NameOf(cursor.At), c.End);
        EXPECT_EQ(NameOf(command.At), c.End);
    }
}

TEST(BoardCursor, SpaceTakesAndDropsAndEscapeOrTheSameSquarePutsBack) {
    using enum TCursorKey;
    TBoardCursor cursor = On("C3");
    EXPECT_EQ(cursor.Key(ckEscape, 0).Action, TCursorAction::caNone);
    TCursorCommand press = cursor.Key(ckSelect, 0);
    EXPECT_EQ(press.Action, TCursorAction::caPickUp);
    EXPECT_EQ(NameOf(press.At), "C3");

    cursor.PickedUp(cursor.At);
    cursor.Key(ckUp, 0);
    cursor.Key(ckRight, 0);
    press = cursor.Key(ckSelect, 0);
    EXPECT_EQ(press.Action, TCursorAction::caDrop);
    EXPECT_EQ(NameOf(press.From), "C3");
    EXPECT_EQ(NameOf(press.At), "D4");

    // A refused drop leaves the piece in hand until the caller says otherwise.
    press = cursor.Key(ckEscape, 0);
    EXPECT_EQ(press.Action, TCursorAction::caPutBack);
    EXPECT_EQ(NameOf(press.From), "C3");
    cursor.Key(ckDown, 0);
    cursor.Key(ckLeft, 0);
    EXPECT_EQ(cursor.Key(ckSelect, 0).Action, TCursorAction::caPutBack);

    cursor.Released();
    EXPECT_EQ(cursor.Key(ckSelect, 0).Action, TCursorAction::caPickUp);
}

} // namespace

namespace {

TEST(BoardCursor, OnlyThePieceOfAnOpenCaptureSequenceMustGoOn) {
    TGame game = PositionWith({{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}}, cWhite);
    EXPECT_FALSE(PieceThatMustGoOn(game).has_value());
    ASSERT_TRUE(TryMove(game, 0, 5, 2, 3)); // A3 takes B4, lands on C5
    const std::optional<TSquare> goesOn = PieceThatMustGoOn(game);
    ASSERT_TRUE(goesOn.has_value());
    EXPECT_EQ(NameOf(*goesOn), "C5");
    ASSERT_TRUE(TryMove(game, 2, 3, 4, 1)); // C5 takes D6, lands on E7
    EXPECT_FALSE(PieceThatMustGoOn(game).has_value());

    // A saved position with White to move and a white man on the last move's square that has
    // nothing to jump: every white piece may move.
    TGame saved = PositionWith({{"C5", WhiteMan}, {"G3", WhiteMan}, {"H8", BlackMan}}, cWhite);
    saved.LastMove = MoveBetween("A3", "C5");
    EXPECT_FALSE(PieceThatMustGoOn(saved).has_value());
}

} // namespace
