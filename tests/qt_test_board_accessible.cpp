// The board table and the announcer inside the program, as Qt's accessibility interfaces show
// them; the events that tell assistive technology are checked from outside by the AT-SPI test.
#include "app/announcer.h"
#include "game/spoken_text.h"
#include "support/position_builder.h"
#include "views/board_accessible.h"
#include "views/board_keyboard.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Answers the table's questions from plain fields, so a test sets up a situation by assigning them
// and needs no game session.
class TSource : public TBoardAccessSource {
  public:
    TGame Game = StartPosition(cWhite);
    bool IsTurned = false;
    TSquare Cursor{5, 2}; // C3
    std::optional<TSquare> Held;
    std::vector<TSquare> Targets;

    // The interface passes column before row, while SquareIndex takes row before column. C3
    // arrives as (2, 5) and is looked up as (5, 2).
    uint8_t PieceAt(int col, int row) const override { return Game.Board[SquareIndex(row, col)]; }
    bool Turned() const override { return IsTurned; }
    TSquare CursorSquare() const override { return Cursor; }
    bool IsLastMove(int, int) const override { return false; }
    std::optional<TSquare> PickedUp() const override { return Held; }
    // TSquare is written row first, so the two arguments change places here too. Rows count down
    // from rank 8: {4, 1} is B4.
    bool IsTarget(int col, int row) const override {
        return std::find(Targets.begin(), Targets.end(), TSquare{row, col}) != Targets.end();
    }
};

class BoardAccessible : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&Window);
        Board = new QWidget;
        Board->setFixedSize(BoardPixels, BoardPixels);
        Board->setAccessibleName(QStringLiteral("Board"));
        SetBoardAccessSource(Board, &Source);
        Chat = new QLineEdit;
        Chat->setAccessibleDescription(QStringLiteral("own words"));
        layout->addWidget(Board);
        layout->addWidget(Chat);
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    QAccessibleInterface* Table() { return QAccessible::queryAccessibleInterface(Board); }
    QString CellName(int screenRow, int screenCol) {
        return Table()->child(screenRow * 8 + screenCol)->text(QAccessible::Name);
    }

    TSource Source;
    QWidget Window;
    QWidget* Board = nullptr;
    QLineEdit* Chat = nullptr;
};

TEST_F(BoardAccessible, TheBoardIsATableOfItsSquaresAsTheOperatorSeesThem) {
    QAccessibleInterface* table = Table();
    // No table interface: a screen reader would read a whole row on each step up or down.
    EXPECT_EQ(table->tableInterface(), nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "Board");
    EXPECT_EQ(table->childCount(), 64);
    EXPECT_EQ(CellName(0, 0), "A8, empty");
    EXPECT_EQ(CellName(5, 2), "C3, white man");
    // Each cell knows its screen row and column.
    QAccessibleTableCellInterface* c3 = table->child(5 * 8 + 2)->tableCellInterface();
    ASSERT_NE(c3, nullptr);
    EXPECT_EQ(std::pair(c3->rowIndex(), c3->columnIndex()), std::pair(5, 2));
    // The square under a point of the screen.
    const QPoint d4 = Board->mapToGlobal(QPoint(20 + 49 * 3 + 24, 20 + 49 * 4 + 24));
    EXPECT_EQ(table->childAt(d4.x(), d4.y())->text(QAccessible::Name), "D4, empty");

    Source.IsTurned = true;
    EXPECT_EQ(CellName(0, 0), "H1, empty");
    EXPECT_EQ(CellName(0, 1), "G1, white man");
    EXPECT_EQ(CellName(2, 5), "C3, white man");
}

TEST_F(BoardAccessible, ThePieceInHandIsTheSelectedCellAndItsTargetsSaySo) {
    Source.Held = TSquare{5, 2};
    Source.Targets = {{4, 1}, {4, 3}};
    BoardAccessChanged(Board);
    EXPECT_EQ(CellName(5, 2), "C3, white man, picked up");
    EXPECT_EQ(CellName(4, 1), "B4, empty, target");
    EXPECT_EQ(CellName(4, 3), "D4, empty, target");
    auto* board = dynamic_cast<TBoardAccessible*>(Table());
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->SelectedCell(), nullptr);
    EXPECT_EQ(board->SelectedCell()->text(QAccessible::Name), "C3, white man, picked up");
    EXPECT_TRUE(board->SelectedCell()->state().selected);
}

