// The test AGW engine itself: several stations on it, links between them, data, monitoring,
// and a stop and restart on the same port. Driven with plain AGW clients on real sockets.
#include "agw/ax25_agw.h"
#include "tests/support/agw_probe.h"
#include "tests/support/test_engine.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Milliseconds allowed for a wait on socket states, where there is no new frame for a probe to
// count.
constexpr int Deadline = 5000;

// The text the engine puts in a 'C' or 'd' frame: Announce("CONNECTED With Station", "N0BBB")
// gives "*** CONNECTED With Station N0BBB", a CR and one NUL. The NUL is built by count because
// appending the literal "\0" as a C string would add nothing.
std::string Announce(const std::string& text, const std::string& call) {
    return "*** " + text + " " + call + "\r" + std::string(1, '\0');
}

// Each test gets its own engine, and its probes are locals of the test body, so they are gone
// before the engine is destroyed. Probe frames accumulate: index 0 is the "X" answer taken in
// Station, so a test's own answers start at index 1, and WaitFrames(n) means n frames in total,
// not n more.
class TestEngine : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against an engine that
    // is not listening.
    void SetUp() override { ASSERT_TRUE(Engine.Start()); }

    // A probe registered as the callsign, its "X" answer already taken.
    std::unique_ptr<TAGWProbe> Station(const std::string& call) {
        auto probe = std::make_unique<TAGWProbe>(Engine.Port());
        // EXPECT rather than ASSERT, since a gtest ASSERT returns without a value and cannot be
        // used in a function that returns the probe.
        EXPECT_TRUE(probe->WaitConnected());
        probe->Send(AGWRegister(call));
        // Waiting for the answer finishes this registration before the next station connects, so
        // client numbers follow the order of the Station calls: the first is client 0, the second
        // client 1.
        EXPECT_TRUE(probe->WaitFrames(1));
        return probe;
    }

    TTestEngine Engine;
};

} // namespace

TEST_F(TestEngine, RegistrationIsAnsweredWithOneAndAPortQuestionLikeDirewolf) {
    auto a = Station("N0AAA");
    ASSERT_EQ(a->Frames.size(), 1u);
    EXPECT_EQ(a->Frames[0].DataKind, 'X');
    // One byte of value 1 means the callsign was accepted; a refusal is one byte of value 0.
    EXPECT_EQ(a->Frames[0].Data, "\1");
    a->Send(AGWAskPorts());
    ASSERT_TRUE(a->WaitFrames(2));
    EXPECT_EQ(a->Frames[1].DataKind, 'G');
    EXPECT_EQ(a->Frames[1].Data, "1;Port1 first soundcard mono;Port2 INVALID CHANNEL;Port3 "
                                 "INVALID CHANNEL;Port4 INVALID CHANNEL;Port5 INVALID "
                                 "CHANNEL;Port6 INVALID CHANNEL;" +
                                     std::string(1, '\0'));
    // A replaced PortText takes effect at the next question and comes back as it stands, without
    // the trailing NUL of the default answer.
    Engine.PortText = "1;Mine;";
    a->Send(AGWAskPorts());
    ASSERT_TRUE(a->WaitFrames(3));
    EXPECT_EQ(a->Frames[2].Data, "1;Mine;");
}

TEST_F(TestEngine, CallsignHeldByAnotherClientIsRefused) {
    auto a = Station("N0AAA");
    auto b = Station("N0AAA");
    // Built by count, because a plain "\0" literal would compare as an empty string.
    EXPECT_EQ(b->Frames[0].Data, std::string(1, '\0'));
    // The refused attempt must not take the callsign over: it still belongs to client 0, the first
    // to register.
    EXPECT_EQ(Engine.ClientOf("N0AAA"), 0);
}

TEST_F(TestEngine, CallIsReportedToTheCalledStationFirstThenToTheCaller) {
    auto a = Station("N0AAA");
    auto b = Station("N0BBB");
    a->Send(AGWConnect(0, "N0AAA", "N0BBB", 0xF0));
    ASSERT_TRUE(b->WaitFrames(2));
    ASSERT_TRUE(a->WaitFrames(2));
    // Both sides get a 'C' whose CallFrom is the other station and whose CallTo is the receiver.
    // Only the wording differs: "To" for the called side, "With" for the caller.
    const TAGWFrame& called = b->Frames[1];
    EXPECT_EQ(called.DataKind, 'C');
    EXPECT_EQ(called.CallFrom, "N0AAA");
    EXPECT_EQ(called.CallTo, "N0BBB");
    EXPECT_EQ(called.Data, Announce("CONNECTED To Station", "N0AAA"));
    const TAGWFrame& caller = a->Frames[1];
    EXPECT_EQ(caller.DataKind, 'C');
    EXPECT_EQ(caller.CallFrom, "N0BBB");
    EXPECT_EQ(caller.CallTo, "N0AAA");
    EXPECT_EQ(caller.Data, Announce("CONNECTED With Station", "N0BBB"));
    // One call makes one link entry, not one for each side.
    ASSERT_EQ(Engine.Links().size(), 1u);
    EXPECT_EQ(Engine.Links()[0].Caller, "N0AAA");
}

