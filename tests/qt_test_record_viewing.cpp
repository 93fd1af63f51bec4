// Game records read and stepped through on the real main window, two of them linked through
// the test engine: "Open game record..." puts a PDN file's game into the record window and
// the board draws each position the reader replayed, clearly marked; a file it cannot read
// shows its error with the line; a move from the other station shows the live game again;
// "Play from here" sends one board message, and only from the server; the whole path of a
// multiple capture is outlined.
#include "game/board_geometry.h"
#include "game/game_session.h"
#include "game/pdn_reader.h"
#include "tests/support/pdn_text.h"
#include "tests/support/program_window.h"
#include "tests/support/two_windows.h"
#include "views/board_view.h"
#include "views/game_record_window.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int Deadline = 5000;
// The caption band and the outlined path of a viewed move.
const QColor ViewingColour(20, 60, 170);

QRect SquareOf(int number, int mask) {
    const TSquareAt at = SquareAt(number);
    const TPixelRect r = OutlineRect(at.Row, at.Col, mask);
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// The points of a dark square where its piece shows and no path line passes (the lines run
// diagonally through the centres).
std::vector<QPoint> PiecePoints(const QRect& square) {
    const QPoint c = square.center();
    return {c + QPoint(12, 0), c + QPoint(0, 12), c + QPoint(-12, 0)};
}

// The squares where the main window's board and a board over a session holding the position
// differ, as square numbers; squares of the viewed path are left out.
std::vector<int> SquaresUnlike(TForm1& form, const std::string& boardText) {
    const int mask = form.Station().Settings.ReverseMask;
    TGameSession reference;
    reference.SetPosition(boardText);
    TBoardImage board(reference);
    board.DrawPieces(mask);
    const QImage want = board.Canvas();
    const QImage have = form.BoardImage->Canvas();
    const std::vector<QRect> path = form.BoardImage->ViewedPathSquares();
    std::vector<int> unlike;
    for (int number = 1; number <= 32; ++number) {
        const QRect square = SquareOf(number, mask);
        if (std::find(path.begin(), path.end(), square) != path.end()) continue;
        for (const QPoint& at : PiecePoints(square))
            if (want.pixel(at) != have.pixel(at)) {
                unlike.push_back(number);
                break;
            }
    }
    return unlike;
}

// The middle of the top edge of a square, where its outline lies.
QColor EdgeColour(TForm1& form, int number) {
    const QRect square = SquareOf(number, form.Station().Settings.ReverseMask);
    return form.BoardImage->Canvas().pixelColor(square.center().x(), square.top() + 1);
}

QColor CaptionColour(TForm1& form) {
    return form.BoardImage->Canvas().pixelColor(3, 3);
}

void WriteFile(const std::string& name, const std::string& text) {
    QFile file(QString::fromStdString(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// A game in PDN move text, numbered, from a list of moves with Black's first.
std::string MoveText(const std::vector<std::string>& moves) {
    std::string text;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (i % 2 == 0) text += std::to_string(i / 2 + 1) + ". ";
        text += moves[i] + (i % 6 == 5 ? "\n" : " ");
    }
    return text;
}

class RecordViewing : public TLinkedWindows {
  protected:
    // "Open game record..." on that window with a file of this text.
    void Open(TProgramWindow& program, const std::string& text) {
        const std::string name = program.Path("read.pdn");
        WriteFile(name, text);
        program.Seam.RecordToRead = QString::fromStdString(name);
        program.Form->Opengamerecord1->trigger();
    }
    static TGameRecordWindow& Window(TProgramWindow& program) {
        return *program.Form->GameRecordWindow;
    }
    static void Key(TProgramWindow& program, Qt::Key key) {
        QTest::keyClick(Window(program).Moves, key);
    }
    // A click in the middle of a cell of the record list: column 1 Black, 2 White.
    static void Click(TProgramWindow& program, int row, int column) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window(program)));
        QTreeWidget* moves = Window(program).Moves;
        const QRect cell = moves->visualRect(moves->model()->index(row, column));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(moves->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static std::string Caption(TProgramWindow& program) {
        return program.Form->BoardImage->ViewingCaption().toStdString();
    }
    // The board messages a station has sent to the engine.
    size_t BoardMessagesOf(const char* call) const {
        size_t count = 0;
        for (const TAGWFrame& frame : Engine.FramesOfKind(Engine.ClientOf(call), 'D'))
            if (frame.Data.starts_with("B")) ++count;
        return count;
    }
};

TEST_F(RecordViewing, AnOpenedRecordIsSteppedThroughAndTheBoardDrawsEachPositionTheReaderGave) {
    std::vector<std::string> shortPaths = WholeGame;
    for (std::string& move : shortPaths)
        if (move == "6x15x24") move = "6x24";
    struct TCase {
        const char* Name;
        std::string Text;
        const char* Tags; // as the window shows them
    };
    const std::vector<TCase> cases{
        {"a whole game, its double capture written short, with comments",
         "[Event \"Club night\"]\n[Black \"N0AAA\"]\n[White \"N0BBB\"]\n[Result \"1-0\"]\n\n{a "
         "comment before the moves}\n" +
             MoveText(shortPaths) + "; the end\n1-0\n",
         "Event: Club night\nBlack: N0AAA\nWhite: N0BBB"},
        {"a set-up with White to move, the capture path written in full",
         "[Event \"Problem\"]\n[SetUp \"1\"]\n[FEN \"W:W22,K30:B18,11,1\"]\n\n1... 22x15x8 2. "
         "1-5 30-26 *\n",
         "Event: Problem"},
        {"the first of several games, as the game list offers it",
         "[Event \"One\"]\n\n1. 11-15 22-18 2. 15x22 25x18 *\n\n[Event \"Two\"]\n\n1. 9-13 *\n",
         "Event: One"},
    };
    const std::string game = A->St().Session.BoardText();
    A->Seam.OnDialog = [](QDialog* list) { list->accept(); };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        A->Seam.Boxes.clear();
        Open(*A, c.Text);
        const TPdnRecord read = ReadPdnGame(c.Text);
        ASSERT_TRUE(A->Seam.Boxes.empty());
        ASSERT_NE(A->Form->GameRecordWindow, nullptr);
        TGameRecordWindow& window = Window(*A);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.TagsLabel->text().toStdString(), c.Tags);
        ASSERT_TRUE(A->Form->BoardImage->Viewing());
        EXPECT_EQ(Caption(*A), "Viewing the start position");
        EXPECT_EQ(SquaresUnlike(*A->Form, read.Positions[0]), std::vector<int>{});
        window.Moves->setFocus();
        for (size_t i = 1; i < read.Positions.size(); ++i) {
            SCOPED_TRACE("move " + std::to_string(i));
            Key(*A, Qt::Key_Right);
            ASSERT_TRUE(A->Form->BoardImage->Viewing());
            EXPECT_EQ(Caption(*A), window.Browser().ViewingText());
            EXPECT_EQ(window.ViewLabel->text(), A->Form->BoardImage->ViewingCaption());
            EXPECT_EQ(SquaresUnlike(*A->Form, read.Positions[i]), std::vector<int>{});
        }
        // Home goes back to the first position; the live game is never on the board meanwhile.
        Key(*A, Qt::Key_Home);
        EXPECT_EQ(SquaresUnlike(*A->Form, read.Positions[0]), std::vector<int>{});
        EXPECT_EQ(A->St().Session.BoardText(), game);
    }
    // The last move of the whole game is its 51st, Black's 26th.
    Open(*A, cases[0].Text);
    Key(*A, Qt::Key_End);
    EXPECT_EQ(Caption(*A), "Viewing move 26, Black " + WholeGame.back());
}

