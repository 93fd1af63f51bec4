// The game display: player labels, whose move it is, the winner, and the button tables.
#include "support/board_mouse.h"
#include "support/position_builder.h"
#include "support/recording_view.h"
#include "support/session_edit.h"
#include "tests/support/link_table_probe.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A test here puts the station into a state through the link or the session, calls one update step
// through Probe or lets the session trigger it, then reads what the recording view holds. The view
// keeps text, button and draw records between steps, so tests plant stale values or clear the
// records before the step they examine. GoogleTest builds a new fixture for each test, so nothing
// carries over from one test to the next.
class GameStatus : public ::testing::Test {
  protected:
    // Must stay the first member: the two references below bind to parts of it, and members are
    // initialised in the order of their declaration.
    TRecordedStation S;
    TStation& Station = S.Station;
    TRecordingView& View = S.View;

    // Writes the channel's fields directly, without connection traffic. It does not start a game
    // or refresh the display, so callers still have to trigger the update they want to examine.
    void Link(const std::string& local, const std::string& remote, uint8_t state = lsConnected) {
        WritableChannel(Station.Links, 0).LocalCall = local;
        WritableChannel(Station.Links, 0).RemoteCall = remote;
        WritableChannel(Station.Links, 0).LinkState = state;
    }
};

TEST_F(GameStatus, NoGameLeavesTheLabelsBareAndThePanelEmptyWhateverTheLink) {
    for (uint8_t state : {lsNotConnected, lsConnecting, lsConnected, lsDisconnecting}) {
        Link("N0AAA", "N0BBB", state);
        Station.Session.Stop();
        // Planted after Stop, because changes of the session also reach the screen. The explicit
        // update below is therefore what has to wipe this text.
        View.Panels[TPanel::Hint] = "You must start the game!";
        Probe(Station).UpdateGameStatus();
        EXPECT_EQ(View.Label(TLabel::White), "WHITE: ");
        EXPECT_EQ(View.Label(TLabel::Black), "BLACK: ");
        EXPECT_EQ(View.Panel(TPanel::Hint), "");
    }
}

struct TNamesCase {
    uint8_t ServerColour;
    uint8_t IsServer;
    const char* White;
    const char* Black;
};

// The server's callsign goes beside ServerColour and the other callsign beside the other colour.
// The server is LocalCall when IsServer is 1, otherwise RemoteCall. In the third row IsServer is 0
// and ServerColour is cWhite, so the remote N0BBB stands beside White.
TEST_F(GameStatus, TheCallsignsStandBesideTheColoursTheyPlay) {
    // This station is N0AAA on the link; the other one is N0BBB.
    const std::vector<TNamesCase> cases{
        {cWhite, 1, "WHITE: N0AAA", "BLACK: N0BBB"},
        {cBlack, 1, "WHITE: N0BBB", "BLACK: N0AAA"},
        {cWhite, 0, "WHITE: N0BBB", "BLACK: N0AAA"},
        {cBlack, 0, "WHITE: N0AAA", "BLACK: N0BBB"},
    };
    Link("N0AAA", "N0BBB");
    for (const TNamesCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ServerColour " << int(c.ServerColour) << " IsServer " << int(c.IsServer));
        // LocalColour is set in a second edit to the colour the server does not play. In the rows
        // with IsServer 1 that contradicts the station's own colour, so labels built from
        // LocalColour would come out swapped there.
        EditGame(Station.Session, [&](TGame& g) {
            g.GameStarted = 1;
            g.ServerColour = c.ServerColour;
            g.IsServer = c.IsServer;
        });
        // The names follow the server's colour and the side of the link, not LocalColour.
        EditGame(Station.Session, [&](TGame& g) { g.LocalColour = 1 - c.ServerColour; });
        Probe(Station).UpdateGameStatus();
        EXPECT_EQ(View.Label(TLabel::White), c.White);
        EXPECT_EQ(View.Label(TLabel::Black), c.Black);
    }
}

