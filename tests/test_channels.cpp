// The channel table: link state and its panel, connect and disconnect requests, link reports,
// refusals while the channel is busy, and the send queue under the Paclen and frame limits.
#include "support/linked_station.h"
#include "support/temp_folder.h"
#include "tests/support/link_table_probe.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs a whole station against a recorded transport and a recorded view, so a case can read back
// the frames written and the panel, buttons and message boxes shown. A case first brings the
// engine or a link up with a helper, then acts through the probe, a public station method or a
// frame given to AGWDispatch. Where a state is awkward to reach, WritableChannel plants the fields
// directly. Written frames pile up in the transport, so a case that checks only its last step
// clears them first. Channel 0 carries the link under test, and a default TTermChannel is the
// yardstick for a channel that keeps nothing.
struct TPanelCase {
    uint8_t State;
    const char* Text;
};

TEST(Channels, PanelShowsTheStateOfChannelZeroWithTheOneBasedPort) {
    const std::vector<TPanelCase> cases{
        {lsNotConnected, "Not connected"},
        {lsConnecting, "Connecting to 3:G0ABC-2"},
        {lsConnected, "Link with 3:G0ABC-2"},
        {lsDisconnecting, "Disconnecting from 3:G0ABC-2"},
    };
    for (const TPanelCase& c : cases) {
        TRecordedStation s;
        WritableChannel(s.Station.Links, 0).LinkState = c.State;
        // Ports are counted from 0 inside the station and from 1 on the panel, so port 2 here must
        // read as 3 in the expected text.
        WritableChannel(s.Station.Links, 0).RadioPort = 2;
        WritableChannel(s.Station.Links, 0).RemoteCall = "G0ABC-2";
        // The fields were planted directly, so the case asks for the redraw itself.
        Probe(s.Station).ShowLinkState();
        EXPECT_EQ(s.View.Panel(TPanel::Link), c.Text);
        // Exactly one of the two buttons is enabled in each state. Disconnect stays enabled while
        // connecting, so a call can be cancelled, and while disconnecting, so a second press can
        // force the channel free.
        EXPECT_EQ(s.View.Enabled[TToolButton::Disconnect], c.State != lsNotConnected);
        EXPECT_EQ(s.View.Enabled[TToolButton::Connect], c.State == lsNotConnected);
    }
}

TEST(Channels, ResetForgetsBothLinksTheGameAndThePorts) {
    TRecordedStation s;
    LinkAsClient(s);
    s.Station.Session.Start();
    WritableChannel(s.Station.Links, 0).SendQueue = "waiting";
    WritableChannel(s.Station.Links, 0).RecvBuffer = "half a li";
    // Channel 1 gets a value too, since a reset that cleared only channel 0 would otherwise pass.
    WritableChannel(s.Station.Links, 1).RemoteCall = "OTHER";
    EnginePorts(s, {"Port1 radio"});
    Probe(s.Station).ResetChannels();
    // Comparing the whole channel with a default one catches the queue, the half-received line and
    // the callsigns together, with no check for each field.
    EXPECT_EQ(s.Station.Links.Channel(0), TTermChannel{});
    EXPECT_EQ(s.Station.Links.Channel(1), TTermChannel{});
    EXPECT_TRUE(s.Station.Engine.Ports().empty());
    // LinkAsClient made this station the client. Being the server is the resting role, so the
    // reset must put it back.
    EXPECT_EQ(s.Station.Session.Game().IsServer, 1);
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 0);
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Not connected");
}

