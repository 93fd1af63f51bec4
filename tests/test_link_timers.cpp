// The link's timers on their own, with a clock the test sets: the tag exchange's retries after
// each 10 s of silence, the end of the retries, the rate of answers to repeated tags, and the
// idle watch that asks for an empty line after 120 s without a frame.
#include "link/link_timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TStep = TTagExchange::TStep;

// The steps the timer tick meets, once a second from the start to the end (in seconds).
std::vector<std::pair<int, TStep>> StepsBetween(TTagExchange& exchange, int from, int to) {
    std::vector<std::pair<int, TStep>> steps;
    for (int second = from; second <= to; ++second) {
        const TStep step = exchange.Tick(second * 1000);
        if (step != TStep::Nothing) steps.emplace_back(second, step);
    }
    return steps;
}

TEST(TagExchange, ATagWithoutAnswerGoesAgainEveryTenSecondsSixTimesThenTheExchangeGivesUp) {
    TTagExchange exchange;
    exchange.TagSent(0);
    const std::vector<std::pair<int, TStep>> expected{
        {10, TStep::SendTag}, {20, TStep::SendTag}, {30, TStep::SendTag}, {40, TStep::SendTag},
        {50, TStep::SendTag}, {60, TStep::SendTag}, {70, TStep::GiveUp}};
    EXPECT_EQ(StepsBetween(exchange, 0, 200), expected);
    EXPECT_FALSE(exchange.Awaiting());
}

TEST(TagExchange, WhatIsHeardPutsTheNextRetryOffAndTheAnswerEndsThem) {
    TTagExchange exchange;
    exchange.TagSent(0);
    exchange.Heard(8000);
    EXPECT_EQ(StepsBetween(exchange, 1, 17), (std::vector<std::pair<int, TStep>>{}));
    EXPECT_EQ(exchange.Tick(18000), TStep::SendTag);
    EXPECT_TRUE(exchange.Complete()) << "the first answer completes the exchange";
    EXPECT_EQ(StepsBetween(exchange, 19, 200), (std::vector<std::pair<int, TStep>>{}));
    // Sent again later (the engine reset the link): retries begin from the start, and the
    // exchange was complete before, so its answer says nothing new.
    exchange.TagSent(300000);
    EXPECT_EQ(exchange.Tick(310000), TStep::SendTag);
    EXPECT_FALSE(exchange.Complete());
}

// A caller kept waiting speaks first: the other program may hold the link from before it
// started again, and wait for nothing.
TEST(TagExchange, ACallerThatHasNotHadTheTagSendsItsOwnEveryTenSecondsThenGivesUp) {
    TTagExchange exchange;
    exchange.AwaitTag(0);
    const std::vector<std::pair<int, TStep>> expected{
        {10, TStep::SendTag}, {20, TStep::SendTag}, {30, TStep::SendTag}, {40, TStep::SendTag},
        {50, TStep::SendTag}, {60, TStep::SendTag}, {70, TStep::GiveUp}};
    EXPECT_EQ(StepsBetween(exchange, 0, 200), expected);
}

TEST(CallAgain, ACallThatFoundNoGameIsPlacedAgainOnceAfterItsLinkClosed) {
    const TCallTarget call{"N0AAA", "N0BBB", 1};
    TCallAgain again;
    EXPECT_FALSE(again.Take(call, 0)) << "nothing armed";
    ASSERT_TRUE(again.Arm(call));
    EXPECT_FALSE(again.Take({"N0AAA", "N0CCC", 1}, 0)) << "another link closed";
    EXPECT_TRUE(again.Take(call, 0));
    EXPECT_FALSE(again.Take(call, 0));
    EXPECT_FALSE(again.Due(TCallAgain::WaitMs)) << "placed at once, nothing waits";
    // The call placed again fails too: it is not placed a third time.
    EXPECT_FALSE(again.Arm(call));
    // Until the operator places a call.
    again.Reset();
    EXPECT_TRUE(again.Arm(call));
}

// Two stations that gave up at the same moment do not call each other at once: the one whose
// callsign sorts after the other's waits, and its call is dropped when the other's arrives.
TEST(CallAgain, TheStationWhoseCallsignSortsLastWaitsAndIsCalledFirst) {
    const TCallTarget call{"N0BBB", "N0AAA", 0};
    TCallAgain again;
    ASSERT_TRUE(again.Arm(call));
    EXPECT_FALSE(again.Take(call, 1000));
    EXPECT_FALSE(again.Due(1000 + TCallAgain::WaitMs - 1));
    EXPECT_TRUE(again.Due(1000 + TCallAgain::WaitMs));
    EXPECT_EQ(again.Call(), call);
    EXPECT_FALSE(again.Due(1000 + 2 * TCallAgain::WaitMs)) << "once";

    again.Reset();
    ASSERT_TRUE(again.Arm(call));
    EXPECT_FALSE(again.Take(call, 1000));
    again.Drop(); // the other station's call came
    EXPECT_FALSE(again.Due(1000 + TCallAgain::WaitMs));
}

TEST(TagExchange, TheFirstTagIsAlwaysAnsweredALaterOneAtMostOnceInTenSeconds) {
    TTagExchange exchange;
    struct TArrival {
        int64_t Ms;
        bool First;
        bool Answered;
    };
    const std::vector<TArrival> arrivals{
        {1000, true, true},    {2000, false, false}, {10999, false, false}, {11000, false, true},
        {15000, false, false}, {21000, false, true}, {21500, true, true}, // a new link's first tag
    };
    for (const TArrival& a : arrivals)
        EXPECT_EQ(exchange.TakeTag(a.Ms, a.First), a.Answered) << a.Ms;
}

TEST(IdleWatch, AnIdleLinkAsksForALineEveryTwoMinutesAndTrafficPutsItOff) {
    TIdleWatch idle;
    idle.Traffic(0);
    EXPECT_FALSE(idle.Due(119999));
    idle.Traffic(100000);
    EXPECT_FALSE(idle.Due(219999));
    EXPECT_TRUE(idle.Due(220000));
    EXPECT_FALSE(idle.Due(220001)) << "the line asked for counts as traffic";
    EXPECT_TRUE(idle.Due(340000));
}

TEST(LinkTimers, TheEventLinesNameTheOtherStation) {
    EXPECT_EQ(GameLinkLine("N0BBB"), "*** Game link with N0BBB");
    EXPECT_EQ(NoGameAnswerLine("N0BBB"), "*** No game answer from N0BBB");
    EXPECT_EQ(GameLinkAgainLine("N0BBB"), "*** Game link with N0BBB again");
    EXPECT_EQ(CallingAgainLine("N0BBB"), "*** Calling N0BBB again");
}

} // namespace
