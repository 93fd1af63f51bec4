// The AGW client on a recording transport: opening, start-up, cutting, dispatch, polling.
#include "agw/ax25_agw.h"
#include "beacon/heard_list.h"
#include "tests/support/link_table_probe.h"
#include "tests/support/recording_view.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Channel 0 as a link from N0AAA to N0BBB on the given port would leave it.
TTermChannel& LinkChannel(TStation& station, uint8_t port, uint8_t state = lsConnected) {
    // Channel 0 is written directly, so no connect exchange runs and nothing goes out through the
    // transport. The callsigns and the port have to be set together, because frames are matched to
    // a channel by all three.
    TTermChannel& channel = WritableChannel(station.Links, 0);
    channel.LocalCall = "N0AAA";
    channel.RemoteCall = "N0BBB";
    channel.RadioPort = port;
    channel.LinkState = state;
    return channel;
}

// A station whose engine connection has just come up.
struct ConnectedStation : TRecordedStation {
    // Follows the order of a real start: OpenTNC asks for the connection, the transport is marked
    // connected, then AGWSocketConnect makes the engine active. The last step writes the three
    // start-up frames, which are cleared so that a test can count its own writes from zero.
    // Transport.Opens is left at 1.
    ConnectedStation() {
        Probe(Station).OpenTNC();
        Transport.Connected = true;
        Probe(Station).AGWSocketConnect();
        Transport.Written.clear();
    }
    std::string Panel4() const { return View.Panel(TPanel::Engine); }
    TTermChannel& Link(uint8_t port, uint8_t state = lsConnected) {
        return LinkChannel(Station, port, state);
    }
};

// The header's length is taken from the text, so the two can't disagree: "1;P1;" gives 36 + 5 = 41
// bytes. Both callsign fields stay empty.
std::string PortAnswer(const std::string& text) {
    return BuildAGWHeader(0, 'G', 0, "", "", text.size()) + text;
}

// Data of the link that LinkChannel sets up on port 0, as the engine delivers it.
std::string LinkData(const std::string& data) {
    // Sender and receiver are the reverse of the channel's own view: the channel's RemoteCall
    // stands in the from field and its LocalCall in the to field. Text without a "\r" stays in
    // RecvBuffer, which lets tests read there what arrived.
    return BuildAGWHeader(0, 'D', 0xF0, "N0BBB", "N0AAA", data.size()) + data;
}

} // namespace

// Opening only begins the connect. The state stays at tncResync until AGWSocketConnect reports
// that the connection is up.
TEST(AGWClient, OpeningShowsResyncAndStartsAConnect) {
    TRecordedStation s;
    s.Station.Settings.AGWHost = "engine.example";
    s.Station.Settings.AGWPort = 8123;
    Probe(s.Station).OpenTNC();
    EXPECT_EQ(s.View.Panel(TPanel::Engine), "TNC Resync");
    EXPECT_EQ(s.Station.Engine.State(), tncResync);
    EXPECT_EQ(s.Transport.Opens, 1);
}

// The state and the panel part ways here: the state drops back to tncInactive while the panel
// keeps "TNC Resync". The state is what lets the next tick try again. Opens counts attempts,
// failed ones included, so it reaches 2.
TEST(AGWClient, ConnectThatFailsAtOnceFallsBackToInactiveWithoutABox) {
    TRecordedStation s;
    s.Transport.OpenSucceeds = false;
    Probe(s.Station).OpenTNC();
    EXPECT_EQ(s.Station.Engine.State(), tncInactive);
    EXPECT_EQ(s.View.Panel(TPanel::Engine), "TNC Resync");
    EXPECT_TRUE(s.View.Boxes.empty());
    s.Station.TimerTick();
    EXPECT_EQ(s.Transport.Opens, 2);
}

// The one open counted here comes from the ConnectedStation constructor. A second OpenTNC must
// neither open again nor take the state out of tncActive, yet it does overwrite the panel text.
TEST(AGWClient, OpeningAnEstablishedConnectionOnlyShowsResync) {
    ConnectedStation s;
    Probe(s.Station).OpenTNC();
    EXPECT_EQ(s.Transport.Opens, 1);
    EXPECT_EQ(s.Station.Engine.State(), tncActive);
    EXPECT_EQ(s.Panel4(), "TNC Resync");
}

