// Perft from the starting position against the published counts for English draughts:
// the count walks the rules' own move list, the list TryMove, the hints and the end of the
// game are checked against, so a wrong rule changes a count.
#include "game/perft.h"
#include "support/position_builder.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

namespace {

constexpr std::array<uint64_t, 10> PublishedCounts{7,     49,     302,    1469,    7361,
                                                   36768, 179740, 845931, 3963680, 18391564};

TEST(Perft, CountsFromTheStartMatchThePublishedCountsThroughDepthEight) {
    const TGame start = StartPosition(cBlack);
    for (int depth = 1; depth <= 8; ++depth)
        EXPECT_EQ(Perft(start, depth), PublishedCounts[depth - 1]) << "depth " << depth;
}

TEST(Perft, DepthZeroIsTheOnePositionItself) {
    EXPECT_EQ(Perft(StartPosition(cBlack), 0), 1u);
}

TEST(Perft, ACaptureSequenceCountsAsOneMove) {
    // The white man on A3 must take B4 and then D6: one move, whatever follows it.
    const TGame game = PositionWith(
        {{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}, {"H8", BlackMan}}, cWhite);
    EXPECT_EQ(Perft(game, 1), 1u);
}

TEST(Perft, ASideWithoutMovesHasNoMoves) {
    // White's only man is blocked on A3 by B4 and C5 behind it.
    const TGame game = PositionWith({{"A3", WhiteMan}, {"B4", BlackMan}, {"C5", BlackMan}}, cWhite);
    EXPECT_EQ(Perft(game, 1), 0u);
    EXPECT_EQ(Perft(game, 3), 0u);
}

TEST(Perft, TheTurnedStartWithWhiteToMoveMirrorsBlack) {
    const TGame start = StartPosition(cWhite);
    for (int depth = 1; depth <= 5; ++depth)
        EXPECT_EQ(Perft(start, depth), PublishedCounts[depth - 1]) << "depth " << depth;
}

} // namespace

namespace {

// The default board text with Black to move, as after a reset.
const std::string StartText =
    "0p0p0p0pp0p0p0p00p0p0p0p0000000000000000P0P0P0P00P0P0P0PP0P0P0P0000010";

TEST(Perft, TheStartReadFromItsBoardTextCountsTheSame) {
    TGame game;
    game.SetBoardText(StartText);
    ASSERT_EQ(game.SideToMove, cBlack);
    for (int depth = 1; depth <= 6; ++depth)
        EXPECT_EQ(Perft(game, depth), PublishedCounts[depth - 1]) << "depth " << depth;
}

TToolRun RunPerftTool(const std::string& arguments) {
    return RunTool("perft", arguments);
}

TEST(PerftTool, PrintsTheDepthTheCountAndTheRateForEveryDepth) {
    const TToolRun run = RunPerftTool(StartText + " 5");
    ASSERT_EQ(run.Status, 0) << run.Output;
    std::istringstream lines(run.Output);
    std::string header;
    std::getline(lines, header);
    EXPECT_NE(header.find("nodes/s"), std::string::npos);
    for (int depth = 1; depth <= 5; ++depth) {
        int shownDepth = 0;
        uint64_t count = 0;
        double rate = -1;
        ASSERT_TRUE(lines >> shownDepth >> count >> rate) << run.Output;
        EXPECT_EQ(shownDepth, depth);
        EXPECT_EQ(count, PublishedCounts[depth - 1]);
        EXPECT_GE(rate, 0.0);
    }
}

TEST(PerftTool, RefusesBadArgumentsWithAMessage) {
    for (const std::string& arguments : {std::string(), StartText, std::string("short 3"),
                                         StartText + " 0", StartText + " x", StartText + " 3x"}) {
        SCOPED_TRACE(arguments);
        const TToolRun run = RunPerftTool(arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_NE(run.Output.find("perft"), std::string::npos);
    }
}

} // namespace
