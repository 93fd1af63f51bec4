// The real board widget, offscreen, driven by real mouse events: drawing, dragging,
// dropping, outlining and turning, checked on the pixels it shows.
#include "game/board_geometry.h"
#include "support/position_builder.h"
#include "support/recording_view.h"
#include "support/session_edit.h"
#include "support/widget_view.h"
#include "tests/support/station_internals.h"
#include "views/board_view.h"
#include "views/piece_pictures.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a board widget with mouse events and compares the pixels it paints with the game state
// behind it. The fixture puts five pieces on the board, marks the game as started with white
// local, sets up the view and waits until the window is on screen. Events then go in through
// Press, Move and Release, the station's session decides what they mean, and At reads the result
// from a fresh Canvas. Station, Board and View are shared by the helpers. Squares are named as on
// the board and turned into pixels through the station's ReverseMask, so the same helpers work on
// a turned board.
const QColor Frame(128, 92, 57);
const QColor Light(252, 206, 156);
const QColor Dark(212, 142, 68);
const QColor Red(255, 0, 0);

// The frame is 20 pixels wide and a square 49, so the middle of the first square is 20 + 24 = 44.
// With mask 0, C3 (column 2, row 5) gives (142, 289). Mask 7 turns an index n into 7 - n, so the
// same square then lies at column 5, row 2, which is (289, 142). The mask must be 0 or 7; another
// value would not mirror the board.
QPoint Centre(const std::string& square, int mask) {
    const TSquareName s = Sq(square);
    return QPoint(44 + 49 * (s.Col ^ mask), 44 + 49 * (s.Row ^ mask));
}

class BoardView : public ::testing::Test, protected TWidgetStation {
  protected:
    // The order matters. The position is restored before the game flags are set, and the view is
    // set up before the pieces are drawn. GameStarted must be set, because a press without a
    // running game only brings a hint. The wait for exposure comes last: until the window is
    // exposed, paint events need not arrive, and the test of the repainted region would find
    // nothing.
    void SetUp() override {
        Station.Session.Restore(PositionWith({{"C3", WhiteMan},
                                              {"G3", WhiteMan},
                                              {"E1", WhiteKing},
                                              {"F6", BlackMan},
                                              {"B8", BlackKing}},
                                             cWhite));
        EditGame(Station.Session, [&](TGame& g) {
            g.GameStarted = 1;
            g.LocalColour = cWhite;
        });
        Probe(Station).InitBoardView();
        Probe(Station).DrawPieces();
        Board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Board));
    }
    QColor At(QPoint p) const { return Board.Canvas().pixelColor(p); }
    QColor At(int x, int y) const { return At(QPoint(x, y)); }
    QPoint C(const std::string& square) const {
        return Centre(square, Station.Settings.ReverseMask);
    }
    void Press(QPoint p) { QTest::mousePress(&Board, Qt::LeftButton, {}, p); }
    void Move(QPoint p) { QTest::mouseMove(&Board, p); }
    void Release(QPoint p) { QTest::mouseRelease(&Board, Qt::LeftButton, {}, p); }
    // Both ends are taken as square names and mapped with the current mask, so this also works
    // after a turn. The stop halfway gives the drag more than one movement, which means the
    // picture has to be lifted from an intermediate place as well.
    void Drag(const std::string& from, const std::string& to) {
        Press(C(from));
        Move((C(from) + C(to)) / 2);
        Move(C(to));
        Release(C(to));
    }
    // The colour of a square where no piece covers it: the corner inside the 2-pixel margin.
    QColor SquareCorner(const std::string& square) const { return At(C(square) - QPoint(23, 23)); }
};

TEST_F(BoardView, TheWidgetIsTheBoardOfFourHundredThirtyTwoPixels) {
    // Eight squares of 49 pixels make 392, and a frame of 20 on both sides brings that to 432. The
    // fixed pixel numbers in these tests hold only at this size.
    EXPECT_EQ(Board.size(), QSize(432, 432));
    EXPECT_EQ(Board.accessibleName(), "Board");
    EXPECT_EQ(Board.Canvas().format(), QImage::Format_ARGB32_Premultiplied);
}