TEST(Channels, FindChannelComparesCallsignsByteForByteAndThePort) {
    TRecordedStation s;
    WritableChannel(s.Station.Links, 0).LocalCall = "LOCAL";
    WritableChannel(s.Station.Links, 0).RemoteCall = "REMOTE";
    WritableChannel(s.Station.Links, 0).RadioPort = 1;
    WritableChannel(s.Station.Links, 0).LinkState = lsConnected;
    EXPECT_EQ(s.Station.Links.FindChannel("LOCAL", "REMOTE", 1), 0);
    // The result is the channel's index or -1. Only the case of the local call differs here, which
    // is enough to miss.
    EXPECT_EQ(s.Station.Links.FindChannel("local", "REMOTE", 1), -1);
    EXPECT_EQ(s.Station.Links.FindChannel("LOCAL", "REMOTE", 0), -1);
    // The local call comes first and the remote second; a swapped pair is a different link and
    // must not match.
    EXPECT_EQ(s.Station.Links.FindChannel("REMOTE", "LOCAL", 1), -1);
}

TEST(Channels, FreeChannelHoldsNoLinkToFindEvenByItsEmptyFields) {
    TRecordedStation s;
    // A free channel has empty callsigns and port 0, so comparing these fields alone would wrongly
    // return 0. The link state has to be checked as well.
    EXPECT_EQ(s.Station.Links.FindChannel("", "", 0), -1);
    WritableChannel(s.Station.Links, 0).LocalCall = "LOCAL";
    WritableChannel(s.Station.Links, 0).RemoteCall = "REMOTE";
    // The callsigns and port now match, but the state is still lsNotConnected, so there is no link
    // to find.
    EXPECT_EQ(s.Station.Links.FindChannel("LOCAL", "REMOTE", 0), -1);
    for (uint8_t state : {lsConnecting, lsConnected, lsDisconnecting}) {
        WritableChannel(s.Station.Links, 0).LinkState = state;
        // The cast makes a failure print the state as a number, as a uint8_t would be streamed as
        // a character.
        EXPECT_EQ(s.Station.Links.FindChannel("LOCAL", "REMOTE", 0), 0) << int(state);
    }
}

TEST(Channels, DataForNoLinkSetsUpNoPhantomGameAndTheNextLinkGetsTheBoard) {
    TRecordedStation s;
    EngineUp(s);
    // Empty callsigns on port 0 are what the free channel's fields hold.
    s.Station.Engine.AGWDispatch(EngineFrame('D', 0, "", "", TagLine));
    // Four zero bytes report that no frames are outstanding. Together with the data and close
    // frames around it, this tries three kinds of report against a channel that has no link.
    s.Station.Engine.AGWDispatch(EngineFrame('Y', 0, "", "", std::string(4, '\0')));
    s.Station.Engine.AGWDispatch(EngineFrame('d', 0, "", "", ""));
    EXPECT_EQ(s.Station.Links.Channel(0), TTermChannel{});
    EXPECT_TRUE(s.Transport.Written.empty());

    // The reports name the remote station first and the local one second, the reverse of
    // FindChannel and ConnectStation.
    Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", "*** CONNECTED To Station REMOTE");
    s.Station.Engine.AGWDispatch(EngineFrame('D', 0, "REMOTE", "LOCAL", TagLine));
    EXPECT_EQ(s.Station.Links.Channel(0).TagReceived, 1);
    // The called station sends its tag when the link comes up and its board once the caller's tag
    // arrives. Had the earlier stray tag been counted, this exchange would not start from a clean
    // channel.
    EXPECT_EQ(AllDataSent(s), TagLine + ("B" + s.Station.Session.Game().GetBoardText() + "\r"));
}

