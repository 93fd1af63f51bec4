// The station's engine connection over a real socket on 127.0.0.1, against the test engine.
#include "agw/agw_socket.h"
#include "agw/ax25_agw.h"
#include "beacon/heard_list.h"
#include "tests/support/closed_port.h"
#include "tests/support/link_table_probe.h"
#include "tests/support/recording_view.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"

#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs a station with a recording view against an in-process test engine and checks what each side
// sees after connecting, answering, losing the link and reopening. Station, socket and engine
// share the test's one thread, so nothing arrives until the event loop runs; that is why steps
// wait with qWaitFor, up to 5000 ms, before checking. The fixture tests go through Connect, which
// leaves the start-up frames delivered. The last tests take the socket alone with an event
// counter, to pin down which events a loss, a close and a refusal produce.
constexpr int Deadline = 5000;

// Keeps every text Panel4 was given, in order.
struct TPanelHistoryView : TRecordingView {
    std::vector<std::string> Panel4Texts;
    // The base class is called as well, so Panel() still returns the latest text while the list
    // keeps the earlier ones.
    void SetPanelText(TPanel panel, const std::string& text) override {
        if (panel == TPanel::Engine) Panel4Texts.push_back(text);
        TRecordingView::SetPanelText(panel, text);
    }
};

// The texts in the order shown, a text repeated at once counted once: a lost connection
// reports its error and its end, and both show "TNC Inactive".
std::vector<std::string> Moves(const std::vector<std::string>& texts) {
    std::vector<std::string> moves;
    for (const std::string& text : texts)
        if (moves.empty() || moves.back() != text) moves.push_back(text);
    return moves;
}

// Counts what the station hands to the socket.
struct TWatchedSocket : TAGWSocket {
    int Writes = 0;
    // Counted before it is passed on, so a write is noticed even if the socket could not deliver
    // it.
    void Write(const std::string& bytes) override {
        ++Writes;
        TAGWSocket::Write(bytes);
    }
};

// View and Socket stand before Station because members are built in declaration order and Station
// is handed both; in reverse, they are also destroyed after it.
struct TLiveStation {
    TPanelHistoryView View;
    TWatchedSocket Socket;
    TStation Station{View, Socket, "./"};
    // Only prepares the station: nothing is opened until OpenTNC or a tick, so a test can still
    // change the settings or the engine's answers first.
    TLiveStation(uint16_t port, const std::string& call) {
        Socket.SetEvents(&Station);
        Station.Settings.AGWHost = "127.0.0.1";
        Station.Settings.AGWPort = port;
        Station.Settings.MyCall = call;
    }
    bool Active() const { return Station.Engine.State() == tncActive; }
};

class AGWClientLive : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(Engine.Start()); }

    // Connects the station and waits until the engine has its three start-up frames.
    int Connect(TLiveStation& station) {
        // The count before opening is also the index the new client will get, so the returned
        // number can be passed to Kinds, Client and Send. The wait below tests the count first,
        // which keeps Kinds from being asked about a client that is not there yet.
        const int before = Engine.ClientCount();
        Probe(station.Station).OpenTNC();
        // These are EXPECTs because an ASSERT cannot be used in a function that returns a value;
        // after a failure here the test goes on. The engine's port answer may still be on its way
        // when Connect returns, so tests that need the ports wait for them separately.
        EXPECT_TRUE(QTest::qWaitFor([&] { return station.Active(); }, Deadline));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return Engine.ClientCount() > before && Engine.Kinds(before).size() >= 3; },
            Deadline));
        return before;
    }

    TTestEngine Engine;
};

// A whole frame as the engine would send it: the 36-byte header with the length of the data in it,
// then the data. Frame(0, 'G', "", "", "1;First;") is 36 + 8 = 44 bytes.
std::string Frame(uint8_t port, char kind, const std::string& from, const std::string& to,
                  const std::string& data) {
    return BuildAGWHeader(port, kind, 0, from, to, data.size()) + data;
}

} // namespace

TEST_F(AGWClientLive, StartUpSendsRegisterMonitorAndPortQuestionInThisOrder) {
    TLiveStation s(Engine.Port(), "N0AAA-3");
    const int client = Connect(s);
    EXPECT_EQ(Engine.Kinds(client), "XmG");
    // The first frame is compared byte for byte, since Kinds shows just the kind letters.
    EXPECT_EQ(Engine.Client(client).Raw[0], AGWRegister("N0AAA-3"));
    EXPECT_EQ(Engine.Client(client).Call, "N0AAA-3");
    EXPECT_EQ(s.View.Panel(TPanel::Engine), "TNC Active");
    EXPECT_EQ(s.View.Panel4Texts, (std::vector<std::string>{"TNC Resync", "TNC Active"}));
}

