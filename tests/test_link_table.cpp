// The channel table on its own, over a recorded frame sink instead of an engine: links asked
// for, reported, refused and closed, the queue cut into frames, and received lines.
#include "agw/ax25_agw.h"
#include "link/link_table.h"
#include "tests/support/link_table_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the engine's place under the table: a frame the table sends is parsed and kept in order,
// so a test reads its kind, callsigns and data instead of raw bytes. Active is what the table
// hears when it asks whether the engine is up.
struct TRecordedSink : TFrameSink {
    bool Active = true;
    std::vector<TAGWFrame> Frames;
    bool EngineActive() const override { return Active; }
    void AGWSend(const std::string& frame) override { Frames.push_back(ParseAGWFrame(frame)); }
};

// Sink must stay declared before Links: members are built in that order, and Links is constructed
// with the sink.
struct LinkTable : ::testing::Test {
    TRecordedSink Sink;
    TLinkTable Links{Sink};

    // Channel 0 holds a link that the other station opened.
    void Called() {
        // A failed ASSERT here returns from Called alone, so the test body still runs on. Clearing
        // the frames afterwards lets a test count from zero.
        ASSERT_EQ(Links.LinkReport(0, "N0BBB", "N0AAA", "*** CONNECTED To Station N0BBB"), 0);
        Sink.Frames.clear();
    }
    // Counts data bytes of 'D' frames alone, so requests such as 'd' or 'Y' do not disturb the
    // expected pieces.
    std::vector<size_t> PieceSizes() const {
        std::vector<size_t> sizes;
        for (const TAGWFrame& frame : Sink.Frames)
            if (frame.DataKind == 'D') sizes.push_back(frame.Data.size());
        return sizes;
    }
};

TEST_F(LinkTable, ALinkAskedForIsReportedUpAsTheCallersOwn) {
    ASSERT_TRUE(Links.ConnectStation(0, "N0AAA", "N0BBB", "WIDE1-1", 2));
    // Ports count from 0 in the calls and from 1 in the text, so port 2 reads as 3.
    EXPECT_EQ(Links.LinkStateText(), "Connecting to 3:N0BBB");
    ASSERT_EQ(Sink.Frames.size(), 1u);
    // The digipeater path makes this a 'v' request; without a path the call goes out as 'C'.
    EXPECT_EQ(Sink.Frames[0].DataKind, 'v');
    EXPECT_FALSE(Links.ConnectStation(0, "N0AAA", "N0CCC", "", 2)) << "the channel is in use";
    // A report names the other station first and the own call second, the reverse of
    // ConnectStation. The result is the channel taken, or -1 when no new link begins.
    EXPECT_EQ(Links.LinkReport(2, "N0BBB", "N0AAA", "*** CONNECTED With N0BBB"), 0);
    EXPECT_EQ(Links.Channel(0).Outgoing, 1);
    EXPECT_EQ(Links.LinkStateText(), "Link with 3:N0BBB");
    EXPECT_FALSE(Links.IsLinked()) << "the tag has not come yet";
    EXPECT_EQ(Links.LinkReport(2, "N0BBB", "N0AAA", "*** CONNECTED With N0BBB"), -1)
        << "the engine repeating itself starts nothing new";
}

TEST_F(LinkTable, NothingIsAskedForWhileTheEngineIsDown) {
    Sink.Active = false;
    EXPECT_FALSE(Links.ConnectStation(0, "N0AAA", "N0BBB", "", 0));
    // A failed request must leave no trace, or the channel would count as in use at the next call.
    EXPECT_EQ(Links.Channel(0), TTermChannel{});
    EXPECT_TRUE(Sink.Frames.empty());
}

TEST_F(LinkTable, ASecondStationIsRefusedWhileChannelZeroIsBusy) {
    Called();
    EXPECT_EQ(Links.LinkReport(0, "N0CCC", "N0AAA", "*** CONNECTED To Station N0CCC"), -1);
    ASSERT_EQ(Sink.Frames.size(), 1u);
    EXPECT_EQ(Sink.Frames[0].DataKind, 'd');
    EXPECT_EQ(Sink.Frames[0].CallTo, "N0CCC");
    EXPECT_EQ(Links.Channel(0).RemoteCall, "N0BBB");
}

