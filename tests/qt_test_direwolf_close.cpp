// Two real main windows on two real Direwolf engines: closing one program while linked ends
// the link at the other within seconds. Skipped when direwolf is not installed.
#include "tests/support/direwolf_pair.h"
#include "tests/support/program_window.h"
#include "tests/support/station_internals.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each message crosses the air and is acknowledged; the first answer can take a second.
constexpr int Deadline = 10000;

TEST(DirewolfClose, ClosingOneProgramWhileLinkedShowsNotConnectedAtTheOther) {
    if (std::string missing = TDirewolfPair::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    TDirewolfPair engines;
    ASSERT_TRUE(engines.Start()) << engines.Error;
    const std::string callA = engines.Call('a'), callB = engines.Call('b');
    TProgramWindow a(callA, engines.AgwPort('a'));
    TProgramWindow b(callB, engines.AgwPort('b'));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !a.St().Engine.Ports().empty() && !b.St().Engine.Ports().empty(); },
        Deadline));
    Probe(a.St()).ConnectStation(0, callA, callB, "", 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.St().Links.IsLinked() && b.St().Links.IsLinked(); },
                                Deadline))
        << engines.Log('a');
    EXPECT_EQ(b.Form->Panel(TPanel::Link)->text(), QString::fromStdString("Link with 1:" + callA));

    a.Seam.Answers = {true};
    EXPECT_TRUE(a.Form->close());
    // The engine reported the link closed before the program let go of it.
    EXPECT_EQ(a.St().Links.Channel(0).LinkState, lsNotConnected);
    // Within a few seconds, not after the other engine's retries have run out.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return b.Form->Panel(TPanel::Link)->text() == "Not connected"; }, 5000))
        << engines.Log('b');
    EXPECT_EQ(b.St().Links.Channel(0).LinkState, lsNotConnected);
}

} // namespace