TEST_F(GameStatus, ServerAndClientOfOneLinkShowTheSameNamesBesideTheSameColours) {
    TRecordedStation client;
    Link("N0SRV", "N0CLI");
    WritableChannel(client.Station.Links, 0).LocalCall = "N0CLI";
    WritableChannel(client.Station.Links, 0).RemoteCall = "N0SRV";
    // Both stations hold the same ServerColour; only IsServer and the order of the two callsigns
    // differ between them, as on the two ends of one link.
    for (TStation* st : {&Station, &client.Station}) {
        EditGame(st->Session, [&](TGame& g) {
            g.GameStarted = 1;
            g.ServerColour = cBlack;
        });
    }
    EditGame(Station.Session, [&](TGame& g) { g.IsServer = 1; });
    EditGame(client.Station.Session, [&](TGame& g) { g.IsServer = 0; });
    Probe(Station).UpdateGameStatus();
    Probe(client.Station).UpdateGameStatus();
    // The server plays Black, so N0SRV belongs beside Black on both screens, although it is the
    // local callsign on one and the remote callsign on the other.
    EXPECT_EQ(View.Label(TLabel::White), "WHITE: N0CLI");
    EXPECT_EQ(View.Label(TLabel::Black), "BLACK: N0SRV");
    EXPECT_EQ(client.View.Label(TLabel::White), View.Label(TLabel::White));
    EXPECT_EQ(client.View.Label(TLabel::Black), View.Label(TLabel::Black));
}

TEST_F(GameStatus, ThePanelSaysWhoseMoveItIs) {
    Link("N0AAA", "N0BBB");
    EditGame(Station.Session, [&](TGame& g) {
        g.GameStarted = 1;
        g.SideToMove = cWhite;
    });
    Probe(Station).UpdateGameStatus();
    EXPECT_EQ(View.Panel(TPanel::Hint), "White moving...");
    EditGame(Station.Session, [&](TGame& g) { g.SideToMove = cBlack; });
    Probe(Station).UpdateGameStatus();
    EXPECT_EQ(View.Panel(TPanel::Hint), "Black moving...");
}

TEST_F(GameStatus, AnAppliedMoveRefreshesTheStatusAndARefusedOneDoesNot) {
    Station.Session.Restore(PositionWith({{"C3", WhiteMan}, {"H8", BlackMan}}, cWhite));
    Station.Session.Start();
    View.Panels.clear();                              // shown with the set-up's changes
    // Squares are passed as column and row from zero, columns counted from A and rows from the
    // eighth rank down: C3 is column 2, row 8 - 3 = 5. C3 to C4 is straight ahead, not diagonal,
    // so it is refused.
    EXPECT_FALSE(Probe(Station).TryMove(2, 5, 2, 4)); // C3 to C4
    EXPECT_TRUE(View.Panels.empty());
    EXPECT_TRUE(Probe(Station).TryMove(2, 5, 3, 4)); // C3 to D4
    EXPECT_EQ(Station.Session.LastStep().Applied, 1);
    // No update is called here; the applied move itself passes the turn and brings the panel up to
    // date.
    EXPECT_EQ(View.Panel(TPanel::Hint), "Black moving...");
}

TEST_F(GameStatus, ResettingTheBoardGivesBlackTheFirstMove) {
    Station.Session.Restore(PositionWith({{"C3", WhiteMan}}, cWhite));
    EditGame(Station.Session, [&](TGame& g) {
        // C3 to D4, planted so that the check below can show that the reset replaces the pieces
        // and the turn but leaves the last move alone.
        g.LastMove = {2, 5, 3, 4};
        g.GameStarted = 1;
    });
    Probe(Station).ResetBoard();
    EXPECT_EQ(Station.Session.Game().SideToMove, cBlack);
    EXPECT_EQ(Station.Session.Game().Board, StartPosition(cBlack).Board);
    EXPECT_EQ(Station.Session.Game().LastMove, (TMoveStep{2, 5, 3, 4}));
    // The hint is empty while no game runs, so this text also shows that the reset kept
    // GameStarted.
    EXPECT_EQ(View.Panel(TPanel::Hint), "Black moving...");
}