TEST_F(AGWClientLive, PortListIsFilledFromTheEnginesAnswer) {
    TLiveStation s(Engine.Port(), "N0AAA");
    Connect(s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.Ports().size() == 6; }, Deadline));
    EXPECT_EQ(s.Station.Engine.Ports().front(), "Port1 first soundcard mono");
    EXPECT_EQ(s.Station.Engine.Ports().back(), "Port6 INVALID CHANNEL");
}

TEST_F(AGWClientLive, TwoFramesInOneReadAreBothDispatched) {
    // Must be set before Connect, because the station asks for the ports at start-up. An answer
    // without ports keeps the default six from satisfying the wait below before the two frames
    // have arrived.
    Engine.PortText = "0;";
    TLiveStation s(Engine.Port(), "N0AAA");
    const int client = Connect(s);
    // A repeated port answer replaces the list, so only the second one's ports are left.
    Engine.Send(client,
                Frame(0, 'G', "", "", "1;First;") + Frame(0, 'G', "", "", "2;Second;Third;"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.Ports().size() >= 2; }, Deadline));
    EXPECT_EQ(s.Station.Engine.Ports(), (std::vector<std::string>{"Second", "Third"}));
}

TEST_F(AGWClientLive, FrameInThreePartialReadsIsDispatchedOnce) {
    Engine.PortText = "0;";
    TLiveStation s(Engine.Port(), "N0AAA");
    const int client = Connect(s);
    const std::string frame = Frame(0, 'G', "", "", "1;Port1 description;");
    // The data is 20 bytes, so the frame is 56 and half is 36 + 10 = 46. The pieces are 20, 26 and
    // 10 bytes: the first cut falls inside the header, the second inside the data.
    const size_t half = 36 + (frame.size() - 36) / 2;
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.PendingBytes() == 0; }, Deadline));
    Engine.Send(client, frame.substr(0, 20));
    // Waiting for the exact byte count between sends keeps the pieces from merging into one read,
    // which would leave the partial cases untested.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.PendingBytes() == 20; }, Deadline));
    Engine.Send(client, frame.substr(20, half - 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.PendingBytes() == half; }, Deadline));
    // With the header complete and 10 data bytes still to come, nothing may have been dispatched
    // yet.
    EXPECT_TRUE(s.Station.Engine.Ports().empty());
    Engine.Send(client, frame.substr(half));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.Station.Engine.Ports().empty(); }, Deadline));
    EXPECT_EQ(s.Station.Engine.Ports(), (std::vector<std::string>{"Port1 description"}));
    EXPECT_TRUE(s.Station.Engine.PendingBytes() == 0);
}

TEST_F(AGWClientLive, RefusedRegistrationWarnsOnceAndKeepsTheConnection) {
    Engine.RefuseRegistration = true;
    TLiveStation s(Engine.Port(), "N0AAA");
    Connect(s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.View.Boxes.empty(); }, Deadline));
    // Comparing the whole list also fails on a second warning, not just on a wrong one.
    EXPECT_EQ(s.View.Boxes, (std::vector<std::pair<std::string, std::string>>{
                                {"warn", "Registered callsign in use by another application!"}}));
    EXPECT_TRUE(s.Active());
}

TEST_F(AGWClientLive, CallsignInUseByAnotherStationIsRefusedAndAFreeOneIsNot) {
    TLiveStation first(Engine.Port(), "N0AAA");
    TLiveStation second(Engine.Port(), "N0AAA");
    Connect(first);
    // The first station's register frame goes out before its port question, so once the ports are
    // here its claim on N0AAA has reached the engine and the second station is the one refused.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return first.Station.Engine.Ports().size() == 6; }, Deadline));
    Connect(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second.View.Boxes.empty(); }, Deadline));
    EXPECT_TRUE(first.View.Boxes.empty());
}

