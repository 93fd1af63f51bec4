// Two stations on two real Direwolf engines, linked over the loopback audio bridge: they call,
// exchange tags and the board, play a short game with capture sequences in both encodings,
// chat and disconnect. Skipped when direwolf is not installed.
#include "tests/support/direwolf_pair.h"
#include "tests/support/live_station.h"
#include "tests/support/station_internals.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each message crosses the air and is acknowledged; the first answer can take a second.
constexpr int Deadline = 10000;

class DirewolfGame : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string missing = TDirewolfPair::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(Engines.Start()) << Engines.Error;
        A = std::make_unique<TLiveStation>(Engines.Call('a'), Engines.AgwPort('a'), true);
        B = std::make_unique<TLiveStation>(Engines.Call('b'), Engines.AgwPort('b'), false);
        // A station may be gone for a while: its program was killed.
        QObject::connect(&Ticker, &QTimer::timeout, [this] {
            if (A) (*A)->TimerTick();
            if (B) (*B)->TimerTick();
        });
        Ticker.start(200);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (*A)->Engine.Ports().size() == 6 && (*B)->Engine.Ports().size() == 6; },
            Deadline));
    }

    // A calls B, and both are linked for the game with equal boards.
    void LinkForTheGame() {
        Probe(**A).ConnectStation(0, Engines.Call('a'), Engines.Call('b'), "", 0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (*A)->Links.IsLinked() && (*B)->Links.IsLinked(); }, Deadline))
            << Engines.Log('a');
        // The tags are exchanged on both sides: the boards alone are equal from the start.
        const auto gameLink = [](const TLiveStation& s, const std::string& remote) {
            const std::vector<std::string> events = s.View.Events();
            return std::any_of(events.begin(), events.end(), [&](const std::string& line) {
                return line.ends_with("*** Game link with " + remote);
            });
        };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return gameLink(*A, Engines.Call('b')) && gameLink(*B, Engines.Call('a')) &&
                       BoardsEqual();
            },
            Deadline));
    }

    bool BoardsEqual() {
        return (*A)->Session.Game().GetBoardText() == (*B)->Session.Game().GetBoardText();
    }

    TDirewolfPair Engines;
    std::unique_ptr<TLiveStation> A; // calls, plays White with packed moves
    std::unique_ptr<TLiveStation> B; // is called, serves, plays Black with plain moves
    QTimer Ticker;
};

TEST_F(DirewolfGame, TwoStationsLinkPlayCaptureSequencesChatAndDisconnect) {
    const std::string callA = Engines.Call('a'), callB = Engines.Call('b');
    Probe(**A).ConnectStation(0, callA, callB, "", 0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (*A)->Links.IsLinked() && (*B)->Links.IsLinked(); }, Deadline))
        << Engines.Log('a');
    EXPECT_EQ(A->View.Panel(TPanel::Link), "Link with 1:" + callB);
    EXPECT_EQ(B->View.Panel(TPanel::Link), "Link with 1:" + callA);

    // The server's position reaches the caller in the board message.
    (*B)->Session.SetPosition(CaptureSequencePosition());
    (*B)->SendMessage("B" + (*B)->Session.Game().GetBoardText() + "\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsEqual(); }, Deadline));
    EXPECT_EQ((*A)->Session.Game().LocalColour, cWhite);
    (*B)->ToolButton5Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*A)->Session.Game().GameStarted == 1; }, Deadline));

    DragOnBoard(**A, 0, 5, 2, 3); // A3xC5, then on with the same man
    DragOnBoard(**A, 2, 3, 4, 1); // C5xE7
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return BoardsEqual() && (*B)->Session.Game().SideToMove == cBlack; }, Deadline));
    DragOnBoard(**B, 5, 0, 3, 2); // F8xD6
    DragOnBoard(**B, 3, 2, 5, 4); // D6xF4
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return BoardsEqual() && (*A)->Session.Game().SideToMove == cWhite; }, Deadline));
    EXPECT_EQ(A->View.Label(TLabel::Winner), "Black wins!");
    EXPECT_EQ(B->View.Label(TLabel::Winner), "Black wins!");

    EXPECT_TRUE((*A)->ChatEditEnter("Good game"));
    EXPECT_TRUE((*B)->ChatEditEnter("Thanks, 73"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return A->View.Talk().size() == 2 && B->View.Talk().size() == 2; }, Deadline));
    EXPECT_EQ(A->View.Talk()[1], std::pair(std::string("Thanks, 73"), RemoteChatColour));
    EXPECT_EQ(B->View.Talk()[1], std::pair(std::string("Good game"), RemoteChatColour));

    (*B)->ToolButton6Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*A)->Session.Game().GameStarted == 0; }, Deadline));
    (*A)->ToolButton9Click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return (*A)->Links.Channel(0).LinkState == lsNotConnected &&
                   (*B)->Links.Channel(0).LinkState == lsNotConnected;
        },
        Deadline));
    EXPECT_EQ(A->View.Panel(TPanel::Link), "Not connected");
    EXPECT_EQ(B->View.Panel(TPanel::Link), "Not connected");
    EXPECT_TRUE(BoardsEqual());
}