struct TEndCase {
    const char* Name;
    TGame Position;
    TMoveStep LastMove;
    const char* Winner;
};

// The side that moved last is known by the piece on the to-square of LastMove, and only its
// opponent is examined. In the second row D2 to C3 ends on a white man, so Black is examined: its
// man on H2 is blocked by G1 and cannot jump off the board, and White wins. The fourth row ends on
// the empty A8, so no winner is shown even though White has no pieces.
TEST_F(GameStatus, TheWinnerIsShownWhenTheOtherSideHasNoMove) {
    const std::vector<TEndCase> cases{
        {"White has no piece left after a black move",
         PositionWith({{"C5", BlackMan}, {"A1", BlackKing}}, cWhite),
         {1, 2, 2, 3},
         "Black wins!"},
        {"no black piece can move after a white move",
         PositionWith({{"H2", BlackMan}, {"G1", WhiteMan}, {"C3", WhiteMan}}, cBlack),
         {3, 6, 2, 5},
         "White wins!"},
        {"both sides can still move",
         PositionWith({{"C5", BlackMan}, {"G3", WhiteMan}}, cWhite),
         {1, 2, 2, 3},
         ""},
        {"an empty to-square shows nothing",
         PositionWith({{"C5", BlackMan}}, cWhite),
         {0, 0, 0, 0},
         ""},
        {"the side that moved last is not examined",
         // Black moved last and has no move itself; White still has one.
         PositionWith({{"H2", BlackMan}, {"G1", WhiteMan}, {"C3", WhiteMan}}, cWhite),
         {6, 5, 7, 6},
         ""},
    };
    for (const TEndCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Station.Session.Restore(c.Position);
        EditGame(Station.Session, [&](TGame& g) { g.LastMove = c.LastMove; });
        // Planted after the edits, which may refresh the screen themselves. Rows that expect an
        // empty text thus prove that the check clears an old winner.
        View.Labels[TLabel::Winner] = "stale";
        Probe(Station).CheckGameEnd();
        EXPECT_EQ(View.Label(TLabel::Winner), c.Winner);
    }
}

struct TButtonRow {
    uint8_t IsServer;
    uint8_t GameStarted;
    bool NewGame, LoadGame, SaveGame;
    bool StartGame, StopGame, ServerAsWhite, ServerAsBlack;
};

// Saving is possible in all four rows. New, load, start and the colour choice need the server with
// no game running, and stopping needs the server with a game running.
TEST_F(GameStatus, TheGameAndPlayButtonsFollowServerAndGame) {
    const std::vector<TButtonRow> rows{
        {0, 0, false, false, true, false, false, false, false},
        {0, 1, false, false, true, false, false, false, false},
        {1, 0, true, true, true, true, false, true, true},
        {1, 1, false, false, true, false, true, false, false},
    };
    for (const TButtonRow& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << "IsServer " << int(r.IsServer) << " GameStarted " << int(r.GameStarted));
        View.Enabled.clear();
        EditGame(Station.Session, [&](TGame& g) {
            g.IsServer = r.IsServer;
            g.GameStarted = r.GameStarted;
        });
        Probe(Station).UpdateGameButtons();
        Probe(Station).UpdatePlayButtons();
        // Seven entries mean that no other button, such as Connect, was touched. The count comes
        // before the lookups because subscripting a map adds a missing key.
        EXPECT_EQ(View.Enabled.size(), 7u);
        EXPECT_EQ(View.Enabled[TToolButton::NewGame], r.NewGame);
        EXPECT_EQ(View.Enabled[TToolButton::LoadGame], r.LoadGame);
        EXPECT_EQ(View.Enabled[TToolButton::SaveGame], r.SaveGame);
        EXPECT_EQ(View.Enabled[TToolButton::StartGame], r.StartGame);
        EXPECT_EQ(View.Enabled[TToolButton::StopGame], r.StopGame);
        EXPECT_EQ(View.Enabled[TToolButton::ServerAsWhite], r.ServerAsWhite);
        EXPECT_EQ(View.Enabled[TToolButton::ServerAsBlack], r.ServerAsBlack);
    }
}