// The order is part of what is checked: register, then monitor, then the port question. The
// callsign comes from the settings, with its "-5" kept. The size is asserted first because the
// three index reads below would otherwise run past the vector.
TEST(AGWClient, ConnectedEngineGetsRegisterMonitorAndPortQuestionInOrder) {
    TRecordedStation s;
    s.Station.Settings.MyCall = "N0AAA-5";
    Probe(s.Station).OpenTNC();
    s.Transport.Connected = true;
    Probe(s.Station).AGWSocketConnect();
    EXPECT_EQ(s.Station.Engine.State(), tncActive);
    EXPECT_EQ(s.View.Panel(TPanel::Engine), "TNC Active");
    ASSERT_EQ(s.Transport.Written.size(), 3u);
    EXPECT_EQ(s.Transport.Written[0], AGWRegister("N0AAA-5"));
    EXPECT_EQ(s.Transport.Written[1], AGWMonitorOn());
    EXPECT_EQ(s.Transport.Written[2], AGWAskPorts());
}

// While AppClosing is set, socket events still change the state and the panel, but no start-up
// frames are written, arriving bytes fill no port list, and a tick opens nothing. Opens stays at 0
// because this test comes up without OpenTNC.
TEST(AGWClient, ClosingStationShowsTheStateButSendsNothing) {
    TRecordedStation s;
    Probe(s.Station).AppClosing() = 1;
    s.Transport.Connected = true;
    Probe(s.Station).AGWSocketConnect();
    EXPECT_EQ(s.Station.Engine.State(), tncActive);
    EXPECT_TRUE(s.Transport.Written.empty());
    Probe(s.Station).AGWSocketRead(PortAnswer("1;P1;"));
    EXPECT_TRUE(s.Station.Engine.Ports().empty());
    s.Station.TimerTick();
    EXPECT_EQ(s.Transport.Opens, 0);
    Probe(s.Station).AGWSocketDisconnect();
    EXPECT_EQ(s.View.Panel(TPanel::Engine), "TNC Inactive");
}

// The frame is 36 + 6 = 42 bytes, so the first 30 end inside its header. If they outlived the
// reconnect, the first 6 bytes of the new frame would be taken as the rest of the old header and
// each later cut would be out of step.
TEST(AGWClient, BytesOfAFrameCutOffByALostConnectionAreForgottenOnReconnect) {
    ConnectedStation s;
    const std::string frame = PortAnswer("2;A;B;");
    s.Station.Engine.AGWReceive(frame.substr(0, 30));
    s.Transport.Connected = false;
    Probe(s.Station).AGWSocketDisconnect();
    s.Transport.Connected = true;
    Probe(s.Station).AGWSocketConnect();
    EXPECT_TRUE(s.Station.Engine.PendingBytes() == 0);
    s.Station.Engine.AGWReceive(frame);
    EXPECT_EQ(s.Station.Engine.Ports(), (std::vector<std::string>{"A", "B"}));
}

// Two ways to lose the engine, each on its own station: a disconnect event and a socket error.
// Both end in the same state and panel text.
TEST(AGWClient, LostAndFailedConnectionsEndInactive) {
    ConnectedStation s;
    s.Transport.Connected = false;
    Probe(s.Station).AGWSocketDisconnect();
    EXPECT_EQ(s.Station.Engine.State(), tncInactive);
    EXPECT_EQ(s.Panel4(), "TNC Inactive");

    ConnectedStation e;
    // The handler takes the code by reference and sets it to 0, so a variable is needed. It also
    // drops the connection itself, which is why Connected is checked without the test clearing it.
    int code = 10061;
    Probe(e.Station).AGWSocketError(code);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(e.Transport.Connected);
    EXPECT_EQ(e.Station.Engine.State(), tncInactive);
    EXPECT_EQ(e.Panel4(), "TNC Inactive");
    EXPECT_TRUE(e.View.Boxes.empty());
}

// Sends are tried in both states that come before a connection: first tncInactive, then tncResync
// after OpenTNC. In neither does the frame reach the transport.
TEST(AGWClient, FramesAreDroppedWhileNoConnectionIsEstablished) {
    TRecordedStation s;
    s.Station.Engine.AGWSend(AGWMonitorOn());
    Probe(s.Station).OpenTNC();
    s.Station.Engine.AGWSend(AGWMonitorOn());
    EXPECT_TRUE(s.Transport.Written.empty());
}