// With a busy line the second station hears it on channel 1 before its link ends: once the
// engine holds no frame of it, or after TurnAwayMs whatever it holds. Channel 0 is untouched,
// and the reports about the turned-away link are taken by the table.
TEST_F(LinkTable, ASecondStationWithABusyLineHearsItBeforeItsLinkEnds) {
    for (const bool acknowledged : {true, false}) {
        SCOPED_TRACE(acknowledged ? "sent" : "never acknowledged");
        // Both runs share one fixture, so channel 1 is reset here and channel 0 at the end of the
        // loop; otherwise the second Called would find channel 0 busy.
        Links.ResetChannel(1);
        Called();
        const TTermChannel first = Links.Channel(0);
        EXPECT_EQ(Links.LinkReport(0, "N0CCC", "N0AAA", "*** CONNECTED To Station N0CCC", "Busy."),
                  -1);
        ASSERT_EQ(Sink.Frames.size(), 1u);
        EXPECT_EQ(Sink.Frames[0].DataKind, 'D');
        EXPECT_EQ(Sink.Frames[0].CallTo, "N0CCC");
        // The busy text travels as an ordinary line: a leading T, the text and a closing CR.
        EXPECT_EQ(Sink.Frames[0].Data, "TBusy.\r");
        EXPECT_EQ(Links.FindChannel("N0AAA", "N0CCC", 0), -1) << "the station never sees it";
        // The wait is counted from this tick, at 1000, since the report itself carries no time.
        Links.TurnAwayTick(1000);
        ASSERT_EQ(Sink.Frames.back().DataKind, 'Y') << "what the engine holds is asked";
        EXPECT_FALSE(Links.TurnedAwayReport(0, "N0BBB", "N0AAA", 0)) << "channel 0's own";
        EXPECT_TRUE(Links.TurnedAwayReport(0, "N0CCC", "N0AAA", acknowledged ? 0 : 1));
        // One millisecond before the limit the two cases differ: with 0 frames held the 'd' has
        // gone out, with 1 held the last frame is still the query.
        Links.TurnAwayTick(1000 + TLinkTable::TurnAwayMs - 1);
        EXPECT_EQ(Sink.Frames.back().DataKind, acknowledged ? 'd' : 'Y');
        Links.TurnAwayTick(1000 + TLinkTable::TurnAwayMs);
        EXPECT_EQ(Sink.Frames.back().DataKind, 'd');
        EXPECT_EQ(Sink.Frames.back().CallTo, "N0CCC");
        // A report without a count stands for the link's end, and it frees channel 1.
        EXPECT_TRUE(Links.TurnedAwayReport(0, "N0CCC", "N0AAA", std::nullopt));
        EXPECT_EQ(Links.Channel(1), TTermChannel{});
        EXPECT_EQ(Links.Channel(0), first);
        Links.ResetChannel(0);
    }
}

TEST_F(LinkTable, FindChannelNeedsALinkAndTheExactCallsignsAndPort) {
    EXPECT_EQ(Links.FindChannel("", "", 0), -1) << "a free channel holds no link";
    Called();
    EXPECT_EQ(Links.FindChannel("N0AAA", "N0BBB", 0), 0);
    EXPECT_EQ(Links.FindChannel("N0AAA", "n0bbb", 0), -1);
    EXPECT_EQ(Links.FindChannel("N0AAA", "N0BBB", 1), -1);
    // Channel 1 is unused here, yet it is not offered: with channel 0 taken the answer is -1.
    EXPECT_EQ(Links.FindFreeChannel(), -1);
}

TEST_F(LinkTable, ASecondDisconnectFreesTheChannelAtOnce) {
    EXPECT_EQ(Links.DisconnectChannel(0), TDisconnectResult::Nothing);
    Called();
    EXPECT_EQ(Links.DisconnectChannel(0), TDisconnectResult::Asked);
    EXPECT_EQ(Links.LinkStateText(), "Disconnecting from 1:N0BBB");
    // The second request does not wait for the engine's report, so an engine that never answers
    // cannot hold the channel.
    EXPECT_EQ(Links.DisconnectChannel(0), TDisconnectResult::Freed);
    EXPECT_EQ(Links.Channel(0), TTermChannel{});
    EXPECT_EQ(Sink.Frames.size(), 2u);
}

