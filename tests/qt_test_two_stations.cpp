// Two stations, each with its own socket to the two-station test engine, play through the
// whole exchange: call, tags, board, colour, reset, start, moves in both encodings, chat,
// stop, disconnect, and a whole game to a win.
#include "app/station.h"
#include "tests/support/live_station.h"
#include "tests/support/position_builder.h"
#include "tests/support/recording_view.h"
#include "tests/support/test_engine.h"
#include "tests/support/trial_moves.h"
#include "tests/support/two_live_stations.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Gives the shared fixture its own suite name. A is N0AAA and B is N0BBB; Link makes A the caller,
// so A becomes the client and B the server. *A reaches the station, A->View what it displayed, and
// SentData what it sent to the engine.
class TwoStations : public TTwoLiveStations {};

TEST_F(TwoStations, CallExchangesTagsAndTheServerSendsItsBoard) {
    // Set before the link is made, because the server sends its board when the call comes in. A
    // position other than the opening shows that the client really took it over.
    B->Station->Session.SetPosition(
        PositionWith({{"C3", WhiteMan}, {"F6", BlackKing}}, cBlack).GetBoardText());
    Link();
    const int a = Engine.ClientOf("N0AAA"), b = Engine.ClientOf("N0BBB");
    EXPECT_EQ(SentData(Engine, b),
              std::string(IdentTag) + "\r" + "B" + (*B)->Session.Game().GetBoardText() + "\r");
    EXPECT_EQ(SentData(Engine, a), std::string(IdentTag) + "\r");
    EXPECT_EQ((*A)->Session.Game().IsServer, 0);
    EXPECT_EQ((*B)->Session.Game().IsServer, 1);
    EXPECT_EQ(A->View.Panel(TPanel::Link), "Link with 1:N0BBB");
    EXPECT_EQ(B->View.Panel(TPanel::Link), "Link with 1:N0AAA");
    EXPECT_EQ((*A)->Session.Game().GetBoardText(), (*B)->Session.Game().GetBoardText());
}

TEST_F(TwoStations, PlayTheTypicalExchangeFromCallToDisconnect) {
    Link();
    const int a = Engine.ClientOf("N0AAA"), b = Engine.ClientOf("N0BBB");

    // "Server as Black": one board message whose text ends in 1; the client plays White.
    const size_t before = SentData(Engine, b).size();
    (*B)->ToolButton12Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*A)->Session.Game().ServerColour == cBlack; }, 5000));
    const std::string boardMessage = SentData(Engine, b).substr(before);
    // 'B', 70 characters of board text and the closing CR.
    EXPECT_EQ(boardMessage.size(), 72u);
    EXPECT_EQ(boardMessage.front(), 'B');
    EXPECT_EQ(boardMessage.substr(boardMessage.size() - 2), "1\r");
    EXPECT_EQ((*A)->Session.Game().LocalColour, cWhite);
    EXPECT_EQ((*B)->Session.Game().LocalColour, cBlack);

    (*B)->ToolButton1Click(); // "C0"
    (*B)->ToolButton5Click(); // "C1"
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*A)->Session.Game().GameStarted == 1; }, 5000));
    EXPECT_EQ((*A)->Session.Game().SideToMove, cBlack);
    EXPECT_TRUE(BoardsEqual());
    for (auto* s : {A.get(), B.get()}) {
        EXPECT_EQ(s->View.Label(TLabel::White), "WHITE: N0AAA");
        EXPECT_EQ(s->View.Label(TLabel::Black), "BLACK: N0BBB");
        EXPECT_EQ(s->View.Panel(TPanel::Hint), "Black moving...");
    }

    // Black (the server, plain moves) and White (the client, packed moves) each move once.
    DragOnBoard(**B, 1, 2, 0, 3); // B6-A5
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*A)->Session.Game().SideToMove == cWhite; }, 5000));
    EXPECT_TRUE(BoardsEqual());
    EXPECT_NE(SentData(Engine, b).find("Move b.piece B6A5\r"), std::string::npos);
    DragOnBoard(**A, 2, 5, 3, 4); // C3-D4
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*B)->Session.Game().SideToMove == cBlack; }, 5000));
    EXPECT_TRUE(BoardsEqual());
    // A packed square is one byte, column * 32 + row * 4: C3 is 2 * 32 + 5 * 4 = 84 and D4 is 3 *
    // 32 + 4 * 4 = 112.
    EXPECT_NE(SentData(Engine, a).find(std::string("M") + char(84) + char(112) + "\r"),
              std::string::npos);

    // Chat both ways, each side in its own colour.
    EXPECT_TRUE((*A)->ChatEditEnter("Hello from A"));
    EXPECT_TRUE((*B)->ChatEditEnter("73 from B"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !B->View.Talk().empty() && A->View.Talk().size() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return B->View.Talk().size() == 2; }, 5000));
    EXPECT_EQ(A->View.Talk()[0], std::pair(std::string("Hello from A"), OwnChatColour));
    EXPECT_EQ(A->View.Talk()[1], std::pair(std::string("73 from B"), RemoteChatColour));
    EXPECT_EQ(B->View.Talk()[0], std::pair(std::string("73 from B"), OwnChatColour));
    EXPECT_EQ(B->View.Talk()[1], std::pair(std::string("Hello from A"), RemoteChatColour));

    (*B)->ToolButton6Click(); // "C2"
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*A)->Session.Game().GameStarted == 0; }, 5000));
    EXPECT_EQ(A->View.Panel(TPanel::Hint), "");

    (*A)->ToolButton9Click();
    // Checked before the event loop runs again, while the engine's answer is still outstanding.
    EXPECT_EQ(A->View.Panel(TPanel::Link), "Disconnecting from 1:N0BBB");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return (*A)->Links.Channel(0).LinkState == lsNotConnected &&
                   (*B)->Links.Channel(0).LinkState == lsNotConnected;
        },
        5000));
    EXPECT_EQ(A->View.Panel(TPanel::Link), "Not connected");
    EXPECT_EQ(B->View.Panel(TPanel::Link), "Not connected");
    // A was the client during the link and falls back to being its own server once the link is
    // gone.
    EXPECT_EQ((*A)->Session.Game().IsServer, 1);
}

