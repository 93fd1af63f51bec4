// The engine client on its own, without a station: its states, the stream cut into frames
// however it arrives, and each frame told as what it means.
#include "agw/ax25_agw.h"
#include "agw/engine_client.h"
#include "support/recording_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every event, written as one line.
struct TEventLog : TEngineEvents {
    // One entry for each callback, in the order the client makes them. Comparing the whole vector
    // therefore checks the wording, the order and that nothing else was told.
    std::vector<std::string> Lines;
    void EngineStatus(const std::string& text) override { Lines.push_back("status " + text); }
    void CallsignRefused() override { Lines.push_back("refused"); }
    void PortsReported() override { Lines.push_back("ports"); }
    void LinkOpened(uint8_t port, const std::string& remote, const std::string& local,
                    const std::string& text) override {
        Lines.push_back("opened " + Where(port, remote, local) + " " + text);
    }
    void LinkData(uint8_t port, const std::string& remote, const std::string& local,
                  const std::string& data) override {
        Lines.push_back("data " + Where(port, remote, local) + " " + data);
    }
    void LinkGone(uint8_t port, const std::string& remote, const std::string& local) override {
        Lines.push_back("gone " + Where(port, remote, local));
    }
    void OutstandingCount(uint8_t port, const std::string& remote, const std::string& local,
                          uint8_t count) override {
        Lines.push_back("outstanding " + Where(port, remote, local) + " " + std::to_string(count));
    }
    void FrameHeard(uint8_t port, const std::string& from, const std::string& text) override {
        Lines.push_back("heard " + std::to_string(port) + " " + from + " " + text);
    }
    void FrameMonitored(const TAGWFrame& frame) override {
        // Building the line from a std::string makes the kind an appended character; a bare
        // literal plus a char would move the pointer instead.
        Lines.push_back(std::string("monitored ") + frame.DataKind + " " +
                        std::to_string(frame.PortNum) + " " + frame.CallFrom + ">" + frame.CallTo +
                        " " + frame.Data);
    }
    // The remote station comes first and the local one after the "<", so port 1 with N0BBB at the
    // far end of N0AAA reads "1:N0BBB<N0AAA". A client that swapped the two callsigns would show
    // up in the log.
    static std::string Where(uint8_t port, const std::string& remote, const std::string& local) {
        return std::to_string(port) + ":" + remote + "<" + local;
    }
};

// The client is built from the transport and the log, and members are constructed in the order
// declared, so Client has to stay last.
struct EngineClient : ::testing::Test {
    TRecordingTransport Transport;
    TEventLog Events;
    TEngineClient Client{Transport, Events};

    // Brings the connection up without an opening call. The flag on the transport is set before
    // the client is told, and the log is cleared last so that "status TNC Active" does not appear
    // in what the tests expect.
    void Up() {
        Transport.Connected = true;
        Client.Connected();
        Events.Lines.clear();
    }
};

std::string Frame(char kind, uint8_t port, const std::string& from, const std::string& to,
                  const std::string& data) {
    // The header carries the true length of the data. A test that needs a wrong length has to
    // patch the header afterwards.
    return BuildAGWHeader(port, kind, 0, from, to, data.size()) + data;
}

TEST_F(EngineClient, StatesFollowTheOpeningAndTheConnectionsEvents) {
    Transport.OpenSucceeds = false;
    Client.OpenTNC("127.0.0.1", 8000);
    EXPECT_EQ(Client.State(), tncInactive);
    Transport.OpenSucceeds = true;
    Client.Reconnect("127.0.0.1", 8000);
    EXPECT_EQ(Client.State(), tncResync);
    Client.Reconnect("127.0.0.1", 8000); // only a lost connection is opened again
    EXPECT_EQ(Transport.Opens, 2);
    Transport.Connected = true;
    Client.Connected();
    EXPECT_TRUE(Client.EngineActive());
    // Failed takes the error by reference and sets it to zero, hence the variable. It also closes
    // the transport, which was marked connected just above.
    int error = 10061;
    Client.Failed(error);
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(Transport.Connected);
    EXPECT_EQ(Client.State(), tncInactive);
    EXPECT_EQ(Events.Lines, (std::vector<std::string>{"status TNC Resync", "status TNC Resync",
                                                      "status TNC Active", "status TNC Inactive"}));
}

