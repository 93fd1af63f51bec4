// The station's help beside the bare game: the board that turns to the operator's colour,
// hints and refusal reasons while dragging, and the game record kept on both sides of a link.
#include "game/board_facing.h"
#include "support/board_mouse.h"
#include "support/linked_station.h"
#include "support/position_builder.h"
#include "support/temp_folder.h"
#include "tests/support/link_table_probe.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string BoardLine(const TGame& game) {
    return "B" + game.GetBoardText() + "\r";
}

TEST(BoardFacing, TurnsOnlyWhenTheColourChanges) {
    struct TCase {
        uint8_t Faced, Colour, MaskBefore, MaskAfter;
        bool Turned;
    };
    const std::vector<TCase> cases{
        {cWhite, cWhite, 0, 0, false}, {cWhite, cWhite, 7, 7, false}, {cWhite, cBlack, 0, 7, true},
        {cWhite, cBlack, 7, 7, false}, {cBlack, cWhite, 7, 0, true},  {cBlack, cBlack, 0, 0, false},
    };
    for (const TCase& c : cases) {
        TBoardFacing facing;
        facing.Settle(c.Faced);
        uint8_t mask = c.MaskBefore;
        EXPECT_EQ(facing.Face(c.Colour, mask), c.Turned);
        EXPECT_EQ(mask, c.MaskAfter);
        EXPECT_EQ(facing.FacedColour, c.Colour);
    }
}

TEST(BoardFacing, TheClientsBoardTurnsToItsColourAndTheRotateButtonStillTurnsIt) {
    TRecordedStation s;
    LinkAsClient(s);
    TGame server = StartPosition(cBlack);
    server.ServerColour = cWhite; // the client plays Black
    Probe(s.Station).ReceiveText(0, BoardLine(server));
    EXPECT_EQ(s.Station.Session.Game().LocalColour, cBlack);
    EXPECT_EQ(s.Station.Settings.ReverseMask, 7);
    EXPECT_EQ(s.View.BackgroundDraws, 1) << "the labels follow the turn";

    s.Station.ToolButton14Click();
    EXPECT_EQ(s.Station.Settings.ReverseMask, 0) << "turned back by hand";
    // The same colour again, a reset, a start: the hand's turn holds.
    Probe(s.Station).ReceiveText(0, BoardLine(server));
    Probe(s.Station).ReceiveText(0, "C0\rC1\r");
    EXPECT_EQ(s.Station.Settings.ReverseMask, 0);

    server.ServerColour = cBlack; // now the client plays White
    Probe(s.Station).ReceiveText(0, BoardLine(server));
    EXPECT_EQ(s.Station.Session.Game().LocalColour, cWhite);
    EXPECT_EQ(s.Station.Settings.ReverseMask, 0);
    server.ServerColour = cWhite;
    Probe(s.Station).ReceiveText(0, BoardLine(server));
    EXPECT_EQ(s.Station.Settings.ReverseMask, 7);
}

TEST(BoardFacing, TheServerChoosingBlackSeesTheBoardTurned) {
    TRecordedStation s;
    LinkAsServer(s);
    s.Station.ToolButton12Click();
    EXPECT_EQ(s.Station.Session.Game().LocalColour, cBlack);
    EXPECT_EQ(s.Station.Settings.ReverseMask, 7);
    s.Station.ToolButton11Click();
    EXPECT_EQ(s.Station.Settings.ReverseMask, 0);
}

// A client playing White, whose link ends and which another station then calls: as the
// server it plays the server's colour, Black, on the position it holds, which is not drawn
// anew.
void ClientOfABlackServerBecomesTheServer(TRecordedStation& s, const std::string& moves) {
    LinkAsClient(s);
    TGame server = StartPosition(cBlack);
    server.ServerColour = cBlack;
    Probe(s.Station).ReceiveText(0, BoardLine(server) + moves);
    ASSERT_EQ(s.Station.Settings.ReverseMask, 0);
    Probe(s.Station).LinkClosed(0);
    ASSERT_EQ(s.Station.Session.Game().LocalColour, cWhite);
    // Only what the change of side draws is counted.
    s.View.BackgroundDraws = 0;
    Probe(s.Station).LinkReport(0, "OTHER", "LOCAL", "*** CONNECTED To Station OTHER");
    ASSERT_EQ(s.Station.Session.Game().IsServer, 1);
}

