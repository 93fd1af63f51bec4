// The end of a game between two stations on the test engine: a win on the board stops the game
// on both, a draw offered and accepted, a resignation, an offer that lapses with a move, chat
// lines that only look like game ends, and the finished games kept in games.pdn on both sides
// with equal records. Then the Game menu of the real window, by keyboard.
#include "app/checkers_main.h"
#include "app/pdn_file.h"
#include "app/station.h"
#include "game/pdn_reader.h"
#include "tests/support/live_station.h"
#include "tests/support/position_builder.h"
#include "tests/support/program_window.h"
#include "tests/support/recording_view.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"
#include "tests/support/trial_moves.h"
#include "tests/support/two_live_stations.h"
#include "tests/support/two_windows.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Milliseconds, as an upper bound. QTest::qWaitFor runs the event loop and returns as soon as its
// condition holds, so the full time is spent only when a condition stays false.
constexpr int Deadline = 5000;

// Binary mode keeps the line ends as they are on disk. The empty braces make the end-of-stream
// iterator. A file that cannot be opened gives an empty string, so a missing record file and an
// empty one look alike to the caller.
std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Compares the end of the last line, so anything standing before the text in that line is ignored.
// Because it looks at the last line, it also fails when something was added after the expected
// text. The emptiness check comes first since back() on an empty vector is undefined.
bool EndsWith(const std::vector<std::string>& lines, const std::string& text) {
    return !lines.empty() && lines.back().ends_with(text);
}

// Fixture for the tests between two live stations. A is the client, N0AAA, and B the server,
// N0BBB. The helpers compare what the two sides hold after a game: the record in memory, the file
// beside the settings, and the buttons and menu items on view.
class GameEnds : public TTwoLiveStations {
  protected:
    // What both stations recorded: the moves, the first position, the players and the result.
    void ExpectRecordsEqual(TGameResult result) {
        const TGameRecord& a = (*A)->Session.Record();
        const TGameRecord& b = (*B)->Session.Record();
        EXPECT_EQ(a.Outcome(), result);
        EXPECT_EQ(b.Outcome(), result);
        EXPECT_EQ(a.Moves(), b.Moves());
        EXPECT_EQ(a.Fen(), b.Fen());
        EXPECT_EQ(a.Tags().White, b.Tags().White);
        EXPECT_EQ(a.Tags().Black, b.Tags().Black);
        // Two empty names would also compare equal, so one of them is required to hold something.
        EXPECT_FALSE(a.Tags().White.empty());
    }
    // The games kept beside a station's settings file.
    std::vector<TPdnRecord> Kept(TLiveStation& s) {
        // The file is read afresh on each call, so games added since the last call are seen. With
        // no file the text is empty, and ServerEndsTheGame counts that as no games.
        return ReadPdnGames(ReadFile(Probe(*s).ProgramFolder() + KeptRecordsFileName)).Games;
    }
    // The server's game buttons once a game is over.
    void ExpectServerButtonsOfAGameOver() {
        EXPECT_TRUE(B->View.Enabled[TToolButton::NewGame]);
        EXPECT_TRUE(B->View.Enabled[TToolButton::StartGame]);
        EXPECT_FALSE(B->View.Enabled[TToolButton::StopGame]);
        // The tool buttons are checked on B alone, but the three menu items must be gone on both
        // sides.
        for (TLiveStation* s : {A.get(), B.get()})
            for (TGameEndItem item :
                 {TGameEndItem::OfferDraw, TGameEndItem::AcceptDraw, TGameEndItem::Resign})
                EXPECT_FALSE(s->View.Shown(item));
    }

    // The flag decides which station plays White and so makes the winning capture.
    void WinOnTheBoard(bool serverWins);
};

