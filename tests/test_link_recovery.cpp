// A link that comes up or goes on under loss: the tag exchange recovers from a lost tag or
// board (sent again after each 10 s of silence, sent again when the engine reports the link
// reset, a repeated tag answered as the first), a call back after a program started again
// reaches the game, an idle link gets an empty line so that a dead
// peer is noticed, a move the server refuses brings its position back, and a link called back
// keeps both game records.
#include "support/board_mouse.h"
#include "support/linked_station.h"
#include "tests/support/link_table_probe.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr TUtcTime Now{2026, 12, 24, 2, 30, 5};

struct TClock {
    int64_t Ms = 0;
    void Seconds(int seconds) { Ms = int64_t{seconds} * 1000; }
};

void UseClock(TRecordedStation& s, TClock& clock) {
    Probe(s.Station).SteadyMs() = [&clock] { return clock.Ms; };
    Probe(s.Station).UtcClock() = [] { return Now; };
}

// The engine takes every frame handed to it at once.
void AllSent(TRecordedStation& s) {
    WritableChannel(s.Station.Links, 0).Outstanding = 0;
}

size_t Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// A server N0BBB and a client N0AAA whose data frames reach each other when Pass is called,
// on one clock; Lose throws away what one side has written so far.
struct TStationPair {
    TClock Clock;
    TRecordedStation Server, Client;

    TStationPair() {
        for (TRecordedStation* s : {&Server, &Client}) {
            UseClock(*s, Clock);
            EngineUp(*s);
        }
    }
    // The engines report the link on both sides.
    void LinkUp() {
        Probe(Client.Station).ConnectStation(0, "N0AAA", "N0BBB", "", 0);
        Probe(Server.Station).LinkReport(0, "N0AAA", "N0BBB", "*** CONNECTED To Station N0AAA");
        Probe(Client.Station).LinkReport(0, "N0BBB", "N0AAA", "*** CONNECTED With N0BBB");
    }
    void Pass() {
        for (bool more = true; more;) {
            more = false;
            for (auto [from, to] : {std::pair{&Server, &Client}, std::pair{&Client, &Server}}) {
                const std::vector<std::string> data = DataSent(*from);
                from->Transport.Written.clear();
                AllSent(*from);
                for (const std::string& piece : data)
                    Probe(to->Station).ReceiveText(0, piece);
                more = more || !data.empty();
            }
        }
    }
    void Lose(TRecordedStation& s) {
        s.Transport.Written.clear();
        AllSent(s);
    }
    // One timer tick on both stations at that second.
    void TickAt(int seconds) {
        Clock.Seconds(seconds);
        Server.Station.TimerTick();
        Client.Station.TimerTick();
    }
    // Both sides are linked for the game, with equal boards, and each has said so once a link.
    bool GameLinked(size_t links = 1) {
        return Server.Station.Links.IsLinked() && Client.Station.Links.IsLinked() &&
               Server.Station.Session.BoardText() == Client.Station.Session.BoardText() &&
               Count(Server.View.Events(), "02:30Z *** Game link with N0AAA") == links &&
               Count(Client.View.Events(), "02:30Z *** Game link with N0BBB") == links;
    }
};