// Closing depends on two things: AppClosing must be 0 and the station must have seen the
// connection come up. The first station shows the same call doing nothing with the flag at 1 and
// disconnecting with it at 0.
TEST(AGWClient, CloseActsOnlyOnAnActiveConnection) {
    ConnectedStation s;
    Probe(s.Station).AppClosing() = 1;
    Probe(s.Station).CloseTNC();
    EXPECT_TRUE(s.Transport.Connected);
    Probe(s.Station).AppClosing() = 0;
    Probe(s.Station).CloseTNC();
    EXPECT_FALSE(s.Transport.Connected);

    TRecordedStation idle;
    idle.Transport.Connected = true; // connected socket, but the station never saw it come up
    Probe(idle.Station).CloseTNC();
    EXPECT_TRUE(idle.Transport.Connected);
}

// One read holds two frames of 36 + 5 and 36 + 6 bytes. The reader has to go on cutting until
// nothing whole is left, or "Second" would wait for the next read.
TEST(AGWClient, TwoFramesInOneReadAreBothDispatchedInOrder) {
    ConnectedStation s;
    TTermChannel& channel = s.Link(0);
    s.Station.Engine.AGWReceive(LinkData("First") + LinkData("Second"));
    EXPECT_EQ(channel.RecvBuffer, "FirstSecond");
    EXPECT_TRUE(s.Station.Engine.PendingBytes() == 0);
}

// The data is 20 bytes, so the frame is 56 and half is 36 + 10 = 46. The reads are therefore 20,
// 26 and 10 bytes: one ends inside the header, one inside the data, and the last completes the
// frame.
TEST(AGWClient, FrameInThreeReadsIsDispatchedOnceAfterTheLast) {
    ConnectedStation s;
    const std::string frame = PortAnswer("1;Port1 description;");
    const size_t half = 36 + (frame.size() - 36) / 2;
    s.Station.Engine.AGWReceive(frame.substr(0, 20));
    s.Station.Engine.AGWReceive(frame.substr(20, half - 20));
    EXPECT_TRUE(s.Station.Engine.Ports().empty());
    s.Station.Engine.AGWReceive(frame.substr(half));
    EXPECT_EQ(s.Station.Engine.Ports(), (std::vector<std::string>{"Port1 description"}));
    EXPECT_TRUE(s.Station.Engine.PendingBytes() == 0);
}

// Lines and frames deliberately don't line up. A frame ends in "T" and the next begins with
// "a1\r", so the line "Ta1" exists only once both have been joined in RecvBuffer. The leading T
// marks a chat line and isn't part of the text shown.
TEST(AGWClient, BurstOfDataFramesInOneReadIsHandledLineByLineInOrder) {
    ConnectedStation s;
    s.Link(0).TagReceived = 1;
    // 2,000 frames of three chat lines each; the last line of every frame ends in the next.
    std::string stream;
    // Three lines for each of the 2,000 frames make 6,000 entries, listed without the T: a0, b0,
    // c0, a1 and so on.
    std::vector<std::string> expected;
    for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(i);
        const std::string data = (i == 0 ? "Ta" : "a") + n + "\rTb" + n + "\rTc" + n + "\rT";
        stream += LinkData(data);
        for (const char* letter : {"a", "b", "c"})
            expected.push_back(letter + n);
    }
    // This frame's "done" completes the T left by frame 1999. Its first 30 bytes travel with the
    // big read, so the burst also ends in the middle of a header.
    const std::string last = LinkData("done\r");
    s.Station.Engine.AGWReceive(stream + last.substr(0, 30));
    // The size is asserted before the loop so that a short chat list fails here and isn't indexed
    // past its end.
    ASSERT_EQ(s.View.Chat.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(s.View.Chat[i].first, expected[i]) << "line " << i;
    // 30 bytes are less than a header, so they have to wait whole. A count other than 30 would
    // mean that a cut went wrong somewhere in the burst.
    EXPECT_EQ(s.Station.Engine.PendingBytes(), 30u);
    s.Station.Engine.AGWReceive(last.substr(30));
    EXPECT_EQ(s.View.Chat.back().first, "done");
    EXPECT_TRUE(s.Station.Engine.PendingBytes() == 0);
    EXPECT_TRUE(s.Station.Links.Channel(0).RecvBuffer.empty());
}