TEST_F(BoardView, TheBackgroundHasTheFrameAndTheSquareColours) {
    EXPECT_EQ(At(2, 2), Frame);
    EXPECT_EQ(At(430, 200), Frame);
    EXPECT_EQ(SquareCorner("A8"), Light);
    EXPECT_EQ(SquareCorner("B8"), Dark);
    EXPECT_EQ(At(C("D4")), Dark) << "an empty played square";
    EXPECT_EQ(At(C("E4")), Light);
}

// Looks for one pixel of exact white, so the blended edge of a letter does not count but the body
// of a stroke does. The bottom and right of the area are included, as QRect defines them.
bool HasWhiteText(const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::white)) return true;
    return false;
}

TEST_F(BoardView, TheCoordinatesAreWhiteBesideEverySquare) {
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(HasWhiteText(Board.Canvas(), QRect(RankTextLeft, RankTextTop(i), 14, 16)));
        EXPECT_TRUE(HasWhiteText(Board.Canvas(), QRect(FileTextLeft(i), FileTextTop, 14, 16)));
    }
    // The corner of the frame holds no label. Finding no white here shows that the matches above
    // come from the text and not from the frame itself.
    EXPECT_FALSE(HasWhiteText(Board.Canvas(), QRect(0, 0, 20, 30)));
}

TEST_F(BoardView, PiecesAreDrawnOnTheirSquaresAndPicturesLoadOnlyOnAChange) {
    EXPECT_NE(At(C("C3")), Dark) << "a white man stands there";
    EXPECT_GT(At(C("C3")).lightness(), 180);
    EXPECT_LT(At(C("F6")).lightness(), 90) << "a black man stands there";
    EXPECT_EQ(SquareCorner("C3"), Dark) << "the picture keeps 2 pixels from the edge";
    // The count is compared before and after one painting because earlier paintings have already
    // raised it. Five pieces need only four loads: C3 and G3 follow each other in index order and
    // show the same picture, so the second of them reuses what the first loaded.
    const int loads = Board.PictureLoads();
    const QImage drawn = Board.Canvas(); // one painting of the whole board
    // Index order: B8 king, F6 man, C3 and G3 men, E1 king.
    EXPECT_EQ(Board.PictureLoads() - loads, 4);
}

TEST_F(BoardView, ThePiecePicturesAreFourDistinctDiscsWithTransparentCorners) {
    const auto pictures = MakePieceList();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pictures[i].size(), QSize(45, 45));
        EXPECT_EQ(pictures[i].pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(pictures[i].pixelColor(22, 22).alpha(), 255);
        // Comparing with the earlier pictures only covers the six pairs once and never compares a
        // picture with itself.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(pictures[i], pictures[j]);
    }
    // A king shows the edge of its lower disc below the upper one.
    EXPECT_EQ(pictures[0].pixelColor(22, 43).alpha() < 128, true);
    EXPECT_GT(pictures[1].pixelColor(22, 43).alpha(), 128);
}

TEST_F(BoardView, ALegalDropIsAppliedAndOutlinedInRed) {
    Drag("C3", "D4");
    EXPECT_EQ(PieceOn(Station.Session.Game(), "D4"), WhiteMan);
    EXPECT_EQ(PieceOn(Station.Session.Game(), "C3"), pcEmpty);
    EXPECT_EQ(Station.Session.Dragging(), 0);
    EXPECT_EQ(At(C("C3")), Dark) << "the piece is gone from its square";
    EXPECT_GT(At(C("D4")).lightness(), 180);
    for (const char* square : {"C3", "D4"}) {
        SCOPED_TRACE(square);
        // For C3 this is the rectangle from (118, 265) to (166, 313). The red line lies inside the
        // square: columns 118 and 119 are red and column 120 is not.
        const QRect r(C(square) - QPoint(24, 24), QSize(49, 49));
        EXPECT_EQ(At(r.left(), r.center().y()), Red);
        EXPECT_EQ(At(r.left() + 1, r.center().y()), Red);
        EXPECT_EQ(At(r.right(), r.center().y()), Red);
        EXPECT_EQ(At(r.center().x(), r.top()), Red);
        EXPECT_EQ(At(r.center().x(), r.bottom()), Red);
        EXPECT_NE(At(r.left() + 2, r.center().y()), Red) << "the pen is 2 pixels wide";
    }
    EXPECT_NE(At(C("E5") - QPoint(24, 0)), Red);
    EXPECT_EQ(View.Panel(TPanel::Hint), "Black moving...");
}