// The caller's program goes while linked and is started again, and calls back: the other
// engine resets the link it kept ("SABM(e) received in state 3"), and the server's program,
// which still holds the link, takes the new program's tags as repeated ones. Both are in the
// game again within the tag exchange's retries.
TEST_F(DirewolfGame, ACallBackAfterTheCallersProgramStartedAgainReachesTheGame) {
    const std::string callA = Engines.Call('a'), callB = Engines.Call('b');
    LinkForTheGame();
    if (HasFatalFailure()) return;
    (*B)->ToolButton1Click(); // New game
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsEqual(); }, Deadline));

    // Killed: the program goes without a word, its engine connection with it.
    A.reset();
    QTest::qWait(500);
    A = std::make_unique<TLiveStation>(callA, Engines.AgwPort('a'), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*A)->Engine.Ports().size() == 6; }, Deadline));
    Probe(**A).ConnectStation(0, callA, callB, "", 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*A)->Links.IsLinked() && BoardsEqual(); }, 40000))
        << Engines.Log('a') << Engines.Log('b');
    EXPECT_EQ(A->View.Panel(TPanel::Link), "Link with 1:" + callB);
    EXPECT_EQ(B->View.Panel(TPanel::Link), "Link with 1:" + callA);
    EXPECT_TRUE((*B)->Links.IsLinked());
    const std::vector<std::string> events = B->View.Events();
    EXPECT_NE(std::find_if(events.begin(), events.end(),
                           [&](const std::string& line) {
                               return line.ends_with("*** Game link with " + callA + " again") ||
                                      line.ends_with("*** Game link with " + callA);
                           }),
              events.end());
    // The game goes on: a chat line crosses both ways.
    EXPECT_TRUE((*A)->ChatEditEnter("back again"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !B->View.Talk().empty() && B->View.Talk().back().first == "back again"; },
        Deadline));
}

// The called station's program goes while linked, is started again and calls the other one
// back: the other program still holds the old link as its caller, so both may take the other
// for the server and only trade tags. The new caller's exchange then gives up, it ends the old
// link and calls once more; either way both come to the game.
TEST_F(DirewolfGame, ACallBackThatFindsTheOldLinkEndsItAndCallsAgain) {
    const std::string callA = Engines.Call('a'), callB = Engines.Call('b');
    LinkForTheGame();
    if (HasFatalFailure()) return;

    B.reset();
    QTest::qWait(500);
    B = std::make_unique<TLiveStation>(callB, Engines.AgwPort('b'), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*B)->Engine.Ports().size() == 6; }, Deadline));
    const auto has = [](const TLiveStation& s, const std::string& text) {
        const std::vector<std::string> events = s.View.Events();
        return std::any_of(events.begin(), events.end(),
                           [&](const std::string& line) { return line.ends_with(text); });
    };
    (*B)->ConnectRequested({callB, callA, "", 0});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return has(*B, "*** Game link with " + callA) && (*A)->Links.IsLinked() &&
                   BoardsEqual();
        },
        150000))
        << "A: " << ::testing::PrintToString(A->View.Events())
        << "\nB: " << ::testing::PrintToString(B->View.Events()) << "\n"
        << Engines.Log('a') << Engines.Log('b');
    // Which path the engines take depends on their timing: the engine of the new caller may
    // report the link it kept at once (the station then serves it), or the call finds the
    // old link, gives up, ends it and is placed again (the station called back serves).
    if (has(*B, "*** Calling " + callA + " again")) {
        EXPECT_TRUE(has(*B, "*** No game answer from " + callA));
        EXPECT_TRUE(has(*A, "*** Link closed"));
    }
    EXPECT_NE((*A)->Session.Game().IsServer, (*B)->Session.Game().IsServer)
        << "one station serves the game";
    EXPECT_TRUE((*B)->ChatEditEnter("back again"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !A->View.Talk().empty() && A->View.Talk().back().first == "back again"; },
        Deadline));
}

} // namespace
