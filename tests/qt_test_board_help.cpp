// The real board widget, offscreen, with real mouse events: the hints drawn while a piece is
// dragged, the reason for a refused drop, and the board that turns to the operator's colour.
#include "game/board_geometry.h"
#include "support/position_builder.h"
#include "support/session_edit.h"
#include "support/widget_view.h"
#include "tests/support/station_internals.h"
#include "views/board_view.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

const QColor Dark(212, 142, 68);
const QColor Red(255, 0, 0);
const QColor TargetDot(40, 150, 60);
const QColor CapturerRing(255, 215, 0);

class BoardHelp : public ::testing::Test, protected TWidgetStation {
  protected:
    void SetUp() override {
        // The station plays White, White is to move, and C3 must take D4.
        Play(PositionWith({{"C3", WhiteMan},
                           {"D4", BlackMan},
                           {"G3", WhiteMan},
                           {"B6", BlackMan},
                           {"H6", BlackMan},
                           {"E1", WhiteKing}},
                          cWhite),
             cWhite);
        Probe(Station).InitBoardView();
        Probe(Station).DrawPieces();
        Board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Board));
    }
    // A server's position: this station plays the server's colour, as after loading it.
    void Play(TGame game, uint8_t serverColour) {
        game.ServerColour = serverColour;
        Station.Session.SetPosition(game.GetBoardText());
        Station.Session.Start();
        Probe(Station).DrawPieces();
    }
    QColor At(QPoint p) const { return Board.Canvas().pixelColor(p); }
    // The centre of a board square on the screen, with the board turned as it is now.
    QPoint C(const std::string& square) const {
        const int mask = Station.Settings.ReverseMask;
        return QPoint(44 + 49 * (Sq(square).Col ^ mask), 44 + 49 * (Sq(square).Row ^ mask));
    }
    // The point 4 pixels inside the top-left corner of a square: on a capturer's ring.
    QPoint RingOf(const std::string& square) const { return C(square) - QPoint(24 - 4, 24 - 4); }
    void Press(const std::string& square) {
        QTest::mousePress(&Board, Qt::LeftButton, {}, C(square));
    }
    void Move(QPoint p) { QTest::mouseMove(&Board, p); }
    void Release(const std::string& square) {
        QTest::mouseRelease(&Board, Qt::LeftButton, {}, C(square));
    }
    void Drag(const std::string& from, const std::string& to) {
        Press(from);
        Move((C(from) + C(to)) / 2);
        Move(C(to));
        Release(to);
    }
    void Screenshot(const char* name) {
        const QString folder = QStringLiteral(QV_BINARY_DIR "/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(Board.grab().save(folder + "/" + name));
    }
};

TEST_F(BoardHelp, TheSquaresThePieceMayReachAreMarkedWhileItIsDragged) {
    EXPECT_EQ(At(C("E5")), Dark);
    Press("C3");
    EXPECT_EQ(At(C("E5")), TargetDot);
    EXPECT_EQ(At(C("B4")), Dark) << "a step is no move while C3 must capture";
    // The moving picture passes over the mark and gives it back.
    Move(C("E5"));
    EXPECT_NE(At(C("E5")), TargetDot);
    Move(C("F4"));
    EXPECT_EQ(At(C("E5")), TargetDot);
    Screenshot("board_hints_targets.png");
    Release("E5");
    EXPECT_EQ(PieceOn(Station.Session.Game(), "E5"), WhiteMan);
    EXPECT_EQ(At(C("C3")), Dark) << "no mark is left after the drop";
}

TEST_F(BoardHelp, PickingUpAnotherPieceMarksThePiecesThatMustCapture) {
    Press("G3");
    EXPECT_EQ(At(RingOf("C3")), CapturerRing);
    EXPECT_NE(At(RingOf("E1")), CapturerRing);
    EXPECT_EQ(At(C("H4")), Dark) << "no target for G3";
    Screenshot("board_hints_capturers.png");
    Move(QPoint(5, 200)); // into the frame: cancelled
    EXPECT_NE(At(RingOf("C3")), CapturerRing);
}

TEST_F(BoardHelp, ARefusedDropSaysWhyInTheStatusPanel) {
    Drag("G3", "H4");
    EXPECT_EQ(View.Panel(TPanel::Hint), "A capture is compulsory");
    Drag("E1", "D2");
    EXPECT_EQ(View.Panel(TPanel::Hint), "A capture is compulsory");
    Drag("C3", "D4");
    EXPECT_EQ(View.Panel(TPanel::Hint), "That square is taken");
    Drag("C3", "E5");
    EXPECT_EQ(View.Panel(TPanel::Hint), "Black moving...");
}

TEST_F(BoardHelp, BlacksPlayerSeesTheBoardTurnedAndDragsOnIt) {
    ASSERT_EQ(Station.Settings.ReverseMask, 0);
    Play(PositionWith({{"B6", BlackMan}, {"F6", BlackMan}, {"C3", WhiteMan}}, cBlack), cBlack);
    EXPECT_EQ(Station.Settings.ReverseMask, 7);
    // Black's men stand at the bottom now: B6 at screen row 5, column 6.
    EXPECT_LT(At(QPoint(20 + 49 * 6 + 24, 20 + 49 * 5 + 24)).lightness(), 90);
    Press("B6");
    ASSERT_EQ(Station.Session.Dragging(), 1);
    EXPECT_EQ(SquareNameOf(Station.Session.Drag().FromRow, Station.Session.Drag().FromCol), "B6");
    EXPECT_EQ(At(C("A5")), TargetDot);
    EXPECT_EQ(At(C("C5")), TargetDot);
    Screenshot("board_black_dragging.png");
    Move(C("A5"));
    Release("A5");
    EXPECT_EQ(PieceOn(Station.Session.Game(), "A5"), BlackMan);
    // The outline lies where A5 is shown: screen row 4, column 7.
    EXPECT_EQ(At(QPoint(20 + 49 * 7 + 1, 20 + 49 * 4 + 24)), Red);
    // Black's man going back is refused and says so.
    EditGame(Station.Session, [&](TGame& g) { g.SideToMove = cBlack; });
    Drag("F6", "E7");
    EXPECT_EQ(View.Panel(TPanel::Hint), "Men move forward only");
    Screenshot("board_black_turned.png");
}

TEST_F(BoardHelp, WhitesPlayerSeesTheBoardAsItIsAgainAndTheRotateButtonStillWorks) {
    Play(PositionWith({{"B6", BlackMan}, {"C3", WhiteMan}}, cBlack), cBlack);
    ASSERT_EQ(Station.Settings.ReverseMask, 7);
    Play(PositionWith({{"B6", BlackMan}, {"C3", WhiteMan}}, cWhite), cWhite);
    EXPECT_EQ(Station.Settings.ReverseMask, 0);
    Drag("C3", "D4");
    EXPECT_EQ(PieceOn(Station.Session.Game(), "D4"), WhiteMan);
    // By hand the White player may still look from Black's side, and drag there.
    Station.ToolButton14Click();
    ASSERT_EQ(Station.Settings.ReverseMask, 7);
    EditGame(Station.Session, [&](TGame& g) { g.SideToMove = cWhite; });
    Drag("D4", "C5");
    EXPECT_EQ(PieceOn(Station.Session.Game(), "C5"), WhiteMan);
    EXPECT_EQ(At(QPoint(20 + 49 * 5 + 1, 20 + 49 * 4 + 24)), Red) << "C5 at row 4, column 5";
}

} // namespace
