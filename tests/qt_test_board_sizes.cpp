// The board drawn at other sizes than its designed 432 pixels, checked on its pixels: square
// cells with sharp edges, pieces drawn for the size and centred on their squares, and the
// mouse and the keyboard cursor on the right square. The test runs at the window system's
// device pixel ratio (1, and 2 in its second run); the drawing is also checked at 3.
#include "support/position_builder.h"
#include "support/session_edit.h"
#include "support/widget_view.h"
#include "tests/support/station_internals.h"
#include "views/board_view.h"
#include "views/piece_pictures.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

class BoardSizes : public ::testing::TestWithParam<int>, protected TWidgetStation {
  protected:
    void SetUp() override {
        Station.Session.Restore(PositionWith(
            {{"C3", WhiteMan}, {"E1", WhiteKing}, {"F6", BlackMan}, {"B8", BlackKing}}, cWhite));
        EditGame(Station.Session, [&](TGame& g) {
            g.GameStarted = 1;
            g.LocalColour = cWhite;
        });
        Board.SetCursor(&Station.Cursor);
        QObject::connect(&Board, &TBoardImage::CursorKey,
                         [this](TCursorKey key) { Station.BoardKey(key); });
        Board.SetBoardPixels(GetParam());
        Probe(Station).InitBoardView();
        Probe(Station).DrawPieces();
        Board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Board));
    }
    TBoardGeometry G() const { return Board.Geometry(); }
    qreal Ratio() const { return Board.devicePixelRatio(); }
    // The square of a board square on the screen, in the widget's pixels.
    QRect Square(const std::string& name) const {
        const TSquareName s = Sq(name);
        const TPixelRect r = G().OutlineRect(s.Row, s.Col, Station.Settings.ReverseMask);
        return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    }
    QPoint Centre(const std::string& name) const { return Square(name).center(); }
    // What the widget shows, in device pixels.
    QImage Shown() { return Board.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// In device pixels: the runs of one colour along a line of the board.
std::vector<int> Runs(const QImage& image, QPoint from, QPoint step, int count) {
    std::vector<int> runs{1};
    QRgb last = image.pixel(from);
    for (int i = 1; i < count; ++i) {
        const QRgb now = image.pixel(from + step * i);
        if (now == last)
            ++runs.back();
        else
            runs.push_back(1);
        last = now;
    }
    return runs;
}

TEST_P(BoardSizes, TheCellsAreSquareAndTheirEdgesFallOnWholeDevicePixels) {
    const TBoardGeometry g = G();
    EXPECT_EQ(Board.size(), QSize(GetParam(), GetParam()));
    EXPECT_EQ(g.Square(), GetParam() * 49 / 432);
    EXPECT_GE(g.Frame(), 2 * g.Square() / 5) << "a frame in proportion";
    const QImage shown = Shown();
    const int device = qRound(g.Square() * Ratio());
    // Rank 5 and file A hold no piece: eight runs of equal length, each a whole square,
    // the colours alternating without a blended pixel between them.
    const int first = qRound(g.InnerFirst() * Ratio());
    const int middle = qRound((g.InnerFirst() + 3 * g.Square() + g.Square() / 2) * Ratio());
    const int across = qRound(g.Square() / 2 * Ratio()) + first;
    for (const std::vector<int>& runs :
         {Runs(shown, QPoint(first, middle), QPoint(1, 0), 8 * device),
          Runs(shown, QPoint(across, first), QPoint(0, 1), 8 * device)}) {
        ASSERT_EQ(runs.size(), 8u);
        for (int run : runs)
            EXPECT_EQ(run, device);
    }
    EXPECT_EQ(shown.pixelColor(first, middle), QColor(212, 142, 68)) << "A5 is played on";
    EXPECT_EQ(shown.pixelColor(first + device, middle), QColor(252, 206, 156));
}

// A piece's square as drawn, against the square's colour with the piece's picture made for
// this size and ratio: a picture drawn for 45 pixels and stretched would differ.
void ExpectPieceDrawnForTheSize(const QImage& shown, const TBoardGeometry& g, QRect square,
                                uint8_t code, qreal ratio, TPieceStyle style) {
    const QRect device(square.topLeft() * ratio, square.size() * ratio);
    QImage drawn = shown.copy(device).convertToFormat(QImage::Format_RGB32);
    drawn.setDevicePixelRatio(1);
    QImage expected(device.size(), QImage::Format_RGB32);
    expected.fill(drawn.pixel(0, 0));
    {
        QPainter p(&expected);
        const int inset = qRound(g.PieceInset() * ratio);
        QImage picture = MakePiecePicture(code, g.Piece(), ratio, style);
        picture.setDevicePixelRatio(1); // pixel for pixel
        p.drawImage(inset, inset, picture);
    }
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels of " << int(code) << " at " << ratio
                            << " unlike the picture";
}

TEST_P(BoardSizes, PiecesAreDrawnForTheSizeAndTheRatioAndCentredOnTheirSquares) {
    const TBoardGeometry g = G();
    EXPECT_EQ(g.Square() - g.Piece(), 2 * g.PieceInset()) << "the same room on every side";
    for (bool strong : {false, true}) {
        SCOPED_TRACE(strong ? "high contrast" : "designed colours");
        Board.SetHighContrast(strong);
        const TPieceStyle style = strong ? TPieceStyle::HighContrast : TPieceStyle::Classic;
        // At the window's ratio, and at three device pixels to one.
        for (qreal ratio : {Ratio(), 3.0}) {
            const QImage shown = ratio == Ratio() ? Shown() : Board.Canvas(3.0);
            ExpectPieceDrawnForTheSize(shown, g, Square("C3"), WhiteMan, ratio, style);
            ExpectPieceDrawnForTheSize(shown, g, Square("B8"), BlackKing, ratio, style);
        }
        if (!strong) continue;
        // The high-contrast man is round without a shadow: its pixels lie evenly about the
        // square's middle.
        const QImage shown = Board.Canvas(Ratio());
        const QRect square(Square("F6").topLeft() * Ratio(), Square("F6").size() * Ratio());
        const QRgb empty = shown.pixel(square.topLeft());
        QRect piece;
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                if (shown.pixel(x, y) != empty) piece |= QRect(x, y, 1, 1);
        EXPECT_LE(std::abs(piece.left() - square.left() - (square.right() - piece.right())), 1)
            << piece.left() << " " << piece.right() << " in " << square.left() << " "
            << square.right();
        EXPECT_LE(std::abs(piece.top() - square.top() - (square.bottom() - piece.bottom())), 1)
            << piece.top() << " " << piece.bottom() << " in " << square.top() << " "
            << square.bottom();
        EXPECT_GT(piece.width(), square.width() * 3 / 4);
    }
}

TEST_P(BoardSizes, TheMouseTakesThePieceUnderItAndDropsItOnTheSquareUnderIt) {
    const TBoardGeometry g = G();
    QTest::mousePress(&Board, Qt::LeftButton, {}, Centre("C3"));
    ASSERT_TRUE(Station.Session.Dragging());
    EXPECT_EQ(SquareNameOf(Station.Session.Drag().FromRow, Station.Session.Drag().FromCol), "C3");
    QTest::mouseMove(&Board, Centre("E5"));
    EXPECT_EQ(Station.Session.Drag().X, Centre("E5").x() - g.PieceCentre())
        << "the picture is centred on the pointer";
    EXPECT_GT(Board.Canvas().pixelColor(Centre("E5")).lightness(), 180);
    // The last pixel of D4 still drops there.
    const QPoint corner = Square("D4").bottomRight();
    QTest::mouseMove(&Board, corner);
    QTest::mouseRelease(&Board, Qt::LeftButton, {}, corner);
    EXPECT_EQ(PieceOn(Station.Session.Game(), "D4"), WhiteMan);
    // The move is outlined, and stays outlined on its squares when the board changes size.
    for (int pixels : {GetParam(), GetParam() + 50}) {
        Board.SetBoardPixels(pixels);
        const QImage shown = Board.Canvas();
        for (const char* square : {"C3", "D4"})
            EXPECT_EQ(shown.pixelColor(Square(square).left(), Centre(square).y()),
                      QColor(255, 0, 0))
                << square << " at " << pixels;
    }
    Board.SetBoardPixels(GetParam());
    // A press on the frame just outside the squares takes nothing.
    EditGame(Station.Session, [&](TGame& g2) { g2.SideToMove = cWhite; });
    QTest::mousePress(&Board, Qt::LeftButton, {},
                      QPoint(g.InnerFirst() - 1, Square("A1").center().y()));
    EXPECT_FALSE(Station.Session.Dragging());
    QTest::mouseRelease(&Board, Qt::LeftButton, {}, QPoint(0, 0));
}

TEST_P(BoardSizes, TheKeyboardCursorIsFramedOnItsSquare) {
    Board.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Board));
    Board.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Board, Qt::Key_Right);
    const std::string at = SquareNameOf(Station.Cursor.At.Row, Station.Cursor.At.Col);
    ASSERT_TRUE(Board.CursorFrame().has_value());
    EXPECT_EQ(*Board.CursorFrame(), Square(at));
    // Its black line lies inside the square, a designed 6 pixels in, scaled.
    const QImage shown = Shown();
    const QRect square = Square(at);
    const int inset = (6 * G().Square() + 24) / 49;
    const QPoint line((square.left() + inset) * Ratio(), square.center().y() * Ratio());
    EXPECT_EQ(shown.pixelColor(line), QColor(Qt::black)) << at;
    // A key press with the cursor there and the board turned: still the cursor's square.
    Station.ToolButton14Click();
    EXPECT_EQ(*Board.CursorFrame(), Square(at));
}