TEST_F(EngineClient, StartUpRegistersAsksForMonitoringAndForThePorts) {
    // The connection must be up first, because frames sent while it is down are dropped and
    // nothing would be written.
    Up();
    Client.AGWStartup("N0AAA");
    EXPECT_EQ(Transport.Written,
              (std::vector<std::string>{AGWRegister("N0AAA"), AGWMonitorOn(), AGWAskPorts()}));
}

TEST_F(EngineClient, FramesAreDroppedWhileTheConnectionIsDown) {
    Client.AGWSend(AGWAskPorts());
    EXPECT_TRUE(Transport.Written.empty());
    // Three frames are outstanding here, so the false comes from the connection being down and not
    // from having nothing to ask.
    EXPECT_FALSE(Client.PollOutstanding(0, "N0AAA", "N0BBB", 3));
    EXPECT_TRUE(Transport.Written.empty());
}

TEST_F(EngineClient, PollAsksOnlyForALinkWithFramesOutstanding) {
    Up();
    // With nothing outstanding the poll still returns true though it writes nothing: the result
    // does not say whether a question was sent.
    EXPECT_TRUE(Client.PollOutstanding(1, "N0AAA", "N0BBB", 0));
    EXPECT_TRUE(Transport.Written.empty());
    EXPECT_TRUE(Client.PollOutstanding(1, "N0AAA", "N0BBB", 2));
    EXPECT_EQ(Transport.Written, std::vector<std::string>{AGWAskOutstanding(1, "N0AAA", "N0BBB")});
}

TEST_F(EngineClient, EachKindIsToldAsWhatItMeans) {
    Up();
    // Fifteen frames in one read give thirteen lines. The X frame holding 1, the one-byte Y frame
    // and the H frame add nothing, while the U frame adds two. Y counts are four bytes, lowest
    // first: 00 01 00 00 is 256, told as 255 because the event carries a single byte and a plain
    // cut would give 0. Y frames also name the local station first, the reverse of C, D and d, yet
    // are logged with the remote first.
    const std::string stream =
        Frame('X', 0, "N0AAA", "", std::string(1, '\0')) + Frame('X', 0, "N0AAA", "", "\x01") +
        Frame('G', 0, "", "", "2;Port1 VHF;Port2 UHF;") +
        Frame('C', 1, "N0BBB", "N0AAA", "*** CONNECTED To Station N0BBB") +
        Frame('D', 1, "N0BBB", "N0AAA", "Thi\r") +
        Frame('Y', 1, "N0AAA", "N0BBB", std::string("\x05\0\0\0", 4)) +
        Frame('Y', 1, "N0AAA", "N0BBB", std::string("\0\x01\0\0", 4)) +
        Frame('Y', 1, "N0AAA", "N0BBB", "\x05") + Frame('d', 1, "N0BBB", "N0AAA", "") +
        Frame('U', 0, "N0CCC", "BEACON", "monitor\r[QUORVELANTE-0.06b]") +
        Frame('T', 0, "N0AAA", "N0BBB", "sent") + Frame('I', 1, "N0BBB", "N0AAA", "info") +
        Frame('S', 0, "N0BBB", "N0AAA", "rr") + Frame('K', 0, "", "", std::string("\0raw", 4)) +
        Frame('H', 0, "N0BBB", "", "heard list");
    Client.AGWReceive(stream);
    EXPECT_EQ(Events.Lines, (std::vector<std::string>{
                                "refused",
                                "ports",
                                "opened 1:N0BBB<N0AAA *** CONNECTED To Station N0BBB",
                                "data 1:N0BBB<N0AAA Thi\r",
                                "outstanding 1:N0BBB<N0AAA 5",
                                "outstanding 1:N0BBB<N0AAA 255",
                                "gone 1:N0BBB<N0AAA",
                                "monitored U 0 N0CCC>BEACON monitor\r[QUORVELANTE-0.06b]",
                                "heard 0 N0CCC monitor\r[QUORVELANTE-0.06b]",
                                "monitored T 0 N0AAA>N0BBB sent",
                                "monitored I 1 N0BBB>N0AAA info",
                                "monitored S 0 N0BBB>N0AAA rr",
                                std::string("monitored K 0 > \0raw", 20),
                            }));
    // The leading "2" is the number of ports and not a name, and the closing semicolon does not
    // add an empty one.
    EXPECT_EQ(Client.Ports(), (std::vector<std::string>{"Port1 VHF", "Port2 UHF"}));
    EXPECT_EQ(Client.PendingBytes(), 0u);
}