// A length of 0 makes a frame of exactly 36 bytes. The port answer behind it in the same read
// shows that the cut fell right there: one byte more or less and "After" would not be read as a
// port.
TEST(AGWClient, HeaderOnlyFrameIsCutAtItsHeaderAndDispatchedWithEmptyData) {
    ConnectedStation s;
    s.Station.Engine.AGWReceive(BuildAGWHeader(0, 'U', 0, "N0BBB", "CQ", 0) +
                                PortAnswer("1;After;"));
    EXPECT_EQ(s.Station.HeardList().Count(), 0u); // no monitor text, so nothing heard
    EXPECT_EQ(s.Station.Engine.Ports(), (std::vector<std::string>{"After"}));
    EXPECT_TRUE(s.Station.Engine.PendingBytes() == 0);
}

// The leading count isn't used: the field after each semicolon decides. A field that lacks its
// closing semicolon is dropped, even where the count promises it. Blanks and empty fields are
// kept, so a port's place in the list still matches its number. In the last case the NUL after the
// final semicolon is such an unclosed field and adds no port.
TEST(AGWClient, PortListTakesEveryFieldEndedBySemicolonAfterTheCount) {
    struct Case {
        std::string text;
        std::vector<std::string> ports;
    };
    const std::vector<Case> cases = {
        {"2;Port1 description;Port2 description;", {"Port1 description", "Port2 description"}},
        {"2;Port1 description;Port2 description", {"Port1 description"}},
        {"3; spaced ;;last;", {" spaced ", "", "last"}},
        {"0;", {}},
        {"no separator", {}},
        {"", {}},
        {std::string("1;Port1 first soundcard mono;Port2 INVALID CHANNEL;\0", 52),
         {"Port1 first soundcard mono", "Port2 INVALID CHANNEL"}},
    };
    // The parser is called directly on a fresh station, with no connection, so each case starts
    // from an empty list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TRecordedStation s;
        s.Station.Engine.ParsePortList(c.text);
        EXPECT_EQ(s.Station.Engine.Ports(), c.ports);
    }
}

// The same answer twice must not give four ports. In the last read two answers arrive together and
// the later one wins, so "0;" leaves the list empty and "Other" is gone.
TEST(AGWClient, EachPortAnswerReplacesTheListBefore) {
    ConnectedStation s;
    s.Station.Engine.AGWReceive(PortAnswer("2;First;Second;"));
    s.Station.Engine.AGWReceive(PortAnswer("2;First;Second;"));
    EXPECT_EQ(s.Station.Engine.Ports(), (std::vector<std::string>{"First", "Second"}));
    s.Station.Engine.AGWReceive(PortAnswer("1;Other;") + PortAnswer("0;"));
    EXPECT_TRUE(s.Station.Engine.Ports().empty());
}

// Only a first byte of 0 counts as a refusal. The byte after it is ignored, 2 is accepted as well
// as 1, and an answer without data doesn't warn. A refusal leaves the connection active.
TEST(AGWClient, RegistrationAnswerWarnsOnlyWhenTheCallsignIsRefused) {
    struct Case {
        std::string data;
        bool warns;
    };
    const std::vector<Case> cases = {
        {std::string(1, '\0'), true},
        {std::string("\0\1", 2), true},
        {"\1", false},
        {"\2", false},
        {"", false},
    };
    // The NUL cases are built with an explicit length above, since a plain literal would end at
    // its first NUL and become the empty case.
    for (const Case& c : cases) {
        ConnectedStation s;
        s.Station.Engine.AGWReceive(BuildAGWHeader(0, 'X', 0, "NOCALL", "", c.data.size()) +
                                    c.data);
        std::vector<std::pair<std::string, std::string>> expected;
        if (c.warns)
            expected.emplace_back("warn", "Registered callsign in use by another application!");
        EXPECT_EQ(s.View.Boxes, expected) << "data size " << c.data.size();
        EXPECT_EQ(s.Station.Engine.State(), tncActive);
    }
}

