// A practice game against the computer in the real main window: the menu's dialog, moves by
// the real mouse, the computer's answers step by step from its worker thread, the tool bar's
// start, stop and new game, and its end when a link arrives. Nothing goes on the air.
#include "app/announcer.h"
#include "app/computer_worker.h"
#include "dialogs/practice_form.h"
#include "game/rules.h"
#include "tests/support/position_builder.h"
#include "tests/support/program_window.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr int Deadline = 8000;

class PracticeWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Engine.Start());
        A = std::make_unique<TProgramWindow>("N0AAA", Engine.Port());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !A->St().Engine.Ports().empty(); }, Deadline));
    }

    // Chooses "Play against the computer...", picks the colour and the level in the dialog's
    // boxes and presses the button.
    void Choose(uint8_t colour, int level, bool ok = true) {
        A->Seam.OnDialog = [&](QDialog* shown) {
            auto* form = static_cast<TPracticeForm*>(shown);
            form->show();
            form->ColourBox->setCurrentIndex(form->ColourBox->findData(int(colour)));
            form->LevelBox->setCurrentIndex(form->LevelBox->findData(level));
            QTest::mouseClick(ok ? form->OkButton : form->CancelButton, Qt::LeftButton);
        };
        A->Form->Playagainstcomputer1->trigger();
        A->Seam.OnDialog = nullptr;
    }

    const TGame& Game() { return A->St().Session.Game(); }
    bool ComputerIdle() {
        const TPracticeGame& p = A->St().Practice;
        return !p.Thinking() && !p.Moving() && !A->Form->ComputerWorker->Searching();
    }
    // The operator's turn has come back, the computer done.
    bool OperatorsTurn() { return Game().SideToMove == Game().LocalColour && ComputerIdle(); }
    // Nothing of the game went to the engine: no link asked for, no data, no beacon.
    void ExpectNothingOnTheAir() {
        const std::string kinds = Engine.Kinds(Engine.ClientOf("N0AAA"));
        for (char kind : {'C', 'c', 'D', 'M', 'V', 'd'})
            EXPECT_EQ(kinds.find(kind), std::string::npos) << kinds << " has " << kind;
    }
    std::string LabelText(TLabel label) {
        QLabel* shown = label == TLabel::White ? A->Form->Label1 : A->Form->Label2;
        return shown->text().toStdString();
    }

    TTestEngine Engine;
    std::unique_ptr<TProgramWindow> A;
};

// A screen reader names a combo box by its label: the value is its description, and a new
// value chosen by key is said through the main window's notices (the values the dialog opens
// with are not: it is not shown yet). Once the game starts, the
// keys go to the board, not to a tool button it disabled.
TEST_F(PracticeWindow, TheDialogSaysItsValuesAndTheBoardHasTheKeysAfterIt) {
    A->Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(A->Form.get()));
    A->Form->Button(TToolButton::NewGame)->setFocus(Qt::TabFocusReason);
    std::string saidOnChange, description;
    A->Seam.OnDialog = [&](QDialog* shown) {
        auto* form = static_cast<TPracticeForm*>(shown);
        form->show();
        description = form->ColourBox->accessibleDescription().toStdString();
        QTest::keyClick(form->ColourBox, Qt::Key_Down);
        if (QWidget* notice = A->Form->Announcer->LastNotice())
            saidOnChange = notice->accessibleName().toStdString();
        EXPECT_EQ(form->ColourBox->accessibleDescription(), "White");
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
    };
    A->Form->Playagainstcomputer1->trigger();
    A->Seam.OnDialog = nullptr;
    EXPECT_EQ(description, "Black (moves first)");
    EXPECT_EQ(saidOnChange, "White");
    EXPECT_EQ(Game().GameStarted, 1);
    EXPECT_EQ(QApplication::focusWidget(), A->Form->BoardImage);
}