TEST_F(AGWClientLive, OutstandingAnswerOfFourBytesIsStoredAndHeldWithinAByte) {
    TLiveStation s(Engine.Port(), "N0AAA");
    Connect(s);
    // The channel is filled in by hand instead of linking with a peer; the calls are those the
    // outstanding question and its answer are about.
    TTermChannel& channel = WritableChannel(s.Station.Links, 0);
    channel.LocalCall = "N0AAA";
    channel.RemoteCall = "N0BBB";
    channel.RadioPort = 0;
    channel.LinkState = lsConnected;
    channel.Outstanding = 20;
    Engine.OutstandingCount = 5;
    Probe(s.Station).PollOutstanding();
    // The event loop has not run since the poll, so the panel still shows the stored 20 and not
    // the engine's 5.
    EXPECT_EQ(s.View.Panel(TPanel::Buffer), "Buffer: 20");
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel.Outstanding == 5; }, Deadline));
    // 0x0105 is 261, above what a byte holds, and must end as 255. Cutting it to its low byte
    // would give 5, the value already stored, and the wait would then time out.
    Engine.OutstandingCount = 0x0105;
    Probe(s.Station).PollOutstanding();
    ASSERT_TRUE(QTest::qWaitFor([&] { return channel.Outstanding == 255; }, Deadline));
}

TEST_F(AGWClientLive, OutstandingAnswerOfAnotherLengthChangesNothing) {
    TLiveStation s(Engine.Port(), "N0AAA");
    const int client = Connect(s);
    TTermChannel& channel = WritableChannel(s.Station.Links, 0);
    channel.LocalCall = "N0AAA";
    channel.RemoteCall = "N0BBB";
    channel.Outstanding = 9;
    // The monitored frame goes last as a marker: frames are handled in order, so once N0CCC is in
    // the heard list both 'Y' frames, of 3 and 5 bytes, have been dealt with and the unchanged 9
    // means something.
    Engine.Send(client, Frame(0, 'Y', "N0AAA", "N0BBB", std::string(3, '\0')) +
                            Frame(0, 'Y', "N0AAA", "N0BBB", std::string(5, '\0')) +
                            Frame(0, 'U', "N0CCC", "CQ", " 1:Fm N0CCC To CQ <UI>\r[QUORVELANTE]"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.HeardList().Count() == 1; }, Deadline));
    EXPECT_EQ(channel.Outstanding, 9);
    EXPECT_EQ(Engine.Kinds(client), "XmG");
}

TEST_F(AGWClientLive, MonitoredFrameIsHandedOnWithItsPortText) {
    TLiveStation s(Engine.Port(), "N0AAA");
    const int client = Connect(s);
    // The header carries port 1 while the text says 2, and the heard list must show "2". The
    // carriage returns and the closing zero byte must not end up in the version.
    const std::string text =
        " 2:Fm N0BBB To CQ <UI pid=F0 Len=19 PF=0 >[03:14:39]\r[QUORVELANTE-0.06b]\r";
    Engine.Send(client, Frame(1, 'U', "N0BBB", "CQ", text + std::string(1, '\0')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.HeardList().Count() == 1; }, Deadline));
    const HeardEntry& heard = s.Station.HeardList().Entries().front();
    EXPECT_EQ(heard.Port, "2");
    EXPECT_EQ(heard.Callsign, "N0BBB");
    EXPECT_EQ(heard.Version, "[QUORVELANTE-0.06b]");
}

TEST_F(AGWClientLive, LargeFramesReachTheEngineWholeAndInOrder) {
    TLiveStation s(Engine.Port(), "N0AAA");
    const int client = Connect(s);
    // Four frames of 65535 data bytes plus headers are over 262,000 bytes, far more than a small
    // write, so partial writes or lost order would show up. The short "tail" proves that the frame
    // boundary after them still holds.
    const std::string big(65535, 'b');
    for (int i = 0; i < 4; ++i)
        s.Station.Engine.AGWSend(AGWData(0, "N0AAA", "N0BBB", 0xF0, big));
    s.Station.Engine.AGWSend(AGWData(0, "N0AAA", "N0BBB", 0xF0, "tail"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Engine.Kinds(client) == "XmGDDDDD"; }, Deadline));
    const auto data = Engine.FramesOfKind(client, 'D');
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data[i].Data, big) << i;
    EXPECT_EQ(data[4].Data, "tail");
    // Bytes left over here would mean that a length in a header and the data sent did not agree.
    EXPECT_TRUE(Engine.Client(client).Rx.empty());
}