// White takes Black's last man; the winner plays White.
void GameEnds::WinOnTheBoard(bool serverWins) {
    // The man on C3 jumps D4 and lands on E5. That leaves Black without a man, so a single move
    // ends the game.
    TGame position = PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}}, cWhite);
    // White goes to whichever station is to win, so both runs expect the same "White wins!" texts.
    // The colour must be set before GetBoardText is called, because that text is what B's session
    // takes over.
    position.ServerColour = serverWins ? cWhite : cBlack;
    (*B)->Session.SetPosition(position.GetBoardText());
    // The position was given to B alone and before the link, yet in the client's run A makes the
    // capture. A therefore has to get the board from B over the link.
    Link();
    (*B)->ToolButton5Click();
    // The click is on B, and A learns of the start over the link. Dragging before that would try a
    // move in a game A does not have yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*A)->Session.Game().GameStarted == 1; }, Deadline));
    ASSERT_TRUE(B->View.Enabled[TToolButton::StopGame]);

    TLiveStation& winner = serverWins ? *B : *A;
    DragOnBoard(*winner, Sq("C3").Col, Sq("C3").Row, Sq("E5").Col, Sq("E5").Row);
    // The winner knows the end at once, the other side after the move has travelled, so the wait
    // covers both stations and also asks for equal boards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return BothOver() && BoardsEqual(); }, Deadline));
    const int b = Engine.ClientOf("N0BBB");
    // The stop is looked for in what N0BBB sent, whichever side won: ending the game on the link
    // is the server's part.
    ASSERT_TRUE(QTest::qWaitFor([&] { return SentData(Engine, b).ends_with("C2\r"); }, Deadline));
    // The client takes the winning move before the stop.
    if (serverWins) {
        // The move shows up in B's data in this run only. When the client wins, C3E5 goes out from
        // A and B adds just the stop.
        EXPECT_TRUE(SentData(Engine, b).ends_with("C3E5\rC2\r"));
    }
    const std::string sent = SentData(Engine, b);
    // The first and the last find meet at the same place only if there is one match. Both would
    // also be npos with no match at all, but the wait above has already seen the stop.
    EXPECT_EQ(sent.find("C2\r"), sent.rfind("C2\r")); // one stop
    for (TLiveStation* s : {A.get(), B.get()}) {
        EXPECT_EQ(s->View.Panel(TPanel::Hint), "White wins!");
        EXPECT_EQ(s->View.Label(TLabel::Winner), "White wins!");
        EXPECT_TRUE(EndsWith(s->View.Events(), "*** Game over: White wins"));
    }
    ExpectServerButtonsOfAGameOver();
    ExpectRecordsEqual(grWhiteWon);
    for (TLiveStation* s : {A.get(), B.get()}) {
        // Each station writes its own file, so both are read, and each is compared with that
        // station's own record.
        const auto kept = Kept(*s);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].Result, grWhiteWon);
        EXPECT_EQ(kept[0].Moves, (*s)->Session.Record().Moves());
    }
}

TEST_F(GameEnds, AWinByTheServerStopsTheGameOnBothWithC2AfterTheWinningMove) {
    WinOnTheBoard(true);
}

TEST_F(GameEnds, AWinByTheClientStopsTheGameOnBothWithC2FromTheServer) {
    WinOnTheBoard(false);
}