TEST_F(PracticeWindow, MovesByMouseAreAnsweredThenStopAndNewGameWorkWithNothingSent) {
    Choose(cBlack, 1, false);
    EXPECT_FALSE(A->St().Practice.Active()); // Cancel chooses nothing
    EXPECT_EQ(Game().GameStarted, 0);

    Choose(cBlack, 1);
    ASSERT_TRUE(A->St().Practice.Active());
    EXPECT_EQ(Game().GameStarted, 1);
    EXPECT_EQ(Game().LocalColour, cBlack);
    EXPECT_EQ(LabelText(TLabel::White), "WHITE: Computer (level 1)");
    EXPECT_EQ(LabelText(TLabel::Black), "BLACK: N0AAA");
    EXPECT_EQ(A->Form->Panel(TPanel::Hint)->text(), "Black moving...");

    // Three turns each: the operator drags the first move the rules allow, the computer
    // answers through the rules, and the record keeps both.
    for (int turn = 0; turn < 3 && Game().GameStarted == 1; ++turn) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return OperatorsTurn(); }, Deadline)) << turn;
        const size_t before = A->St().Session.Record().Moves().size();
        const TMoveList moves = LegalMoves(Game());
        ASSERT_FALSE(moves.empty());
        A->Drag(moves[0].FromCol, moves[0].FromRow, moves[0].ToCol, moves[0].ToRow);
        ASSERT_GT(A->St().Session.Record().Moves().size(), before) << turn;
        if (Game().SideToMove == cBlack) continue; // a capture sequence goes on
        // The computer's first step waits for a pause, so the operator sees it come.
        EXPECT_EQ(A->St().Session.Record().Moves().size(), before + 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return OperatorsTurn(); }, Deadline)) << turn;
        EXPECT_GT(A->St().Session.Record().Moves().size(), before + 1) << turn;
    }
    const TPdnTags tags = A->St().Session.Record().Tags();
    EXPECT_EQ(tags.White, "Computer (level 1)");
    EXPECT_EQ(tags.Black, "N0AAA");
    // Nothing went on the air.
    EXPECT_EQ(tags.Event, "Practice game against the computer");
    EXPECT_EQ(tags.Site, "N0AAA, off the air");

    A->Click(TToolButton::StopGame);
    EXPECT_EQ(Game().GameStarted, 0);
    EXPECT_TRUE(A->Form->Button(TToolButton::NewGame)->isEnabled());
    A->Seam.Answers = {true};
    A->Click(TToolButton::NewGame);
    EXPECT_EQ(Game().Board, StartPosition(cBlack).Board);
    A->Click(TToolButton::StartGame);
    EXPECT_EQ(Game().GameStarted, 1);
    EXPECT_TRUE(A->Seam.Texts("inform").empty()); // no "No opponents connected!"
    EXPECT_TRUE(A->St().Practice.Active());
    ExpectNothingOnTheAir();
}

TEST_F(PracticeWindow, TheComputersCaptureSequenceIsPlayedOneJumpAtATime) {
    Choose(cBlack, 1);
    A->Click(TToolButton::StopGame);
    // White, the computer, must take twice: A3 over B4 to C5, then over D6 to E7.
    TGame game = PositionWith(
        {{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}, {"H8", BlackMan}}, cWhite);
    game.ServerColour = game.LocalColour = cBlack;
    A->St().Session.Restore(game);
    Probe(A->St()).DrawPieces();
    A->Click(TToolButton::StartGame);

    ASSERT_TRUE(QTest::qWaitFor([&] { return PieceOn(Game(), "C5") == WhiteMan; }, Deadline));
    // Between the two jumps the first one is on the board and the turn still White's.
    EXPECT_EQ(PieceOn(Game(), "B4"), pcEmpty);
    EXPECT_EQ(PieceOn(Game(), "D6"), BlackMan);
    EXPECT_EQ(Game().SideToMove, cWhite);
    EXPECT_EQ(A->Form->Panel(TPanel::Hint)->text(), "White moving...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return OperatorsTurn(); }, Deadline));
    EXPECT_EQ(PieceOn(Game(), "E7"), WhiteMan);
    EXPECT_EQ(PieceOn(Game(), "D6"), pcEmpty);
    ExpectNothingOnTheAir();
}

TEST_F(PracticeWindow, TheWindowAnswersWhileTheComputerThinksAndStopAbandonsTheSearch) {
    // The computer, Black, opens from the book at once, each time one of its openings.
    std::set<std::string> openings;
    for (int game = 0; game < 12; ++game) {
        Choose(cWhite, 5);
        ASSERT_TRUE(QTest::qWaitFor([&] { return OperatorsTurn(); }, Deadline));
        ASSERT_EQ(A->St().Session.Record().Moves().size(), 1u);
        openings.insert(A->St().Session.Record().Moves()[0].Text());
    }
    EXPECT_GE(openings.size(), 2u);
    // Off the book, at the strongest level, it thinks a good while.
    A->Click(TToolButton::StopGame);
    TGame start = StartPosition(cBlack);
    start.Board[SquareIndex(Sq("A1").Row, Sq("A1").Col)] = pcEmpty;
    start.ServerColour = start.LocalColour = cWhite;
    A->St().Session.Restore(start);
    Probe(A->St()).DrawPieces();
    A->Click(TToolButton::StartGame);
    ASSERT_TRUE(A->Form->ComputerWorker->Searching());
    QTest::keyClicks(A->Form->ChatEdit, "thinking?");
    QTest::keyClick(A->Form->ChatEdit, Qt::Key_Return);
    EXPECT_TRUE(A->Form->ChatText->toPlainText().contains("thinking?"));
    EXPECT_TRUE(A->Form->ChatEdit->text().isEmpty());
    // The chat took its keys while the search went on beside it.
    EXPECT_TRUE(A->Form->ComputerWorker->Searching());

    A->Click(TToolButton::StopGame);
    EXPECT_EQ(Game().GameStarted, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !A->Form->ComputerWorker->Searching(); }, Deadline));
    // Longer than the pause before a first step: no move comes.
    QTest::qWait(TPracticeGame::FirstStepPauseMs + 300);
    EXPECT_EQ(Game().Board, start.Board);
    EXPECT_TRUE(A->St().Session.Record().Moves().empty());

    // Started again, it thinks afresh; closing the window abandons that search too.
    A->Click(TToolButton::StartGame);
    EXPECT_TRUE(A->Form->ComputerWorker->Searching());
    A->Close();
}

