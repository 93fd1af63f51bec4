// Perft from the starting position against the published counts for English draughts:
// every candidate move goes through the real TryMove, so a wrong rule changes a count.
#include "game/perft.h"
#include "support/position_builder.h"

#include <gtest/gtest.h>

#include <array>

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
