// Dragging on the board, seen through a recording view: who may pick up what, the moving
// picture, cancelling in the frame, the drop, the outline and the rotation.
#include "game/board_geometry.h"
#include "support/board_mouse.h"
#include "support/linked_station.h"
#include "support/position_builder.h"
#include "support/recording_view.h"
#include "support/session_edit.h"
#include "tests/support/link_table_probe.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TGeometryCase {
    int X, Y, Mask;
    bool Inside;
    const char* Square; // board square when inside
};

// The squares fill pixels 20 to 411 in both directions, eight squares of 49 pixels. Pixel 68 is
// thus still in the first column and 69 in the second. Mask 7 turns a screen row or column n into
// 7 - n: point (20, 69) is screen row 1, column 0, which becomes row 6, column 7, or H2.
TEST(BoardGeometry, PointsMapToBoardSquaresThroughTheMask) {
    const std::vector<TGeometryCase> cases{
        {19, 100, 0, false, ""},  {412, 100, 0, false, ""}, {100, 19, 0, false, ""},
        {100, 412, 0, false, ""}, {20, 20, 0, true, "A8"},  {411, 411, 0, true, "H1"},
        {20, 69, 0, true, "A7"},  {20, 69, 7, true, "H2"},  {68, 68, 0, true, "A8"},
        {69, 68, 0, true, "B8"},  {30, 400, 7, true, "H8"}, {400, 30, 7, true, "A1"},
        {20, 20, 7, true, "H1"},
    };
    for (const TGeometryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y << " mask " << c.Mask);
        // A wrong answer ends the test here, so BoardSquareAt is asked only about points that
        // really lie on a square.
        ASSERT_EQ(InInnerArea(c.X, c.Y), c.Inside);
        if (!c.Inside) continue;
        const TSquare s = BoardSquareAt(c.X, c.Y, c.Mask);
        EXPECT_EQ(SquareNameOf(s.Row, s.Col), c.Square);
    }
}

// PieceLeft takes a board column and PieceTop a board row, each with the mask. With mask 7, column
// 0 is drawn in screen column 7, at 20 + 2 + 343 = 365. The outline covers the whole square
// without the inset, given as left, top, right, bottom: row 5, column 2 on the plain board is 118,
// 265, 167, 314.
TEST(BoardGeometry, PiecesSitTwoPixelsInsideTheirSquares) {
    EXPECT_EQ(PieceLeft(0, 0), 22);
    EXPECT_EQ(PieceTop(0, 0), 22);
    EXPECT_EQ(PieceLeft(0, 7), 22 + 49 * 7);
    EXPECT_EQ(PieceTop(7, 7), 22);
    EXPECT_EQ(OutlineRect(5, 2, 0), (TPixelRect{20 + 98, 20 + 245, 69 + 98, 69 + 245}));
    EXPECT_EQ(OutlineRect(5, 2, 7), (TPixelRect{20 + 245, 20 + 98, 69 + 245, 69 + 98}));
}

// The first argument is a screen row or column, not a board one. The top row therefore reads 8 on
// the plain board and 1 on the turned one.
TEST(BoardGeometry, TheCoordinatesNameTheSquaresBesideThem) {
    EXPECT_EQ(std::string() + RankText(0, 0) + RankText(7, 0), "81");
    EXPECT_EQ(std::string() + FileText(0, 0) + FileText(7, 0), "AH");
    EXPECT_EQ(std::string() + RankText(0, 7) + RankText(7, 7), "18");
    EXPECT_EQ(std::string() + FileText(0, 7) + FileText(7, 7), "HA");
}

class BoardDrag : public ::testing::Test {
  protected:
    // S must stay the first member, since the two references below are bound to parts of it.
    TRecordedStation S;
    TStation& Station = S.Station;
    TRecordingView& View = S.View;

