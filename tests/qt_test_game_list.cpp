// The game list on the real main window: "Open game record..." on a file of several games
// lists them, the filter typed narrows them, Enter opens the chosen one in the record window;
// a game with a bad move opens up to the move before it with the fault in its place, a refused
// one shows its error; "Games played..." lists games.pdn, even with one game in it.
#include "dialogs/game_list_dialog.h"
#include "tests/support/program_window.h"
#include "views/game_record_window.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Drives the File-to-record path from the menu action down to the record window, with the
// program's seam standing in for the user. The seam supplies the file name, hands the list dialog
// to a callback that types and clicks in it, and collects message boxes. Checks inside the
// callback see the open list; checks after the action see what the choice led to. Both halves
// share the fixture's program window, so a record opened by one step is still there for the next.
constexpr int Deadline = 5000;

const std::string Collection =
    "[Event \"Club night\"]\n[White \"N0AAA\"]\n[Black \"K1XYZ\"]\n\n1. 11-15 22-18 1-0\n\n"
    "[Event \"Bad move\"]\n[White \"G4ABC\"]\n\n1. 11-15 22-18\n2. 10-19 0-1\n\n"   // 7-11
    "[Event \"Broken tag\n\n1. 9-13 *\n\n"                                          // 13
    "[Event \"Ladder\"]\n[White \"W1AW\"]\n[Black \"G4ABC\"]\n\n1. 9-13 22-18 *\n"; // 17