// The port shown is the header's byte plus one. The text says " 1:" in all three cases, so "2" and
// "256" can only come from the header. 255 must become 256 and not wrap to 0, so the sum needs
// more than a byte. The callsign also comes from the header: "N0BBB-7", where the text has no
// SSID.
TEST(AGWClient, MonitoredFrameGoesToTheHeardListWithTheOneBasedPort) {
    struct Case {
        uint8_t port;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{0, "1"}, {1, "2"}, {255, "256"}}) {
        ConnectedStation s;
        const std::string data =
            " 1:Fm N0BBB To CQ <UI pid=F0 Len=19 PF=0 >[03:14:39]\r[QUORVELANTE-0.06b]\r";
        s.Station.Engine.AGWReceive(
            BuildAGWHeader(c.port, 'U', 0xF0, "N0BBB-7", "CQ", data.size()) + data);
        ASSERT_EQ(s.Station.HeardList().Count(), 1u) << c.text;
        EXPECT_EQ(s.Station.HeardList().Entries().front().Port, c.text);
        EXPECT_EQ(s.Station.HeardList().Entries().front().Callsign, "N0BBB-7");
    }
}

TEST(AGWClient, LinkDataAndClosureReachOnlyTheChannelTheyName) {
    // The engine names the other station as the sender and this station as the receiver.
    struct Case {
        const char* name;
        uint8_t port;
        std::string from, to;
        bool reaches;
    };
    const std::vector<Case> cases = {
        {"its own link", 1, "REMOTE", "LOCAL", true},
        {"callsigns swapped", 1, "LOCAL", "REMOTE", false},
        {"another port", 0, "REMOTE", "LOCAL", false},
        {"other case", 1, "remote", "LOCAL", false},
    };
    // Each case sends data and then a closure with the same addressing, so both must be matched by
    // the same rule: port, sender and receiver all equal, with case respected. "PARTIAL" has no
    // line end and therefore stays in RecvBuffer to be seen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectedStation s;
        TTermChannel& channel = WritableChannel(s.Station.Links, 0);
        channel.LocalCall = "LOCAL";
        channel.RemoteCall = "REMOTE";
        channel.RadioPort = 1;
        channel.LinkState = lsConnected;
        s.Station.Engine.AGWReceive(BuildAGWHeader(c.port, 'D', 0xF0, c.from, c.to, 7) + "PARTIAL");
        EXPECT_EQ(channel.RecvBuffer, c.reaches ? "PARTIAL" : "");
        s.Station.Engine.AGWReceive(BuildAGWHeader(c.port, 'd', 0xF0, c.from, c.to, 0));
        EXPECT_EQ(channel.LinkState, c.reaches ? lsNotConnected : lsConnected);
    }
}

// The data is all zeros and a move is waiting in the queue. If an answer of the wrong size were
// read as a count, Outstanding would fall from 7 to 0 and the move might go out; both are checked.
TEST(AGWClient, OutstandingAnswerOfOtherThanFourBytesChangesNothing) {
    for (size_t length : {0u, 1u, 3u, 5u, 8u}) {
        ConnectedStation s;
        TTermChannel& channel = s.Link(0);
        channel.Outstanding = 7;
        channel.SendQueue = "MOVE\r";
        s.Station.Engine.AGWReceive(BuildAGWHeader(0, 'Y', 0, "N0AAA", "N0BBB", length) +
                                    std::string(length, '\0'));
        EXPECT_EQ(channel.Outstanding, 7) << length;
        EXPECT_TRUE(s.Transport.Written.empty()) << length;
    }
}

