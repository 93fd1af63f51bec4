// The board table and the announcer inside the program, as Qt's accessibility interfaces show
// them; the events that tell assistive technology are checked from outside by the AT-SPI test.
#include "app/announcer.h"
#include "views/board_accessible.h"
#include "views/board_keyboard.h"
#include "game/spoken_text.h"
#include "support/position_builder.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class TSource : public TBoardAccessSource {
  public:
    TGame Game = StartPosition(cWhite);
    bool IsTurned = false;
    TSquare Cursor{5, 2}; // C3
    std::optional<TSquare> Held;
    std::vector<TSquare> Targets;

    uint8_t PieceAt(int col, int row) const override { return Game.Board[SquareIndex(row, col)]; }
    bool Turned() const override { return IsTurned; }
    TSquare CursorSquare() const override { return Cursor; }
    bool IsLastMove(int, int) const override { return false; }
    std::optional<TSquare> PickedUp() const override { return Held; }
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
        return Table()->tableInterface()->cellAt(screenRow, screenCol)->text(QAccessible::Name);
    }

    TSource Source;
    QWidget Window;
    QWidget* Board = nullptr;
    QLineEdit* Chat = nullptr;
};

TEST_F(BoardAccessible, TheBoardIsATableOfItsSquaresAsTheOperatorSeesThem) {
    QAccessibleInterface* table = Table();
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "Board");
    EXPECT_EQ(table->childCount(), 64);
    EXPECT_EQ(CellName(0, 0), "A8, empty");
    EXPECT_EQ(CellName(5, 2), "C3, white man");
    EXPECT_EQ(table->tableInterface()->columnDescription(0), "A");
    // The square under a point of the screen.
    const QPoint d4 = Board->mapToGlobal(QPoint(20 + 49 * 3 + 24, 20 + 49 * 4 + 24));
    EXPECT_EQ(table->childAt(d4.x(), d4.y())->text(QAccessible::Name), "D4, empty");

    Source.IsTurned = true;
    EXPECT_EQ(CellName(0, 0), "H1, empty");
    EXPECT_EQ(CellName(0, 1), "G1, white man");
    EXPECT_EQ(CellName(2, 5), "C3, white man");
    EXPECT_EQ(table->tableInterface()->columnDescription(0), "H");
    EXPECT_EQ(table->tableInterface()->rowDescription(0), "1");
}

TEST_F(BoardAccessible, ThePieceInHandIsTheSelectedCellAndItsTargetsSaySo) {
    Source.Held = TSquare{5, 2};
    Source.Targets = {{4, 1}, {4, 3}};
    BoardAccessChanged(Board);
    EXPECT_EQ(CellName(5, 2), "C3, white man, picked up");
    EXPECT_EQ(CellName(4, 1), "B4, empty, target");
    EXPECT_EQ(CellName(4, 3), "D4, empty, target");
    const QList<QAccessibleInterface*> selected = Table()->tableInterface()->selectedCells();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0]->text(QAccessible::Name), "C3, white man, picked up");
    EXPECT_TRUE(selected[0]->state().selected);
}

TEST_F(BoardAccessible, TheCursorCellHasTheFocusAndCarriesAnAnnouncementUntilTheCursorMoves) {
    TAnnouncer announcer;
    Board->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Board->hasFocus());
    QAccessibleInterface* cell = Table()->focusChild();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "C3, white man");
    EXPECT_TRUE(cell->state().focused);

    announcer.Announce(QString::fromLatin1(SpokenMove(cBlack, 1, 2, 0, 3, false)));
    EXPECT_EQ(cell->textInterface()->text(0, -1), "C3, white man\nBlack B6 to A5");
    EXPECT_EQ(cell->text(QAccessible::Description), "Black B6 to A5");

    Source.Cursor = {4, 2};
    BoardCursorMoved(Board);
    QCoreApplication::processEvents();
    EXPECT_EQ(cell->textInterface()->text(0, -1), "C3, white man");
    EXPECT_EQ(cell->text(QAccessible::Description), "");
    EXPECT_EQ(Table()->focusChild()->text(QAccessible::Name), "C4, empty");
}

TEST_F(BoardAccessible, AWidgetLendsItsDescriptionForAnAnnouncementAndGetsItBack) {
    TAnnouncer announcer;
    Chat->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Chat->hasFocus());
    announcer.Announce(QStringLiteral("Game started"));
    EXPECT_EQ(Chat->accessibleDescription(), "Game started");
    announcer.Announce(QStringLiteral("Game started"));
    // The same words again must still be a change.
    EXPECT_EQ(Chat->accessibleDescription(), "Game started ");
    Board->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(Chat->accessibleDescription(), "own words");
}

} // namespace

namespace {

TEST(BoardKeyboard, TheKeysOfTheBoardAreArrowsSpaceEnterAndEscape) {
    using enum TCursorKey;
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
            QPainter p(&image);
            DrawCursorFrame(p, QRect(0, 0, 49, 49));
        }
        bool black = false, white = false;
        for (int y = 0; y < 49; ++y)
            for (int x = 0; x < 49; ++x) {
                const QRgb pixel = image.pixel(x, y);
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