// Whoever changes the session (a handler, a received line, the computer, the robot), the
// screen shows it at once: no caller refreshes it.
TEST_F(GameStatus, TheScreenFollowsEveryChangeOfTheSession) {
    Link("N0AAA", "N0BBB");
    Station.Session.Restore(PositionWith({{"C3", WhiteMan}, {"H8", BlackMan}}, cWhite));
    // Restore alone draws the pieces once. The count is compared again at the end, after start,
    // colour change and resignation, which must not add a draw.
    EXPECT_EQ(View.PieceDraws, 1) << "a new position is drawn";
    EXPECT_TRUE(View.Enabled[TToolButton::StartGame]);
    Station.Session.Start();
    EXPECT_EQ(View.Panel(TPanel::Hint), "White moving...");
    EXPECT_NE(View.Label(TLabel::White), "WHITE: ") << "the players are named";
    EXPECT_FALSE(View.Enabled[TToolButton::StartGame]);
    EXPECT_TRUE(View.Enabled[TToolButton::StopGame]);
    Station.Session.SetServerColour(cBlack);
    EXPECT_TRUE(View.Pressed[TToolButton::ServerAsBlack]);
    EXPECT_FALSE(View.Pressed[TToolButton::ServerAsWhite]);
    // The argument is the side that gives up, so the winner shown is the other one.
    Station.Session.Resign(cWhite);
    EXPECT_EQ(View.Label(TLabel::Winner), "Black wins!");
    EXPECT_EQ(View.PieceDraws, 1) << "none of these moved a piece";
}

TEST_F(GameStatus, AChangeBesideThePositionLeavesTheLastMoveOutlined) {
    Station.Session.Restore(PositionWith({{"C3", WhiteMan}, {"H8", BlackMan}}, cWhite));
    EditGame(Station.Session, [&](TGame& g) {
        g.GameStarted = 1;
        // The station has to play White for the drag of the white man below to be its own move.
        g.LocalColour = cWhite;
    });
    Drag(Station, "C3", "D4");
    ASSERT_TRUE(Station.LastMoveOutlined());
    // Taken after the drag, whose move draws the board itself, so that the comparisons below count
    // only later draws.
    const int draws = View.PieceDraws;
    Station.Session.AgreeDraw();
    Station.Session.Stop();
    Station.Session.SetServerColour(cBlack);
    EXPECT_TRUE(Station.LastMoveOutlined());
    EXPECT_EQ(View.PieceDraws, draws);
    Station.Session.NewGame();
    EXPECT_FALSE(Station.LastMoveOutlined()) << "a new position wipes it";
    EXPECT_EQ(View.PieceDraws, draws + 1);
}

// Connect is enabled only in the idle state. Disconnect is its exact opposite, so it is enabled
// while a link is still being set up and also while one is being taken down.
TEST_F(GameStatus, TheLinkButtonsFollowTheLinkState) {
    const std::vector<std::pair<uint8_t, bool>> rows{{lsNotConnected, true},
                                                     {lsConnecting, false},
                                                     {lsConnected, false},
                                                     {lsDisconnecting, false}};
    for (const auto& [state, connect] : rows) {
        SCOPED_TRACE(int(state));
        View.Enabled.clear();
        WritableChannel(Station.Links, 0).LinkState = state;
        Probe(Station).UpdateLinkButtons();
        EXPECT_EQ(View.Enabled.size(), 2u);
        EXPECT_EQ(View.Enabled[TToolButton::Connect], connect);
        EXPECT_EQ(View.Enabled[TToolButton::Disconnect], !connect);
    }
}

} // namespace