TEST(Channels, LinkReportStartsTheLinkWithFreshLinkState) {
    TRecordedStation s;
    EngineUp(s);
    // Calling first matters: it marks the channel as outgoing and fills in the callsigns, which
    // the report must keep while it wipes the rest.
    Probe(s.Station).ConnectStation(0, "LOCAL", "REMOTE", "", 0);
    TTermChannel& channel = WritableChannel(s.Station.Links, 0);
    // Whatever the channel held while the call was being set up belongs to no link.
    channel.TagReceived = 1;
    channel.Outstanding = 7;
    channel.SendQueue = "old queue";
    channel.RecvBuffer = "old tail";
    channel.RecvOverflow = 1;
    // Removes the connect request, so that the check at the end sees only what the report caused
    // to be sent.
    s.Transport.Written.clear();
    Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", "*** CONNECTED With REMOTE");
    TTermChannel expected;
    expected.LocalCall = "LOCAL";
    expected.RemoteCall = "REMOTE";
    expected.LinkState = lsConnected;
    expected.Outgoing = 1;
    // The link's timers start with it (their rules are tested on their own): the caller
    // awaits the other's tag.
    EXPECT_TRUE(channel.Exchange.Awaiting());
    // The timers are copied from the channel itself, so the comparison below judges the other
    // fields alone.
    expected.Exchange = channel.Exchange;
    expected.Idle = channel.Idle;
    EXPECT_EQ(channel, expected);
    // The caller stays silent at this point; the called station's tag has to come first.
    EXPECT_TRUE(s.Transport.Written.empty());
    EXPECT_EQ(s.Station.Session.Game().IsServer, 0);
}

// The engine reports a link already up again when it reset the link (the other side's engine
// called once more): the link and what was received stay, and as what was in flight may be
// lost, the tag goes again from a server, and from a caller that has answered before.
TEST(Channels, SecondConnectedReportForTheLinkAlreadyUpKeepsItAndSendsTheTagAgain) {
    // Both wordings are crossed with both roles. On a new link the wording decides who called, but
    // here it must not turn a server into a caller or the reverse.
    for (const char* text : {"*** CONNECTED To Station REMOTE", "*** CONNECTED With REMOTE"}) {
        SCOPED_TRACE(text);
        for (bool server : {true, false}) {
            SCOPED_TRACE(server ? "server" : "client");
            TRecordedStation s;
            if (server)
                LinkAsServer(s);
            else
                LinkAsClient(s);
            WritableChannel(s.Station.Links, 0).RecvBuffer = "half a li";
            // This is a copy, while the one taken after the report is a reference, so the earlier
            // values survive the dispatch for comparison.
            const TTermChannel before = s.Station.Links.Channel(0);
            s.Station.Engine.AGWDispatch(EngineFrame('C', 0, "REMOTE", "LOCAL", text));
            const TTermChannel& after = s.Station.Links.Channel(0);
            EXPECT_EQ(after.LinkState, lsConnected);
            EXPECT_EQ(after.TagReceived, 1);
            EXPECT_EQ(after.Outgoing, before.Outgoing);
            EXPECT_EQ(after.RecvBuffer, "half a li");
            // One tag and nothing else: a repeated report does not by itself make a server send
            // its board again.
            EXPECT_EQ(DataSent(s), std::vector<std::string>{TagLine});
        }
    }
    // A caller still waiting for the first tag has nothing to repeat.
    TRecordedStation s;
    EngineUp(s);
    Probe(s.Station).ConnectStation(0, "LOCAL", "REMOTE", "", 0);
    Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", "*** CONNECTED With REMOTE");
    // The first report brought the link up and the second repeats it, with no tag received in
    // between.
    Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", "*** CONNECTED With REMOTE");
    EXPECT_TRUE(DataSent(s).empty());
}

TEST(Channels, ConnectWithoutEngineChangesNothing) {
    TRecordedStation s;
    Probe(s.Station).ConnectStation(0, "LOCAL", "REMOTE", "", 0);
    EXPECT_EQ(s.Station.Links.Channel(0).LinkState, lsNotConnected);
    // The role must not change to client when no request could be sent, or the game would be left
    // waiting as the client of a call that was never placed.
    EXPECT_EQ(s.Station.Session.Game().IsServer, 1);
    EXPECT_TRUE(s.Transport.Written.empty());
}

