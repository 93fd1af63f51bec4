// Two real main windows on the test engine, one of them played without a mouse: Tab to the
// board, arrows and Space, a refused step and a double capture on the turned board, and moves
// typed into the chat line in both notations; what each station sends is read at the engine.
#include "app/announcer.h"
#include "app/keyboard_summary.h"
#include "dialogs/practice_form.h"
#include "dialogs/saved_game.h"
#include "tests/support/position_builder.h"
#include "tests/support/program_window.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"
#include "tests/support/two_windows.h"
#include "tests/support/typing.h"
#include "views/board_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int Deadline = 5000;

class KeyboardGame : public TTwoWindows {
  protected:
    // A calls B: B serves the game and plays Black on the turned board, A plays White.
    void LinkWithBlackServer() {
        Probe(A->St()).ConnectStation(0, "N0AAA", "N0BBB", "", 0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return A->St().Links.IsLinked() && B->St().Links.IsLinked(); }, Deadline));
        B->Click(TToolButton::ServerAsBlack); // answered Yes
        ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, Deadline));
    }
    // B loads a position of its own, which A receives.
    void Load(const TGame& position) {
        WriteSavedGame(B->Path("set up.sav"), position.GetBoardText());
        B->Seam.OpenFile = QString::fromStdString(B->Path("set up.sav"));
        B->Click(TToolButton::LoadGame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, Deadline));
    }
    void Start() {
        B->Click(TToolButton::StartGame);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return A->St().Session.Game().GameStarted == 1; }, Deadline));
    }
    bool BoardsAgree() {
        return A->St().Session.Game().GetBoardText() == B->St().Session.Game().GetBoardText();
    }
    // The window of p is the active one, as the operator's is.
    void Activate(TProgramWindow& p) {
        p.Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.Form.get()));
    }
    // Keys as an operator presses them, on whatever has the focus.
    static void Press(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            QTest::keyClick(focused, key);
            // An operator's keys come one event loop turn apart.
            QCoreApplication::processEvents();
        }
    }
    // Everything a station has sent on its link since it had sent `from` data frames.
    std::string SentSince(const std::string& call, size_t from) {
        const std::vector<TAGWFrame> frames = Engine.FramesOfKind(Engine.ClientOf(call), 'D');
        std::string sent;
        for (size_t i = from; i < frames.size(); ++i)
            sent += frames[i].Data;
        return sent;
    }
    size_t SentCount(const std::string& call) {
        return Engine.FramesOfKind(Engine.ClientOf(call), 'D').size();
    }
    static std::string At(const TProgramWindow& p) {
        const TSquare at = p.Form->Station().Cursor.At;
        return SquareNameOf(at.Row, at.Col);
    }
    static std::string Said(const TProgramWindow& p) {
        return p.Form->Announcer->LastAnnouncement().toStdString();
    }
};

// The frame's two lines on a screen square's left edge, half-way down: black outside, white
// inside, whatever the square's colour.
void ExpectFrameOn(const QImage& shown, int screenRow, int screenCol) {
    const int left = 20 + 49 * screenCol, middle = 20 + 49 * screenRow + 24;
    EXPECT_EQ(shown.pixelColor(left + 6, middle), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(left + 9, middle), QColor(Qt::white));
}