// Two different reasons for refusal are tried. C4 is a light square straight ahead, and F2 is a
// dark square but lies behind the white man. In both cases the game must compare equal and the
// picture must match pixel for pixel, so a leftover of the dragged piece would show.
TEST_F(BoardView, AnIllegalDropSnapsBack) {
    const TGame before = Station.Session.Game();
    const QImage shown = Board.Canvas().copy();
    Drag("C3", "C4");
    EXPECT_EQ(Station.Session.Game(), before);
    EXPECT_EQ(Board.Canvas(), shown) << "the board looks as before, without an outline";
    Drag("G3", "F2");
    EXPECT_EQ(Board.Canvas(), shown);
}

TEST_F(BoardView, DuringADragThePieceLeavesItsSquareAndFollowsThePointer) {
    Press(C("C3"));
    Move(C("E5"));
    EXPECT_EQ(Station.Session.Dragging(), 1);
    EXPECT_EQ(At(C("C3")), Dark);
    EXPECT_GT(At(C("E5")).lightness(), 180) << "the picture is centred on the pointer";
    // E4 and E5 are 49 pixels apart and the picture reaches only 22 pixels from its middle, so the
    // centre of E5 is clear again once the piece hangs over E4.
    Move(C("E4"));
    EXPECT_EQ(At(C("E5")), Dark) << "the old place is restored";
    EXPECT_GT(At(C("E4")).lightness(), 180);
    Release(C("E4")); // a light square: refused
    EXPECT_EQ(At(C("E4")), Light);
    EXPECT_GT(At(C("C3")).lightness(), 180);
}

TEST_F(BoardView, ADragIntoTheFrameIsCancelled) {
    Press(C("C3"));
    Move(C("B4"));
    // An x of 10 lies in the 20-pixel frame, and entering it ends the drag while the button is
    // still down. The later movement to D4 and the release there must therefore find no drag to
    // finish, although C3 to D4 would be a legal move.
    Move(QPoint(10, C("B4").y()));
    EXPECT_EQ(Station.Session.Dragging(), 0);
    EXPECT_GT(At(C("C3")).lightness(), 180) << "the piece is back on its square";
    EXPECT_EQ(At(C("B4")), Dark);
    Move(C("D4"));
    Release(C("D4"));
    EXPECT_EQ(PieceOn(Station.Session.Game(), "C3"), WhiteMan);
    EXPECT_EQ(View.Outlines, 0);
}