TEST(Channels, ConnectAsksDirectlyOrViaTheDigipeatersAndMakesThisStationTheClient) {
    struct TCase {
        const char* Digis;
        char Kind;
    };
    // Without digipeaters the request is a 'C' frame; with a list it is a 'v' frame that carries
    // the list.
    for (const TCase& c : {TCase{"", 'C'}, TCase{"WIDE1-1,RELAY", 'v'}}) {
        TRecordedStation s;
        EngineUp(s);
        Probe(s.Station).ConnectStation(0, "LOCAL", "REMOTE", c.Digis, 2);
        const auto frames = WrittenFrames(s);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].DataKind, c.Kind);
        EXPECT_EQ(frames[0].PortNum, 2);
        EXPECT_EQ(frames[0].PID, PidNoLayer3);
        EXPECT_EQ(frames[0].CallFrom, "LOCAL");
        EXPECT_EQ(frames[0].CallTo, "REMOTE");
        // The decoded fields above don't include the digipeaters, so the raw bytes are compared
        // with the builder's result as well.
        EXPECT_EQ(s.Transport.Written[0],
                  c.Kind == 'C' ? AGWConnect(2, "LOCAL", "REMOTE", PidNoLayer3)
                                : AGWConnectVia(2, "LOCAL", "REMOTE", c.Digis, PidNoLayer3));
        // The role changes when the call is placed, not when the link comes up.
        EXPECT_EQ(s.Station.Session.Game().IsServer, 0);
        EXPECT_EQ(s.View.Panel(TPanel::Link), "Connecting to 3:REMOTE");
    }
}

TEST(Channels, ConnectOnABusyChannelSendsNothing) {
    TRecordedStation s;
    LinkAsServer(s);
    Probe(s.Station).ConnectStation(0, "LOCAL", "THIRD", "", 0);
    // LinkAsServer leaves the transport record empty, so no clearing is needed before this check.
    EXPECT_TRUE(s.Transport.Written.empty());
    EXPECT_EQ(s.Station.Links.Channel(0).RemoteCall, "REMOTE");
    EXPECT_EQ(s.Station.Session.Game().IsServer, 1);
}

TEST(Channels, SecondDisconnectFreesTheChannelAndTheLateCloseReportIsIgnored) {
    TRecordedStation s;
    LinkAsClient(s, "LOCAL", "REMOTE", 1);
    // The first press asks the engine to close the link and waits for its report. The channel
    // still holds the link meanwhile, which is why the panel can name it.
    s.Station.ToolButton9Click();
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Disconnecting from 2:REMOTE");
    // The station takes back the server role with the request, before the engine has confirmed
    // anything.
    EXPECT_EQ(s.Station.Session.Game().IsServer, 1);
    // The second press doesn't wait any longer: it sends the request once more and frees the
    // channel at once, so an engine that never answers can't block it.
    s.Station.ToolButton9Click();
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Not connected");
    EXPECT_EQ(s.Station.Links.Channel(0), TTermChannel{});
    const auto frames = WrittenFrames(s);
    ASSERT_EQ(frames.size(), 2u);
    for (const TAGWFrame& frame : frames) {
        EXPECT_EQ(frame.DataKind, 'd');
        EXPECT_EQ(frame.PortNum, 1);
        EXPECT_EQ(frame.CallFrom, "LOCAL");
        EXPECT_EQ(frame.CallTo, "REMOTE");
    }
    s.Transport.Written.clear();
    // By now no channel holds this link, so the report has nothing to close and must not provoke a
    // reply.
    s.Station.Engine.AGWDispatch(EngineFrame('d', 1, "REMOTE", "LOCAL", "*** DISCONNECTED"));
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Not connected");
    EXPECT_TRUE(s.Transport.Written.empty());
}

TEST(Channels, DisconnectCancelsAConnectAttemptAndDoesNothingWhenIdle) {
    TRecordedStation s;
    EngineUp(s);
    // The engine is up, so it is the idle channel alone that stops the request.
    Probe(s.Station).DisconnectChannel(0);
    EXPECT_TRUE(s.Transport.Written.empty());
    Probe(s.Station).ConnectStation(0, "LOCAL", "REMOTE", "", 0);
    Probe(s.Station).DisconnectChannel(0);
    ASSERT_EQ(s.Transport.Written.size(), 2u);
    // Entry 0 is the connect request and entry 1 the disconnect, which names the same port and
    // callsigns.
    EXPECT_EQ(s.Transport.Written[1], AGWDisconnect(0, "LOCAL", "REMOTE", PidNoLayer3));
    // A cancelled call also waits for the engine's report; the channel is not free yet.
    EXPECT_EQ(s.Station.Links.Channel(0).LinkState, lsDisconnecting);
}