TEST(BoardFacing, TheColourTakenAsTheCalledServerTurnsTheBoard) {
    TRecordedStation s;
    ClientOfABlackServerBecomesTheServer(s, "");
    EXPECT_EQ(s.Station.Settings.ReverseMask, 7);
    EXPECT_EQ(s.View.BackgroundDraws, 1);
    EXPECT_EQ(s.View.Outlines, 0);
}

TEST(BoardFacing, AnOutlineOnDisplayIsDrawnAgainOnTheTurnedBoard) {
    TRecordedStation s;
    ClientOfABlackServerBecomesTheServer(s, "C1\rMove b.piece B6A5\r");
    EXPECT_EQ(s.Station.Settings.ReverseMask, 7);
    EXPECT_EQ(s.View.Outlines, 2) << "once for the move, once on the turned board";
}

TEST(BoardFacing, StartUpKeepsTheSavedTurnWhateverTheColour) {
    for (const char* reverse : {"0", "1"}) {
        TTempFolder folder("facing");
        TGame saved = StartPosition(cBlack);
        saved.ServerColour = cBlack;
        folder.Write("quorvelante.ini", std::string("[Game]\r\nReverseBoard=") + reverse +
                                            "\r\nBoardInfo=" + saved.GetBoardText() + "\r\n");
        TRecordedStation s(folder.Folder());
        s.Station.FormCreate();
        ASSERT_EQ(s.Station.Session.Game().LocalColour, cBlack);
        EXPECT_EQ(s.Station.Settings.ReverseMask, reverse[0] == '1' ? 7 : 0);
        Probe(s.Station).DrawPieces();
        EXPECT_EQ(s.Station.Settings.ReverseMask, reverse[0] == '1' ? 7 : 0);
    }
}

class DragHelp : public ::testing::Test {
  protected:
    TRecordedStation S;
    TStation& Station = S.Station;

    void Start(const TGame& game) {
        TGame started = game;
        started.GameStarted = 1;
        started.LocalColour = game.SideToMove;
        Station.Session.Restore(started);
        Probe(Station).SettleFacing();
    }
};

TEST_F(DragHelp, APickedUpPieceCarriesItsHintsUntilItIsDropped) {
    Start(PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"G3", WhiteMan}}, cWhite));
    Station.BoardImageMouseDown(true, CentreX("C3", 0), CentreY("C3", 0));
    EXPECT_EQ(Station.Session.Hints().Targets,
              (TSquareList{SquareIndex(Sq("E5").Row, Sq("E5").Col)}));
    Station.BoardImageMouseUp(false, CentreX("C3", 0), CentreY("C3", 0));
    EXPECT_TRUE(Station.Session.Hints().Targets.empty());
    Station.BoardImageMouseDown(true, CentreX("G3", 0), CentreY("G3", 0));
    EXPECT_EQ(Station.Session.Hints().Capturers,
              (TSquareList{SquareIndex(Sq("C3").Row, Sq("C3").Col)}));
    Station.BoardImageMouseMove(true, 10, 10); // into the frame: cancelled
    Station.BoardImageMouseDown(true, CentreX("C3", 0), CentreY("C3", 0));
    EXPECT_TRUE(Station.Session.Hints().Capturers.empty());
}

TEST_F(DragHelp, ARefusedDropSaysWhyUntilTheNextStatusUpdate) {
    struct TCase {
        const char* From;
        const char* To;
        std::string Panel;
    };
    const std::vector<TCase> cases{
        {"G3", "H4", "A capture is compulsory"}, {"G3", "F2", "Men move forward only"},
        {"C3", "D4", "That square is taken"},    {"C3", "C3", "before"},
        {"C3", "C4", "Pieces move diagonally"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.From) + "-" + c.To);
        Start(PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"G3", WhiteMan}}, cWhite));
        S.View.Panels[TPanel::Hint] = "before";
        Drag(Station, c.From, c.To);
        EXPECT_EQ(S.View.Panel(TPanel::Hint), c.Panel);
    }
    // The capture takes Black's last man: the status says the result, not whose move it is.
    Drag(Station, "C3", "E5");
    EXPECT_EQ(S.View.Panel(TPanel::Hint), "White wins!");
}