TEST_F(RecordViewing, AltFThenOOpensARecordWhoseMovesTheArrowKeysThenStepThrough) {
    const std::string name = A->Path("keys.pdn");
    WriteFile(name, "1. 11-15 22-18 *\n");
    A->Seam.RecordToRead = QString::fromStdString(name);
    A->Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(A->Form.get()));
    QMenu* file = A->Form->menuBar()->actions().front()->menu();
    QTest::keyClick(A->Form.get(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, Deadline));
    QTest::keyClick(file, Qt::Key_O);
    ASSERT_TRUE(QTest::qWaitFor([&] { return A->Form->GameRecordWindow != nullptr; }, Deadline));
    // The record window takes the keys once the menu has given them back.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::focusWidget() == Window(*A).Moves; }, Deadline));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(Caption(*A), "Viewing move 1, Black 11-15");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(Caption(*A), "Viewing move 1, White 22-18");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(Caption(*A), "Viewing the start position");
}

TEST_F(RecordViewing, AFileItCannotReadShowsTheErrorWithItsLineAndTheBoardStaysOnTheGame) {
    struct TCase {
        const char* Name;
        std::string Text; // nothing written for a missing file
        std::string Error;
    };
    const std::string missing = A->Path("missing.pdn");
    const std::string bad = A->Path("read.pdn");
    // A bad move shows the game up to the move before it (the game list's tests).
    const std::vector<TCase> cases{
        {"a tag it cannot read", "[Event \"x\n\n1. 9-13 22-18\n2. 10-19 *\n",
         "Cannot read the game record " + bad +
             "\nLine 1: a tag is written [Name \"value\"] on one line"},
        {"no game at all", "; nothing\n",
         "Cannot read the game record " + bad + "\nLine 1: there is no game in the text"},
        {"a file that is not there", "", "Cannot read the file " + missing},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        A->Seam.Boxes.clear();
        if (c.Text.empty()) {
            A->Seam.RecordToRead = QString::fromStdString(missing);
            A->Form->Opengamerecord1->trigger();
        } else {
            Open(*A, c.Text);
        }
        EXPECT_EQ(A->Seam.Texts("error"), std::vector<std::string>{c.Error});
        EXPECT_EQ(A->Form->GameRecordWindow, nullptr);
        EXPECT_FALSE(A->Form->BoardImage->Viewing());
    }
    // A record shown stays as it was when the next file fails.
    Open(*A, "1. 11-15 *\n");
    Key(*A, Qt::Key_Right);
    A->Seam.Boxes.clear();
    Open(*A, "[FEN \"Q:W1\"]\n\n1. 12-13 *\n");
    EXPECT_EQ(A->Seam.Texts("error").size(), 1u);
    EXPECT_EQ(Caption(*A), "Viewing move 1, Black 11-15");
    // Cancelled: nothing happens.
    A->Seam.Boxes.clear();
    A->Seam.RecordToRead.clear();
    A->Form->Opengamerecord1->trigger();
    EXPECT_TRUE(A->Seam.Boxes.empty());
    EXPECT_EQ(Caption(*A), "Viewing move 1, Black 11-15");
}

