// The opening book: its lines are legal games from the start that lose no man, searched deep,
// and a game opens from it at random along them.
#include "engine/evaluation.h"
#include "engine/game_adapter.h"
#include "engine/opening_book.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(OpeningBook, EveryLineIsThreeLegalMovesFromTheStartThatLoseNoMan) {
    const std::vector<TBookLine>& lines = BookLines();
    ASSERT_GT(lines.size(), 200u);
    std::set<std::vector<std::string>> distinct;
    for (const TBookLine& line : lines) {
        ASSERT_EQ(line.Moves.size(), 3u);
        EXPECT_LT(std::abs(line.Score), ManValue);
        EXPECT_GE(line.Depth, 21);
        // Each move is legal where it is played.
        EXPECT_EQ(LineMoves(line).size(), 3u);
        distinct.insert(line.Moves);
    }
    EXPECT_EQ(distinct.size(), lines.size());
}

TEST(OpeningBook, OpensAtRandomAlongItsLinesAndKnowsNoOtherPosition) {
    const TPosition start = StartingPosition(cEngineBlack);
    std::set<std::string> first;
    for (uint64_t r = 0; r < 200; ++r) {
        const auto move = BookMove(start, r * 0x9E3779B97F4A7C15ull >> 7);
        ASSERT_TRUE(move);
        first.insert(MoveText(*move));
        // The reply and the third move follow a line of the book.
        const TPosition second = MakeMove(start, *move);
        const auto reply = BookMove(second, r);
        ASSERT_TRUE(reply);
        const auto third = BookMove(MakeMove(second, *reply), r + 1);
        ASSERT_TRUE(third);
        // After three moves the book has nothing more to say.
        EXPECT_FALSE(BookMove(MakeMove(MakeMove(second, *reply), *third), r));
    }
    EXPECT_GE(first.size(), 5u);
    EXPECT_FALSE(BookMove(StartingPosition(cEngineWhite), 1));
}

TEST(OpeningBook, ReadsItsTextAndSkipsRowsWithoutTheFigures) {
    const std::vector<TBookLine> lines =
        ReadBookText("C3-D4 F6-E5 D4xF6 score -4 depth 21\nnonsense\nB6-A5 score\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Moves, (std::vector<std::string>{"C3-D4", "F6-E5", "D4xF6"}));
    EXPECT_EQ(lines[0].Score, -4);
    EXPECT_EQ(lines[0].Depth, 21);
}

// The book's maker given an earlier book searches only the sequences that book has to a lesser
// depth or lacks, and keeps the rest as they were.
TEST(OpeningBook, TheMakerSearchesWhatAnEarlierBookLacksOrHasShallower) {
    TTempFolder folder("make_book");
    folder.Write("earlier.inc", "// an earlier book\nR\"(B6-C5 C3-B4 A7-B6 score 77 depth 9\n"
                                "B6-C5 G3-H4 F6-G5 score 55 depth 2\n)\"\n");
    const std::string made = folder.File("made.inc").string();
    const TToolRun run = RunTool("make-book", made + " --depth 4 --jobs 2 --book " +
                                                  folder.File("earlier.inc").string());
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("1 searched before, 301 to search"), std::string::npos) << run.Output;
    std::string text = folder.Read("made.inc");
    ASSERT_EQ(text.rfind("// Made by make-book", 0), 0u) << text;
    text = text.substr(text.find("R\"(") + 3);
    const std::vector<TBookLine> lines = ReadBookText(text.substr(0, text.rfind(")\"")));
    ASSERT_GT(lines.size(), 200u);
    for (const TBookLine& line : lines) {
        const std::string moves = line.Moves[0] + " " + line.Moves[1] + " " + line.Moves[2];
        SCOPED_TRACE(moves);
        EXPECT_EQ(line.Depth, moves == "B6-C5 C3-B4 A7-B6" ? 9 : 4);
        if (moves == "B6-C5 C3-B4 A7-B6") {
            EXPECT_EQ(line.Score, 77);
        }
        EXPECT_LT(std::abs(line.Score), ManValue);
    }
    EXPECT_EQ(RunTool("make-book", made + " --book " + folder.File("none.inc").string()).Status, 2);
}

} // namespace