TEST_F(TestEngine, CallViaDigipeatersLinksTheSameWay) {
    auto a = Station("N0AAA");
    auto b = Station("N0BBB");
    // Port 2 instead of 0 shows that the port of the call is carried into the reports on both
    // sides.
    a->Send(AGWConnectVia(2, "N0AAA", "N0BBB", "RELAY,WIDE2-2", 0xF0));
    ASSERT_TRUE(b->WaitFrames(2));
    EXPECT_EQ(b->Frames[1].DataKind, 'C');
    EXPECT_EQ(b->Frames[1].PortNum, 2);
    ASSERT_TRUE(a->WaitFrames(2));
    EXPECT_EQ(a->Frames[1].PortNum, 2);
}

TEST_F(TestEngine, DataGoesToTheOtherSideOfTheLinkBothWays) {
    auto a = Station("N0AAA");
    auto b = Station("N0BBB");
    a->Send(AGWConnect(1, "N0AAA", "N0BBB", 0xF0));
    ASSERT_TRUE(a->WaitFrames(2));
    // The explicit length of 7 keeps the NUL in the middle; without it the string would end after
    // "MOVE". The payload must therefore travel by its length, not by a terminator.
    const std::string bytes("MOVE\0\xFF\r", 7);
    a->Send(AGWData(1, "N0AAA", "N0BBB", 0xF0, bytes));
    ASSERT_TRUE(b->WaitFrames(3));
    EXPECT_EQ(b->Frames[2].DataKind, 'D');
    EXPECT_EQ(b->Frames[2].PortNum, 1);
    EXPECT_EQ(b->Frames[2].CallFrom, "N0AAA");
    EXPECT_EQ(b->Frames[2].CallTo, "N0BBB");
    EXPECT_EQ(b->Frames[2].Data, bytes);
    b->Send(AGWData(1, "N0BBB", "N0AAA", 0xF0, "back\r"));
    ASSERT_TRUE(a->WaitFrames(3));
    EXPECT_EQ(a->Frames[2].Data, "back\r");
    EXPECT_EQ(a->Frames[2].CallFrom, "N0BBB");
}

TEST_F(TestEngine, DataOnNoLinkIsDropped) {
    auto a = Station("N0AAA");
    auto b = Station("N0BBB");
    a->Send(AGWData(0, "N0AAA", "N0BBB", 0xF0, "lost"));
    a->Send(AGWAskOutstanding(0, "N0AAA", "N0BBB"));
    ASSERT_TRUE(a->WaitFrames(2)); // the "Y" answer shows the engine took both frames
    // Just the "X" answer from registration is there.
    EXPECT_EQ(b->Frames.size(), 1u);
}

TEST_F(TestEngine, DisconnectEndsTheLinkOnBothSides) {
    auto a = Station("N0AAA");
    auto b = Station("N0BBB");
    a->Send(AGWConnect(0, "N0AAA", "N0BBB", 0xF0));
    ASSERT_TRUE(a->WaitFrames(2));
    // The called side hangs up here, so ending a link is not reserved for the caller.
    b->Send(AGWDisconnect(0, "N0BBB", "N0AAA", 0xF0));
    ASSERT_TRUE(a->WaitFrames(3));
    ASSERT_TRUE(b->WaitFrames(3));
    EXPECT_EQ(a->Frames[2].DataKind, 'd');
    EXPECT_EQ(a->Frames[2].CallFrom, "N0BBB");
    EXPECT_EQ(a->Frames[2].CallTo, "N0AAA");
    EXPECT_EQ(a->Frames[2].Data, Announce("DISCONNECTED From Station", "N0BBB"));
    EXPECT_EQ(b->Frames[2].DataKind, 'd');
    EXPECT_EQ(b->Frames[2].CallFrom, "N0AAA");
    EXPECT_EQ(b->Frames[2].Data, Announce("DISCONNECTED From Station", "N0AAA"));
    EXPECT_TRUE(Engine.Links().empty());
}

TEST_F(TestEngine, ClientThatGoesAwayEndsItsLinks) {
    auto a = Station("N0AAA");
    auto b = Station("N0BBB");
    a->Send(AGWConnect(0, "N0AAA", "N0BBB", 0xF0));
    ASSERT_TRUE(a->WaitFrames(2));
    // No 'd' frame is sent: the engine has to notice the closed socket and tell the other side
    // itself.
    b->Socket.disconnectFromHost();
    ASSERT_TRUE(a->WaitFrames(3));
    EXPECT_EQ(a->Frames[2].DataKind, 'd');
    EXPECT_TRUE(Engine.Links().empty());
}