TEST(AGWClient, OutstandingAnswerOfFourBytesStoresTheCountHeldWithinAByte) {
    // A count too large for the byte is held at 255: 258 must not wrap to 2, nor 65536 to 0,
    // for that would lift the limit on frames in flight.
    struct Case {
        std::string count;
        uint8_t outstanding; // after the answer and what it let go out
        bool sends;
    };
    // The four bytes are little-endian: 02 01 00 00 is 0x0102 = 258, and 00 00 01 00 is 65,536.
    // All four at FF would be -1 if read as a signed number, and must still be held at 255.
    const std::vector<Case> cases = {
        {std::string("\x02\0\0\0", 4), 3, true}, // 2 from the engine, then one more frame
        {std::string("\x02\x01\0\0", 4), 255, false},
        {std::string("\0\0\x01\0", 4), 255, false},
        {std::string("\xff\xff\xff\xff", 4), 255, false},
    };
    for (const Case& c : cases) {
        ConnectedStation s;
        TTermChannel& channel = s.Link(1);
        channel.TagReceived = 1;
        // Starts at 20, so each expected value differs from it and shows that the answer was
        // stored.
        channel.Outstanding = 20;
        channel.SendQueue = "MOVE 11-15\r";
        // Here the from field holds this station's own callsign, the reverse of a data frame. The
        // answer itself sets off the sending: with 2 stored, the queued move goes out at once and
        // is counted, which makes 3. At 255 the queue has to stay as it was.
        s.Station.Engine.AGWReceive(BuildAGWHeader(1, 'Y', 0, "N0AAA", "N0BBB", 4) + c.count);
        EXPECT_EQ(channel.Outstanding, c.outstanding);
        if (c.sends) {
            ASSERT_EQ(s.Transport.Written.size(), 1u);
            EXPECT_EQ(s.Transport.Written[0], AGWData(1, "N0AAA", "N0BBB", 0xF0, "MOVE 11-15\r"));
        } else {
            EXPECT_TRUE(s.Transport.Written.empty());
            EXPECT_EQ(channel.SendQueue, "MOVE 11-15\r");
        }
    }
}

// The first answer has the callsigns swapped, the second names another port. Both carry a count of
// 0, so a wrong match would show as 5 turning into 0.
TEST(AGWClient, OutstandingAnswerForAnotherLinkIsDropped) {
    ConnectedStation s;
    TTermChannel& channel = s.Link(0, lsNotConnected);
    channel.Outstanding = 5;
    const std::string count("\0\0\0\0", 4);
    s.Station.Engine.AGWReceive(BuildAGWHeader(0, 'Y', 0, "N0BBB", "N0AAA", 4) + count);
    s.Station.Engine.AGWReceive(BuildAGWHeader(1, 'Y', 0, "N0AAA", "N0BBB", 4) + count);
    EXPECT_EQ(channel.Outstanding, 5);
}

// A channel without callsigns gives no question, yet the panel is still written. Once the calls
// are set the question goes out even though the state is lsNotConnected. The panel shows the
// stored 3, since no answer has come yet.
TEST(AGWClient, PollAsksForOutstandingFramesAndShowsTheCountBeforeTheAnswer) {
    ConnectedStation s;
    Probe(s.Station).PollOutstanding();
    EXPECT_TRUE(s.Transport.Written.empty());
    EXPECT_EQ(s.View.Panel(TPanel::Buffer), "Buffer: 0");

    TTermChannel& channel = s.Link(2, lsNotConnected);
    channel.Outstanding = 3;
    s.Station.TimerTick();
    ASSERT_EQ(s.Transport.Written.size(), 1u);
    EXPECT_EQ(s.Transport.Written[0], AGWAskOutstanding(2, "N0AAA", "N0BBB"));
    EXPECT_EQ(s.View.Panel(TPanel::Buffer), "Buffer: 3");
}

// The count is changed to 9 after the loss so that a stray update would be visible. The open is
// made to fail, which keeps the engine inactive through the tick; neither that tick nor a direct
// poll may touch the text.
TEST(AGWClient, BufferPanelKeepsItsTextWhileTheEngineIsAway) {
    ConnectedStation s;
    WritableChannel(s.Station.Links, 0).Outstanding = 4;
    Probe(s.Station).PollOutstanding();
    s.Transport.Connected = false;
    Probe(s.Station).AGWSocketDisconnect();
    s.Transport.OpenSucceeds = false;
    WritableChannel(s.Station.Links, 0).Outstanding = 9;
    s.Station.TimerTick();
    Probe(s.Station).PollOutstanding();
    EXPECT_EQ(s.View.Panel(TPanel::Buffer), "Buffer: 4");
}

// The first tick opens because a new station starts inactive. During the connect a tick must not
// open a second time. The error puts the state back to inactive, and that alone makes the third
// tick count.
TEST(AGWClient, TickReopensOnlyAnInactiveConnection) {
    TRecordedStation s;
    s.Station.TimerTick();
    EXPECT_EQ(s.Transport.Opens, 1);
    s.Station.TimerTick(); // still connecting
    EXPECT_EQ(s.Transport.Opens, 1);
    int code = 1;
    Probe(s.Station).AGWSocketError(code);
    s.Station.TimerTick();
    EXPECT_EQ(s.Transport.Opens, 2);
}

