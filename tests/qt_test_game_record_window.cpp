// The "Game record" window, offscreen: its controls, the moves as they come, a capture
// sequence growing on its line, a new record, the winner, and its place beside the main window.
#include "game/game_record.h"
#include "game/game_session.h"
#include "support/position_builder.h"
#include "views/game_record_window.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each row as its number, Black's move and White's move, joined by "|".
std::vector<std::string> Shown(const QTreeWidget* moves) {
    std::vector<std::string> rows;
    for (int i = 0; i < moves->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = moves->topLevelItem(i);
        rows.push_back((row->text(0) + "|" + row->text(1) + "|" + row->text(2)).toStdString());
    }
    return rows;
}

class GameRecordWindow : public ::testing::Test {
  protected:
    TGameSession Session;
    QMainWindow Main;
    std::unique_ptr<TGameRecordWindow> Window;

    void SetUp() override {
        Session.Restore(StartPosition(cBlack));
        Window = std::make_unique<TGameRecordWindow>(Session, &Main);
    }
    // One step or jump, named by squares as on the board.
    void Move(const char* from, const char* to) {
        ASSERT_TRUE(Session.ApplyStep(Sq(from).Col, Sq(from).Row, Sq(to).Col, Sq(to).Row).Applied);
    }
};

TEST_F(GameRecordWindow, IsANonModalWindowWithItsCaptionAndALabelledList) {
    EXPECT_EQ(Window->windowTitle(), "Game record");
    EXPECT_FALSE(Window->isModal());
    const auto labels = Window->findChildren<QLabel*>();
    bool buddy = false;
    for (const QLabel* label : labels)
        buddy = buddy || (label->buddy() == Window->Moves && label->text() == "&Moves:");
    EXPECT_TRUE(buddy);
    EXPECT_EQ(Window->StartLabel->text(), "From the starting position");
    EXPECT_EQ(Window->Moves->topLevelItemCount(), 0);
    EXPECT_EQ(Window->Moves->headerItem()->text(1), "Black");
    EXPECT_EQ(Window->Moves->headerItem()->text(2), "White");
    EXPECT_EQ(Window->ResultLabel->text(), "");
}

TEST_F(GameRecordWindow, FollowsTheGameLiveAndJoinsACaptureSequenceOnItsLine) {
    Move("B6", "A5"); // 9-13
    EXPECT_EQ(Shown(Window->Moves), (std::vector<std::string>{"1.|9-13|"}));
    Move("C3", "D4"); // 22-18
    Move("D6", "C5"); // 10-14
    Move("D4", "B6"); // 18x9
    Move("A7", "C5"); // 5x14
    EXPECT_EQ(Shown(Window->Moves),
              (std::vector<std::string>{"1.|9-13|22-18", "2.|10-14|18x9", "3.|5x14|"}));
    Session.RestartRecord();
    EXPECT_EQ(Window->Moves->topLevelItemCount(), 0);
    EXPECT_EQ(Window->StartLabel->text(), "From a set-up position");

    // White's A3 takes B4 and then D6, one jump at a time: one line grows.
    Session.Restore(PositionWith({{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}}, cWhite));
    Move("A3", "C5");
    EXPECT_EQ(Shown(Window->Moves), (std::vector<std::string>{"1.||21x14"}));
    EXPECT_EQ(Window->ResultLabel->text(), "");
    Move("C5", "E7");
    EXPECT_EQ(Shown(Window->Moves), (std::vector<std::string>{"1.||21x14x7"}));
    EXPECT_EQ(Window->ResultLabel->text(), "White wins (0-1)");
}

TEST_F(GameRecordWindow, OpensAtTheRightOfTheMainWindowAndLetsTheRecordGoWhenClosed) {
    Main.setGeometry(50, 100, 400, 450); // with room at its right on the 800-pixel screen
    Main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main));
    Window->ShowBeside();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    EXPECT_GT(Window->frameGeometry().left(), Main.frameGeometry().right());
    Move("B6", "A5");
    Move("C3", "D4");
    const QString folder = QStringLiteral(QV_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(Window->grab().save(folder + "/game_record_window.png"));
    Window.reset();
    EXPECT_EQ(Session.ListenerCount(), 0u);
    Move("D6", "C5"); // no window to tell
}

} // namespace

namespace {

// What the window tells assistive technology of focus, recorded in place of the bridge.
std::vector<QObject*> FocusTold;
void RecordFocus(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) FocusTold.push_back(event->object());
}

// The list's new current cell is set without a word: hidden, the window would take the focus
// away from the board for a screen reader (Qt tells the focus of a list's current cell even
// without the keyboard focus); shown, the main window says the position it shows instead of
// the list reading a whole row.
TEST_F(GameRecordWindow, AMoveOrAStepMovesTheListsCellWithoutTellingOfFocus) {
    Window->show();
    Window->Moves->setFocus();
    Window->hide();
    FocusTold.clear();
    QAccessible::installUpdateHandler(RecordFocus);
    QAccessible::setActive(true);
    Move("B6", "A5");
    Move("C3", "D4");
    QAccessible::installUpdateHandler(nullptr);
    EXPECT_TRUE(FocusTold.empty());
    // The cell follows the game all the same, and shows when the window does.
    EXPECT_EQ(Window->Moves->currentIndex().row(), 0);
    EXPECT_EQ(Window->Moves->currentIndex().column(), 2);
    EXPECT_TRUE(Window->Moves->selectionModel()->isSelected(Window->Moves->currentIndex()));
}

// A screen reader says the list's keys with its description: the first time it has the
// focus, not again on each return to it (the tooltip keeps them).
TEST_F(GameRecordWindow, TheListsKeysAreSaidTheFirstTimeOnly) {
    auto* other = new QPushButton("other", Window.get());
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Window->Moves->setFocus();
    EXPECT_TRUE(Window->Moves->accessibleDescription().startsWith("Select a move"));
    other->setFocus();
    EXPECT_EQ(Window->Moves->accessibleDescription(), "");
    EXPECT_TRUE(Window->Moves->toolTip().startsWith("Select a move"));
}

} // namespace