TEST_F(BoardView, APressWhileNoGameRunsAsksToStartTheGame) {
    Station.Session.Stop();
    const QImage shown = Board.Canvas().copy();
    Press(C("C3"));
    EXPECT_EQ(View.Panel(TPanel::Hint), "You must start the game!");
    Move(C("D4"));
    Release(C("D4"));
    EXPECT_EQ(Station.Session.Dragging(), 0);
    EXPECT_EQ(Board.Canvas(), shown);
    QTest::mouseClick(&Board, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(View.Panel(TPanel::Hint), "You must start the game!");
}

TEST_F(BoardView, ARightButtonPressStartsNoDrag) {
    QTest::mousePress(&Board, Qt::RightButton, {}, C("C3"));
    EXPECT_EQ(Station.Session.Dragging(), 0);
    QTest::mouseRelease(&Board, Qt::RightButton, {}, C("C3"));
}

TEST_F(BoardView, OnlyTheTwoPieceAreasAreRepaintedPerMouseMovement) {
    Press(C("C3"));
    Move(C("C3") + QPoint(3, -3));
    // Handles the painting still pending from the press and the first movement. Without this it
    // could be counted in the first round of the loop, after the log has been cleared.
    QCoreApplication::processEvents();
    for (QPoint to : {C("D4"), C("D4") + QPoint(5, 7), C("B4")}) {
        // The old area must be read before the move, since the move overwrites the drag's X and Y.
        // The new one is derived from the pointer: half of 45 is 22, so at D4, centre (191, 240),
        // the picture starts at (169, 218).
        const QRect old(Station.Session.Drag().X, Station.Session.Drag().Y, 45, 45);
        Board.ClearRepaintLog();
        Move(to);
        QCoreApplication::processEvents();
        const QRect now(to - QPoint(22, 22), QSize(45, 45));
        ASSERT_EQ(Board.UpdateRequests().size(), 2u);
        EXPECT_EQ(Board.UpdateRequests()[0], old);
        EXPECT_EQ(Board.UpdateRequests()[1], now);
        const QRegion allowed = QRegion(old) + QRegion(now);
        EXPECT_FALSE(Board.PaintedRegion().isEmpty());
        EXPECT_TRUE(Board.PaintedRegion().subtracted(allowed).isEmpty())
            << "painted beyond the two areas";
    }
    Release(C("B4"));
}

TEST_F(BoardView, TheTurnedBoardMapsSquaresAndSwapsTheCoordinates) {
    const QImage normal = Board.Canvas().copy();
    // The move is made before the turn so that there is a red outline which the turn has to
    // remove.
    Drag("C3", "D4");
    Station.ToolButton14Click();
    EXPECT_EQ(Station.Settings.ReverseMask, 7);
    // Screen square (7, 0), bottom left, shows H8, a played square; (0, 0) shows H1.
    EXPECT_EQ(SquareCorner("H8"), Dark);
    EXPECT_EQ(Board.Canvas().pixelColor(20 + 10, 20 + 49 * 7 + 10), Dark);
    EXPECT_EQ(Board.Canvas().pixelColor(20 + 10, 20 + 10), Light);
    // D4 now lies at screen row 3, column 4, and no outline is left.
    EXPECT_GT(At(20 + 49 * 4 + 24, 20 + 49 * 3 + 24).lightness(), 180);
    // Row 20 + 147 = 167 is the top edge of D4 on the turned board, where its outline would run.
    // The scan covers the full width of the eight squares, from 20 to 411.
    for (int x = 20; x < 412; ++x)
        ASSERT_NE(At(x, 20 + 49 * 3), Red) << x;
    // The labels differ: digits 1 to 8 from the top, letters H to A from the left.
    const QRect firstDigit(RankTextLeft, RankTextTop(0), 14, 16);
    EXPECT_NE(Board.Canvas().copy(firstDigit), normal.copy(firstDigit));
    // A drag on the turned board, by the black player whose move it now is.
    EditGame(Station.Session, [&](TGame& g) { g.LocalColour = cBlack; });
    Press(C("F6"));
    ASSERT_EQ(Station.Session.Dragging(), 1);
    // The drag keeps board coordinates, not screen ones: F6 is row 2, column 5 here, although it
    // is seen at row 5, column 2 on the turned board.
    EXPECT_EQ(Station.Session.Drag().FromRow, 2);
    EXPECT_EQ(Station.Session.Drag().FromCol, 5);
    Move(C("G5"));
    Release(C("G5"));
    EXPECT_EQ(PieceOn(Station.Session.Game(), "G5"), BlackMan);
    EXPECT_EQ(At(QPoint(20 + 49 * 1 + 1, 20 + 49 * 4 + 24)), Red) << "G5 at screen row 4, column 1";
    Station.ToolButton14Click();
    EXPECT_EQ(Station.Settings.ReverseMask, 0);
}

TEST_F(BoardView, APressPicksUpThePieceOnTheSquareUnderThePointer) {
    struct TCase {
        int Mask;
        QPoint At;
        const char* Square; // empty: no drag
    };
    // The points sit on the limits of the playing area: 20 is its first pixel, 411 its last, and
    // 19 and 412 are already frame. For (20, 69) the column is 0 and the row is (69 - 20) / 49 =
    // 1, which is A7. With mask 7 these become column 7 and row 6, which is H2.
    const std::vector<TCase> cases{
        {0, QPoint(20, 69), "A7"},   {7, QPoint(20, 69), "H2"}, {7, QPoint(30, 400), "H8"},
        {0, QPoint(19, 69), ""},     {0, QPoint(412, 69), ""},  {7, QPoint(411, 411), "A8"},
        {0, QPoint(411, 411), "H1"},
    };
    Station.Session.Restore(PositionWith(
        {{"A7", WhiteMan}, {"H2", WhiteMan}, {"H8", WhiteKing}, {"A8", WhiteMan}, {"H1", WhiteMan}},
        cWhite));
    Station.Session.Start();
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.At.x() << "," << c.At.y() << " mask " << c.Mask);
        Station.Settings.ReverseMask = static_cast<uint8_t>(c.Mask);
        Probe(Station).DrawPieces();
        Press(c.At);
        if (*c.Square == 0) {
            EXPECT_EQ(Station.Session.Dragging(), 0);
        } else {
            ASSERT_EQ(Station.Session.Dragging(), 1);
            EXPECT_EQ(SquareNameOf(Station.Session.Drag().FromRow, Station.Session.Drag().FromCol),
                      c.Square);
        }
        // The piece is let go where it was picked up, so no move is made. The following cases
        // depend on this, because they share one position and white has to stay on move.
        Release(c.At);
        EXPECT_EQ(Station.Session.Dragging(), 0);
    }
}

