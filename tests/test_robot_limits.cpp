// The bounds the robot keeps against its callers, each alone: the silent caller's time, the
// answers to repeated commands, the chat queued on a link and the games a caller may start.
#include "robot/robot_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int64_t Minute = 60 * 1000;

struct TSilenceCase {
    std::string Name;
    std::vector<std::pair<int64_t, char>> Events; // at ms: 'T' the tag, 'H' a message heard
    int64_t DueAt;                                // the first tick that ends the link
    TSilenceWatch::TDue Due;
};

class RobotSilence : public testing::TestWithParam<TSilenceCase> {};

TEST_P(RobotSilence, EndsTheLinkOfACallerWhoSaysNothing) {
    const TSilenceCase& c = GetParam();
    TSilenceWatch watch(10 * Minute);
    watch.LinkUp(0);
    size_t next = 0;
    for (int64_t now = 0; now <= 30 * Minute; now += 1000) {
        for (; next < c.Events.size() && c.Events[next].first <= now; ++next)
            c.Events[next].second == 'T' ? watch.Tagged(now) : watch.Heard(now);
        const TSilenceWatch::TDue due = watch.Tick(now);
        if (now < c.DueAt) {
            ASSERT_EQ(due, TSilenceWatch::TDue::Nothing) << "at " << now;
        } else {
            EXPECT_EQ(due, c.Due) << "at " << now;
            EXPECT_EQ(watch.Tick(now + 1000), TSilenceWatch::TDue::Nothing) << "once a link";
            return;
        }
    }
    FAIL() << "never due";
}

INSTANTIATE_TEST_SUITE_P(
    Callers, RobotSilence,
    testing::Values(
        TSilenceCase{"NoTag", {}, TSilenceWatch::TagWaitMs, TSilenceWatch::TDue::NoTag},
        // Chat without the tag is not a game: the minute counts from the link.
        TSilenceCase{
            "ChatButNoTag", {{30000, 'H'}}, TSilenceWatch::TagWaitMs, TSilenceWatch::TDue::NoTag},
        TSilenceCase{
            "TagThenNothing", {{5000, 'T'}}, 5000 + 10 * Minute, TSilenceWatch::TDue::Idle},
        TSilenceCase{"MovesThenNothing",
                     {{5000, 'T'}, {9 * Minute, 'H'}, {18 * Minute, 'H'}},
                     28 * Minute,
                     TSilenceWatch::TDue::Idle}),
    [](const auto& info) { return info.param.Name; });

TEST(RobotSilence, WatchesNoLinkThatIsGone) {
    TSilenceWatch watch(10 * Minute);
    EXPECT_EQ(watch.Tick(Minute * 100), TSilenceWatch::TDue::Nothing) << "no link yet";
    watch.LinkUp(0);
    watch.LinkDown();
    EXPECT_EQ(watch.Tick(Minute * 100), TSilenceWatch::TDue::Nothing);
}

TEST(RobotRepeatLimit, AnswersEachKeyOnceInItsInterval) {
    TRepeatLimit limit;
    const std::vector<std::tuple<int, int64_t, bool>> asks{
        {1, 0, true},    {1, 10, false},   {2, 20, true},   {1, 4999, false},
        {1, 5000, true}, {2, 5019, false}, {2, 5020, true}, {1, 9999, false},
    };
    for (const auto& [key, at, allowed] : asks)
        EXPECT_EQ(limit.Allow(key, at), allowed) << "key " << key << " at " << at;
    limit.Forget(2);
    EXPECT_TRUE(limit.Allow(2, 5021)) << "forgotten";
    limit.Clear();
    EXPECT_TRUE(limit.Allow(1, 10000 - 1)) << "a new link starts afresh";
}

TEST(RobotChatBound, DropsTheLinesThatDoNotFitAndSaysSoOnce) {
    TChatBound bound;
    size_t queued = 0;
    std::vector<TChatBound::TFit> fits;
    // The queue never drains: 100-byte lines fill it to the bound, the rest is dropped.
    for (int i = 0; i < 50; ++i) {
        const TChatBound::TFit fit = bound.Fit(queued, 100);
        if (fit == TChatBound::TFit::Queue) queued += 100;
        fits.push_back(fit);
    }
    EXPECT_EQ(queued, 4000u);
    EXPECT_EQ(std::count(fits.begin(), fits.end(), TChatBound::TFit::DropFirst), 1);
    EXPECT_EQ(fits[40], TChatBound::TFit::DropFirst);
    EXPECT_EQ(bound.DroppedLines(), 10u);
    // A short line still fits; a drained queue takes lines again.
    EXPECT_EQ(bound.Fit(queued, 96), TChatBound::TFit::Queue);
    EXPECT_EQ(bound.Fit(0, 100), TChatBound::TFit::Queue);
    EXPECT_EQ(bound.Fit(TChatBound::LimitBytes, 1), TChatBound::TFit::Drop);
    bound.NewLink();
    EXPECT_EQ(bound.Fit(TChatBound::LimitBytes, 1), TChatBound::TFit::DropFirst);
}

TEST(RobotGameQuota, TwentyGamesALinkAndTheDaysGamesOfACallsign) {
    const TUtcTime day{2026, 12, 24, 21, 0, 0};
    TGameQuota quota(50);
    int games = 0;
    for (int link = 0; link < 5; ++link) {
        quota.NewLink();
        for (int i = 0; i < 25; ++i) {
            const TGameQuota::TRefusal refusal = quota.Check("N0ABC", day);
            if (refusal != TGameQuota::TRefusal::None) {
                EXPECT_EQ(refusal,
                          games < 50 ? TGameQuota::TRefusal::Link : TGameQuota::TRefusal::Day);
                // The third link ends the day's fifty; the later ones get none.
                EXPECT_EQ(i, link < 2 ? TGameQuota::PerLink : link == 2 ? 10 : 0) << link;
                break;
            }
            quota.Count("N0ABC", day);
            ++games;
        }
    }
    EXPECT_EQ(games, 50);
    // Another callsign and the next day are counted afresh.
    quota.NewLink();
    EXPECT_EQ(quota.Check("N0XYZ", day), TGameQuota::TRefusal::None);
    EXPECT_EQ(quota.Check("N0ABC", {2026, 12, 25, 0, 0, 0}), TGameQuota::TRefusal::None);
    quota.Count("N0XYZ", {2026, 12, 25, 0, 0, 1});
    EXPECT_EQ(quota.Check("N0ABC", {2026, 12, 25, 0, 0, 2}), TGameQuota::TRefusal::None);
}

} // namespace