// Pictures of the board at this size in both styles, with kings, for a person to look at.
TEST_P(BoardSizes, ScreenshotsInBothStylesAreWritten) {
    Station.Session.Restore(PositionWith({{"B8", BlackMan},
                                          {"D8", BlackKing},
                                          {"E7", BlackMan},
                                          {"C5", BlackMan},
                                          {"D4", WhiteMan},
                                          {"B4", WhiteKing},
                                          {"E3", WhiteMan},
                                          {"G1", WhiteKing}},
                                         cWhite));
    EditGame(Station.Session, [&](TGame& g) { g.LastMove = {2, 5, 3, 4}; }); // C3 to D4
    const QString folder = QStringLiteral(QV_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (bool strong : {false, true}) {
        Board.SetHighContrast(strong);
        Probe(Station).DrawPieces();
        Board.DrawLastMoveOutline(0);
        const QString file = folder + QString("/board_%1_ratio%2%3.png")
                                          .arg(GetParam())
                                          .arg(Ratio())
                                          .arg(strong ? "_high_contrast" : "");
        EXPECT_TRUE(Board.grab().save(file)) << file.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardSizes, ::testing::Values(432, 600, 864),
                         [](const auto& info) { return std::to_string(info.param) + "Pixels"; });

} // namespace