// After the view is freed, drawing, turning and a whole drag are still sent to the widget. None of
// them may bring the image back, so the canvas has to be null at the end.
TEST_F(BoardView, AFreedViewDrawsNothingAndDoesNotCrash) {
    Board.FreeBoardView();
    Probe(Station).DrawPieces();
    Station.ToolButton14Click();
    Press(C("C3"));
    Move(C("D4"));
    Release(C("D4"));
    EXPECT_TRUE(Board.Canvas().isNull());
}

// Pictures of the board in both orientations, for a person to look at.
TEST_F(BoardView, ScreenshotsOfBothOrientationsAreWritten) {
    Station.Session.Restore(
        PositionWith({{"B8", BlackMan},  {"D8", BlackMan}, {"F8", BlackMan}, {"A7", BlackMan},
                      {"E7", BlackMan},  {"G7", BlackMan}, {"B6", BlackMan}, {"F6", BlackMan},
                      {"H6", BlackKing}, {"C5", BlackMan}, {"D4", WhiteMan}, {"B4", WhiteMan},
                      {"A3", WhiteMan},  {"E3", WhiteMan}, {"G3", WhiteMan}, {"B2", WhiteMan},
                      {"F2", WhiteKing}, {"H2", WhiteMan}, {"C1", WhiteMan}, {"G1", WhiteMan}},
                     cWhite));
    EditGame(Station.Session, [&](TGame& g) { g.LastMove = {2, 5, 3, 4}; }); // C3 to D4
    const QString folder = QStringLiteral(QV_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int mask : {0, 7}) {
        Station.Settings.ReverseMask = static_cast<uint8_t>(mask);
        // The mask is written straight into the settings here, without the tool button, so the
        // view has to be set up and drawn again for each orientation before the outline is added.
        Probe(Station).InitBoardView();
        Probe(Station).DrawPieces();
        Board.DrawLastMoveOutline(mask);
        const QString file = folder + (mask ? "/board_turned.png" : "/board_normal.png");
        EXPECT_TRUE(Board.grab().save(file)) << file.toStdString();
    }
}

} // namespace