namespace {

// A stream of frames of several kinds and sizes, each leaving a trace in the station.
std::vector<std::string> MixedFrames() {
    // The data frames grow by 50 bytes a round, from 38 to 288 bytes, so cuts at a fixed read size
    // fall at changing places. The T and K frames between them add nothing to RecvBuffer, but each
    // must be cut at its exact length or the next data frame is lost.
    std::vector<std::string> frames;
    for (int i = 0; i < 6; ++i) {
        const std::string port =
            "P" + std::to_string(i) + std::string(static_cast<size_t>(i * 50), 'x');
        frames.push_back(LinkData(port));
        frames.push_back(BuildAGWHeader(0, 'T', 0, "N0AAA", "N0BBB", 3) + "own");
        frames.push_back(BuildAGWHeader(0, 'K', 0, "", "", 0));
    }
    return frames;
}

} // namespace

TEST(AGWClient, StreamCutAtAnyReadSizeGivesTheSameFramesInOrder) {
    const std::vector<std::string> frames = MixedFrames();
    std::string stream;
    for (const std::string& frame : frames)
        stream += frame;
    // RecvBuffer should hold just the data parts of the six D frames, joined in order. None
    // contains a "\r", so nothing is taken out as a line.
    std::string expected;
    for (int i = 0; i < 6; ++i)
        expected += "P" + std::to_string(i) + std::string(static_cast<size_t>(i * 50), 'x');
    // 35, 36 and 37 lie around the header size, 1 tests each possible break, and the last size
    // delivers all 1,428 bytes in one read.
    for (size_t piece : {size_t{1}, size_t{2}, size_t{7}, size_t{35}, size_t{36}, size_t{37},
                         size_t{100}, size_t{333}, stream.size()}) {
        ConnectedStation s;
        TTermChannel& channel = s.Link(0);
        for (size_t at = 0; at < stream.size(); at += piece)
            s.Station.Engine.AGWReceive(stream.substr(at, piece));
        EXPECT_EQ(channel.RecvBuffer, expected) << "reads of " << piece;
        EXPECT_TRUE(s.Station.Engine.PendingBytes() == 0) << "reads of " << piece;
    }
}

namespace {

// A warning box whose nested event loop delivers more bytes from the engine.
struct TNestedLoopView : TRecordingView {
    // Null until the station exists: the station is constructed with the view, so the view comes
    // first and gets the pointer afterwards.
    TStation* Station = nullptr;
    std::string Arriving;
    void Warn(const std::string& text) override {
        TRecordingView::Warn(text);
        // The exchange empties Arriving before the nested AGWReceive starts. A further warning
        // raised inside that call would then find nothing to deliver, so the bytes arrive once.
        if (Station && !Arriving.empty()) Station->Engine.AGWReceive(std::exchange(Arriving, ""));
    }
};

} // namespace

// AGWReceive is entered again while it is still dispatching. The refused registration opens the
// warning with "First" still in the buffer, and the nested call adds its bytes behind it. The
// frame being dispatched must already be off the buffer by then, or the nested call would handle
// it again.
TEST(AGWClient, BytesReadWhileTheWarningIsOpenAreDispatchedOnceAndInOrder) {
    TNestedLoopView view;
    TRecordingTransport transport;
    TStation station(view, transport, "./");
    view.Station = &station;
    transport.Connected = true;
    Probe(station).AGWSocketConnect();
    TTermChannel& channel = LinkChannel(station, 0);
    const std::string refused = BuildAGWHeader(0, 'X', 0, "N0AAA", "", 1) + std::string(1, '\0');
    // The third frame is 36 + 5 = 41 bytes, so 40 of them leave a whole header and "Thir". That
    // rest must survive the return from both calls, to be completed by the last byte.
    view.Arriving = LinkData("Second") + LinkData("Third").substr(0, 40);
    station.Engine.AGWReceive(refused + LinkData("First"));
    // The nested read takes the frames off the buffer in stream order; the outer loop then
    // finds nothing whole left.
    EXPECT_EQ(channel.RecvBuffer, "FirstSecond");
    station.Engine.AGWReceive(LinkData("Third").substr(40));
    EXPECT_EQ(channel.RecvBuffer, "FirstSecondThird");
    EXPECT_EQ(view.Boxes.size(), 1u);
}