TEST(Channels, CalledStationSendsItsTagAtOnceAndTheCallerWaits) {
    struct TCase {
        const char* Text;
        uint8_t Outgoing;
        std::string Sent;
    };
    const std::vector<TCase> cases{
        {"*** CONNECTED To Station REMOTE\r", 0, TagLine},
        {"*** CONNECTED With REMOTE\r", 1, ""},
    };
    for (const TCase& c : cases) {
        TRecordedStation s;
        EngineUp(s);
        // No call was placed beforehand, so the role comes from the report's wording alone: "To
        // Station" means this station was called, "With" that it is the caller.
        Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", c.Text);
        EXPECT_EQ(s.Station.Links.Channel(0).LinkState, lsConnected) << c.Text;
        EXPECT_EQ(s.Station.Links.Channel(0).Outgoing, c.Outgoing) << c.Text;
        EXPECT_EQ(AllDataSent(s), c.Sent) << c.Text;
        EXPECT_EQ(s.View.Panel(TPanel::Link), "Link with 1:REMOTE");
    }
}

TEST(Channels, LinkFromAnotherStationWhileChannelZeroIsBusyIsRefused) {
    struct TCase {
        bool Linked;
        uint8_t State;
        const char* Panel;
    };
    // The channel is busy both while a call is being set up and once the link is up, so each state
    // has a row.
    for (const TCase& c : {TCase{false, lsConnecting, "Connecting to 1:REMOTE"},
                           TCase{true, lsConnected, "Link with 1:REMOTE"}}) {
        TRecordedStation s;
        EngineUp(s);
        if (c.Linked)
            LinkAsClient(s);
        else
            Probe(s.Station).ConnectStation(0, "LOCAL", "REMOTE", "", 0);
        // Both setups may have written frames, and the refusal must be the only one counted.
        s.Transport.Written.clear();
        s.Station.Engine.AGWDispatch(
            EngineFrame('C', 1, "INTRUDER", "LOCAL", "*** CONNECTED To INTRUDER"));
        ASSERT_EQ(s.Transport.Written.size(), 1u);
        // The refusal names the intruder's port and callsign. Using those of channel 0 would cut
        // the link that has to survive.
        EXPECT_EQ(s.Transport.Written[0], AGWDisconnect(1, "LOCAL", "INTRUDER", PidNoLayer3));
        EXPECT_EQ(s.Station.Links.Channel(0).LinkState, c.State);
        EXPECT_EQ(s.Station.Links.Channel(0).RemoteCall, "REMOTE");
        // The tag count shows that the link's exchange was left alone: 1 where the tags had
        // passed, 0 while still calling.
        EXPECT_EQ(s.Station.Links.Channel(0).TagReceived, c.Linked ? 1 : 0);
        EXPECT_EQ(s.Station.Session.Game().IsServer, 0);
        EXPECT_EQ(s.View.Panel(TPanel::Link), c.Panel);
    }
}

TEST(Channels, LinkReportedForTheStationBeingCalledConnectsIt) {
    TRecordedStation s;
    EngineUp(s);
    Probe(s.Station).ConnectStation(0, "LOCAL", "REMOTE", "", 0);
    // The frame comes from REMOTE to LOCAL on port 0, which matches the call being placed, so the
    // busy channel accepts it where a stranger's report is refused.
    s.Station.Engine.AGWDispatch(
        EngineFrame('C', 0, "REMOTE", "LOCAL", "*** CONNECTED With REMOTE"));
    EXPECT_EQ(s.Station.Links.Channel(0).LinkState, lsConnected);
    EXPECT_EQ(s.Station.Session.Game().IsServer, 0);
}