TEST_F(AGWClientLive, LostEngineIsReopenedWithinOneTickOfItsReturn) {
    TLiveStation s(Engine.Port(), "N0AAA");
    Connect(s);
    // Read before Stop, because the engine has to come back on the same port for the station's
    // unchanged settings to find it.
    const uint16_t port = Engine.Port();
    s.View.Panel4Texts.clear();

    Engine.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.State() == tncInactive; }, Deadline));
    EXPECT_EQ(s.View.Panel(TPanel::Engine), "TNC Inactive");

    // While the engine is away, each tick tries again and fails.
    s.Station.TimerTick();
    // Resync is shown within the tick itself; the refusal needs the event loop, so Inactive is
    // waited for afterwards.
    EXPECT_EQ(s.View.Panel(TPanel::Engine), "TNC Resync");
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.State() == tncInactive; }, Deadline));
    EXPECT_EQ(s.View.Panel(TPanel::Engine), "TNC Inactive");

    ASSERT_TRUE(Engine.Start(port));
    // Taken after the restart, so it is the index of the reopened connection whatever the engine
    // kept of its earlier clients.
    const int before = Engine.ClientCount();
    s.Station.TimerTick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Active(); }, Deadline));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Engine.ClientCount() > before; }, Deadline));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Engine.Kinds(before) == "XmG"; }, Deadline));
    // Loss, failed attempt, then successful attempt: Inactive; Resync, Inactive; Resync, Active.
    // Clearing the history earlier leaves the first opening out.
    EXPECT_EQ(Moves(s.View.Panel4Texts),
              (std::vector<std::string>{"TNC Inactive", "TNC Resync", "TNC Inactive", "TNC Resync",
                                        "TNC Active"}));
    EXPECT_TRUE(s.View.Boxes.empty());
}

TEST_F(AGWClientLive, PieceOfAFrameCutOffByTheLostEngineDoesNotSpoilTheNextStream) {
    TLiveStation s(Engine.Port(), "N0AAA");
    const int client = Connect(s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.Ports().size() == 6; }, Deadline));
    // 20 bytes are less than a header. If they survived the loss, the new stream would be read 20
    // bytes out of step and its port answer never recognised.
    Engine.Send(client, Frame(0, 'G', "", "", "1;Never whole;").substr(0, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.PendingBytes() == 20; }, Deadline));
    const uint16_t port = Engine.Port();
    Engine.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.State() == tncInactive; }, Deadline));
    ASSERT_TRUE(Engine.Start(port));
    // Set before the tick that reconnects, so the new question gets this answer. One port instead
    // of six also tells the fresh list from the one kept from before.
    Engine.PortText = "1;Fresh;";
    s.Station.TimerTick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.Ports().size() == 1; }, Deadline));
    EXPECT_EQ(s.Station.Engine.Ports()[0], "Fresh");
    EXPECT_TRUE(s.Station.Engine.PendingBytes() == 0);
    EXPECT_TRUE(s.View.Boxes.empty());
}

TEST_F(AGWClientLive, ChangedEngineAddressIsTakenAtTheNextOpening) {
    TLiveStation s(Engine.Port(), "N0AAA");
    Connect(s);
    TTestEngine other;
    ASSERT_TRUE(other.Start());
    // Changing the setting does not move the open connection; it has to be closed, and the next
    // tick then opens with the new port.
    s.Station.Settings.AGWPort = other.Port();
    Probe(s.Station).CloseTNC();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.Station.Engine.State() == tncInactive; }, Deadline));
    s.Station.TimerTick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.ClientCount() == 1; }, Deadline));
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.Kinds(0) == "XmG"; }, Deadline));
    EXPECT_EQ(Engine.ConnectedCount(), 0);
}

TEST(AGWClientNoEngine, NothingIsWrittenAndNoBoxShownWhileNoEngineRuns) {
    const TClosedPort deadEngine;
    TLiveStation s(deadEngine.Port(), "N0AAA");
    Probe(s.Station).OpenTNC();
    for (int tick = 0; tick < 3; ++tick) {
        // Each round first lets the previous attempt fail, then starts another with the tick, so
        // the attempts do not overlap.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return s.Station.Engine.State() == tncInactive; }, Deadline));
        EXPECT_EQ(s.View.Panel(TPanel::Engine), "TNC Inactive");
        s.Station.TimerTick();
        EXPECT_NE(s.Station.Engine.State(), tncActive);
    }
    // The start-up frames may go out only after a connection is made, so failed attempts must
    // leave the count at zero.
    EXPECT_EQ(s.Socket.Writes, 0);
    EXPECT_TRUE(s.View.Boxes.empty());
}

