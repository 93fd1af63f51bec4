// The practice game's decisions: who the computer is, when it is to move, and how a search and
// the steps of its answer are kept or abandoned as the game changes under them.
#include "game/practice_game.h"
#include "support/position_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A running game of an operator playing Black; the side to move as given.
TGame Running(uint8_t sideToMove, uint8_t operatorColour = cBlack) {
    TGame game = StartPosition(sideToMove);
    game.GameStarted = 1;
    game.LocalColour = operatorColour;
    return game;
}

TMoveStep Step(const std::string& from, const std::string& to) {
    const TSquareName f = Sq(from), t = Sq(to);
    return {uint8_t(f.Col), uint8_t(f.Row), uint8_t(t.Col), uint8_t(t.Row)};
}

TEST(PracticeGame, NamesTheComputerByItsLevelAndTheOperatorByTheOwnColour) {
    struct TCase {
        // The level asked for is brought into the range 1 to 5: 0 becomes 1 and 9 becomes 5, and
        // the name shows the level in use.
        int Asked, Level;
        uint8_t OperatorColour;
        const char *White, *Black;
    };
    const TCase cases[] = {
        {1, 1, cBlack, "Computer (level 1)", "N0CALL"},
        {5, 5, cWhite, "N0CALL", "Computer (level 5)"},
        {0, 1, cBlack, "Computer (level 1)", "N0CALL"}, // below the lowest
        {9, 5, cWhite, "N0CALL", "Computer (level 5)"}, // above the highest
    };
    for (const TCase& c : cases) {
        TPracticeGame practice;
        practice.Begin(c.Asked);
        EXPECT_EQ(practice.Level(), c.Level) << c.Asked;
        std::string white, black;
        practice.Players(Running(cBlack, c.OperatorColour), "N0CALL", white, black);
        EXPECT_EQ(white, c.White) << c.Asked;
        EXPECT_EQ(black, c.Black) << c.Asked;
    }
}

TEST(PracticeGame, TheComputerMovesOnlyInItsOwnTurnOfARunningOpenGame) {
    TGame stopped = Running(cWhite);
    stopped.GameStarted = 0;
    struct TCase {
        const char* Name;
        bool Active;
        TGame Game;
        TOutcome Outcome;
        bool ComputersTurn;
    };
    // The first case meets all the conditions, and each of the others changes a single one: side
    // to move, operator's colour, running state, outcome or practice mode. A wrong answer thus
    // points to the condition that is not observed.
    const TCase cases[] = {
        {"its turn", true, Running(cWhite), TOutcome::ocOpen, true},
        {"the operator's turn", true, Running(cBlack), TOutcome::ocOpen, false},
        {"the operator plays White", true, Running(cWhite, cWhite), TOutcome::ocOpen, false},
        {"a stopped game", true, stopped, TOutcome::ocOpen, false},
        {"a decided game", true, Running(cWhite), TOutcome::ocBlackWins, false},
        {"no practice game", false, Running(cWhite), TOutcome::ocOpen, false},
    };
    for (const TCase& c : cases) {
        TPracticeGame practice;
        if (c.Active) practice.Begin(2);
        EXPECT_EQ(practice.ComputersTurn(c.Game, c.Outcome), c.ComputersTurn) << c.Name;
        const TPracticeGame::TReview review = practice.Review(c.Game, c.Outcome);
        EXPECT_EQ(review.Think, c.ComputersTurn) << c.Name;
        // Nothing has been started yet, so there is nothing to cancel, even in a stopped or
        // decided game.
        EXPECT_FALSE(review.Cancel) << c.Name;
    }
}

TEST(PracticeGame, OneSearchATurnAndItsStepsPlayedOneAtATime) {
    TPracticeGame practice;
    practice.Begin(1);
    TGame game = Running(cWhite);
    ASSERT_TRUE(practice.Review(game, TOutcome::ocOpen).Think);
    EXPECT_TRUE(practice.Thinking());
    // The same game seen again while the search runs asks for nothing more.
    EXPECT_EQ(practice.Review(game, TOutcome::ocOpen), TPracticeGame::TReview{});

    const TMoveSteps steps{Step("A3", "C5"), Step("C5", "E7")};
    ASSERT_TRUE(practice.TakeAnswer(steps, game));
    EXPECT_TRUE(practice.Moving());

    TMoveStep next;
    ASSERT_TRUE(practice.NextStep(game, next));
    EXPECT_EQ(next, steps[0]);
    // The step's own changes to the game abandon nothing.
    game.Board[0] ^= 1;
    EXPECT_EQ(practice.Review(game, TOutcome::ocOpen), TPracticeGame::TReview{});
    EXPECT_TRUE(practice.StepPlayed(game, true));
    ASSERT_TRUE(practice.NextStep(game, next));
    EXPECT_EQ(next, steps[1]);
    EXPECT_FALSE(practice.StepPlayed(game, true));
    EXPECT_FALSE(practice.Moving());
    EXPECT_FALSE(practice.Thinking());
}