TEST_F(TestEngine, CallToAnUnregisteredCallsignEndsInADisconnect) {
    // Keeps the wait for the engine's give-up answer short. No 'C' comes before it, so the 'd' is
    // at index 1.
    Engine.UnansweredConnectMs = 10;
    auto a = Station("N0AAA");
    a->Send(AGWConnect(0, "N0AAA", "N0ZZZ", 0xF0));
    ASSERT_TRUE(a->WaitFrames(2));
    EXPECT_EQ(a->Frames[1].DataKind, 'd');
    EXPECT_EQ(a->Frames[1].CallFrom, "N0ZZZ");
    EXPECT_EQ(a->Frames[1].CallTo, "N0AAA");
    EXPECT_EQ(a->Frames[1].Data, Announce("DISCONNECTED RETRYOUT With", "N0ZZZ"));
}

TEST_F(TestEngine, CallToAnUnregisteredCallsignCanBeGivenUpOrLeftUnanswered) {
    // A minute's delay keeps the timed give-up out of the way, leaving the explicit disconnect to
    // bring the 'd'.
    Engine.UnansweredConnectMs = 60000;
    auto a = Station("N0AAA");
    a->Send(AGWConnect(0, "N0AAA", "N0ZZZ", 0xF0));
    a->Send(AGWDisconnect(0, "N0AAA", "N0ZZZ", 0xF0));
    ASSERT_TRUE(a->WaitFrames(2));
    EXPECT_EQ(a->Frames[1].DataKind, 'd');

    // A negative delay means no answer at all. The 'Y' arriving as the very next frame shows that
    // no 'd' came in between.
    Engine.UnansweredConnectMs = -1;
    a->Send(AGWConnect(0, "N0AAA", "N0YYY", 0xF0));
    a->Send(AGWAskOutstanding(0, "N0AAA", "N0YYY"));
    ASSERT_TRUE(a->WaitFrames(3));
    EXPECT_EQ(a->Frames[2].DataKind, 'Y');
}

TEST_F(TestEngine, OutstandingQuestionIsAnsweredWithFourBytesAndTheSameCallsigns) {
    auto a = Station("N0AAA");
    // Four different bytes make the order visible: the lowest comes first, so 0x01020304 is sent
    // as 04 03 02 01.
    Engine.OutstandingCount = 0x01020304;
    a->Send(AGWAskOutstanding(3, "N0AAA", "N0BBB"));
    ASSERT_TRUE(a->WaitFrames(2));
    const TAGWFrame& answer = a->Frames[1];
    EXPECT_EQ(answer.DataKind, 'Y');
    EXPECT_EQ(answer.PortNum, 3);
    // The callsigns come back as asked, not swapped as they are in 'C' and 'd' frames.
    EXPECT_EQ(answer.CallFrom, "N0AAA");
    EXPECT_EQ(answer.CallTo, "N0BBB");
    EXPECT_EQ(answer.Data, std::string("\x04\x03\x02\x01", 4));
}

TEST_F(TestEngine, BeaconIsHeardByMonitoringStationsOnly) {
    auto a = Station("N0AAA");
    auto b = Station("N0BBB");
    auto c = Station("N0CCC");
    b->Send(AGWMonitorOn());
    c->Send(AGWMonitorOn());
    c->Send(AGWMonitorOn()); // the second "m" turns monitoring off again
    // The "m" frames get no answer, and the beacon comes over another socket, so it could overtake
    // them. A 'Y' answer shows that the engine has already handled the "m" sent before it.
    b->Send(AGWAskOutstanding(0, "N0BBB", "X"));
    c->Send(AGWAskOutstanding(0, "N0CCC", "X"));
    ASSERT_TRUE(b->WaitFrames(2));
    ASSERT_TRUE(c->WaitFrames(2));
    a->Send(AGWUnprotoVia(0, "N0AAA", "BEACON", "WIDE1-1", 0xF0, "[QUORVELANTE-0.06b]"));
    ASSERT_TRUE(b->WaitFrames(3));
    const TAGWFrame& heard = b->Frames[2];
    EXPECT_EQ(heard.DataKind, 'U');
    EXPECT_EQ(heard.CallFrom, "N0AAA");
    EXPECT_EQ(heard.CallTo, "BEACON");
    // rfind with position 0 tests for a prefix. Port 0 is printed as 1, and Len=19 counts the
    // beacon text with its brackets. The match stops before the time of day, which changes from
    // run to run.
    EXPECT_EQ(heard.Data.rfind(" 1:Fm N0AAA To BEACON Via WIDE1-1 <UI pid=F0 Len=19 ", 0), 0u)
        << heard.Data;
    EXPECT_NE(heard.Data.find("]\r[QUORVELANTE-0.06b]\r"), std::string::npos);
    EXPECT_EQ(c->Frames.size(), 2u);
}