TEST_F(KeyboardGame, AGameByKeysAloneOnTheTurnedBoardWithARefusedStepAndADoubleCapture) {
    LinkWithBlackServer();
    // Black: B6, F6 and the two men that shut White's H2 in; White: D4, C3, H2.
    TGame position = PositionWith({{"B6", BlackMan},
                                   {"F6", BlackMan},
                                   {"F4", BlackMan},
                                   {"G3", BlackMan},
                                   {"D4", WhiteMan},
                                   {"C3", WhiteMan},
                                   {"H2", WhiteMan}},
                                  cBlack);
    position.ServerColour = cBlack;
    Load(position);
    Start();
    ASSERT_EQ(B->St().Settings.ReverseMask, 7);
    Activate(*B);

    // Tab from the chat line goes round the tool bar to the board, which frames the cursor.
    B->Form->ChatEdit->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 20 && QApplication::focusWidget() != B->Form->BoardImage; ++i)
        Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), B->Form->BoardImage);
    EXPECT_EQ(At(*B), "A1");
    ExpectFrameOn(B->Form->BoardImage->Canvas(), 0, 7); // A1 is top right, turned
    Press(Qt::Key_Down);                                // towards Black, at the bottom
    EXPECT_EQ(At(*B), "A2");
    ExpectFrameOn(B->Form->BoardImage->Canvas(), 1, 7); // a light square

    // B6 to A5.
    const size_t before = SentCount("N0BBB");
    Press(Qt::Key_Down, 4);
    Press(Qt::Key_Left);
    EXPECT_EQ(At(*B), "B6");
    Press(Qt::Key_Space);
    EXPECT_TRUE(B->St().Session.Dragging());
    Press(Qt::Key_Up);
    Press(Qt::Key_Right);
    EXPECT_EQ(At(*B), "A5");
    Press(Qt::Key_Return);
    EXPECT_EQ(PieceOn(B->St().Session.Game(), "A5"), BlackMan);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Said(*B) == "Black B6 to A5. White to move"; }, Deadline));

    // White steps into the double capture, with the mouse on the other board.
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, Deadline));
    A->Drag(3, 4, 4, 3); // D4-E5
    ASSERT_TRUE(QTest::qWaitFor([&] { return PieceOn(B->St().Session.Game(), "E5") == WhiteMan; },
                                Deadline));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Said(*B) == "White D4 to E5. Black to move"; }, Deadline));

    // A5 to B4 is refused: the capture is compulsory. Nothing goes out.
    Press(Qt::Key_Space);
    Press(Qt::Key_Up);
    Press(Qt::Key_Left);
    EXPECT_EQ(At(*B), "B4");
    Press(Qt::Key_Space);
    EXPECT_FALSE(B->St().Session.Dragging());
    EXPECT_EQ(PieceOn(B->St().Session.Game(), "A5"), BlackMan);
    EXPECT_EQ(B->Form->Panel(TPanel::Hint)->text(), "A capture is compulsory");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Said(*B) == "A capture is compulsory. Put back on A5"; }, Deadline));

    // F6 takes E5 and stays in hand on D4, then takes C3; White is shut in.
    Press(Qt::Key_Down, 2);
    Press(Qt::Key_Left, 4);
    EXPECT_EQ(At(*B), "F6");
    Press(Qt::Key_Space);
    Press(Qt::Key_Up, 2);
    Press(Qt::Key_Right, 2);
    Press(Qt::Key_Space);
    EXPECT_TRUE(B->St().Session.Dragging());
    EXPECT_EQ(B->St().Session.Drag().FromRow, 4);
    EXPECT_EQ(B->St().Session.Drag().FromCol, 3);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Said(*B) == "Black F6 to D4, takes E5. Picked up D4"; }, Deadline));
    Press(Qt::Key_Escape); // the capture goes on: it stays in hand
    EXPECT_TRUE(B->St().Session.Dragging());
    Press(Qt::Key_Up, 2);
    Press(Qt::Key_Right, 2);
    EXPECT_EQ(At(*B), "B2");
    Press(Qt::Key_Space);
    EXPECT_FALSE(B->St().Session.Dragging());

    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, Deadline));
    EXPECT_EQ(SentSince("N0BBB", before),
              // The server stops the game it has won.
              "Move b.piece B6A5\rMove b.piece F6D4\rMove b.piece D4B2\rC2\r");
    EXPECT_EQ(A->Form->Label3->text(), "Black wins!");
    EXPECT_EQ(B->Form->Label3->text(), "Black wins!");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Said(*B) == "Black D4 to B2, takes C3. Game over: Black wins"; }, Deadline));
    // The other station hears the move too, and its end.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Said(*A) == "Black D4 to B2, takes C3. Game over: Black wins"; }, Deadline))
        << Said(*A);
}

TEST_F(KeyboardGame, MovesTypedInBothNotationsArePlayedAndSentRefusedOnesStayInTheLine) {
    LinkWithBlackServer();
    Activate(*A);
    QLineEdit* line = A->Form->ChatEdit;
    line->setFocus();
    const auto type = [&](const QString& text) {
        TypeText(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    };
    const size_t before = SentCount("N0AAA");

    type("22-18");
    EXPECT_EQ(A->Form->Panel(TPanel::Hint)->text(), "You must start the game!");
    EXPECT_EQ(line->text(), "22-18") << "kept, to be put right";
    line->clear();
    Start();
    type("c3-d4");
    EXPECT_EQ(A->Form->Panel(TPanel::Hint)->text(), "It is not your move");
    line->clear();

    B->Drag(1, 2, 0, 3); // Black B6-A5
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, Deadline));
    type("G3F4");
    EXPECT_EQ(line->text(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, Deadline));
    B->Drag(0, 3, 1, 4); // Black A5-B4
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, Deadline));
    // A step back, and a step while White's C3 or A3 must take B4.
    type("f4-g3");
    EXPECT_EQ(A->Form->Panel(TPanel::Hint)->text(), "Men move forward only");
    line->clear();
    type("23-18");
    EXPECT_EQ(A->Form->Panel(TPanel::Hint)->text(), "A capture is compulsory");
    line->clear();
    // Lines that only look like moves are chat.
    type(" 21x14");
    type("21x14 ok?");
    type("22x13");
    EXPECT_EQ(line->text(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, Deadline));

    EXPECT_EQ(SentSince("N0AAA", before),
              "Move w.piece G3F4\rT 21x14\rT21x14 ok?\rMove w.piece C3A5\r");
    EXPECT_EQ(PieceOn(B->St().Session.Game(), "B4"), pcEmpty);
    EXPECT_EQ(A->Form->ChatText->toPlainText().count("21x14"), 2);
    EXPECT_FALSE(A->Form->ChatText->toPlainText().contains("22x13"));
}