TEST_F(RecordViewing, AMoveFromTheOtherStationShowsTheLiveGameAgain) {
    Link();
    B->Click(TToolButton::ServerAsBlack); // answered Yes: a new game, B plays Black
    Start();
    Play({"11-15", "22-18"});
    A->Form->Gamerecord1->trigger();
    Click(*A, 0, 1);
    ASSERT_TRUE(A->Form->BoardImage->Viewing());
    EXPECT_EQ(Caption(*A), "Viewing move 1, Black 11-15");
    EXPECT_EQ(Window(*A).ViewLabel->text(), "Viewing move 1, Black 11-15");
    EXPECT_EQ(SquaresUnlike(*A->Form, Window(*A).Browser().PositionAt(1)), std::vector<int>{});

    // A presses on the board to move: the live game comes back, no piece is picked up.
    const QPoint at = SquareOf(22, A->St().Settings.ReverseMask).center();
    QTest::mousePress(A->Form->BoardImage, Qt::LeftButton, {}, at);
    QTest::mouseRelease(A->Form->BoardImage, Qt::LeftButton, {}, at);
    EXPECT_FALSE(A->Form->BoardImage->Viewing());
    EXPECT_FALSE(A->St().Session.Dragging());
    EXPECT_EQ(Window(*A).ViewLabel->text(), "Live game");

    // Viewing again; Black's capture arrives and the board shows the game, caption gone.
    Click(*A, 0, 1);
    ASSERT_TRUE(A->Form->BoardImage->Viewing());
    Play({"15x22"});
    EXPECT_FALSE(A->Form->BoardImage->Viewing());
    EXPECT_EQ(A->Form->BoardImage->ViewingCaption(), "");
    EXPECT_NE(CaptionColour(*A->Form), ViewingColour);
    EXPECT_EQ(Window(*A).ViewLabel->text(), "Live game");
    EXPECT_EQ(SquaresUnlike(*A->Form, A->St().Session.BoardText()), std::vector<int>{});

    // A record read from a file gives way to the live game in the window too.
    const std::string old = "[Event \"Old\"]\n\n1. 9-13 *\n";
    Open(*A, old);
    ASSERT_TRUE(A->Form->BoardImage->Viewing());
    ASSERT_TRUE(Window(*A).TagsLabel->isVisible());
    QTest::mouseClick(A->Form->BoardImage, Qt::LeftButton); // A's own move: the game first
    EXPECT_FALSE(A->Form->BoardImage->Viewing());
    EXPECT_FALSE(Window(*A).TagsLabel->isVisible());
    Play({"25x18"});
    Open(*A, old);
    ASSERT_TRUE(A->Form->BoardImage->Viewing());
    Play({"9-13"});
    EXPECT_FALSE(A->Form->BoardImage->Viewing());
    EXPECT_FALSE(Window(*A).TagsLabel->isVisible());
    EXPECT_EQ(Window(*A).Moves->topLevelItem(2)->text(1), "9-13");
    EXPECT_EQ(A->St().Session.Record().Moves(), B->St().Session.Record().Moves());
}