    // A running game in which this station plays White and White is to move.
    void SetUp() override {
        Station.Session.Restore(
            PositionWith({{"C3", WhiteMan}, {"G3", WhiteMan}, {"F6", BlackMan}}, cWhite));
        EditGame(Station.Session, [&](TGame& g) {
            g.GameStarted = 1;
            g.LocalColour = cWhite;
        });
        // The set-up's positions were drawn as they came, the status shown with them: only
        // what the mouse does counts.
        View.PieceDraws = 0;
        View.BackgroundDraws = 0;
        View.Panels.clear();
    }
    void Press(const std::string& square, bool left = true) {
        Station.BoardImageMouseDown(left, CentreX(square, Station.Settings.ReverseMask),
                                    CentreY(square, Station.Settings.ReverseMask));
    }
    void MoveTo(const std::string& square) {
        Station.BoardImageMouseMove(true, CentreX(square, Station.Settings.ReverseMask),
                                    CentreY(square, Station.Settings.ReverseMask));
    }
    void Release(const std::string& square) {
        Station.BoardImageMouseUp(false, CentreX(square, Station.Settings.ReverseMask),
                                  CentreY(square, Station.Settings.ReverseMask));
    }
};

TEST_F(BoardDrag, AnyPressWhileNoGameRunsAsksToStartTheGame) {
    Station.Session.Stop();
    // Each entry is the left-button flag followed by a pixel position. The second is a
    // right-button press and the third lies in the frame, so the request to start the game comes
    // before any check of button or square.
    const std::vector<std::pair<bool, std::pair<int, int>>> presses{
        {true, {CentreX("C3", 0), CentreY("C3", 0)}},
        {false, {CentreX("C3", 0), CentreY("C3", 0)}},
        {true, {5, 5}},
        {true, {CentreX("D4", 0), CentreY("D4", 0)}},
        {true, {CentreX("F6", 0), CentreY("F6", 0)}},
    };
    for (const auto& [left, at] : presses) {
        // Clearing the panels makes every press set the hint anew instead of passing on the text
        // of the one before.
        View.Panels.clear();
        Station.BoardImageMouseDown(left, at.first, at.second);
        EXPECT_EQ(View.Panel(TPanel::Hint), "You must start the game!");
        EXPECT_EQ(Station.Session.Dragging(), 0);
    }
    EXPECT_EQ(View.PieceDraws, 0);
}