TEST_F(KeyboardGame, APieceTakenByKeyStaysOnItsSquareFramedAndAClickShowsNoCursorFrame) {
    LinkWithBlackServer();
    Start();
    Activate(*B);
    // The start passed the focus to the board; the operator went on in the chat line.
    B->Form->ChatEdit->setFocus(Qt::TabFocusReason);
    // A click gives the board the focus, but the mouse has its own pointer: no frame.
    QTest::mouseClick(B->Form->BoardImage, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(QApplication::focusWidget(), B->Form->BoardImage);
    EXPECT_FALSE(B->Form->BoardImage->CursorFrame().has_value());
    // The first key shows it, on A1 at the top right of the turned board.
    Press(Qt::Key_Left);
    EXPECT_EQ(At(*B), "B1");
    ASSERT_TRUE(B->Form->BoardImage->CursorFrame().has_value());
    EXPECT_EQ(*B->Form->BoardImage->CursorFrame(), QRect(20 + 49 * 6, 20, 49, 49));

    // B6 picked up: the man stays drawn on its square, in a green frame, its targets dotted.
    B->St().Cursor.At = {2, 1};
    Press(Qt::Key_Space);
    ASSERT_TRUE(B->St().Session.Dragging());
    const QImage shown = B->Form->BoardImage->Canvas();
    const QRect b6(20 + 49 * 6, 20 + 49 * 5, 49, 49); // turned
    EXPECT_NE(shown.pixelColor(b6.center()), QColor(212, 142, 68)) << "the man is still there";
    EXPECT_EQ(shown.pixelColor(b6.left() + 4, b6.center().y()), QColor(40, 150, 60));
    const QRect a5(20 + 49 * 7, 20 + 49 * 4, 49, 49);
    EXPECT_EQ(shown.pixelColor(a5.center()), QColor(40, 150, 60));
    // Focus elsewhere hides the frame; the piece stays in hand.
    B->Form->ChatEdit->setFocus();
    EXPECT_FALSE(B->Form->BoardImage->CursorFrame().has_value());
    EXPECT_TRUE(B->St().Session.Dragging());
}

TEST(KeyboardPractice, TheComputersMovesAreSaidAndATypedMoveIsPlayedWithNothingOnTheAir) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    TProgramWindow p("N0AAA", engine.Port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.St().Engine.Ports().empty(); }, Deadline));
    p.Seam.OnDialog = [](QDialog* shown) {
        auto* form = static_cast<TPracticeForm*>(shown);
        form->ColourBox->setCurrentIndex(form->ColourBox->findData(int(cWhite)));
        form->LevelBox->setCurrentIndex(form->LevelBox->findData(1));
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
    };
    p.Form->Playagainstcomputer1->trigger();
    const TGame& game = p.St().Session.Game();
    const auto said = [&] { return p.Form->Announcer->LastAnnouncement().toStdString(); };
    // The computer plays Black, which moves first.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return game.SideToMove == cWhite && said().rfind("Black ", 0) == 0; }, Deadline))
        << said();
    TypeText(p.Form->ChatEdit, "22-18");
    QTest::keyClick(p.Form->ChatEdit, Qt::Key_Return);
    EXPECT_EQ(PieceOn(game, "D4"), WhiteMan);
    EXPECT_EQ(p.Form->ChatEdit->text(), "");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return game.SideToMove == cWhite && said().rfind("Black ", 0) == 0; }, Deadline))
        << said();
    EXPECT_TRUE(engine.FramesOfKind(engine.ClientOf("N0AAA"), 'D').empty());
}

TEST(KeyboardHelp, HelpKeyboardShowsTheKeysOfTheBoardAndTheTypedMoves) {
    TProgramWindow p("N0AAA", 1);
    p.Form->Keyboard1->trigger();
    const std::vector<std::string> shown = p.Seam.Texts("inform");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], KeyboardSummary);
    for (const char* words : {"Arrow keys", "Space or Enter", "Escape", "22x15x6", "space"})
        EXPECT_NE(shown[0].find(words), std::string::npos) << words;
}

} // namespace