TEST_F(GameEnds, ADrawOfferedAndAcceptedEndsTheGameDrawnOnBothAndEachGameIsAppended) {
    Link();
    struct TCase {
        const char* Name;
        bool ClientOffers;
    };
    // Counts the games finished so far over both rounds. The stations and their folders stay the
    // same, so each file must hold one game after the first round and two after the second.
    size_t games = 0;
    for (const TCase& c : {TCase{"the client offers", true}, TCase{"the server offers", false}}) {
        SCOPED_TRACE(c.Name);
        NewGameStarted();
        // A move gives the record something to compare later; without it the checks on the moves
        // would pass on two empty lists.
        PlayOneMove();
        TLiveStation& offerer = c.ClientOffers ? *A : *B;
        TLiveStation& other = c.ClientOffers ? *B : *A;
        const std::string offererCall = c.ClientOffers ? "N0AAA" : "N0BBB";
        const std::string otherCall = c.ClientOffers ? "N0BBB" : "N0AAA";
        EXPECT_TRUE(offerer.View.Shown(TGameEndItem::OfferDraw));
        EXPECT_FALSE(other.View.Shown(TGameEndItem::AcceptDraw));

        offerer->OfferDrawClick();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return other.View.Shown(TGameEndItem::AcceptDraw); }, Deadline));
        // One's own offer is not for oneself to accept.
        EXPECT_FALSE(offerer.View.Shown(TGameEndItem::AcceptDraw));
        // This click must do nothing. The checks below show it: the last event on both sides is
        // still the offer, not an acceptance, and the game still runs.
        offerer->AcceptDrawClick();
        for (TLiveStation* s : {&offerer, &other})
            EXPECT_TRUE(EndsWith(s->View.Events(), "*** " + offererCall + " offers a draw"));
        // The offer travels as a line of text, but it belongs among the events and must not turn
        // up as chat as well.
        EXPECT_TRUE(other.View.Talk().empty());
        EXPECT_EQ((*A)->Session.Game().GameStarted, 1);

        other->AcceptDrawClick();
        // BothOver tells that the game stopped, not how. The wait goes on until both records also
        // say it was drawn.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return BothOver() && (*A)->Session.Record().Outcome() == grDrawn &&
                       (*B)->Session.Record().Outcome() == grDrawn;
            },
            Deadline));
        for (TLiveStation* s : {&offerer, &other}) {
            EXPECT_TRUE(EndsWith(s->View.Events(), "*** " + otherCall + " accepts the draw"));
            EXPECT_EQ(s->View.Panel(TPanel::Hint), "Draw agreed");
            // A draw has no winner, so the label stays empty while the hint gives the reason for
            // the end.
            EXPECT_EQ(s->View.Label(TLabel::Winner), "");
        }
        const int b = Engine.ClientOf("N0BBB");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return SentData(Engine, b).ends_with("C2\r"); }, Deadline));
        ExpectServerButtonsOfAGameOver();
        ExpectRecordsEqual(grDrawn);
        // Each finished game goes after the earlier ones.
        ++games;
        for (TLiveStation* s : {A.get(), B.get()}) {
            const auto kept = Kept(*s);
            ASSERT_EQ(kept.size(), games);
            EXPECT_EQ(kept.back().Result, grDrawn);
            EXPECT_EQ(kept.back().Moves, (*s)->Session.Record().Moves());
        }
    }
    EXPECT_TRUE(A->View.Talk().empty());
    EXPECT_TRUE(B->View.Talk().empty());
}

TEST_F(GameEnds, AResignationIsAWinForTheOtherSideOnBothStations) {
    Link();
    struct TCase {
        const char* Name;
        bool ClientResigns;
    };
    for (const TCase& c : {TCase{"the client resigns", true}, TCase{"the server resigns", false}}) {
        SCOPED_TRACE(c.Name);
        NewGameStarted();
        PlayOneMove();
        TLiveStation& resigner = c.ClientResigns ? *A : *B;
        const std::string call = c.ClientResigns ? "N0AAA" : "N0BBB";
        // Taken while the game runs, for the result expected later. The two colours are 0 and 1,
        // so 1 - colour is the opponent: if the resigner plays White, the record must be a win for
        // Black.
        const uint8_t colour = resigner->Session.Game().LocalColour;

        // Answered No, nothing happens; the question's default is No.
        resigner.View.Answers = {false};
        resigner->ResignClick();
        EXPECT_EQ(resigner.View.Boxes.back(),
                  (std::pair<std::string, std::string>{"ask", "Do you want to resign this game?"}));
        EXPECT_EQ(resigner.View.AskDefaults.back(), TDefaultAnswer::No);
        // The No must leave the game running; otherwise the second click would resign a game that
        // is already over.
        EXPECT_EQ(resigner->Session.Game().GameStarted, 1);

        // The list held a single answer and the first click used it up. With none left the view
        // answers Yes.
        resigner->ResignClick(); // Yes
        ASSERT_TRUE(QTest::qWaitFor([&] { return BothOver(); }, Deadline));
        // BothOver does not look at the result, so A's record gets a wait of its own before the
        // two records are compared.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (*A)->Session.Record().Outcome() == WinFor(1 - colour); }, Deadline));
        const std::string winner = colour == cWhite ? "Black wins!" : "White wins!";
        for (TLiveStation* s : {A.get(), B.get()}) {
            EXPECT_TRUE(EndsWith(s->View.Events(), "*** " + call + " resigns"));
            EXPECT_EQ(s->View.Panel(TPanel::Hint), call + " resigned");
            EXPECT_EQ(s->View.Label(TLabel::Winner), winner);
        }
        const int b = Engine.ClientOf("N0BBB");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return SentData(Engine, b).ends_with("C2\r"); }, Deadline));
        ExpectServerButtonsOfAGameOver();
        ExpectRecordsEqual(WinFor(static_cast<uint8_t>(1 - colour)));
        // The file grows from round to round, so the last game is the one just resigned.
        EXPECT_EQ(Kept(*A).back().Result, WinFor(static_cast<uint8_t>(1 - colour)));
    }
}

