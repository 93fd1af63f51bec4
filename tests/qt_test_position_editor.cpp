// "Set up a position..." on the real main window: men and kings put on by mouse and keys, the
// side to move, the checks shown as the position changes and the buttons that wait for a legal
// one; the position saved as a PDN set-up, and played against the computer.
#include "dialogs/practice_form.h"
#include "game/pdn_reader.h"
#include "tests/support/program_window.h"
#include "tests/support/station_internals.h"
#include "tests/support/strict_pdn.h"
#include "tests/support/two_windows.h"
#include "views/position_editor.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

QPoint Centre(int number) {
    const TSquareAt at = SquareAt(number);
    return {at.Col * TSetupBoard::SquareSize + TSetupBoard::SquareSize / 2,
            at.Row * TSetupBoard::SquareSize + TSetupBoard::SquareSize / 2};
}

class PositionEditor : public ::testing::Test {
  protected:
    TProgramWindow Program{"N0AAA", 1};
    // Opens the editor from the File menu and works it; a practice form that follows is
    // answered with its choice as prepared.
    void Edit(const std::function<void(TPositionEditor&)>& work) {
        Program.Seam.OnDialog = [&](QDialog* dialog) {
            if (auto* editor = qobject_cast<TPositionEditor*>(dialog)) {
                editor->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
                work(*editor);
            } else if (qobject_cast<TPracticeForm*>(dialog) != nullptr) {
                dialog->accept();
            }
        };
        QAction* item = Program.Form->findChild<QAction*>("Setupposition1");
        ASSERT_NE(item, nullptr);
        item->trigger();
    }
    // A White king on 1 and a Black man on 18 by the mouse, a White man on 23 by the keys,
    // Black to move.
    static void SetUp(TPositionEditor& editor) {
        QTest::mouseClick(editor.ClearButton, Qt::LeftButton);
        editor.SideBox->setCurrentIndex(editor.SideBox->findText("Black"));
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(editor.Board, Qt::LeftButton, {}, Centre(1));
        QTest::mouseClick(editor.Board, Qt::LeftButton, {}, Centre(18));
        QTest::mouseClick(editor.Board, Qt::LeftButton, {}, Centre(22)); // a man, taken off below
        QTest::keyClick(editor.Board, Qt::Key_Right);
        QTest::keyClick(editor.Board, Qt::Key_Right); // 23
        QTest::keyClick(editor.Board, Qt::Key_3);
        QTest::keyClick(editor.Board, Qt::Key_Left);
        QTest::keyClick(editor.Board, Qt::Key_Left); // back to 22
        QTest::keyClick(editor.Board, Qt::Key_Delete);
    }
};

TEST_F(PositionEditor, ChecksThePositionAsItIsSetUpAndSavesItAsAPdnSetUp) {
    const std::string file = Program.Path("problem.pdn");
    Program.Seam.RecordFile = QString::fromStdString(file);
    Edit([&](TPositionEditor& editor) {
        EXPECT_EQ(editor.FaultsLabel->text(), "A legal position"); // the game's own position
        SetUp(editor);
        EXPECT_EQ(editor.CursorLabel->text(), "Square 22 (C3): empty");
        EXPECT_EQ(editor.Setup.Fen(), "B:WK1,23:B18");
        EXPECT_EQ(editor.FaultsLabel->text(), "A legal position");
        EXPECT_TRUE(editor.SaveButton->isEnabled());
        EXPECT_TRUE(editor.PlayButton->isEnabled());
        EXPECT_FALSE(editor.SendButton->isEnabled()); // no link

        // A Black man on 30, where it would be crowned: the position waits until it goes.
        QTest::mouseClick(editor.Board, Qt::LeftButton, {}, Centre(30));
        EXPECT_EQ(editor.FaultsLabel->text(),
                  "A Black man on square 30, the row where it is crowned");
        EXPECT_FALSE(editor.SaveButton->isEnabled());
        EXPECT_FALSE(editor.PlayButton->isEnabled());
        QTest::mouseClick(editor.Board, Qt::RightButton, {}, Centre(30));
        EXPECT_EQ(editor.FaultsLabel->text(), "A legal position");

        editor.SideBox->setCurrentIndex(editor.SideBox->findText("White"));
        EXPECT_EQ(editor.Setup.Fen(), "W:WK1,23:B18");
        QTest::mouseClick(editor.SaveButton, Qt::LeftButton);
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    });
    QFile saved(QString::fromStdString(file));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::string text = saved.readAll().toStdString();
    EXPECT_EQ(strict_pdn::Read(text).Fault, "") << text;
    const TPdnRecord read = ReadPdnGame(text);
    EXPECT_EQ(read.Tag("FEN"), "W:WK1,23:B18");
    EXPECT_EQ(read.Tag("SetUp"), "1");
}

TEST_F(PositionEditor, ThePositionIsPlayedAgainstTheComputer) {
    Probe(Program.St()).PracticeChoice() = {cBlack, 1};
    Edit([&](TPositionEditor& editor) {
        SetUp(editor);
        QTest::mouseClick(editor.PlayButton, Qt::LeftButton);
    });
    const TGame& game = Program.St().Session.Game();
    EXPECT_EQ(game.GameStarted, 1);
    EXPECT_EQ(PdnFen(game.Board, game.SideToMove), "B:WK1,23:B18");
    EXPECT_EQ(game.ServerColour, cBlack); // the operator's colour
}

// Linked, the server sends the position as its own; the caller may not.
class LinkedPositionEditor : public TLinkedWindows {};

TEST_F(LinkedPositionEditor, TheServerSendsThePositionToTheOtherStation) {
    Link();
    bool callerCould = true;
    A->Seam.OnDialog = [&](QDialog* dialog) {
        auto* editor = qobject_cast<TPositionEditor*>(dialog);
        ASSERT_NE(editor, nullptr);
        callerCould = editor->SendButton->isEnabled() || editor->PlayButton->isEnabled();
    };
    A->Form->findChild<QAction*>("Setupposition1")->trigger();
    EXPECT_FALSE(callerCould);

    B->Seam.OnDialog = [&](QDialog* dialog) {
        auto* editor = qobject_cast<TPositionEditor*>(dialog);
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->PlayButton->isEnabled()); // the link's game has the board
        QTest::mouseClick(editor->ClearButton, Qt::LeftButton);
        QTest::mouseClick(editor->Board, Qt::LeftButton, {}, Centre(18));
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(editor->Board, Qt::LeftButton, {}, Centre(23));
        editor->SideBox->setCurrentIndex(editor->SideBox->findText("White"));
        ASSERT_TRUE(editor->SendButton->isEnabled());
        QTest::mouseClick(editor->SendButton, Qt::LeftButton);
    };
    B->Form->findChild<QAction*>("Setupposition1")->trigger();
    const TGame& server = B->St().Session.Game();
    EXPECT_EQ(PdnFen(server.Board, server.SideToMove), "W:WK23:B18");
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, 5000));
    EXPECT_EQ(PdnFen(A->St().Session.Game().Board, A->St().Session.Game().SideToMove),
              "W:WK23:B18");
}

} // namespace