TEST(Channels, TheColourPlayedChangesOnlyWithABoardTextOrAReset) {
    // A call placed, failing or dropping leaves the board facing the colour played; only a
    // board text read (the server's board, the settings) or a station becoming the server of
    // its position changes it.
    struct TCase {
        const char* What;
        bool AsClient;    // linked as the client first, the server's board read
        uint8_t IsServer; // afterwards
        // True when the station ends up playing the server's colour, false when it still plays the
        // one it had as the client.
        bool ServerColourPlayed;
    };
    const std::vector<TCase> cases{
        {"call", false, 0, true},       {"call failed", false, 1, true},
        {"disconnect", true, 1, false}, {"link closed", true, 1, false},
        {"reset", true, 1, false},      {"called", true, 1, true},
        {"settings", true, 1, true},
    };
    // Each row runs with both colours, so a result that merely equals a fixed default can't pass.
    for (uint8_t serverColour : {cWhite, cBlack})
        for (const TCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.What << " server colour " << int(serverColour));
            // The last character of the board text gives the server's colour, so the first 69 are
            // kept and the digit is replaced.
            const std::string boardText =
                std::string(DefaultBoardText.substr(0, 69)) + std::to_string(serverColour);
            TTempFolder folder("side");
            folder.Write(SettingsFileName,
                         "[Station setup]\nIncomingCall=LOCAL\n[Game]\nBoardInfo=" + boardText +
                             "\n");
            TRecordedStation s(folder.Folder());
            Probe(s.Station).LoadSettings();
            EngineUp(s);
            if (c.AsClient) {
                LinkAsClient(s);
                Probe(s.Station).ReceiveText(0, "B" + boardText + "\r");
                // The client plays the other colour. This has to hold before the step under test,
                // or the rows that expect the colour to stay would prove nothing.
                ASSERT_EQ(s.Station.Session.Game().LocalColour, 1 - serverColour);
            }
            const std::string what = c.What;
            if (what == "call") Probe(s.Station).ConnectStation(0, "LOCAL", "REMOTE", "", 0);
            if (what == "call failed") {
                Probe(s.Station).ConnectStation(0, "LOCAL", "REMOTE", "", 0);
                // A close report arriving while the call is still being set up means that the call
                // failed.
                s.Station.Engine.AGWDispatch(EngineFrame('d', 0, "REMOTE", "LOCAL", ""));
            }
            if (what == "disconnect") Probe(s.Station).DisconnectChannel(0);
            // The "called" row needs the old link closed first, because a call from OTHER would be
            // refused while channel 0 is busy.
            if (what == "link closed" || what == "called")
                s.Station.Engine.AGWDispatch(EngineFrame('d', 0, "REMOTE", "LOCAL", ""));
            if (what == "called")
                s.Station.Engine.AGWDispatch(
                    EngineFrame('C', 0, "OTHER", "LOCAL", "*** CONNECTED To Station OTHER"));
            if (what == "reset") Probe(s.Station).ResetChannels();
            // The settings hold the same board text as the one received, now read as the server's
            // own, so the colour turns back to the server's.
            if (what == "settings") Probe(s.Station).LoadSettings();
            EXPECT_EQ(s.Station.Session.Game().IsServer, c.IsServer);
            EXPECT_EQ(s.Station.Session.Game().LocalColour,
                      c.ServerColourPlayed ? serverColour : static_cast<uint8_t>(1 - serverColour));
        }
}

TEST(Channels, ClosedLinkResetsTheChannelAndTheGame) {
    TRecordedStation s;
    LinkAsServer(s);
    // The game is started first, as otherwise GameStarted would be 0 without the close having done
    // anything.
    s.Station.Session.Start();
    s.Station.Engine.AGWDispatch(
        EngineFrame('d', 0, "REMOTE", "LOCAL", "*** DISCONNECTED From REMOTE"));
    EXPECT_EQ(s.Station.Links.Channel(0), TTermChannel{});
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 0);
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Not connected");
}