TEST_F(GameEnds, AnOfferLapsesWithAMoveAndALateAcceptanceEndsNothing) {
    Link();
    NewGameStarted();
    TLiveStation& mover = ToMove();
    // The offer comes from the side that is not to move. The next PlayOneMove is then the
    // opponent's reply to it, which is what declines an offer.
    TLiveStation& offerer = &mover == A.get() ? *B : *A;
    const std::string moverCall = &mover == A.get() ? "N0AAA" : "N0BBB";
    const std::string offererCall = &mover == A.get() ? "N0BBB" : "N0AAA";
    const std::string lapsed = "*** The draw offer by " + offererCall + " lapsed";
    // Counts the notices instead of looking at the last line, so a notice given twice to the same
    // station is caught.
    auto lapses = [&](const TLiveStation& s) {
        const std::vector<std::string> events = s.View.Events();
        return std::count_if(events.begin(), events.end(),
                             [&](const std::string& line) { return line.ends_with(lapsed); });
    };

    offerer->OfferDrawClick();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mover.View.Shown(TGameEndItem::AcceptDraw); }, Deadline));
    // Playing on declines the offer, and the mover's chat says so.
    PlayOneMove();
    EXPECT_FALSE(mover.View.Shown(TGameEndItem::AcceptDraw));
    EXPECT_EQ(lapses(mover), 1);
    EXPECT_EQ(lapses(offerer), 0) << "the move may have crossed the offer";
    // The offer has lapsed here, so this click must have no effect. The running games and open
    // results checked at the end cover it.
    mover->AcceptDrawClick();
    // The offerer moves too, and the offer is gone on both, each told once.
    PlayOneMove();
    EXPECT_FALSE(offerer->Links.DrawOffer().Standing());
    EXPECT_FALSE(mover->Links.DrawOffer().Standing());
    EXPECT_EQ(lapses(mover), 1);
    EXPECT_EQ(lapses(offerer), 1);

    // An acceptance from a program that does not know of the lapse arrives too late.
    mover->SendMessage("T*** " + moverCall + " accepts the draw\r");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return EndsWith(offerer.View.Events(), "*** " + moverCall + " accepts the draw"); },
        Deadline));
    // Nothing is supposed to happen, so there is no condition to wait for. The pause gives a
    // wrongly accepted draw time to reach both stations before the checks.
    QTest::qWait(200);
    EXPECT_EQ((*A)->Session.Game().GameStarted, 1);
    EXPECT_EQ((*B)->Session.Game().GameStarted, 1);
    EXPECT_EQ((*A)->Session.Record().Outcome(), grOpen);
    EXPECT_EQ((*B)->Session.Record().Outcome(), grOpen);
    EXPECT_FALSE(std::filesystem::exists(Probe(**A).ProgramFolder() + KeptRecordsFileName));
}

