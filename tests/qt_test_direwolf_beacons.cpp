// Two main windows on two real Direwolf engines, linked over the loopback audio bridge: their
// timed and pressed beacons are heard by the other station and listed, and a call from the
// player list opens the link and starts the game protocol. Skipped without direwolf.
#include "beacon/heard_list.h"
#include "tests/support/direwolf_pair.h"
#include "tests/support/live_station.h"
#include "tests/support/player_list_driver.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Generous: the first answer of an engine can take a second, and the machine may be busy.
constexpr int Deadline = 20000;
const std::string Tag = "[QUORVELANTE-0.06b]";

class DirewolfBeacons : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string missing = TDirewolfPair::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(Engines.Start()) << Engines.Error;
    }

    // Both programs, beaconing every interval minutes (0: only when pressed) on port 1.
    void StartPrograms(int interval) {
        const std::string beacon =
            "BeaconInterval=" + std::to_string(interval) + "\r\nBeaconPorts=1\r\n";
        A = std::make_unique<TProgramWindow>(Engines.Call('a'), Engines.AgwPort('a'), beacon);
        B = std::make_unique<TProgramWindow>(Engines.Call('b'), Engines.AgwPort('b'), beacon);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return A->St().Engine.Ports().size() == 6 && B->St().Engine.Ports().size() == 6;
            },
            Deadline));
    }

    // The other station is listed as heard direct on port 1 with its tag.
    static bool Lists(TProgramWindow& program, const std::string& call) {
        for (const HeardEntry& e : program.St().HeardList().Entries())
            if (e.Callsign == call && e.Port == "1" && e.Version == Tag && e.Digipeaters.empty())
                return true;
        return false;
    }

    TDirewolfPair Engines;
    std::unique_ptr<TProgramWindow> A, B;
};

TEST_F(DirewolfBeacons, TimedBeaconsOfBothStationsAreHeardAfterTheirMinute) {
    QElapsedTimer clock;
    clock.start();
    StartPrograms(1);
    // The window's own timer counts the seconds; nothing goes out before the minute is full.
    QTest::qWait(45000);
    EXPECT_EQ(A->St().HeardList().Count(), 0u);
    EXPECT_EQ(B->St().HeardList().Count(), 0u);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Lists(*A, Engines.Call('b')) && Lists(*B, Engines.Call('a')); }, 60000))
        << Engines.Log('a') << Engines.Log('b');
    EXPECT_GE(clock.elapsed(), 59000);
    EXPECT_EQ(A->St().HeardList().Count(), 1u);
    EXPECT_EQ(B->St().HeardList().Count(), 1u);
}

TEST_F(DirewolfBeacons, PressedBeaconsAreListedAndACallFromThePlayerListStartsTheGame) {
    StartPrograms(0);
    const std::string callA = Engines.Call('a'), callB = Engines.Call('b');
    A->Click(TToolButton::SendBeacon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lists(*B, callA); }, Deadline)) << Engines.Log('a');
    B->Click(TToolButton::SendBeacon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lists(*A, callB); }, Deadline)) << Engines.Log('b');

    // A serves a position of its own, which the caller must receive.
    A->St().Session.SetPosition(CaptureSequencePosition());
    ASSERT_TRUE(OpenPlayerList(*B, [&](TForm5& form) {
        EXPECT_EQ(form.windowTitle(), "List of players (1 stns)");
        EXPECT_EQ(GridRows(*form.StringGrid1),
                  (TGridRows{{"1", callA, "21.12.2026 02:30:05", Tag, ""}}));
        QMenu* popUp = PopUpOnRow(form, 0);
        ASSERT_NE(popUp, nullptr);
        ClickMenuItem(*popUp, form.Connecttostation1);
    }));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return A->St().Links.IsLinked() && B->St().Links.IsLinked(); }, Deadline))
        << Engines.Log('b');
    EXPECT_EQ(B->St().Session.Game().IsServer, 0);
    EXPECT_EQ(B->Form->Panel(TPanel::Link)->text().toStdString(), "Link with 1:" + callA);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return B->St().Session.Game().GetBoardText() == CaptureSequencePosition(); },
        Deadline));
    EXPECT_TRUE(A->Seam.Boxes.empty());
    EXPECT_TRUE(B->Seam.Boxes.empty());
}

} // namespace
