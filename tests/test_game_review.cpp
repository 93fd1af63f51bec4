// The computer's review: the marks of moves in positions whose best move is known, the notes
// written into the PDN and read back, and the scores in men.
#include "game/pdn_reader.h"
#include "game/pdn_written.h"
#include "review/game_review.h"
#include "support/strict_pdn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Black to move with two men against two: 16-19 keeps the game, 20-24 hands White the double
// capture 28x19x12 that takes both of Black's men.
const std::string TwoMoves = "[FEN \"B:W5,28:B16,20\"]\n\n";

TGameReview Reviewed(const std::string& text) {
    TGameReview review(ReadPdnGame(text));
    ReviewInLine(review, 0, 8); // to a fixed depth, the same on every machine
    return review;
}

TEST(GameReview, MarksTheMoveThatLosesAgainstTheBestMoveOfThePosition) {
    const TGameReview bad = Reviewed(TwoMoves + "1. 20-24 28x19x12 0-1");
    ASSERT_TRUE(bad.Done());
    const std::vector<TReviewedMove> marks = bad.Moves();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_TRUE(marks[0].Mistake());
    EXPECT_TRUE(marks[0].BadMistake());
    EXPECT_EQ(marks[0].Best, "16-19");
    EXPECT_EQ(MenText(marks[0].Score), "loss");
    EXPECT_EQ(marks[0].Note(), (TMoveNote{"$4", "loss best 16-19"}));
    // White's capture is the only move and wins: no mistake, whatever the search says of a
    // position it does not search.
    EXPECT_FALSE(marks[1].Mistake());
    EXPECT_EQ(MenText(marks[1].Score), "win");
    EXPECT_EQ(marks[1].Best, "28x19x12");

    const TGameReview good = Reviewed(TwoMoves + "1. 16-19 *");
    ASSERT_EQ(good.Moves().size(), 1u);
    EXPECT_FALSE(good.Moves()[0].Mistake());
    EXPECT_EQ(good.Moves()[0].Score, good.Moves()[0].BestScore);
    EXPECT_EQ(good.Moves()[0].Best, "16-19");
    EXPECT_EQ(good.Moves()[0].Note().Nag, "");
}

TEST(GameReview, ASmallerLossIsAMistakeOfItsOwnGlyphAndASmallOneNone) {
    struct TCase {
        int Score, Best;
        const char* Nag;
    };
    for (const TCase& c : std::vector<TCase>{
             {0, 79, ""}, {0, 80, "$2"}, {-120, 70, "$2"}, {0, 199, "$2"}, {-100, 100, "$4"}}) {
        const TReviewedMove move{c.Score, c.Best, "11-16"};
        EXPECT_EQ(move.Note().Nag, c.Nag) << c.Score << " " << c.Best;
    }
    EXPECT_EQ((TReviewedMove{-120, 0, "11-16"}).Note().Comment, "-1.20 best 11-16");
    EXPECT_EQ((TReviewedMove{35, 35, "11-16"}).Note().Comment, "+0.35");
}

TEST(GameReview, ScoresAreWrittenInMenAndReadBack) {
    const std::vector<std::pair<int, std::string>> cases{
        {120, "+1.20"},    {-35, "-0.35"},        {0, "0.00"},
        {-1205, "-12.05"}, {WinScore - 3, "win"}, {-WinScore + 3, "loss"}};
    for (const auto& [score, text] : cases) {
        EXPECT_EQ(MenText(score), text);
        const auto read = ReadReviewNote(TMoveNote{"", text});
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(MenText(read->Score), text);
        EXPECT_FALSE(read->Mistake());
    }
    for (const char* other : {"book move", "+1.2", "1.20 best", "+1.20 better 11-16"})
        EXPECT_FALSE(ReadReviewNote(TMoveNote{"", other}).has_value()) << other;
    EXPECT_FALSE(ReadReviewNote(TMoveNote{"$2", "+0.10"}).has_value());
}

// The review saved into the PDN: glyphs and comments a strict reader passes over, and this
// program's reader gives back as the same marks.
TEST(GameReview, TheReviewSavedInThePdnReadsBackToTheSameMarks) {
    const TPdnRecord read = ReadPdnGame("[Event \"Club\"]\n" + TwoMoves + "1. 20-24 28x19x12 0-1");
    TGameReview review(read);
    ReviewInLine(review, 0, 8);
    TGameRecord record;
    ReplayRead(read, record);
    const std::string pdn = PdnUnderTags(read.Tags, record, review.Notes());
    EXPECT_NE(pdn.find("1. 20-24 $4 {loss best 16-19} 28x19x12 {win} 0-1"), std::string::npos)
        << pdn;
    EXPECT_EQ(strict_pdn::Read(pdn).Fault, "");

    const TPdnRecord again = ReadPdnGame(pdn);
    ASSERT_EQ(again.Notes.size(), 2u);
    const auto first = ReadReviewNote(again.Notes[0]);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->BadMistake());
    EXPECT_EQ(first->Best, "16-19");
    EXPECT_EQ(first->Score, review.Moves()[0].Score);
    EXPECT_EQ(again.Tag("Event"), "Club");
}

TEST(GameReview, AnOpenCaptureAtTheEndIsNoMoveToReview) {
    const TGameReview review(ReadPdnGame("[FEN \"W:W6,15,28:B1\"]\n\n1... 28-24 "
                                         "{open capture: 1x10} *"));
    EXPECT_EQ(review.MoveCount(), 1u);
    EXPECT_EQ(review.PositionCount(), 2u);
}

} // namespace