TEST_F(LinkTable, QueueGoesOutInPaclenPiecesUnderTheOutstandingLimit) {
    Called();
    WritableChannel(Links, 0).SendQueue = std::string(300, 'x');
    Links.SendQueued(0, 128);
    // 300 bytes at 128 a piece give 128, 128 and a short last piece of 44, each adding one to
    // Outstanding.
    EXPECT_EQ(PieceSizes(), (std::vector<size_t>{128, 128, 44}));
    EXPECT_EQ(Links.Channel(0).Outstanding, 3);

    Sink.Frames.clear();
    // With 19 frames held there is room for one more under the limit of twenty: 20 of the 35 bytes
    // go and 15 wait until the count falls.
    Links.SetOutstanding(0, 19);
    WritableChannel(Links, 0).SendQueue = std::string(35, 'y');
    Links.SendQueued(0, 20);
    EXPECT_EQ(PieceSizes(), std::vector<size_t>{20});
    EXPECT_EQ(Links.Channel(0).SendQueue.size(), 15u);
    Links.SendQueued(0, 20);
    EXPECT_EQ(PieceSizes().size(), 1u) << "the engine holds twenty frames";
    Links.SetOutstanding(0, 0);
    Links.SendQueued(0, 20);
    EXPECT_EQ(PieceSizes(), (std::vector<size_t>{20, 15}));
}

TEST_F(LinkTable, APaclenOfZeroStillEmptiesTheQueue) {
    Called();
    WritableChannel(Links, 0).SendQueue = std::string(100, 'z');
    Links.SendQueued(0, 0);
    // A length of 0 is replaced by 80, so 100 bytes go as 80 and 20; pieces of no bytes would
    // never shorten the queue.
    EXPECT_EQ(PieceSizes(), (std::vector<size_t>{80, 20}));
}

TEST_F(LinkTable, QueuedTextIsLostWhileTheEngineIsDown) {
    Called();
    Sink.Active = false;
    WritableChannel(Links, 0).SendQueue = "T lost\r";
    Links.SendQueued(0, 80);
    EXPECT_TRUE(Sink.Frames.empty());
    EXPECT_TRUE(Links.Channel(0).SendQueue.empty());
    // Text dropped unsent must not be counted, as no engine report would take it off again.
    EXPECT_EQ(Links.Channel(0).Outstanding, 0);
}

// Takes lines from channel 0 until none is complete. Taking a line removes it, so a later call
// returns just what has come since.
std::vector<std::string> Lines(TLinkTable& links) {
    std::vector<std::string> lines;
    while (const auto line = links.NextLine(0))
        lines.push_back(*line);
    return lines;
}

TEST_F(LinkTable, ReceivedBytesAreTakenLineByLineAcrossFrames) {
    Called();
    Links.Receive(0, "Mo");
    EXPECT_TRUE(Lines(Links).empty());
    Links.Receive(0, "ve w.piece C3");
    EXPECT_TRUE(Lines(Links).empty());
    Links.Receive(0, "D4\rThi\rT");
    EXPECT_EQ(Lines(Links), (std::vector<std::string>{"Move w.piece C3D4", "Thi"}));
    // The T after the last CR is an unfinished line and stays buffered for the next frame.
    EXPECT_EQ(Links.Channel(0).RecvBuffer, "T");
}

TEST_F(LinkTable, AnOverlongLineIsDroppedUpToItsEnd) {
    Called();
    Links.Receive(0, std::string(TLinkTable::MaxLineLength + 1, 'x'));
    EXPECT_TRUE(Lines(Links).empty());
    EXPECT_TRUE(Links.Channel(0).RecvBuffer.empty());
    // The buffer is already empty, so the table has to remember that it is inside an overlong
    // line; otherwise this tail would pass for a line of its own.
    Links.Receive(0, "still the long line\rThello\r");
    EXPECT_EQ(Lines(Links), std::vector<std::string>{"Thello"});
}

TEST_F(LinkTable, ClosingAsksEveryLinkThatIsUp) {
    // The result tells whether a link was there to ask, so with no link it is false.
    EXPECT_FALSE(Links.CloseAllLinks());
    EXPECT_FALSE(Links.AnyLinkOpen());
    Called();
    EXPECT_TRUE(Links.CloseAllLinks());
    EXPECT_EQ(Links.Channel(0).LinkState, lsDisconnecting);
    // A link being ended still counts as open until the engine reports its end.
    EXPECT_TRUE(Links.AnyLinkOpen());
    Sink.Active = false;
    EXPECT_FALSE(Links.AnyLinkOpen()) << "without the engine no report can come";
}

} // namespace