TEST(LinkRecovery, AServerWhoseTagGoesUnansweredSendsItEveryTenSecondsSixTimesThenSaysSo) {
    TClock clock;
    TRecordedStation s;
    UseClock(s, clock);
    EngineUp(s);
    Probe(s.Station).LinkReport(0, "N0AAA", "N0BBB", "*** CONNECTED To Station N0AAA");
    ASSERT_EQ(DataSent(s), std::vector<std::string>{TagLine});
    std::vector<int> tagsAt;
    for (int second = 1; second <= 200; ++second) {
        s.Transport.Written.clear();
        AllSent(s);
        clock.Seconds(second);
        s.Station.TimerTick();
        if (DataSent(s) == std::vector<std::string>{TagLine}) tagsAt.push_back(second);
    }
    EXPECT_EQ(tagsAt, (std::vector<int>{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(s.View.Events().back(), "02:30Z *** No game answer from N0AAA");
    EXPECT_EQ(Count(s.View.Events(), "02:30Z *** No game answer from N0AAA"), 1u);
    // A late answer still brings the game link.
    s.Transport.Written.clear();
    Probe(s.Station).ReceiveText(0, TagLine);
    EXPECT_TRUE(s.Station.Links.IsLinked());
    EXPECT_EQ(DataSent(s), std::vector<std::string>{EncodeBoard(s.Station.Session.Game())});
    EXPECT_EQ(s.View.Events().back(), "02:30Z *** Game link with N0AAA");
}

// The server's tag is lost (it went with the engine's acknowledgement, and the caller's engine
// called again, so the server's engine reset the link): the exchange recovers by the retry,
// or at once when the server's engine reports the link again.
TEST(LinkRecovery, ALostTagOrBoardIsSentAgainAndBothSidesComeToTheGame) {
    struct TLossCase {
        const char* Name;
        // What is lost after the link comes up: the server's tag, or the client's answer, or
        // the server's board.
        int LostSteps;
        bool EngineReportsAgain;
    };
    for (const TLossCase& c :
         {TLossCase{"the server's tag, then the retry", 1, false},
          TLossCase{"the server's tag, then the link reported again", 1, true},
          TLossCase{"the client's answer, then the retry", 2, false},
          TLossCase{"the server's board, then the retry", 3, false},
          TLossCase{"the server's board, then the link reported again", 3, true}}) {
        SCOPED_TRACE(c.Name);
        TStationPair p;
        p.LinkUp();
        // Each step hands on one side's data; the last one is lost.
        TRecordedStation* order[] = {&p.Server, &p.Client, &p.Server};
        for (int step = 0; step < c.LostSteps; ++step) {
            TRecordedStation& from = *order[step];
            TRecordedStation& to = &from == &p.Server ? p.Client : p.Server;
            if (step + 1 == c.LostSteps) {
                p.Lose(from);
                break;
            }
            for (const std::string& piece : DataSent(from))
                Probe(to.Station).ReceiveText(0, piece);
            p.Lose(from);
        }
        p.Pass();
        ASSERT_FALSE(p.GameLinked());
        // The server's tag sent again at the report is answered at once by a client still
        // waiting for it; one that answered before answers again after its 10 s.
        if (c.EngineReportsAgain) {
            p.Clock.Seconds(1);
            Probe(p.Server.Station)
                .LinkReport(0, "N0AAA", "N0BBB", "*** CONNECTED To Station N0AAA");
            p.Pass();
            EXPECT_EQ(p.GameLinked(), c.LostSteps == 1);
        }
        for (int second = 2; second <= 11 && !p.GameLinked(); ++second) {
            p.TickAt(second);
            p.Pass();
        }
        EXPECT_TRUE(p.GameLinked())
            << p.Server.View.Events().size() << " " << p.Client.View.Events().size();
        // Nothing more is sent once the exchange is complete.
        for (int second = 12; second <= 100; ++second)
            p.TickAt(second);
        EXPECT_TRUE(DataSent(p.Server).empty());
        EXPECT_TRUE(DataSent(p.Client).empty());
    }
}

TEST(LinkRecovery, ATagAfterTheFirstIsAnsweredAsTheFirstAtMostOnceInTenSeconds) {
    for (bool server : {true, false}) {
        SCOPED_TRACE(server ? "server" : "client");
        TClock clock;
        TRecordedStation s;
        UseClock(s, clock);
        if (server)
            LinkAsServer(s);
        else
            LinkAsClient(s);
        // The server answers with its tag too: the other program may have started again.
        const std::string answer =
            server ? TagLine + EncodeBoard(s.Station.Session.Game()) : std::string(TagLine);
        std::vector<int> answeredAt;
        for (int second : {2, 5, 11, 12, 25}) {
            s.Transport.Written.clear();
            AllSent(s);
            clock.Seconds(second);
            Probe(s.Station).ReceiveText(0, TagLine);
            if (AllDataSent(s) == answer) answeredAt.push_back(second);
        }
        EXPECT_EQ(answeredAt, (std::vector<int>{11, 25}));
        EXPECT_TRUE(s.Station.Links.IsLinked());
    }
}

TEST(LinkRecovery, AnIdleLinkGetsALoneCrEveryTwoMinutesWhichTheOtherSideDropsUnanswered) {
    TStationPair p;
    p.LinkUp();
    p.Pass();
    ASSERT_TRUE(p.GameLinked());
    const size_t clientChat = p.Client.View.Chat.size();
    std::vector<int> crAt;
    for (int second = 1; second <= 400; ++second) {
        p.Clock.Seconds(second);
        // The client sends a chat line at 60 s: the server's silence counts from then.
        if (second == 60) {
            p.Client.Station.ChatEditEnter("hello");
            p.Pass();
        }
        p.Server.Station.TimerTick();
        if (DataSent(p.Server) == std::vector<std::string>{"\r"}) crAt.push_back(second);
        p.Pass();
    }
    // The client's own silence begins when it sent the chat line, and its CR restarts the
    // server's count as well.
    EXPECT_EQ(crAt, (std::vector<int>{180, 300})) << ::testing::PrintToString(crAt);
    EXPECT_EQ(p.Client.View.Chat.size(), clientChat + 1)
        << "the empty line shows nothing, only the operator's own chat line is there";
    EXPECT_TRUE(DataSent(p.Client).empty()) << "and gets no answer";
}

struct TRunningGame : TStationPair {
    TRunningGame() {
        LinkUp();
        Pass();
        Server.Station.ToolButton1Click(); // New game: Black, the client, moves first
        Server.Station.ToolButton5Click(); // Start game
        Pass();
    }
};

TEST(LinkRecovery, AMoveTheServerRefusesBringsItsPositionBackOnceAFrame) {
    TRunningGame p;
    Drag(p.Client.Station, "B6", "A5");
    p.Pass();
    Drag(p.Server.Station, "C3", "D4");
    p.Pass();
    ASSERT_EQ(p.Client.Station.Session.Record().MoveLines(),
              std::vector<std::string>{"1. 9-13 22-18"});
    // The server stops the game while the client's move is on its way.
    p.Server.Station.ToolButton6Click();
    Drag(p.Client.Station, "D6", "C5");
    ASSERT_EQ(p.Client.Station.Session.Record().Moves().size(), 3u);
    const std::vector<std::string> move = DataSent(p.Client);
    p.Lose(p.Client);
    const std::vector<std::string> stop = DataSent(p.Server);
    p.Lose(p.Server);
    for (const std::string& piece : move)
        Probe(p.Server.Station).ReceiveText(0, piece);
    // The refused move is answered with the server's position, and a frame with two refused
    // moves gets one answer.
    const std::string board = EncodeBoard(p.Server.Station.Session.Game());
    EXPECT_EQ(DataSent(p.Server), std::vector<std::string>{board});
    p.Lose(p.Server);
    Probe(p.Server.Station).ReceiveText(0, "Move b.piece D6C5\rMove b.piece D6E5\r");
    EXPECT_EQ(DataSent(p.Server), std::vector<std::string>{board});
    for (const std::string& piece : stop)
        Probe(p.Client.Station).ReceiveText(0, piece);
    p.Pass();
    EXPECT_EQ(p.Client.Station.Session.BoardText(), p.Server.Station.Session.BoardText());
    // The client's record is cut back to the position the two share.
    EXPECT_EQ(p.Client.Station.Session.Record().MoveLines(),
              std::vector<std::string>{"1. 9-13 22-18"});

    // The client does not answer a refused move with anything.
    TRunningGame q;
    Probe(q.Client.Station).ReceiveText(0, "Move w.piece C3D4\r");
    EXPECT_TRUE(DataSent(q.Client).empty());
}

TEST(LinkRecovery, ACallBackAfterTheLinkDroppedKeepsBothRecords) {
    TRunningGame p;
    Drag(p.Client.Station, "B6", "A5");
    p.Pass();
    Drag(p.Server.Station, "C3", "D4");
    p.Pass();
    Drag(p.Client.Station, "D6", "C5");
    p.Pass();
    // The server's move goes down with the link.
    Drag(p.Server.Station, "D4", "B6");
    ASSERT_EQ(p.Server.Station.Session.Record().Moves().size(), 4u);
    p.Lose(p.Server);
    Probe(p.Server.Station).LinkClosed(0);
    Probe(p.Client.Station).LinkClosed(0);
    p.LinkUp();
    p.Pass();
    ASSERT_TRUE(p.GameLinked(2));
    const std::vector<std::string> lines{"1. 9-13 22-18", "2. 10-14 18x9"};
    EXPECT_EQ(p.Server.Station.Session.Record().MoveLines(), lines);
    EXPECT_EQ(p.Client.Station.Session.Record().MoveLines(), lines)
        << "the move made while the link was down is added";
    EXPECT_EQ(p.Client.Station.Session.Record().Fen(), "");
}

// The caller's program starts again and calls back; its engine resets the link that the
// other engine keeps, so the server's program hears of no new link and waits. The caller,
// kept waiting, speaks first; the server answers with its tag and board, and both are in the
// game again.
TEST(LinkRecovery, ACallerStartedAgainReachesTheGameOnTheLinkTheServerKept) {
    TStationPair p;
    p.LinkUp();
    p.Pass();
    ASSERT_TRUE(p.GameLinked());
    TRecordedStation again;
    UseClock(again, p.Clock);
    again.Station.Settings.MyCall = "N0AAA";
    EngineUp(again);
    p.Clock.Seconds(100);
    Probe(again.Station).ConnectStation(0, "N0AAA", "N0BBB", "", 0);
    Probe(again.Station).LinkReport(0, "N0BBB", "N0AAA", "*** CONNECTED With N0BBB");
    auto pass = [&] {
        for (bool more = true; more;) {
            const std::vector<std::string> up = DataSent(again), down = DataSent(p.Server);
            p.Lose(again);
            p.Lose(p.Server);
            for (const std::string& piece : up)
                Probe(p.Server.Station).ReceiveText(0, piece);
            for (const std::string& piece : down)
                Probe(again.Station).ReceiveText(0, piece);
            more = !up.empty() || !down.empty();
        }
    };
    std::vector<int> tagsAt;
    for (int second = 101; second <= 115 && !again.Station.Links.IsLinked(); ++second) {
        p.Clock.Seconds(second);
        again.Station.TimerTick();
        if (!DataSent(again).empty()) tagsAt.push_back(second);
        pass();
    }
    EXPECT_EQ(tagsAt, std::vector<int>{110});
    EXPECT_TRUE(again.Station.Links.IsLinked());
    EXPECT_EQ(again.Station.Session.BoardText(), p.Server.Station.Session.BoardText());
    EXPECT_EQ(again.View.Events().back(), "02:30Z *** Game link with N0BBB");
    EXPECT_EQ(p.Server.View.Events().back(), "02:30Z *** Game link with N0AAA again");
    // Nothing more goes back and forth.
    for (int second = 116; second <= 200; ++second) {
        p.Clock.Seconds(second);
        again.Station.TimerTick();
        p.Server.Station.TimerTick();
    }
    EXPECT_TRUE(DataSent(again).empty());
    EXPECT_TRUE(DataSent(p.Server).empty());
}

// The called station's program started again while the engines kept the link: a call back
// finds that old link, on which nothing answers. The caller ends it and calls once more, so
// that the engines set up a new link; a second failure is not called a third time.
TEST(LinkRecovery, ACallBackOnAnOldLinkThatNothingAnswersEndsItAndCallsOnceMore) {
    TClock clock;
    TRecordedStation s;
    UseClock(s, clock);
    s.Station.Settings.MyCall = "N0AAA";
    EngineUp(s);
    s.Station.ConnectRequested({"N0AAA", "N0BBB", "", 0});
    ASSERT_EQ(WrittenFrames(s).size(), 1u);
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        Probe(s.Station).LinkReport(0, "N0BBB", "N0AAA", "*** CONNECTED With N0BBB");
        s.Transport.Written.clear();
        const int start = static_cast<int>(clock.Ms / 1000);
        for (int second = start + 1; second <= start + 70; ++second) {
            AllSent(s);
            clock.Seconds(second);
            s.Station.TimerTick();
        }
        EXPECT_EQ(s.View.Events().back(), "02:30Z *** No game answer from N0BBB");
        std::vector<TAGWFrame> asked;
        for (const TAGWFrame& f : WrittenFrames(s))
            if (f.DataKind != 'D') asked.push_back(f);
        if (call == 2) {
            EXPECT_TRUE(asked.empty()) << "the link stays for the operator to end";
            EXPECT_EQ(s.Station.Links.Channel(0).LinkState, lsConnected);
            break;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].DataKind, 'd');
        s.Transport.Written.clear();
        s.Station.Engine.AGWReceive(
            EngineFrame('d', 0, "N0BBB", "N0AAA", "*** DISCONNECTED From N0BBB\r"));
        const std::vector<TAGWFrame> call2 = WrittenFrames(s);
        ASSERT_EQ(call2.size(), 1u);
        EXPECT_EQ(call2[0].DataKind, 'C');
        EXPECT_EQ(call2[0].CallFrom, "N0AAA");
        EXPECT_EQ(call2[0].CallTo, "N0BBB");
        EXPECT_EQ(s.View.Events().back(), "02:30Z *** Calling N0BBB again");
        EXPECT_EQ(s.View.Panel(TPanel::Link), "Connecting to 1:N0BBB");
    }
}

} // namespace