TEST_F(PracticeWindow, ThePracticeGameGoesOnWithoutTheEngine) {
    Choose(cBlack, 1);
    // The engine goes away; the program resets its channels and tries again and again.
    Engine.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return A->St().Engine.State() != tncActive; }, Deadline));
    Probe(A->St()).OpenTNC();
    EXPECT_EQ(Game().GameStarted, 1);
    EXPECT_EQ(LabelText(TLabel::Black), "BLACK: N0AAA");
    const TMoveList moves = LegalMoves(Game());
    A->Drag(moves[0].FromCol, moves[0].FromRow, moves[0].ToCol, moves[0].ToRow);
    ASSERT_EQ(Game().SideToMove, cWhite);
    // Meanwhile the new try has failed too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return OperatorsTurn(); }, Deadline));
    EXPECT_EQ(A->St().Session.Record().Moves().size(), 2u);
    EXPECT_EQ(Game().GameStarted, 1);
}

TEST_F(PracticeWindow, ALinkArrivingOrAskedForEndsThePracticeGame) {
    TProgramWindow b("N0BBB", Engine.Port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !b.St().Engine.Ports().empty(); }, Deadline));
    struct TCase {
        const char* Name;
        std::function<void()> Link;
    };
    const TCase cases[] = {
        {"a station calls", [&] { Probe(b.St()).ConnectStation(0, "N0BBB", "N0AAA", "", 0); }},
        {"this station calls", [&] { Probe(A->St()).ConnectStation(0, "N0AAA", "N0BBB", "", 0); }},
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(A->Form->Playagainstcomputer1->isEnabled()) << c.Name;
        // The computer, Black, is thinking when the link comes.
        Choose(cWhite, 5);
        ASSERT_TRUE(A->St().Practice.Active()) << c.Name;
        c.Link();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return A->St().Links.IsLinked() && b.St().Links.IsLinked(); }, Deadline))
            << c.Name;
        EXPECT_FALSE(A->St().Practice.Active()) << c.Name;
        EXPECT_EQ(Game().GameStarted, 0) << c.Name;
        EXPECT_FALSE(A->Form->Playagainstcomputer1->isEnabled()) << c.Name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ComputerIdle(); }, Deadline)) << c.Name;
        // Only the link's own messages went out: the computer made no move.
        std::string sent;
        for (const TAGWFrame& frame : Engine.FramesOfKind(Engine.ClientOf("N0AAA"), 'D'))
            sent += frame.Data;
        EXPECT_EQ(("\r" + sent).find("\rM"), std::string::npos) << c.Name << sent;
        EXPECT_EQ(Game().Board, StartPosition(cBlack).Board) << c.Name;

        A->St().ToolButton9Click(); // Disconnect
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return A->St().Links.Channel(0).LinkState == lsNotConnected &&
                       b.St().Links.Channel(0).LinkState == lsNotConnected;
            },
            Deadline))
            << c.Name;
    }
}

} // namespace

namespace {

TEST_F(PracticeWindow, AThirdOccurrenceOfAPositionEndsTheGameDrawnWithALineAndTheResult) {
    Choose(cWhite, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return OperatorsTurn(); }, Deadline));
    // The operator's king goes back and forth, the computer's pieces stay where they are: the
    // positions come to the window as the game is set up anew each time.
    const auto set = [&](const char* king) {
        A->Click(TToolButton::StopGame);
        TGame game = PositionWith(
            {{king, WhiteKing}, {"E3", WhiteMan}, {"H8", BlackKing}, {"B8", BlackMan}}, cWhite);
        game.ServerColour = game.LocalColour = cWhite;
        A->St().Session.Restore(game);
        Probe(A->St()).DrawPieces();
        A->Click(TToolButton::StartGame);
    };
    for (const char* king : {"A1", "B2", "A1", "B2"}) {
        set(king);
        ASSERT_EQ(Game().GameStarted, 1) << king;
    }
    EXPECT_FALSE(A->Form->ChatText->toPlainText().contains(TPracticeGame::RepetitionDrawLine));
    set("A1");
    EXPECT_EQ(Game().GameStarted, 0);
    EXPECT_TRUE(A->Form->ChatText->toPlainText().contains(TPracticeGame::RepetitionDrawLine));
    EXPECT_EQ(A->St().Session.Record().Outcome(), grDrawn);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ComputerIdle(); }, Deadline));
    ExpectNothingOnTheAir();
}

} // namespace