TEST(Channels, QueueOf300BytesGoesOutAsPaclenPieces) {
    TRecordedStation s;
    LinkAsServer(s);
    s.Station.Settings.Paclen = 128;
    std::string text;
    // The letters run in a cycle of 26, which doesn't divide 128, so the pieces begin with 'a',
    // 'y' and 'w' and a swapped or repeated one shows up.
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('a' + i % 26);
    WritableChannel(s.Station.Links, 0).SendQueue = text;
    Probe(s.Station).SendQueued(0);
    const auto pieces = DataSent(s);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].size(), 128u);
    EXPECT_EQ(pieces[1].size(), 128u);
    // 300 bytes make two full pieces of 128 and a rest of 44, which goes out at once and doesn't
    // wait to be filled up.
    EXPECT_EQ(pieces[2].size(), 44u);
    EXPECT_EQ(pieces[0] + pieces[1] + pieces[2], text);
    // Outstanding counts frames, not bytes, and grows by one for each piece handed to the engine.
    EXPECT_EQ(s.Station.Links.Channel(0).Outstanding, 3);
    EXPECT_TRUE(s.Station.Links.Channel(0).SendQueue.empty());
    const auto frames = WrittenFrames(s);
    EXPECT_EQ(frames[0].CallFrom, "LOCAL");
    EXPECT_EQ(frames[0].CallTo, "REMOTE");
    EXPECT_EQ(frames[0].PID, PidNoLayer3);
}

TEST(Channels, TwentyFramesInTheEngineHoldTheQueueUntilItReportsFewer) {
    TRecordedStation s;
    LinkAsServer(s);
    s.Station.Settings.Paclen = 10;
    // One below the limit of 20, so a single piece of 10 fits and 25 of the 35 bytes have to stay
    // queued.
    WritableChannel(s.Station.Links, 0).Outstanding = 19;
    WritableChannel(s.Station.Links, 0).SendQueue = std::string(35, 'x');
    Probe(s.Station).SendQueued(0);
    EXPECT_EQ(DataSent(s).size(), 1u);
    EXPECT_EQ(s.Station.Links.Channel(0).Outstanding, 20);
    EXPECT_EQ(s.Station.Links.Channel(0).SendQueue.size(), 25u);

    // Still full: nothing more goes out.
    Probe(s.Station).SendQueued(0);
    EXPECT_EQ(DataSent(s).size(), 1u);

    // The engine now reports 0 outstanding frames, which itself restarts the sending. This report
    // names the local station first, unlike the link and data frames.
    s.Station.Engine.AGWDispatch(EngineFrame('Y', 0, "LOCAL", "REMOTE", std::string(4, '\0')));
    // The 25 bytes left go out as 10, 10 and 5, which with the first piece makes four frames.
    EXPECT_EQ(DataSent(s).size(), 4u);
    EXPECT_EQ(AllDataSent(s), std::string(35, 'x'));
    // The count starts again from the reported 0, so only the three new frames are in it.
    EXPECT_EQ(s.Station.Links.Channel(0).Outstanding, 3);
}

TEST(Channels, PaclenOfZeroStillSendsTheQueueInDefaultSizedPieces) {
    TRecordedStation s;
    LinkAsServer(s);
    // A piece length of 0 would never shorten the queue if used as it stands. The pieces are 80
    // bytes long instead, so 200 bytes go out as 80, 80 and 40.
    s.Station.Settings.Paclen = 0;
    WritableChannel(s.Station.Links, 0).SendQueue = std::string(200, 'z');
    Probe(s.Station).SendQueued(0);
    const auto pieces = DataSent(s);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].size(), 80u);
    EXPECT_EQ(pieces[1].size(), 80u);
    EXPECT_EQ(pieces[2].size(), 40u);
    EXPECT_TRUE(s.Station.Links.Channel(0).SendQueue.empty());
}