TEST_F(RecordViewing, PlayFromHereWhileLinkedSendsOneBoardMessageAndOnlyFromTheServer) {
    Link();
    B->Click(TToolButton::ServerAsBlack); // answered Yes: B plays Black
    // The server's board has arrived: the caller's colour alone does not tell, as it keeps the
    // colour it played until a board comes.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const TGame& game = A->St().Session.Game();
            return game.ServerColour == cBlack && game.LocalColour == cWhite;
        },
        Deadline));
    const std::string text = "[Event \"Opening\"]\n\n1. 11-15 23-19 2. 8-11 22-17 *\n";
    const TPdnRecord read = ReadPdnGame(text);

    // The calling station cannot, and sends nothing.
    const std::string before = A->St().Session.BoardText();
    Open(*A, text);
    Key(*A, Qt::Key_Right);
    const size_t fromA = Engine.FramesOfKind(Engine.ClientOf("N0AAA"), 'D').size();
    EXPECT_FALSE(Window(*A).PlayFromHereButton->isEnabled());
    EXPECT_EQ(Window(*A).PlayFromHereButton->toolTip(), "Only the server can play from here");
    QTest::mouseClick(Window(*A).PlayFromHereButton, Qt::LeftButton);
    EXPECT_TRUE(A->Seam.Texts("warn").empty());
    QTest::qWait(100);
    EXPECT_EQ(Engine.FramesOfKind(Engine.ClientOf("N0AAA"), 'D').size(), fromA);
    EXPECT_EQ(A->St().Session.BoardText(), before);
    EXPECT_TRUE(A->Form->BoardImage->Viewing());

    // The server plays on from White's 23-19: one board message, with its own colour.
    const size_t boards = BoardMessagesOf("N0BBB");
    Open(*B, text);
    Key(*B, Qt::Key_Right);
    Key(*B, Qt::Key_Right);
    QTest::mouseClick(Window(*B).PlayFromHereButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, Deadline));
    QTest::qWait(100);
    EXPECT_EQ(BoardMessagesOf("N0BBB"), boards + 1);
    std::string expected = read.Positions[2];
    expected[69] = '0' + cBlack;
    EXPECT_EQ(B->St().Session.BoardText(), expected);
    EXPECT_EQ(A->St().Session.Game().LocalColour, cWhite);
    EXPECT_EQ(B->St().Session.Game().LocalColour, cBlack);
    EXPECT_TRUE(B->Seam.Texts("warn").empty());
    // Both records start from there; the server's window and board show the game again.
    for (TProgramWindow* p : {A.get(), B.get()})
        EXPECT_EQ(p->St().Session.Record().Fen(), B->St().Session.Record().Fen());
    EXPECT_FALSE(B->St().Session.Record().Fen().empty());
    EXPECT_FALSE(B->Form->BoardImage->Viewing());
    EXPECT_FALSE(Window(*B).TagsLabel->isVisible());
    EXPECT_FALSE(A->Form->BoardImage->Viewing()); // the board message is the live game

    // Not while a game runs; once it is stopped, again.
    Start();
    Open(*B, text);
    Key(*B, Qt::Key_Right);
    EXPECT_FALSE(Window(*B).PlayFromHereButton->isEnabled());
    EXPECT_EQ(Window(*B).PlayFromHereButton->toolTip(), "Stop the game to play from here");
    QTest::mouseClick(Window(*B).PlayFromHereButton, Qt::LeftButton);
    EXPECT_TRUE(B->Seam.Texts("warn").empty());
    B->Click(TToolButton::StopGame);
    EXPECT_TRUE(Window(*B).PlayFromHereButton->isEnabled());
    EXPECT_EQ(Window(*B).PlayFromHereButton->toolTip(), "");
    B->Click(TToolButton::StartGame);
    QTest::qWait(100);
    EXPECT_EQ(BoardMessagesOf("N0BBB"), boards + 1);
    EXPECT_EQ(B->St().Session.BoardText(), expected);
}