// Opening for writing truncates, so each call replaces the earlier file of that name. The QFile
// closes on return, which puts the text on disk before the program reads it.
void WriteFile(const std::string& name, const std::string& text) {
    QFile file(QString::fromStdString(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Each test gets a fresh fixture, so it starts with no record window and no message boxes.
class GameList : public ::testing::Test {
  protected:
    TProgramWindow Program{"N0AAA", 1};
    // Opens the file through "Open game record...", working its game list with work.
    void Open(const std::string& text, const std::function<void(TGameListDialog&)>& work) {
        // The callback refers to work, which lives only as long as this call, so the action must
        // be triggered before returning.
        const std::string name = Program.Path("club.pdn");
        WriteFile(name, text);
        Program.Seam.RecordToRead = QString::fromStdString(name);
        // Reset on each call, so that a later file opened without a list is told apart from an
        // earlier one that had it.
        Listed = false;
        Program.Seam.OnDialog = [&](QDialog* dialog) {
            auto* list = qobject_cast<TGameListDialog*>(dialog);
            ASSERT_NE(list, nullptr);
            Listed = true;
            // Focus and key presses need a window that is really on screen.
            list->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
            work(*list);
        };
        Program.Form->Opengamerecord1->trigger();
    }
    // Rows count only the games the filter lets through. Column 1 is White, 3 the event, 5 the
    // result, and 6 the number of moves or the error.
    QString Cell(TGameListDialog& list, int row, int column) {
        return list.Model->index(row, column).data().toString();
    }
    TGameRecordWindow* Window() { return Program.Form->GameRecordWindow; }
    bool Listed = false;
};

TEST_F(GameList, TheFilterTypedNarrowsTheListAndEnterOpensTheChosenGame) {
    Open(Collection, [&](TGameListDialog& list) {
        EXPECT_EQ(list.Model->rowCount(), 4);
        EXPECT_EQ(list.CountLabel->text(), "4 games");
        EXPECT_EQ(QApplication::focusWidget(), list.FilterEdit);
        EXPECT_EQ(Cell(list, 0, 1), "N0AAA");
        EXPECT_EQ(Cell(list, 0, 5), "1-0");
        EXPECT_EQ(Cell(list, 0, 6), "2");
        EXPECT_EQ(Cell(list, 1, 6), "Line 11: 10-19 is not a legal move for Black");
        EXPECT_EQ(Cell(list, 2, 6), "Line 13: a tag is written [Name \"value\"] on one line");

        // Lower case finds G4ABC, as White in one game and as Black in the other.
        QTest::keyClicks(list.FilterEdit, "g4abc");
        EXPECT_EQ(list.Model->rowCount(), 2);
        EXPECT_EQ(list.CountLabel->text(), "2 of 4 games");
        EXPECT_EQ(Cell(list, 0, 3), "Bad move");
        EXPECT_EQ(Cell(list, 1, 3), "Ladder");
        QTest::keyClick(list.FilterEdit, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), list.Games);
        // The first Down only moved the focus into the list; this one goes from "Bad move" to
        // "Ladder".
        QTest::keyClick(list.Games, Qt::Key_Down);
        QTest::keyClick(list.Games, Qt::Key_Return);
        EXPECT_EQ(list.result(), QDialog::Accepted);
    });
    // Without this, a dialog that never came would skip the callback's checks unnoticed.
    ASSERT_TRUE(Listed);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->TagsLabel->text(), "Event: Ladder\nWhite: W1AW\nBlack: G4ABC");
    EXPECT_EQ(Window()->Moves->topLevelItem(0)->text(2), "22-18");
    EXPECT_FALSE(Window()->FaultLabel->isVisible());
    EXPECT_TRUE(Program.Seam.Boxes.empty());
}

TEST_F(GameList, ABadMoveOpensUpToTheMoveBeforeItAndARefusedGameShowsItsError) {
    Open(Collection, [&](TGameListDialog& list) {
        QTest::keyClicks(list.FilterEdit, "bad");
        QTest::mouseClick(list.OpenButton, Qt::LeftButton);
    });
    ASSERT_NE(Window(), nullptr);
    ASSERT_EQ(Window()->Moves->topLevelItemCount(), 1);
    EXPECT_EQ(Window()->Moves->topLevelItem(0)->text(2), "22-18");
    EXPECT_TRUE(Window()->FaultLabel->isVisible());
    EXPECT_EQ(Window()->FaultLabel->text(),
              "The moves end here. Line 11: 10-19 is not a legal move for Black");

    Open(Collection, [&](TGameListDialog& list) {
        QTest::keyClicks(list.FilterEdit, "");
        // With nothing filtered out, row 2 is the game with the broken tag.
        list.Games->setCurrentIndex(list.Model->index(2, 0));
        QTest::mouseClick(list.OpenButton, Qt::LeftButton);
    });
    EXPECT_EQ(Program.Seam.Texts("error"),
              std::vector<std::string>{"Cannot read the game record " + Program.Path("club.pdn") +
                                       "\nLine 13: a tag is written [Name \"value\"] on one line"});
    // Cancelled: the record shown stays.
    Program.Seam.Boxes.clear();
    Open(Collection,
         [&](TGameListDialog& list) { QTest::mouseClick(list.CancelButton, Qt::LeftButton); });
    EXPECT_TRUE(Program.Seam.Boxes.empty());
    // The fault still showing belongs to "Bad move", opened first: neither the refused game nor
    // the cancelled list replaced it.
    EXPECT_TRUE(Window()->FaultLabel->isVisible());

    // A file of one game with a bad move opens it at once, without the list.
    Open("[Event \"x\"]\n\n1. 9-13 22-18\n2. 10-19 *\n", [&](TGameListDialog&) {});
    EXPECT_FALSE(Listed);
    EXPECT_EQ(Window()->FaultLabel->text(),
              "The moves end here. Line 4: 10-19 is not a legal move for Black");
}

TEST_F(GameList, GamesPlayedBeforeAnyGameEndedSaysSoAndOpensNothing) {
    Program.Form->findChild<QAction*>("Gamesplayed1")->trigger();
    ASSERT_EQ(Program.Seam.Boxes.size(), 1u);
    EXPECT_EQ(Program.Seam.Boxes[0],
              (std::pair<std::string, std::string>{
                  "inform",
                  "No game has been kept yet: each game is added to games.pdn when it ends."}));
    EXPECT_EQ(Window(), nullptr);
}

// Unlike a single game opened from a chosen file, one kept game still goes through the list.
TEST_F(GameList, GamesPlayedListsTheKeptGamesEvenOne) {
    WriteFile(Program.Path("games.pdn"),
              "[Event \"Packet radio game\"]\n[White \"N0AAA\"]\n[Black \"N0BBB\"]\n\n"
              "1. 11-15 22-18 *\n");
    bool listed = false;
    Program.Seam.OnDialog = [&](QDialog* dialog) {
        auto* list = qobject_cast<TGameListDialog*>(dialog);
        ASSERT_NE(list, nullptr);
        listed = true;
        EXPECT_EQ(list->Model->rowCount(), 1);
        EXPECT_EQ(list->windowTitle(),
                  "Games of " + QString::fromStdString(Program.Path("games.pdn")));
        // Accepted with no row picked, the list gives its only game.
        list->accept();
    };
    QAction* gamesPlayed = Program.Form->findChild<QAction*>("Gamesplayed1");
    ASSERT_NE(gamesPlayed, nullptr);
    EXPECT_EQ(gamesPlayed->text(), "&Games played...");
    gamesPlayed->trigger();
    EXPECT_TRUE(listed);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Moves->topLevelItem(0)->text(1), "11-15");
}

} // namespace