TEST_F(DragHelp, RefusalsFollowTheTurnedBoard) {
    TGame game = PositionWith({{"D6", BlackMan}, {"C3", WhiteMan}}, cBlack);
    game.ServerColour = cBlack;
    Start(game);
    Station.Settings.ReverseMask = 7;
    Drag(Station, "D6", "C7");
    EXPECT_EQ(S.View.Panel(TPanel::Hint), "Men move forward only");
    Drag(Station, "D6", "E5");
    EXPECT_EQ(PieceOn(Station.Session.Game(), "E5"), BlackMan);
}

TEST(StationRecord, BothSidesRecordTheSameGameFromTheColourChoice) {
    TRecordedStation server, client;
    LinkAsServer(server, "N0BBB", "N0AAA");
    LinkAsClient(client, "N0AAA", "N0BBB");
    // What the server sends, the client receives, and the other way round.
    const auto pass = [](TRecordedStation& from, TRecordedStation& to) {
        for (const std::string& data : DataSent(from))
            Probe(to.Station).ReceiveText(0, data);
        from.Transport.Written.clear();
        WritableChannel(from.Station.Links, 0).Outstanding = 0;
    };
    server.Station.Session.SetPosition(
        PositionWith({{"C3", WhiteMan}, {"F6", BlackKing}}, cBlack).GetBoardText());
    server.Station.ToolButton12Click(); // server as Black: a reset and a board message
    pass(server, client);
    EXPECT_EQ(server.Station.Session.Record().Fen(), "");
    EXPECT_EQ(client.Station.Session.Record().Fen(), "");
    server.Station.ToolButton5Click();
    pass(server, client);
    ASSERT_EQ(client.Station.Session.Game().GameStarted, 1);

    // The server plays Black and moves first; B6-A5, then White's C3-D4 and so on.
    const std::vector<std::pair<const char*, const char*>> moves{
        {"B6", "A5"}, {"C3", "D4"}, {"D6", "C5"}, {"D4", "B6"}, {"A7", "C5"}};
    for (size_t i = 0; i < moves.size(); ++i) {
        TRecordedStation& mover = i % 2 == 0 ? server : client;
        Drag(mover.Station, moves[i].first, moves[i].second);
        pass(mover, i % 2 == 0 ? client : server);
    }
    const std::vector<std::string> lines{"1. 9-13 22-18", "2. 10-14 18x9", "3. 5x14"};
    EXPECT_EQ(server.Station.Session.Record().MoveLines(), lines);
    EXPECT_EQ(client.Station.Session.Record().MoveLines(), lines);
    // The players are named the same on both sides, and still after the link has ended.
    Probe(server.Station).ResetChannels();
    for (TRecordedStation* s : {&server, &client}) {
        EXPECT_EQ(s->Station.Session.Record().Tags().White, "N0AAA");
        EXPECT_EQ(s->Station.Session.Record().Tags().Black, "N0BBB");
    }

    // "New game" starts both records again.
    LinkAsServer(server, "N0BBB", "N0AAA");
    Probe(client.Station).ReceiveText(0, TagLine);
    server.Station.ToolButton1Click();
    pass(server, client);
    EXPECT_TRUE(server.Station.Session.Record().Moves().empty());
    EXPECT_TRUE(client.Station.Session.Record().Moves().empty());
}

TEST(StationRecord, TheSharedPositionOfTheLinkGoesOnWithTheRecordThatReachedIt) {
    TRecordedStation server, client;
    server.Station.Session.SetPosition(
        PositionWith({{"C3", WhiteMan}, {"F6", BlackKing}}, cWhite).GetBoardText());
    ASSERT_TRUE(Probe(server.Station).TryMove(2, 5, 3, 4)); // C3 to D4
    ASSERT_EQ(server.Station.Session.Record().Moves().size(), 1u);
    // The server answers the client's tag with the position its record has reached, so its
    // record goes on; the client, whose record never passed it, starts from it.
    LinkAsServer(server, "N0BBB", "N0AAA");
    LinkAsClient(client, "N0AAA", "N0BBB");
    Probe(client.Station).ReceiveText(0, BoardLine(server.Station.Session.Game()));
    EXPECT_EQ(server.Station.Session.Record().MoveLines(), std::vector<std::string>{"1... 22-18"});
    EXPECT_EQ(server.Station.Session.Record().Fen(), "W:W22:BK11");
    EXPECT_TRUE(client.Station.Session.Record().Moves().empty());
    EXPECT_EQ(client.Station.Session.Record().Fen(), "B:W18:BK11");
}

} // namespace
