// The chat's link and game event lines on their own: their words, their time stamp, and one
// line when a link comes and one when it goes.
#include "game/board.h"
#include "link/event_lines.h"
#include "link/link_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EventLines, GameEventsAreWordedForTheServerAndForTheOtherStation) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {TEventLines::GameStarted(), "*** Game started"},
        {TEventLines::GameStarted("N0ABC"), "*** N0ABC started the game"},
        {TEventLines::GameStopped(), "*** Game stopped"},
        {TEventLines::GameStopped("N0ABC-7"), "*** N0ABC-7 stopped the game"},
        {TEventLines::GameOver(cWhite), "*** Game over: White wins"},
        {TEventLines::GameOver(cBlack), "*** Game over: Black wins"},
    };
    for (const auto& [made, expected] : cases)
        EXPECT_EQ(made, expected);
}

TEST(EventLines, AreStampedWithTheHourAndMinuteInUtc) {
    EXPECT_EQ(TEventLines::Stamped({2026, 12, 21, 2, 30, 5}, "*** Link closed"),
              "02:30Z *** Link closed");
    EXPECT_EQ(TEventLines::Stamped({2026, 12, 31, 23, 59, 59}, "x"), "23:59Z x");
    EXPECT_EQ(TEventLines::Stamped({2027, 1, 1, 0, 0, 0}, "x"), "00:00Z x");
}

TEST(EventLines, ALinkGetsOneLineWhenItIsUpAndOneWhenItHasGone) {
    struct TStep {
        uint8_t State;
        std::string Line;
    };
    // A call that never came up, a link that comes up, reports repeated, closing, closed, a
    // second link on port 2, and one that drops without being asked to close.
    const std::vector<TStep> steps{
        {lsNotConnected, ""},
        {lsConnecting, ""},
        {lsNotConnected, ""},
        {lsConnecting, ""},
        {lsConnected, "*** Link with N0ABC on port 1"},
        {lsConnected, ""},
        {lsDisconnecting, ""},
        {lsNotConnected, "*** Link closed"},
        {lsNotConnected, ""},
        {lsConnected, "*** Link with N0ABC on port 2"},
        {lsNotConnected, "*** Link closed"},
    };
    TEventLines events;
    uint8_t port = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i == 9) port = 1;
        EXPECT_EQ(events.LinkState(steps[i].State, "N0ABC", port), steps[i].Line) << "step " << i;
    }
}

TEST(EventLines, AnIncomingCallNamesTheCallerAndThePortCountedFromOne) {
    EXPECT_EQ(TEventLines::IncomingCall("N0ABC", 0), "*** N0ABC calls on port 1");
    EXPECT_EQ(TEventLines::IncomingCall("N0ABC-15", 255), "*** N0ABC-15 calls on port 256");
}

} // namespace