TEST(AGWClientNoEngine, EngineAddressThatCannotBeTriedLeavesTheStationInactive) {
    TLiveStation s(0, "N0AAA");
    Probe(s.Station).OpenTNC();
    // Checked without a wait: port 0 is turned down at once and no socket event follows. That is
    // also why the panel stays at "TNC Resync" here, whereas a refused connection changes it to
    // "TNC Inactive".
    EXPECT_EQ(s.Station.Engine.State(), tncInactive);
    EXPECT_EQ(s.View.Panel(TPanel::Engine), "TNC Resync");
    // Now the port is usable and the host is empty, so the other half of the address is what stops
    // the attempt.
    s.Station.Settings.AGWHost = "";
    s.Station.Settings.AGWPort = 8000;
    s.Station.TimerTick();
    EXPECT_EQ(s.Station.Engine.State(), tncInactive);
    EXPECT_TRUE(s.View.Boxes.empty());
}

namespace {

// Counts the socket's events; may close the socket from inside them, as the station does.
struct TCountingEvents : TTransportEvents {
    TAGWSocket& Socket;
    int Connects = 0, Disconnects = 0, Errors = 0;
    bool CloseOnConnect = false;
    // Registers itself with the socket, so it has to exist before Open for the first events to be
    // counted.
    explicit TCountingEvents(TAGWSocket& socket) : Socket(socket) { Socket.SetEvents(this); }
    void AGWSocketConnect() override {
        ++Connects;
        if (CloseOnConnect) Socket.Close();
    }
    void AGWSocketDisconnect() override { ++Disconnects; }
    void AGWSocketRead(const std::string&) override {}
    // The code comes by reference and is handed back as zero. Closing here puts a Close inside the
    // error event, which must not add a disconnect to the count.
    void AGWSocketError(int& code) override {
        ++Errors;
        code = 0;
        Socket.Close();
    }
};

} // namespace

TEST(AGWSocket, LostConnectionIsReportedAsEndedOnce) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    TAGWSocket socket;
    TCountingEvents events(socket);
    ASSERT_TRUE(socket.Open("127.0.0.1", engine.Port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.ConnectedCount() == 1; }, Deadline));
    // Both ends must see the connection before it is dropped, or the test would measure a failed
    // connect instead of a loss.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.Connects == 1; }, Deadline));
    engine.Drop(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.Disconnects > 0; }, Deadline));
    // Closing a socket whose end was already reported must not report it again.
    socket.Close();
    QTest::qWait(20); // a second report would come with the socket's own signals
    EXPECT_EQ(events.Disconnects, 1);
    EXPECT_FALSE(socket.IsConnected());
}

TEST(AGWSocket, ClosingFromInsideTheConnectedEventIsSafe) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    TAGWSocket socket;
    TCountingEvents events(socket);
    events.CloseOnConnect = true;
    ASSERT_TRUE(socket.Open("127.0.0.1", engine.Port()));
    // The Close inside the connect event must itself produce the one end report; the engine does
    // nothing to end this connection.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.Disconnects == 1; }, Deadline));
    EXPECT_EQ(events.Connects, 1);
    EXPECT_FALSE(socket.IsConnected());
    // The socket can be opened again afterwards.
    events.CloseOnConnect = false;
    ASSERT_TRUE(socket.Open("127.0.0.1", engine.Port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.IsConnected(); }, Deadline));
    EXPECT_EQ(events.Connects, 2);
}

TEST(AGWSocket, RefusedConnectIsAnErrorWithoutAnEnd) {
    const TClosedPort deadEngine;
    const uint16_t port = deadEngine.Port();
    TAGWSocket socket;
    TCountingEvents events(socket);
    // Open returns true because the attempt could be started; the refusal arrives later as an
    // error event.
    ASSERT_TRUE(socket.Open("127.0.0.1", port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.Errors == 1; }, Deadline));
    EXPECT_EQ(events.Connects, 0);
    EXPECT_EQ(events.Disconnects, 0);
    // An empty host or port 0 is refused by Open itself, through its return value.
    EXPECT_FALSE(socket.Open("", port));
    EXPECT_FALSE(socket.Open("127.0.0.1", 0));
}
