// The station against real Direwolf engines: registration, port list, and a lost engine
// that comes back; the engine's link reports, which the test engine copies; and the harness
// that starts the engines. Skipped when direwolf is not installed.
#include "agw/agw_socket.h"
#include "agw/ax25_agw.h"
#include "tests/support/agw_probe.h"
#include "tests/support/direwolf_pair.h"
#include "tests/support/recording_view.h"
#include "tests/support/station_internals.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The engine's first answer on a new connection can take a second.
constexpr int Deadline = 8000;

// Keeps the changes of the engine panel text in order, so a test can check states that have
// already passed when it looks. A repeated text is stored once: Active, Active, Inactive becomes
// Active, Inactive.
struct TPanelHistoryView : TRecordingView {
    std::vector<std::string> Panel4Texts;
    void SetPanelText(TPanel panel, const std::string& text) override {
        if (panel == TPanel::Engine && (Panel4Texts.empty() || Panel4Texts.back() != text))
            Panel4Texts.push_back(text);
        // The base still gets every call, repeats included, because the tests read the current
        // text through the inherited Panel.
        TRecordingView::SetPanelText(panel, text);
    }
};

class DirewolfClient : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip or a failed ASSERT in SetUp also keeps the test body from running, so the tests
        // can rely on running engines.
        if (std::string missing = TDirewolfPair::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(Engines.Start()) << Engines.Error;
        Socket.SetEvents(&Station);
        Station.Settings.AGWHost = "127.0.0.1";
        Station.Settings.AGWPort = Engines.AgwPort('a');
        Station.Settings.MyCall = Engines.Call('a');
        // The window's timer, faster: the test waits on conditions, not on seconds.
        QObject::connect(&Ticks, &QTimer::timeout, [this] { Station.TimerTick(); });
    }

    // Waiting runs the event loop, so socket events and ticks are handled meanwhile. False means
    // that state and port list did not both arrive within Deadline.
    bool WaitActiveWithPorts() {
        return QTest::qWaitFor(
            [&] {
                return Station.Engine.State() == tncActive && Station.Engine.Ports().size() == 6;
            },
            Deadline);
    }

    TDirewolfPair Engines;
    TPanelHistoryView View;
    TAGWSocket Socket;
    // Members are built in this order: View and Socket must exist before Station takes them. Ticks
    // comes last and is destroyed first, so no tick can reach a destroyed Station.
    TStation Station{View, Socket, "./"};
    QTimer Ticks;
};

} // namespace

// Ticks is not started here, so registration and port list must arrive without the test calling
// TimerTick.
TEST_F(DirewolfClient, StationRegistersAndGetsTheSixPortsOfDirewolf) {
    Probe(Station).OpenTNC();
    ASSERT_TRUE(WaitActiveWithPorts()) << Engines.Log('a');
    EXPECT_EQ(View.Panel(TPanel::Engine), "TNC Active");
    EXPECT_EQ(Station.Engine.Ports().front(), "Port1 first soundcard mono");
    EXPECT_EQ(Station.Engine.Ports()[1], "Port2 INVALID CHANNEL");
    EXPECT_EQ(Station.Engine.Ports().back(), "Port6 INVALID CHANNEL");
    EXPECT_TRUE(View.Boxes.empty()); // the registration was accepted
}

TEST_F(DirewolfClient, StoppedEngineShowsInactiveAndActiveAgainWhenItIsBack) {
    Probe(Station).OpenTNC();
    ASSERT_TRUE(WaitActiveWithPorts()) << Engines.Log('a');
    Ticks.start(100);

    ASSERT_TRUE(Engines.StopEngine('a')) << Engines.Error;
    // The loss must be seen before the restart; otherwise WaitActiveWithPorts below could succeed
    // at once on the old state.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return View.Panel(TPanel::Engine) == "TNC Inactive"; }, Deadline));
    EXPECT_NE(Station.Engine.State(), tncActive);

    ASSERT_TRUE(Engines.StartEngine('a')) << Engines.Error;
    ASSERT_TRUE(WaitActiveWithPorts()) << Engines.Log('a');
    Ticks.stop();
    EXPECT_EQ(View.Panel(TPanel::Engine), "TNC Active");
    // Guards the indexing below. The entries after the third may vary with the attempts to
    // reconnect, so only the first three are pinned and the final state is read from the panel.
    ASSERT_GE(View.Panel4Texts.size(), 4u);
    EXPECT_EQ(View.Panel4Texts[0], "TNC Resync");
    EXPECT_EQ(View.Panel4Texts[1], "TNC Active");
    EXPECT_EQ(View.Panel4Texts[2], "TNC Inactive");
    EXPECT_TRUE(View.Boxes.empty());
}

// What the test engine does in place of Direwolf, checked against Direwolf itself.
class DirewolfLink : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string missing = TDirewolfPair::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(Engines.Start()) << Engines.Error;
        A = std::make_unique<TAGWProbe>(Engines.AgwPort('a'), Deadline);
        B = std::make_unique<TAGWProbe>(Engines.AgwPort('b'), Deadline);
        ASSERT_TRUE(A->WaitConnected());
        ASSERT_TRUE(B->WaitConnected());
        A->Send(AGWRegister("N0AAA"));
        B->Send(AGWRegister("N0BBB"));
        // WaitKind gives an index into Frames, negative if no such frame came, so it is checked
        // before it is used as an index.
        ASSERT_GE(A->WaitKind("X"), 0);
        ASSERT_GE(B->WaitKind("X"), 0);
        EXPECT_EQ(A->Frames[A->WaitKind("X")].Data, "\1");
    }

    TDirewolfPair Engines;
    std::unique_ptr<TAGWProbe> A, B;
};