TEST(PracticeGame, AGameChangedUnderASearchOrAMoveAbandonsIt) {
    const TGame asked = Running(cWhite);
    TGame otherPosition = asked;
    otherPosition.Board[SquareIndex(Sq("A3").Row, Sq("A3").Col)] = pcEmpty;
    TGame stopped = asked;
    stopped.GameStarted = 0;
    struct TCase {
        const char* Name;
        TGame Now;
        bool ThinksAgain;
    };
    const TCase cases[] = {
        {"a new position, still its turn", otherPosition, true},
        {"the game stopped", stopped, false},
    };
    for (const TCase& c : cases) {
        for (const bool moving : {false, true}) {
            TPracticeGame practice;
            practice.Begin(3);
            ASSERT_TRUE(practice.Review(asked, TOutcome::ocOpen).Think);
            if (moving) {
                ASSERT_TRUE(practice.TakeAnswer({Step("A3", "B4")}, asked));
            }
            const TPracticeGame::TReview review = practice.Review(c.Now, TOutcome::ocOpen);
            EXPECT_TRUE(review.Cancel) << c.Name << moving;
            EXPECT_EQ(review.Think, c.ThinksAgain) << c.Name << moving;
            // What was on its way for the old game is not taken.
            if (!moving) {
                EXPECT_EQ(practice.TakeAnswer({Step("A3", "B4")}, asked), false) << c.Name;
            } else {
                TMoveStep next;
                EXPECT_FALSE(practice.NextStep(asked, next)) << c.Name;
                // A stale step leaves the new search alone.
                EXPECT_EQ(practice.Thinking(), c.ThinksAgain) << c.Name;
            }
        }
    }
}

TEST(PracticeGame, ARefusedStepOrAnEmptyAnswerOrTheEndLeavesNothingUnderWay) {
    TPracticeGame practice;
    practice.Begin(2);
    const TGame game = Running(cWhite);
    ASSERT_TRUE(practice.Review(game, TOutcome::ocOpen).Think);
    EXPECT_FALSE(practice.TakeAnswer({}, game)); // no move: nothing to play
    EXPECT_FALSE(practice.Thinking());

    ASSERT_TRUE(practice.Review(game, TOutcome::ocOpen).Think);
    ASSERT_TRUE(practice.TakeAnswer({Step("A3", "C5"), Step("C5", "E7")}, game));
    TMoveStep next;
    ASSERT_TRUE(practice.NextStep(game, next));
    EXPECT_FALSE(practice.StepPlayed(game, false)); // the rules refused it: the rest goes
    EXPECT_FALSE(practice.Moving());

    ASSERT_TRUE(practice.Review(game, TOutcome::ocOpen).Think);
    practice.End();
    EXPECT_FALSE(practice.Active());
    EXPECT_FALSE(practice.Thinking());
    EXPECT_FALSE(practice.TakeAnswer({Step("A3", "B4")}, game));
}

} // namespace

namespace {

TEST(PracticeGame, AThirdOccurrenceOfAPositionIsSeenAndACaptureOrManMoveForgetsTheEarlierOnes) {
    // Two kings each shuffling: W king A1-B2-A1, B king H8-G7-H8.
    const TGame a = PositionWith({{"A1", WhiteKing}, {"H8", BlackKing}, {"C3", WhiteMan}}, cWhite);
    const TGame b = PositionWith({{"B2", WhiteKing}, {"H8", BlackKing}, {"C3", WhiteMan}}, cBlack);
    const TGame c = PositionWith({{"B2", WhiteKing}, {"G7", BlackKing}, {"C3", WhiteMan}}, cWhite);
    const TGame d = PositionWith({{"A1", WhiteKing}, {"G7", BlackKing}, {"C3", WhiteMan}}, cBlack);
    TPracticeGame practice;
    practice.Begin(3);
    // The same position looked at again in a row is one occurrence.
    for (const TGame& g : {a, a, b, c, d, a, b, c, d})
        EXPECT_FALSE(practice.NotePosition(g));
    EXPECT_EQ(practice.EarlierPositions().size(), 7u);
    EXPECT_TRUE(practice.NotePosition(a));

    // A man's step makes every earlier position unreachable: counting starts again.
    practice.Begin(3);
    for (const TGame& g : {a, b, c, d, a, b, c, d})
        practice.NotePosition(g);
    const TGame moved =
        PositionWith({{"A1", WhiteKing}, {"G7", BlackKing}, {"D4", WhiteMan}}, cBlack);
    EXPECT_FALSE(practice.NotePosition(moved));
    EXPECT_TRUE(practice.EarlierPositions().empty());
    EXPECT_FALSE(practice.NotePosition(a));
}

} // namespace