// The server ends the client's game with a line the client acts on: its acceptance of a draw
// the client asked for in words, or the client's resignation by a command, sent back. A late
// acceptance of an offer of the client's that a move let lapse still ends nothing.
struct TServerEndCase {
    std::string Name;
    // When set, the client's offer is made and then passed over by two moves before the line
    // arrives.
    bool ClientOfferLapsed;
    std::string Line; // from the server, N0BBB; the client is N0AAA
    // grOpen means that the line must not end the game; the test then expects it still running and
    // no game kept.
    TGameResult Result;
};

class ServerEndsTheGame : public GameEnds, public ::testing::WithParamInterface<TServerEndCase> {};

TEST_P(ServerEndsTheGame, ForTheClientByTheLineItActsOn) {
    const TServerEndCase& c = GetParam();
    Link();
    NewGameStarted();
    if (c.ClientOfferLapsed) {
        (*A)->OfferDrawClick();
        // B must hold the offer before anyone moves. A move made earlier would cross the offer and
        // leave it standing, as the crossing test below shows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (*B)->Links.DrawOffer().Standing(); }, Deadline));
        // One move from each side: after a single move the offer may still stand on one of them.
        PlayOneMove();
        PlayOneMove();
        ASSERT_FALSE((*A)->Links.DrawOffer().Standing());
    }
    const uint8_t clientColour = (*A)->Session.Game().LocalColour;
    (*B)->SendMessage("T" + c.Line + "\r");
    // The line counts as an event in all the cases, even when it ends nothing, so its arrival can
    // be awaited in the same way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return EndsWith(A->View.Events(), c.Line); }, Deadline));
    QTest::qWait(100);
    // The client's colour is known only once the game runs, so the table cannot name the real
    // winner. For a client playing White the result stays a win for Black; for one playing Black
    // it becomes a win for White.
    const TGameResult result =
        c.Result == grBlackWon ? WinFor(static_cast<uint8_t>(1 - clientColour)) : c.Result;
    EXPECT_EQ((*A)->Session.Record().Outcome(), result);
    EXPECT_EQ((*A)->Session.Game().GameStarted, result == grOpen ? 1 : 0);
    EXPECT_EQ(Kept(*A).size(), result == grOpen ? 0u : 1u);
}

// The last argument takes the test's name from the case. GoogleTest accepts only letters, digits
// and underscores there and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(Lines, ServerEndsTheGame,
                         testing::Values(TServerEndCase{"AcceptanceOfADrawAskedForInWords", false,
                                                        "*** N0BBB accepts the draw", grDrawn},
                                         // grBlackWon stands for a win of the server's colour here.
                                         TServerEndCase{"TheClientsResignationSentBack", false,
                                                        "*** N0AAA resigns", grBlackWon},
                                         TServerEndCase{"LateAcceptanceOfALapsedOffer", true,
                                                        "*** N0BBB accepts the draw", grOpen}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(GameEnds, AnOfferCrossingTheOtherStationsMoveStillStandsForIt) {
    Link();
    NewGameStarted();
    TLiveStation& mover = ToMove();
    TLiveStation& offerer = &mover == A.get() ? *B : *A;
    // The offer and the move are on the air at the same time.
    offerer->OfferDrawClick();
    // There is no wait between the offer and this move, unlike in the lapse test, where the mover
    // sees the offer first and so declines it by moving.
    PlayOneMove();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mover->Links.DrawOffer().Standing(); }, Deadline));
    // The move was made before the offer arrived: it is still open to the mover.
    EXPECT_TRUE(mover.View.Shown(TGameEndItem::AcceptDraw));
    // The offerer cannot tell from the arriving move whether its offer had been seen, so it must
    // keep the offer until it moves itself. Dropping it here would make the acceptance below come
    // to nothing.
    EXPECT_TRUE(offerer->Links.DrawOffer().Standing());
    mover->AcceptDrawClick();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return BothOver() && (*A)->Session.Record().Outcome() == grDrawn &&
                   (*B)->Session.Record().Outcome() == grDrawn;
        },
        Deadline));
    ExpectRecordsEqual(grDrawn);
}