TEST_F(TwoStations, CaptureSequencesTravelAsOneMessagePerJumpInBothEncodings) {
    Link();
    // White (the client, packed) can take two men with A3; Black answers taking two with F8.
    (*B)->Session.SetPosition(CaptureSequencePosition());
    (*B)->SendMessage("B" + (*B)->Session.Game().GetBoardText() + "\r");
    (*B)->ToolButton5Click();
    // Both conditions are needed: the game has started at A, and the position set by hand at B has
    // arrived there.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (*A)->Session.Game().GameStarted == 1 && BoardsEqual(); }, 5000));
    const int a = Engine.ClientOf("N0AAA"), b = Engine.ClientOf("N0BBB");
    const size_t aBefore = SentData(Engine, a).size(), bBefore = SentData(Engine, b).size();

    DragOnBoard(**A, 0, 5, 2, 3); // A3xC5
    // The same man can jump again, so the turn stays with White until the second jump is made.
    EXPECT_EQ((*A)->Session.Game().SideToMove, cWhite);
    DragOnBoard(**A, 2, 3, 4, 1); // C5xE7
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (*B)->Session.Game().SideToMove == cBlack && BoardsEqual(); }, 5000));
    // A3 packs to 20, C5 to 76 and E7 to 132. The second message starts from the square where the
    // first ended.
    EXPECT_EQ(SentData(Engine, a).substr(aBefore),
              std::string("M") + char(0 * 32 + 5 * 4) + char(2 * 32 + 3 * 4) + "\r" + "M" +
                  char(2 * 32 + 3 * 4) + char(4 * 32 + 1 * 4) + "\r");

    DragOnBoard(**B, 5, 0, 3, 2); // F8xD6
    DragOnBoard(**B, 3, 2, 5, 4); // D6xF4
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return BoardsEqual() && (*A)->Session.Game().SideToMove == cWhite; }, 5000));
    // Position 0 means that the two jumps are the first things B sent since the mark, in that
    // order and with nothing between them.
    EXPECT_EQ(SentData(Engine, b).substr(bBefore).find("Move b.piece F8D6\rMove b.piece D6F4\r"),
              0u);
    EXPECT_EQ(A->View.Label(TLabel::Winner), "Black wins!");
    EXPECT_EQ(B->View.Label(TLabel::Winner), "Black wins!");
}

TEST_F(TwoStations, PlayAWholeGameToAWin) {
    Link();
    (*B)->ToolButton12Click(); // the server plays Black and moves first
    (*B)->ToolButton1Click();
    (*B)->ToolButton5Click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (*A)->Session.Game().GameStarted == 1 && BoardsEqual(); }, 5000));

    // A seeded game: whoever is to move takes a pseudo-random legal move on the own board.
    unsigned seed = 16;
    int plies = 0;
    for (; plies < 300; ++plies) {
        // Either board could be asked, since both are equal at the start of each ply. During a run
        // of jumps the side to move stays the same, so one station moves several times and each
        // jump counts as a ply.
        TStation& mover =
            (*A)->Session.Game().SideToMove == (*A)->Session.Game().LocalColour ? **A : **B;
        std::vector<TTrialMove> moves = TrialMoves(mover.Session.Game());
        // No legal move for the side to move is how the game ends here.
        if (moves.empty()) break;
        seed = seed * 1103515245 + 12345;
        // The upper bits are used because the low bits of such a generator repeat after short
        // cycles. Seed 16 becomes 476387081, which shifted gives 7269; with seven moves to choose
        // from that is index 3.
        auto [fc, fr, tc, tr] = moves[(seed >> 16) % moves.size()];
        DragOnBoard(mover, fc, fr, tc, tr);
        // Comes before the wait because a refused drag would leave both boards unchanged and
        // therefore equal.
        ASSERT_EQ(mover.Session.LastStep().Applied, 1) << "ply " << plies;
        ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsEqual(); }, 5000)) << "ply " << plies;
    }
    // Reaching 300 means the cap stopped the loop, not a finished game.
    ASSERT_LT(plies, 300);
    // The side left without a move has lost, so the winner is the other colour.
    const std::string winner =
        (*A)->Session.Game().SideToMove == cWhite ? "Black wins!" : "White wins!";
    EXPECT_EQ(A->View.Label(TLabel::Winner), winner);
    EXPECT_EQ(B->View.Label(TLabel::Winner), winner);
}

} // namespace