TEST(Channels, QueuedTextIsDroppedWhileTheEngineIsDown) {
    TRecordedStation s;
    LinkAsServer(s);
    EngineReconnecting(s);
    WritableChannel(s.Station.Links, 0).SendQueue = "T lost\r";
    Probe(s.Station).SendQueued(0);
    EXPECT_TRUE(s.Transport.Written.empty());
    // The queue is emptied, not kept for later, so the old text can't go out when the engine comes
    // back.
    EXPECT_TRUE(s.Station.Links.Channel(0).SendQueue.empty());
    // Nothing was handed over, so the dropped text must not count towards the frame limit.
    EXPECT_EQ(s.Station.Links.Channel(0).Outstanding, 0);
}

struct TCallCase {
    const char* Name;
    // The port as shown to the user, counted from 1.
    const char* Port;
    const char* Call;
    const char* Warning; // empty when none
    bool Connects;
};

TEST(Channels, ConnectToCallFromTheHeardList) {
    // The checks differ in how they refuse: a missing port or callsign is passed over silently,
    // while the other refusals show one warning each.
    const std::vector<TCallCase> cases{
        {"heard via digipeaters", "1", "G0ABC*", "", true},
        {"no port", "", "G0ABC", "", false},
        {"no callsign", "1", "*", "", false},
        {"invalid callsign", "1", "G0ABC-99", "Invalid callsign!", false},
        {"own callsign", "1", "MYCALL", "You can't connect to your own callsign!", false},
        {"already linked", "2", "REMOTE", "Station is already connected!", false},
        {"channel busy", "1", "G0ABC", "There are no free channels!", false},
    };
    for (const TCallCase& c : cases) {
        TRecordedStation s;
        s.Station.Settings.MyCall = "MYCALL";
        EngineUp(s);
        // The setup is chosen by the row's name, so renaming one of the two linked rows would
        // silently drop its link.
        const std::string name = c.Name;
        if (name == "already linked" || name == "channel busy")
            LinkAsServer(s, "MYCALL", "REMOTE", 1);
        s.Station.ConnectToCall(c.Port, c.Call);
        const auto warnings = s.View.Boxes;
        // Looks at the first character, as an empty string marks a row without a warning.
        if (*c.Warning) {
            ASSERT_EQ(warnings.size(), 1u) << c.Name;
            EXPECT_EQ(warnings[0].first, "warn");
            EXPECT_EQ(warnings[0].second, c.Warning);
        } else {
            EXPECT_TRUE(warnings.empty()) << c.Name;
        }
        if (c.Connects) {
            ASSERT_EQ(s.Transport.Written.size(), 1u) << c.Name;
            // The asterisk after the callsign in the list is taken off, and the listed port "1"
            // becomes port 0 in the request.
            EXPECT_EQ(s.Transport.Written[0], AGWConnect(0, "MYCALL", "G0ABC", PidNoLayer3));
            EXPECT_EQ(s.Station.Links.Channel(0).LinkState, lsConnecting);
        } else {
            EXPECT_TRUE(s.Transport.Written.empty()) << c.Name;
        }
    }
}

TEST(Channels, ConnectToCallNeedsAnOwnCallsign) {
    TRecordedStation s;
    s.Station.Settings.MyCall = "";
    EngineUp(s);
    s.Station.ConnectToCall("1", "G0ABC");
    EXPECT_TRUE(s.Transport.Written.empty());
    // An empty own callsign ends the attempt without a warning, unlike an invalid one for the
    // other station.
    EXPECT_TRUE(s.View.Boxes.empty());
}

TEST(Channels, ShutdownClosesTheEngineConnectionWithoutDisconnectRequests) {
    TRecordedStation s;
    LinkAsServer(s);
    EnginePorts(s, {"Port1"});
    s.Station.CallList = {{"G0ABC", ""}};
    Probe(s.Station).ShutdownLinks();
    EXPECT_FALSE(s.Transport.Connected);
    // No disconnect request is written although the link was up; closing the connection is all
    // that happens.
    EXPECT_TRUE(s.Transport.Written.empty());
    EXPECT_TRUE(s.Station.Engine.Ports().empty());
    EXPECT_TRUE(s.Station.CallList.empty());
}

} // namespace