TEST_F(DirewolfLink, EngineReportsALinkDataAndItsEndAsTheTestEngineDoes) {
    A->Send(AGWConnect(0, "N0AAA", "N0BBB", 0xF0));
    const int calledAt = B->WaitKind("C");
    const int callerAt = A->WaitKind("C");
    ASSERT_GE(calledAt, 0) << Engines.Log('b');
    ASSERT_GE(callerAt, 0) << Engines.Log('a');
    EXPECT_EQ(B->Frames[calledAt].CallFrom, "N0AAA");
    EXPECT_EQ(B->Frames[calledAt].CallTo, "N0BBB");
    // The closing zero byte is appended as a string of length one, because a zero inside the
    // literal would end the text there and be lost.
    EXPECT_EQ(B->Frames[calledAt].Data, "*** CONNECTED To Station N0AAA\r" + std::string(1, '\0'));
    // Each side sees the other station as CallFrom. The wording differs too: "To" at the called
    // station, "With" at the caller.
    EXPECT_EQ(A->Frames[callerAt].CallFrom, "N0BBB");
    EXPECT_EQ(A->Frames[callerAt].CallTo, "N0AAA");
    EXPECT_EQ(A->Frames[callerAt].Data,
              "*** CONNECTED With Station N0BBB\r" + std::string(1, '\0'));

    A->Send(AGWData(0, "N0AAA", "N0BBB", 0xF0, "MOVE 11-15\r"));
    // The search starts behind a frame already seen: with calledAt 2 it begins at 3, so nothing
    // older can match.
    const int dataAt = B->WaitKind("D", static_cast<size_t>(calledAt) + 1);
    ASSERT_GE(dataAt, 0) << Engines.Log('b');
    EXPECT_EQ(B->Frames[dataAt].CallFrom, "N0AAA");
    EXPECT_EQ(B->Frames[dataAt].CallTo, "N0BBB");
    EXPECT_EQ(B->Frames[dataAt].Data, "MOVE 11-15\r");

    A->Send(AGWAskOutstanding(0, "N0AAA", "N0BBB"));
    const int countAt = A->WaitKind("Y", static_cast<size_t>(callerAt) + 1);
    ASSERT_GE(countAt, 0);
    // Unlike the link reports, this answer keeps the calls in the order of the question.
    EXPECT_EQ(A->Frames[countAt].CallFrom, "N0AAA");
    EXPECT_EQ(A->Frames[countAt].CallTo, "N0BBB");
    // Only the size is checked, since the count depends on how much has been acknowledged by now.
    EXPECT_EQ(A->Frames[countAt].Data.size(), 4u);

    B->Send(AGWDisconnect(0, "N0BBB", "N0AAA", 0xF0));
    const int endAt = A->WaitKind("d", static_cast<size_t>(callerAt) + 1);
    ASSERT_GE(endAt, 0) << Engines.Log('a');
    EXPECT_EQ(A->Frames[endAt].CallFrom, "N0BBB");
    EXPECT_EQ(A->Frames[endAt].CallTo, "N0AAA");
    EXPECT_EQ(A->Frames[endAt].Data,
              "*** DISCONNECTED From Station N0BBB\r" + std::string(1, '\0'));
    // The side that ends the link gets a report as well, again with the other station as CallFrom.
    const int ownEndAt = B->WaitKind("d", static_cast<size_t>(dataAt) + 1);
    ASSERT_GE(ownEndAt, 0) << Engines.Log('b');
    EXPECT_EQ(B->Frames[ownEndAt].CallFrom, "N0AAA");
}

namespace {

// A process that is gone, or a zombie nobody has reaped yet, no longer runs.
bool ProcessRuns(long pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    // A process that is gone has no entry under /proc, so opening fails.
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    // The name in parentheses may itself contain a parenthesis or spaces, so the last one marks
    // its end. In "4321 (direwolf) Z" it is at 14, and the state letter at 16.
    const qsizetype end = text.lastIndexOf(')');
    return end < 0 || text.mid(end + 2, 1) != "Z";
}

} // namespace

// The ports are known from construction, so no engine is started and this runs without direwolf.
TEST(DirewolfHarness, ChosenAgwPortsAreOnesDirewolfAcceptsAndDiffer) {
    // Outside 1024 to 49151 Direwolf would listen on 8000, shared by every pair.
    for (int pair = 0; pair < 5; ++pair) {
        TDirewolfPair engines;
        SCOPED_TRACE(pair);
        for (char station : {'a', 'b'}) {
            EXPECT_GE(engines.AgwPort(station), 1024);
            EXPECT_LE(engines.AgwPort(station), 49151);
        }
        EXPECT_NE(engines.AgwPort('a'), engines.AgwPort('b'));
    }
}

TEST(DirewolfHarness, EnginesStopWhenTheProcessThatOwnsThemIsKilled) {
    if (std::string missing = TDirewolfPair::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    QProcess owner; // stands for a test process killed at its time limit
    owner.start("sleep", {"60"});
    ASSERT_TRUE(owner.waitForStarted());
    TDirewolfPair engines;
    // Set before Start, so that the engines are tied to the sleep process instead of this test.
    engines.OwnerPid = static_cast<long>(owner.processId());
    ASSERT_TRUE(engines.Start()) << engines.Error;
    const long a = engines.Pid('a'), b = engines.Pid('b');
    ASSERT_TRUE(ProcessRuns(a));
    ASSERT_TRUE(ProcessRuns(b));
    owner.kill();
    ASSERT_TRUE(owner.waitForFinished());
    // The engines object is still alive here, so its destructor cannot be what stopped them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ProcessRuns(a) && !ProcessRuns(b); }, Deadline));
}