TEST_F(BoardDrag, PressesThatPickUpNothing) {
    struct TCase {
        const char* Name;
        uint8_t SideToMove;
        bool Left;
        int X, Y;
    };
    const std::vector<TCase> cases{
        {"the other station's move", cBlack, true, CentreX("C3", 0), CentreY("C3", 0)},
        {"the right button", cWhite, false, CentreX("C3", 0), CentreY("C3", 0)},
        {"an empty square", cWhite, true, CentreX("D4", 0), CentreY("D4", 0)},
        {"an opposing piece", cWhite, true, CentreX("F6", 0), CentreY("F6", 0)},
        {"the frame left of the squares", cWhite, true, 19, CentreY("A3", 0)},
        {"the frame right of the squares", cWhite, true, 412, CentreY("A3", 0)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EditGame(Station.Session, [&](TGame& g) { g.SideToMove = c.SideToMove; });
        View.PieceDraws = 0;
        View.Panels.clear();
        Station.BoardImageMouseDown(c.Left, c.X, c.Y);
        EXPECT_EQ(Station.Session.Dragging(), 0);
        EXPECT_EQ(View.PieceDraws, 0);
        EXPECT_TRUE(View.DraggedAt.empty());
        EXPECT_TRUE(View.Panels.empty()) << "nothing is said";
    }
}

// The picture's top left corner is 22 pixels up and left of the pointer: 130 - 22 = 108 and 290 -
// 22 = 268. It depends on where the pointer is and not on the square's own corner.
TEST_F(BoardDrag, APressOnAnOwnPieceStartsADragCentredOnThePointer) {
    Station.BoardImageMouseDown(true, 130, 290); // on C3
    EXPECT_EQ(Station.Session.Dragging(), 1);
    EXPECT_EQ(Station.Session.Drag().FromRow, 5);
    EXPECT_EQ(Station.Session.Drag().FromCol, 2);
    EXPECT_EQ(Station.Session.Drag().Piece, WhiteMan);
    EXPECT_EQ(View.PieceDraws, 1) << "the piece vanishes from its square";
    // The size is asserted before the entry is read, because indexing an empty list would be
    // undefined.
    ASSERT_EQ(View.DraggedAt.size(), 1u);
    EXPECT_EQ(View.DraggedAt[0], std::make_pair(108, 268));
    EXPECT_EQ(Station.Session.Drag().X, 108);
    EXPECT_EQ(Station.Session.Drag().Y, 268);
}

TEST_F(BoardDrag, ABlackPlayerPicksUpOnlyBlackPieces) {
    EditGame(Station.Session, [&](TGame& g) {
        g.LocalColour = cBlack;
        g.SideToMove = cBlack;
    });
    // The white man is refused although it is Black's move at Black's own station, so the piece's
    // colour alone decides.
    Press("C3");
    EXPECT_EQ(Station.Session.Dragging(), 0);
    Press("F6");
    EXPECT_EQ(Station.Session.Dragging(), 1);
    EXPECT_EQ(Station.Session.Drag().Piece, BlackMan);
}

TEST_F(BoardDrag, ASecondPressDuringADragIsIgnored) {
    Press("C3");
    Press("G3");
    // Column 2 is still file C; a drag taken over by the second press would show column 6.
    EXPECT_EQ(Station.Session.Drag().FromCol, 2);
    EXPECT_EQ(View.PieceDraws, 1);
}

TEST_F(BoardDrag, MovingWithTheLeftButtonMovesThePicture) {
    Press("C3");
    Station.BoardImageMouseMove(true, 150, 250);
    Station.BoardImageMouseMove(false, 160, 260); // no button: nothing to move
    // One entry comes from the press and one from the move with the button down, at 150 - 22 and
    // 250 - 22.
    ASSERT_EQ(View.DraggedAt.size(), 2u);
    EXPECT_EQ(View.DraggedAt[1], std::make_pair(128, 228));
    EXPECT_EQ(View.PieceDraws, 1) << "no recomposition while dragging";
}

TEST_F(BoardDrag, LeavingTheSquaresCancelsTheDragAndTheReleaseDoesNothing) {
    Press("C3");
    MoveTo("D4");
    // x = 10 is left of the first square, which starts at 20.
    Station.BoardImageMouseMove(true, 10, 200);
    EXPECT_EQ(Station.Session.Dragging(), 0);
    // The first drawing took the piece off its square and the second put it back. The count must
    // stay at 2 below, because coming back onto the squares does not take up the cancelled drag
    // again.
    EXPECT_EQ(View.PieceDraws, 2) << "the piece is back on its square";
    MoveTo("D4");
    Release("D4");
    EXPECT_EQ(PieceOn(Station.Session.Game(), "C3"), WhiteMan);
    EXPECT_EQ(View.PieceDraws, 2);
    EXPECT_EQ(View.Outlines, 0);
}

TEST_F(BoardDrag, ReleasingTheRightButtonDuringALeftDragDoesNothing) {
    Press("C3");
    Station.BoardImageMouseUp(true, CentreX("D4", 0), CentreY("D4", 0));
    EXPECT_EQ(Station.Session.Dragging(), 1);
    EXPECT_EQ(PieceOn(Station.Session.Game(), "C3"), WhiteMan);
}

TEST_F(BoardDrag, ALegalDropIsAppliedOutlinedAndChecked) {
    View.Labels[TLabel::Winner] = "stale";
    Press("C3");
    MoveTo("D4");
    Release("D4");
    EXPECT_EQ(Station.Session.Dragging(), 0);
    EXPECT_EQ(PieceOn(Station.Session.Game(), "C3"), pcEmpty);
    EXPECT_EQ(PieceOn(Station.Session.Game(), "D4"), WhiteMan);
    EXPECT_EQ(Station.Session.Game().SideToMove, cBlack);
    EXPECT_EQ(Station.Session.Game().LastMove, (TMoveStep{2, 5, 3, 4}));
    EXPECT_EQ(View.PieceDraws, 2);
    EXPECT_EQ(View.Outlines, 1);
    EXPECT_EQ(View.Label(TLabel::Winner), "") << "the end of the game was checked";
    EXPECT_EQ(View.Panel(TPanel::Hint), "Black moving...");
    EXPECT_TRUE(S.Transport.Written.empty()) << "no link, nothing sent";
    EXPECT_TRUE(Station.Links.Channel(0).SendQueue.empty());
}

// Everything handed towards the other station: what waits in channel 0's queue and what
// was already written to the engine.
std::string Outgoing(const TRecordedStation& s) {
    // The queue comes first although the written frames are older, so the result is good for
    // searching but does not show the order of sending.
    std::string all = s.Station.Links.Channel(0).SendQueue;
    for (const std::string& frame : s.Transport.Written)
        all += frame;
    return all;
}

TEST_F(BoardDrag, AnAppliedDropIsSentToTheLinkedStationPlainOrPacked) {
    struct TCase {
        uint8_t Compressed;
        std::string Message;
    };
    for (const TCase& c : {TCase{0, "Move w.piece C3D4\r"}, TCase{1, std::string("M\x54\x70\r")}}) {
        SCOPED_TRACE(int(c.Compressed));
        TRecordedStation s;
        EngineUp(s);
        s.Station.Session.Restore(Station.Session.Game());
        s.Station.Settings.CompressedMoves = c.Compressed;
        WritableChannel(s.Station.Links, 0).LinkState = lsConnected;
        WritableChannel(s.Station.Links, 0).TagReceived = 1;
        WritableChannel(s.Station.Links, 0).LocalCall = "N0AAA";
        WritableChannel(s.Station.Links, 0).RemoteCall = "N0BBB";
        s.Station.BoardImageMouseDown(true, CentreX("C3", 0), CentreY("C3", 0));
        s.Station.BoardImageMouseUp(false, CentreX("C4", 0), CentreY("C4", 0));
        EXPECT_EQ(Outgoing(s), "") << "a refused move is not sent";
        s.Station.BoardImageMouseDown(true, CentreX("C3", 0), CentreY("C3", 0));
        s.Station.BoardImageMouseUp(false, CentreX("D4", 0), CentreY("D4", 0));
        EXPECT_NE(Outgoing(s).find(c.Message), std::string::npos);
    }
}

TEST_F(BoardDrag, NothingIsSentBeforeTheOtherProgramsTagArrived) {
    const TGame game = Station.Session.Game();
    EngineUp(S);
    Station.Session.Restore(game);
    WritableChannel(Station.Links, 0).LinkState = lsConnected;
    WritableChannel(Station.Links, 0).TagReceived = 0;
    Press("C3");
    Release("D4");
    EXPECT_EQ(PieceOn(Station.Session.Game(), "D4"), WhiteMan);
    EXPECT_EQ(Outgoing(S), "");
}

TEST_F(BoardDrag, RefusedDropsSnapBackWithoutAnOutline) {
    // C3 is the starting square itself, C4 is not a played square, B2 lies backwards for a white
    // man, and E5 is two rows ahead with nothing on D4 to jump.
    for (const char* target : {"C3", "C4", "B2", "E5"}) {
        SCOPED_TRACE(target);
        const TGame before = Station.Session.Game();
        const int draws = View.PieceDraws;
        Press("C3");
        MoveTo(target);
        Release(target);
        EXPECT_EQ(Station.Session.Dragging(), 0);
        EXPECT_EQ(Station.Session.Game(), before);
        EXPECT_EQ(Station.Session.LastStep().Applied, 0);
        // Each round adds two drawings, one when the piece is lifted and one when it returns.
        EXPECT_EQ(View.PieceDraws, draws + 2);
        EXPECT_EQ(View.Outlines, 0);
    }
}

TEST_F(BoardDrag, AReleaseAfterTheGameStoppedMovesNothing) {
    Press("C3");
    // Stopping happens with the piece still in hand, so the release itself has to notice that no
    // game is running.
    Station.Session.Stop();
    Release("D4");
    EXPECT_EQ(PieceOn(Station.Session.Game(), "C3"), WhiteMan);
    EXPECT_EQ(View.Outlines, 0);
}

TEST_F(BoardDrag, OnTheTurnedBoardTheSquaresAreMirrored) {
    Station.Settings.ReverseMask = 7;
    // Screen square (7, 0), bottom left, is H8 when turned: nothing there.
    Station.BoardImageMouseDown(true, 30, 400);
    EXPECT_EQ(Station.Session.Dragging(), 0);
    // C3 lies at screen row 2, column 5 when turned.
    Station.BoardImageMouseDown(true, 20 + 49 * 5 + 10, 20 + 49 * 2 + 10);
    ASSERT_EQ(Station.Session.Dragging(), 1);
    EXPECT_EQ(Station.Session.Drag().FromRow, 5);
    EXPECT_EQ(Station.Session.Drag().FromCol, 2);
    // D4 is screen row 3, column 4.
    Station.BoardImageMouseUp(false, 20 + 49 * 4 + 10, 20 + 49 * 3 + 10);
    EXPECT_EQ(PieceOn(Station.Session.Game(), "D4"), WhiteMan);
}

TEST_F(BoardDrag, ACaptureSequenceIsDraggedJumpByJump) {
    Station.Session.Restore(
        PositionWith({{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}}, cWhite));
    EditGame(Station.Session, [&](TGame& g) {
        g.GameStarted = 1;
        g.LocalColour = cWhite;
    });
    Press("A3");
    Release("C5");
    // From C5 the man can still jump D6, so the turn does not pass to Black after the first
    // capture.
    EXPECT_EQ(Station.Session.Game().SideToMove, cWhite);
    EXPECT_EQ(View.Outlines, 1);
    Press("C5");
    ASSERT_EQ(Station.Session.Dragging(), 1) << "the same player moves again";
    Release("E7");
    // The second jump takes the last black piece. The turn passes and the check after the drop
    // finds White the winner.
    EXPECT_EQ(Station.Session.Game().SideToMove, cBlack);
    EXPECT_EQ(View.Outlines, 2);
    EXPECT_EQ(View.Label(TLabel::Winner), "White wins!");
}

TEST_F(BoardDrag, DrawLastMoveDoesNothingAfterARefusedMove) {
    Station.Session.ForgetLastStep();
    View.Labels[TLabel::Winner] = "kept";
    Probe(Station).DrawLastMove();
    EXPECT_EQ(View.Outlines, 0);
    EXPECT_EQ(View.Label(TLabel::Winner), "kept");
}

TEST_F(BoardDrag, RotatingTurnsTheBoardAndRedrawsItWithoutTheOutline) {
    const TGame before = Station.Session.Game();
    Station.ToolButton14Click();
    EXPECT_EQ(Station.Settings.ReverseMask, 7);
    EXPECT_EQ(View.BackgroundDraws, 1);
    EXPECT_EQ(View.PieceDraws, 1);
    EXPECT_EQ(View.Outlines, 0);
    EXPECT_EQ(Station.Session.Game(), before);
    Station.ToolButton14Click();
    EXPECT_EQ(Station.Settings.ReverseMask, 0);
}

TEST_F(BoardDrag, InitBoardViewDrawsTheBackgroundAndSetsTheButtons) {
    EditGame(Station.Session, [&](TGame& g) {
        g.GameStarted = 0;
        g.IsServer = 1;
    });
    Probe(Station).InitBoardView();
    EXPECT_EQ(View.BackgroundDraws, 1);
    EXPECT_TRUE(View.Enabled[TToolButton::StartGame]);
    EXPECT_TRUE(View.Enabled[TToolButton::NewGame]);
    EXPECT_TRUE(View.Enabled[TToolButton::Connect]);
    EXPECT_FALSE(View.Enabled[TToolButton::Disconnect]);
    EXPECT_EQ(View.Enabled.size(), 9u);
}

TEST_F(BoardDrag, ANewPositionWhileAPieceIsHeldLetsGoOfIt) {
    // The link ends while the operator holds C3: the game stops, the piece stays in hand, and
    // "New game" is open again.
    Press("C3");
    Probe(Station).ResetChannels();
    ASSERT_EQ(Station.Session.Dragging(), 1);
    Station.ToolButton1Click();
    EXPECT_EQ(Station.Session.Dragging(), 0) << "the new position shows every piece";
    EXPECT_EQ(Station.Session.Game().Board, InitialBoard);
    const int draws = View.PieceDraws;
    Release("D4");
    EXPECT_EQ(View.PieceDraws, draws) << "the release finds nothing held";
}

} // namespace