TEST_F(RecordViewing, TheWholePathOfAMultipleCaptureIsOutlinedAndTheCaptionIsOverTheBoard) {
    Open(*A, "[SetUp \"1\"]\n[FEN \"W:W22:B18,11,1\"]\n\n1... 22x8 2. 1-5 *\n");
    ASSERT_TRUE(A->Form->BoardImage->Viewing());
    EXPECT_EQ(CaptionColour(*A->Form), ViewingColour);
    EXPECT_TRUE(A->Form->BoardImage->ViewedPathSquares().empty());
    Key(*A, Qt::Key_Right);
    EXPECT_EQ(Caption(*A), "Viewing move 1, White 22x15x8");
    for (int mask : {0, 7}) {
        SCOPED_TRACE(mask);
        if (A->St().Settings.ReverseMask != mask) A->Click(TToolButton::RotateBoard);
        EXPECT_EQ(A->Form->BoardImage->ViewedPathSquares(),
                  (std::vector<QRect>{SquareOf(22, mask), SquareOf(15, mask), SquareOf(8, mask)}));
        for (int number : {22, 15, 8})
            EXPECT_EQ(EdgeColour(*A->Form, number), ViewingColour) << number;
        for (int number : {18, 11, 1, 26})
            EXPECT_NE(EdgeColour(*A->Form, number), ViewingColour) << number;
        EXPECT_EQ(CaptionColour(*A->Form), ViewingColour);
    }
    // A step has only its two squares.
    Key(*A, Qt::Key_Right);
    EXPECT_EQ(A->Form->BoardImage->ViewedPathSquares(),
              (std::vector<QRect>{SquareOf(1, 7), SquareOf(5, 7)}));
    EXPECT_NE(EdgeColour(*A->Form, 22), ViewingColour);

    // "Show live game", or closing the window: the board is the game's again.
    QTest::mouseClick(Window(*A).LiveGameButton, Qt::LeftButton);
    EXPECT_FALSE(A->Form->BoardImage->Viewing());
    for (int number : {1, 5})
        EXPECT_NE(EdgeColour(*A->Form, number), ViewingColour);
    EXPECT_NE(CaptionColour(*A->Form), ViewingColour);
    Open(*A, "1. 9-13 *\n");
    ASSERT_TRUE(A->Form->BoardImage->Viewing());
    Window(*A).close();
    EXPECT_FALSE(A->Form->BoardImage->Viewing());
}

} // namespace