TEST_F(EngineClient, AFrameInThreeReadsIsToldOnceWhenItIsWhole) {
    Up();
    // The frame is 54 bytes, a header of 36 and 18 of data. The cuts at 20 and 46 fall inside the
    // header and ten bytes into the data, so both parts are met incomplete.
    const std::string frame = Frame('D', 0, "N0BBB", "N0AAA", "Move w.piece C3D4\r");
    Client.AGWReceive(frame.substr(0, 20));
    EXPECT_EQ(Client.PendingBytes(), 20u);
    Client.AGWReceive(frame.substr(20, 26));
    Client.AGWReceive(frame.substr(46));
    EXPECT_EQ(Events.Lines.size(), 1u);
    EXPECT_EQ(Client.PendingBytes(), 0u);
}

TEST_F(EngineClient, AFrameLongerThanAnEngineSendsClosesTheConnectionAndSaysSo) {
    Up();
    // 70,000 bytes in the four length bytes; the frames before it in the read are told.
    std::string tooLong = Frame('D', 0, "N0BBB", "N0AAA", "");
    // The length is stored lowest byte first: 112 + 17 * 256 + 65536 = 70,000. The 4464 bytes sent
    // after the header are what the lower two bytes alone would give, so a client reading only
    // those would take the frame as whole and tell it as data.
    tooLong.replace(28, 4, std::string("\x70\x11\x01\x00", 4));
    Client.AGWReceive(Frame('D', 0, "N0BBB", "N0AAA", "before\r") + tooLong +
                      std::string(4464, 'T'));
    EXPECT_EQ(Events.Lines,
              (std::vector<std::string>{"data 0:N0BBB<N0AAA before\r", "status TNC Reset"}));
    EXPECT_FALSE(Transport.Connected);
    EXPECT_EQ(Client.State(), tncInactive);
    EXPECT_EQ(Client.PendingBytes(), 0u);
    // The next tick opens it again, and the new stream is read from its start.
    Client.Reconnect("127.0.0.1", 8000);
    EXPECT_EQ(Client.State(), tncResync);
    Up();
    Client.AGWReceive(Frame('D', 0, "N0BBB", "N0AAA", "after\r"));
    EXPECT_EQ(Events.Lines, std::vector<std::string>{"data 0:N0BBB<N0AAA after\r"});
}

TEST_F(EngineClient, ANewConnectionStartsWithoutTheBytesOfTheOldOne) {
    Up();
    // Thirty bytes end in the middle of the length field. If they were kept, the first bytes of
    // the next connection would be read as the rest of this header and every later frame would be
    // cut in the wrong place.
    Client.AGWReceive(Frame('D', 0, "N0BBB", "N0AAA", "cut off").substr(0, 30));
    Client.Disconnected();
    Client.Connected();
    EXPECT_EQ(Client.PendingBytes(), 0u);
}

TEST_F(EngineClient, WhileClosingOnlyTheLinksClosingAreTold) {
    Up();
    Client.ListenOnlyForClosures(true);
    // The data and port frames still have to be cut from the stream, or the closing behind them
    // would not be found; they just cause no event and leave the list of ports empty.
    Client.AGWReceive(Frame('D', 0, "N0BBB", "N0AAA", "Thi\r") + Frame('G', 0, "", "", "1;P;") +
                      Frame('d', 0, "N0BBB", "N0AAA", ""));
    EXPECT_EQ(Events.Lines, std::vector<std::string>{"gone 0:N0BBB<N0AAA"});
    EXPECT_TRUE(Client.Ports().empty());
}

} // namespace