TEST_F(BoardAccessible, TheCursorCellHasTheFocusAndFollowsTheCursor) {
    Board->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Board->hasFocus());
    QAccessibleInterface* cell = Table()->focusChild();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "C3, white man");
    EXPECT_TRUE(cell->state().focused);
    EXPECT_EQ(cell->textInterface()->text(0, -1), "C3, white man");

    Source.Cursor = {4, 2};
    BoardCursorMoved(Board);
    QCoreApplication::processEvents();
    EXPECT_FALSE(cell->state().focused);
    EXPECT_EQ(Table()->focusChild()->text(QAccessible::Name), "C4, empty");
}

// A line said is the name of a notice of role Notification in the status bar that shows;
// each line takes the next notice, so a line said at once after another renames none that a
// screen reader may still be reading.
TEST_F(BoardAccessible, ALineSaidIsANoticeThatShowsInTheStatusBar) {
    auto* bar = new QStatusBar;
    Window.layout()->addWidget(bar);
    bar->show();
    TAnnouncer announcer(bar);
    announcer.Announce(QStringLiteral("Black B6 to A5"));
    QWidget* first = announcer.LastNotice();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), bar);
    EXPECT_TRUE(first->isVisible());
    QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(first);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_EQ(notice->text(QAccessible::Name), "Black B6 to A5");
    EXPECT_EQ(notice->parent()->role(), QAccessible::StatusBar);

    announcer.Announce(QStringLiteral("White C3 to D4"));
    EXPECT_NE(announcer.LastNotice(), first);
    EXPECT_EQ(notice->text(QAccessible::Name), "Black B6 to A5");
    EXPECT_EQ(announcer.LastAnnouncement(), "White C3 to D4");
    // A notice hides again after a while, so that the status bar reads its panels alone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first->isVisible(); }, 5000));
}

} // namespace

namespace {

TEST(BoardKeyboard, TheKeysOfTheBoardAreArrowsSpaceEnterAndEscape) {
    using enum TCursorKey;
    // Return is the main Enter key and Enter the one on the keypad, so both need a row. A key the
    // board has no use for must give no value.
    const std::vector<std::pair<int, std::optional<TCursorKey>>> cases{
        {Qt::Key_Up, ckUp},           {Qt::Key_Down, ckDown},     {Qt::Key_Left, ckLeft},
        {Qt::Key_Right, ckRight},     {Qt::Key_Space, ckSelect},  {Qt::Key_Return, ckSelect},
        {Qt::Key_Enter, ckSelect},    {Qt::Key_Escape, ckEscape}, {Qt::Key_Tab, std::nullopt},
        {Qt::Key_Home, std::nullopt}, {Qt::Key_A, std::nullopt},
    };
    for (const auto& [qtKey, key] : cases)
        EXPECT_EQ(CursorKeyOf(qtKey), key) << qtKey;
}

TEST(BoardKeyboard, TheFocusSquareShowsOnBothSquareColoursAndLeavesTheOutlinesRoom) {
    for (const QColor square : {QColor(252, 206, 156), QColor(212, 142, 68)}) {
        QImage image(49, 49, QImage::Format_ARGB32_Premultiplied);
        image.fill(square);
        {
            // The inner block ends the painter before the image is read.
            QPainter p(&image);
            DrawCursorFrame(p, QRect(0, 0, 49, 49));
        }
        // Black and white must both occur, so that one of them stands out whichever colour the
        // square has.
        bool black = false, white = false;
        for (int y = 0; y < 49; ++y)
            for (int x = 0; x < 49; ++x) {
                const QRgb pixel = image.pixel(x, y);
                // The distance to the nearest edge, 48 being the last index. The pixel (3, 20)
                // gives min(3, 20, 45, 28) = 3 and must still have the colour of the square.
                const int edge = std::min({x, y, 48 - x, 48 - y});
                // The last-move outline and the capture ring lie in the outer six pixels.
                if (edge < 6) {
                    EXPECT_EQ(QColor(pixel), square) << x << "," << y;
                }
                black = black || pixel == qRgb(0, 0, 0);
                white = white || pixel == qRgb(255, 255, 255);
            }
        EXPECT_TRUE(black && white);
    }
}

} // namespace