TEST_F(TestEngine, HeardBeaconNamesItsPathAndMarksTheRepeatingDigipeaterOnlyWhenAsked) {
    auto a = Station("N0AAA");
    auto b = Station("N0BBB");
    b->Send(AGWMonitorOn());
    b->Send(AGWAskOutstanding(0, "N0BBB", "X"));
    ASSERT_TRUE(b->WaitFrames(2));
    a->Send(AGWUnproto(1, "N0AAA", "BEACON", 0xF0, "direct"));
    a->Send(AGWUnprotoVia(0, "N0AAA", "BEACON", "WIDE1-1,WIDE2-1", 0xF0, "direwolf"));
    // Both beacons must have been heard before the flag below changes, or they could be printed
    // with the mark too.
    ASSERT_TRUE(b->WaitFrames(4));
    Engine.MarkRepeatingDigi = true;
    a->Send(AGWUnprotoVia(0, "N0AAA", "BEACON", "WIDE1-1,WIDE2-1", 0xF0, "newer"));
    ASSERT_TRUE(b->WaitFrames(5));
    const std::vector<std::pair<std::string, std::string>> heard = {
        {" 2:Fm N0AAA To BEACON <UI pid=F0 Len=6 PF=0 >[", "]\rdirect\r"},
        {" 1:Fm N0AAA To BEACON Via WIDE1-1,WIDE2-1 <UI pid=F0 Len=8 PF=0 >[", "]\rdirewolf\r"},
        {" 1:Fm N0AAA To BEACON Via WIDE1-1*,WIDE2-1 <UI pid=F0 Len=5 PF=0 >[", "]\rnewer\r"},
    };
    for (size_t i = 0; i < heard.size(); ++i) {
        const TAGWFrame& frame = b->Frames[2 + i];
        EXPECT_EQ(frame.DataKind, 'U');
        EXPECT_EQ(frame.PortNum, i == 0 ? 1 : 0);
        const std::string& data = frame.Data;
        EXPECT_EQ(data.rfind(heard[i].first, 0), 0u) << data;
        // "[hh:mm:ss]" between the line and the text, and a NUL at the end, as Direwolf sends.
        const std::string tail = heard[i].second + std::string(1, '\0');
        // The 8 is the length of "hh:mm:ss". Checking the size first keeps substr from throwing on
        // a short text, and the exact comparison after it allows nothing beyond the tail.
        ASSERT_GE(data.size(), heard[i].first.size() + 8 + tail.size()) << data;
        EXPECT_EQ(data.substr(heard[i].first.size() + 8), tail) << data;
    }
}

TEST_F(TestEngine, EveryReceivedFrameIsRecordedAndTestsCanSendAnyFrame) {
    auto a = Station("N0AAA");
    a->Send(AGWMonitorOn());
    a->Send(AGWAskPorts());
    // "m" has no answer, so the port answer is the second frame.
    ASSERT_TRUE(a->WaitFrames(2));
    EXPECT_EQ(Engine.Kinds(0), "XmG");
    EXPECT_EQ(Engine.Client(0).Raw[1], AGWMonitorOn());
    // Goes straight to client 0: no link exists, and N0QQQ is not registered.
    Engine.Send(0, AGWData(5, "N0QQQ", "N0AAA", 0xF0, "injected"));
    ASSERT_TRUE(a->WaitFrames(3));
    EXPECT_EQ(a->Frames[2].PortNum, 5);
    EXPECT_EQ(a->Frames[2].Data, "injected");
}

TEST_F(TestEngine, StopDropsEveryClientAndStartListensAgainOnTheSamePort) {
    auto a = Station("N0AAA");
    auto b = Station("N0BBB");
    // Taken while the engine is listening, to be handed back to Start.
    const uint16_t port = Engine.Port();
    Engine.Stop();
    EXPECT_FALSE(Engine.Listening());
    // The probes learn of the closed connections only while the event loop runs, so their states
    // are polled.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return a->Socket.state() == QAbstractSocket::UnconnectedState &&
                   b->Socket.state() == QAbstractSocket::UnconnectedState;
        },
        Deadline));
    EXPECT_EQ(Engine.ConnectedCount(), 0);
    ASSERT_TRUE(Engine.Start(port));
    EXPECT_EQ(Engine.Port(), port);
    auto again = Station("N0AAA");
    EXPECT_EQ(again->Frames[0].Data, "\1");
    // Numbering goes on across a stop: the first two clients were 0 and 1, so the new one is 2,
    // while its callsign is free again.
    EXPECT_EQ(Engine.ClientOf("N0AAA"), 2);
}