TEST_F(GameEnds, LinesThatOnlyLookLikeGameEndsStayChat) {
    Link();
    NewGameStarted();
    // All are typed at A, and each misses the exact form by a detail: a mark at the end, a call in
    // small letters, another station's call, a leading or doubled space, or no stars. "*** N0BBB
    // resigns" is well formed but names B while coming from A, so no station can resign for the
    // other.
    const std::vector<std::string> lines{
        "*** N0AAA resigns!",       "*** n0aaa resigns",
        "*** N0CCC resigns",        "*** N0BBB resigns",
        "*** N0AAA offers a draw?", " *** N0AAA accepts the draw",
        "*** N0AAA  offers a draw", "N0AAA resigns",
    };
    for (const std::string& line : lines)
        A->Station->ChatEditEnter(line);
    ASSERT_TRUE(QTest::qWaitFor([&] { return B->View.Talk().size() == lines.size(); }, Deadline));
    // Comparing by index also checks the order, and that spaces and small letters arrive
    // unchanged.
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(B->View.Talk()[i].first, lines[i]);
        EXPECT_EQ(B->View.Talk()[i].second, RemoteChatColour);
    }
    EXPECT_EQ((*A)->Session.Game().GameStarted, 1);
    EXPECT_EQ((*B)->Session.Game().GameStarted, 1);
    EXPECT_FALSE(B->View.Shown(TGameEndItem::AcceptDraw));
    EXPECT_FALSE((*B)->Links.DrawOffer().Standing());
    EXPECT_EQ((*B)->Session.Record().Outcome(), grOpen);

    // The exact line typed by the operator does what the menu item does, on both stations.
    A->Station->ChatEditEnter("*** N0AAA offers a draw");
    ASSERT_TRUE(QTest::qWaitFor([&] { return B->View.Shown(TGameEndItem::AcceptDraw); }, Deadline));
    EXPECT_EQ((*A)->Links.DrawOffer().By(), "N0AAA");
    EXPECT_TRUE(EndsWith(A->View.Events(), "*** N0AAA offers a draw"));
    // The chat has not grown, so the exact line was taken as an offer and not shown as talk too.
    EXPECT_EQ(B->View.Talk().size(), lines.size());
}

TEST_F(GameEnds, KeepRecordsOffKeepsNoFileAndTheOtherStationStillKeepsItsOwn) {
    (*A)->Settings.KeepRecords = 0;
    Link();
    NewGameStarted();
    TLiveStation& resigner = ToMove();
    // No answer is queued, so the question gets the view's Yes.
    resigner->ResignClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return BothOver(); }, Deadline));
    // B's file is awaited first. It proves the game was finished and recorded, so the missing file
    // at A is not just a matter of looking too early.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::filesystem::exists(Probe(**B).ProgramFolder() + KeptRecordsFileName); },
        Deadline));
    EXPECT_FALSE(std::filesystem::exists(Probe(**A).ProgramFolder() + KeptRecordsFileName));
    EXPECT_EQ(Kept(*B).size(), 1u);
}

// --- The Game menu of the real window ------------------------------------------------------

class GameMenu : public TTwoWindows {
  protected:
    QMenu* Menu(TProgramWindow& p) { return p.Form->Game1; }
    // A failed ASSERT leaves just this helper. The test is marked as failed, but its body goes on
    // after the call; the same holds for Choose.
    void Link() {
        Probe(A->St()).ConnectStation(0, "N0AAA", "N0BBB", "", 0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The link alone is not enough: equal board texts show that the two sides agree on
                // the position before a game is started.
                return A->St().Links.IsLinked() && B->St().Links.IsLinked() &&
                       A->St().Session.BoardText() == B->St().Session.BoardText();
            },
            Deadline));
        QTest::qWait(100);
    }
    // Alt+G, then the letter, in the window that has the focus.
    void Choose(TProgramWindow& p, Qt::Key letter) {
        p.Form->activateWindow();
        // The shortcut goes to the active window, and with two windows open the other one may have
        // been active until now.
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.Form.get()));
        QTest::keyClick(p.Form.get(), Qt::Key_G, Qt::AltModifier);
        // The letter is sent to the open menu, so the menu has to be on screen first. There it
        // works without Alt.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Menu(p)->isVisible(); }, Deadline));
        QTest::keyClick(Menu(p), letter);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Menu(p)->isVisible(); }, Deadline));
    }
};

TEST_F(GameMenu, TheItemsAreThereWhileAGameRunsAndWorkFromTheKeyboard) {
    Link();
    for (TProgramWindow* p : {A.get(), B.get()}) {
        // The entry in the menu bar is the menu's action. isVisible on the menu itself tells
        // whether it is dropped down, which is what Choose waits for.
        EXPECT_FALSE(Menu(*p)->menuAction()->isVisible());
        EXPECT_EQ(Menu(*p)->title(), "&Game");
    }
    B->Click(TToolButton::StartGame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return A->St().Session.Game().GameStarted == 1; }, Deadline));
    for (TProgramWindow* p : {A.get(), B.get()}) {
        EXPECT_TRUE(Menu(*p)->menuAction()->isVisible());
        EXPECT_TRUE(p->Form->OfferDraw1->isVisible());
        EXPECT_TRUE(p->Form->Resign1->isVisible());
        EXPECT_FALSE(p->Form->AcceptDraw1->isVisible());
    }
    // The letter after the ampersand is the one that picks the item, so these texts fix the keys
    // D, A and R pressed below.
    EXPECT_EQ(A->Form->OfferDraw1->text(), "Offer a &draw");
    EXPECT_EQ(A->Form->AcceptDraw1->text(), "&Accept the draw");
    EXPECT_EQ(A->Form->Resign1->text(), "&Resign");

    Choose(*A, Qt::Key_D);
    ASSERT_TRUE(QTest::qWaitFor([&] { return B->Form->AcceptDraw1->isVisible(); }, Deadline));
    EXPECT_FALSE(A->Form->AcceptDraw1->isVisible());
    Choose(*B, Qt::Key_A);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return A->St().Session.Game().GameStarted == 0 &&
                   A->St().Session.Record().Outcome() == grDrawn;
        },
        Deadline));
    for (TProgramWindow* p : {A.get(), B.get()}) {
        EXPECT_EQ(p->Form->Panel(TPanel::Hint)->text(), "Draw agreed");
        EXPECT_FALSE(Menu(*p)->menuAction()->isVisible());
    }
    EXPECT_TRUE(B->Form->Button(TToolButton::NewGame)->isEnabled());
    EXPECT_FALSE(B->Form->Button(TToolButton::StopGame)->isEnabled());

    // The next game, resigned from the keyboard, the question answered Yes.
    B->Seam.Answers = {true};
    B->Click(TToolButton::NewGame);
    B->Click(TToolButton::StartGame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return A->St().Session.Game().GameStarted == 1; }, Deadline));
    // Must be set before the key is pressed, because the question is asked while the menu choice
    // is being handled.
    A->Seam.Answers = {true};
    Choose(*A, Qt::Key_R);
    EXPECT_EQ(A->Seam.Texts("ask").back(), "Do you want to resign this game?");
    ASSERT_TRUE(QTest::qWaitFor([&] { return B->St().Session.Game().GameStarted == 0; }, Deadline));
    EXPECT_EQ(B->Form->Panel(TPanel::Hint)->text(), "N0AAA resigned");
    // The drawn game and the resigned one, both in B's file: the second was added without
    // replacing the first.
    EXPECT_EQ(ReadPdnGames(ReadFile(B->Path(KeptRecordsFileName))).Games.size(), 2u);
}

} // namespace
