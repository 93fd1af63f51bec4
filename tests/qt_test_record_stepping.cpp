// Stepping through a game in the "Game record" window, offscreen, with real keys and clicks:
// the positions told to the board are those the rules replay, the viewing label, the buttons
// reached by keyboard, "Copy PDN" on the clipboard, "Play from here", a live move while a past
// position is viewed, a read record with its tags, and the squares of a multiple capture.
#include "base/latin1.h"
#include "game/game_record.h"
#include "game/game_session.h"
#include "game/pdn_reader.h"
#include "game/rules.h"
#include "support/pdn_text.h"
#include "support/position_builder.h"
#include "views/game_record_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the window told the board, in order: "live", "play <BoardText>", or the BoardText of
// a selected position with the square numbers of its move's path.
struct TTold {
    std::string Kind;
    std::string BoardText;
    std::vector<int> Path;
    bool operator==(const TTold&) const = default;
};

void PrintTo(const TTold& told, std::ostream* out) {
    *out << told.Kind << " " << told.BoardText;
    for (int square : told.Path)
        *out << " " << square;
}

std::vector<int> Numbers(const std::vector<TSquareAt>& path) {
    std::vector<int> numbers;
    for (const TSquareAt& square : path)
        numbers.push_back(SquareNumber(square.Row, square.Col));
    return numbers;
}

TTold Viewed(const std::string& boardText, const std::string& move) {
    return {"position", boardText, move.empty() ? std::vector<int>{} : NumbersOf(move)};
}
const TTold Live{"live", "", {}};

class RecordStepping : public ::testing::Test {
  protected:
    TGameSession Session;
    const TGameRecord& Record = Session.Record();
    std::vector<std::string> Positions; // after each record entry, from the first position
    QMainWindow Main;
    std::unique_ptr<TGameRecordWindow> Window;
    std::vector<TTold> Told;

    void SetUp() override {
        Session.SetRecordDate([] { return std::string("2026.12.24"); });
        Restart(StartPosition(cBlack));
        Window = std::make_unique<TGameRecordWindow>(Session, &Main);
        QObject::connect(Window.get(), &TGameRecordWindow::positionSelected,
                         [this](const std::string& text, const std::vector<TSquareAt>& path) {
                             Told.push_back({"position", text, Numbers(path)});
                         });
        QObject::connect(Window.get(), &TGameRecordWindow::liveSelected,
                         [this] { Told.push_back(Live); });
        QObject::connect(Window.get(), &TGameRecordWindow::playFromHere,
                         [this](const std::string& text) {
                             Told.push_back({"play", text, {}});
                         });
        Main.setGeometry(100, 100, 600, 450);
        Main.show();
        Window->ShowBeside();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    void Restart(const TGame& start) {
        Session.Restore(start);
        Positions = {Session.BoardText()};
    }
    // Moves in square numbers, jump by jump through the session as the station plays them.
    void Play(const std::vector<std::string>& moves) {
        ForEachJump(moves, [&](int fromCol, int fromRow, int toCol, int toRow) {
            ASSERT_TRUE(Session.ApplyStep(fromCol, fromRow, toCol, toRow).Applied);
            if (Record.Moves().size() + 1 > Positions.size())
                Positions.push_back(Session.BoardText());
            else
                Positions.back() = Session.BoardText();
        });
    }
    void Key(Qt::Key key) { QTest::keyClick(Window->Moves, key); }
    // A click in the middle of a cell of the list: column 0 the number, 1 Black, 2 White.
    void Click(int row, int column) {
        const QRect cell = Window->Moves->visualRect(Window->Moves->model()->index(row, column));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(Window->Moves->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The selected cell as "row,column", or "none".
    std::string SelectedCell() const {
        const QModelIndexList selected = Window->Moves->selectionModel()->selectedIndexes();
        if (selected.isEmpty()) return "none";
        EXPECT_EQ(selected.size(), 1);
        return std::to_string(selected.front().row()) + "," +
               std::to_string(selected.front().column());
    }
    std::string Viewing() const { return Window->ViewLabel->text().toStdString(); }
};

TEST_F(RecordStepping, KeysStepThroughTheLiveGameAsTheRulesPlayedIt) {
    Play(WholeGame);
    const int last = static_cast<int>(WholeGame.size()); // 51 moves, Black's 26th the last
    EXPECT_EQ(Viewing(), "Live game");
    EXPECT_EQ(SelectedCell(), "25,1");
    EXPECT_FALSE(Window->PlayFromHereButton->isEnabled());
    EXPECT_FALSE(Window->LiveGameButton->isEnabled());

    struct TStep {
        Qt::Key Key;
        int Position; // the record position told, -1 for the live game, -2 for nothing
        const char* Cell;
        const char* Viewing;
    };
    const std::vector<TStep> steps{
        {Qt::Key_Right, -2, "25,1", "Live game"},
        {Qt::Key_Left, last - 1, "24,2", "Viewing move 25, White 17-14"},
        {Qt::Key_Up, last - 3, "23,2", "Viewing move 24, White 21-17"},
        {Qt::Key_Down, last - 1, "24,2", "Viewing move 25, White 17-14"},
        {Qt::Key_Home, 0, "none", "Viewing the start position"},
        {Qt::Key_Left, -2, "none", "Viewing the start position"},
        {Qt::Key_Right, 1, "0,1", "Viewing move 1, Black 9-13"},
        {Qt::Key_Down, 3, "1,1", "Viewing move 2, Black 11-15"},
        {Qt::Key_End, -1, "25,1", "Live game"},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Viewing);
        Told.clear();
        Key(step.Key);
        if (step.Position == -2) {
            EXPECT_TRUE(Told.empty());
        } else if (step.Position == -1) {
            EXPECT_EQ(Told, std::vector<TTold>{Live});
        } else {
            const std::string move = step.Position == 0 ? "" : WholeGame[step.Position - 1];
            EXPECT_EQ(Told, std::vector<TTold>{Viewed(Positions[step.Position], move)});
        }
        EXPECT_EQ(SelectedCell(), step.Cell);
        EXPECT_EQ(Viewing(), step.Viewing);
        EXPECT_EQ(Window->PlayFromHereButton->isEnabled(),
                  std::string(step.Viewing) != "Live game");
    }
}

TEST_F(RecordStepping, AClickSelectsTheMoveOfItsCellAndTheNumberOrAnEmptyCellTheirRowsMove) {
    Restart(StartPosition(cWhite)); // "1... 22-18" opens the record
    Play({"22-18", "11-15", "18x11", "8x15"});
    ASSERT_EQ(Window->Moves->topLevelItemCount(), 3);
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    struct TClick {
        int Row;
        int Column;
        int Position;
        const char* Cell;
    };
    const std::vector<TClick> clicks{
        {1, 2, 3, "1,2"}, // White's 18x11
        {1, 0, 2, "1,1"}, // the number: Black's 11-15 of that row
        {0, 1, 1, "0,2"}, // Black's empty cell beside White's opening move
        {2, 2, 4, "2,1"}, // White's empty cell beside the last move: the live game
    };
    for (const TClick& click : clicks) {
        SCOPED_TRACE(click.Cell);
        Told.clear();
        Click(click.Row, click.Column);
        EXPECT_EQ(SelectedCell(), click.Cell);
        if (click.Position == 4)
            EXPECT_EQ(Told, std::vector<TTold>{Live});
        else
            EXPECT_EQ(Told,
                      (std::vector<TTold>{Viewed(Positions[click.Position],
                                                 Record.Moves()[click.Position - 1].Text())}));
    }
    // The list has the keys after a click.
    EXPECT_EQ(QApplication::focusWidget(), Window->Moves);
    Told.clear();
    Click(2, 1); // the live game again: nothing new to tell
    EXPECT_TRUE(Told.empty());
}

TEST_F(RecordStepping, ButtonsAreReachedByKeyboardAndPlayFromHereTellsTheViewedPosition) {
    Play({"11-15", "22-18", "15x22"});
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Window->Moves->setFocus();
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    Told.clear();
    // Return in the list is not a press of the first button.
    Key(Qt::Key_Return);
    EXPECT_TRUE(Told.empty());

    QTest::keyClick(Window->Moves, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Window->PlayFromHereButton);
    QTest::keyClick(Window->PlayFromHereButton, Qt::Key_Space);
    EXPECT_EQ(Told, (std::vector<TTold>{{"play", Positions[1], {}}}));
    QTest::keyClick(Window->PlayFromHereButton, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Window->LiveGameButton);
    QTest::keyClick(Window->LiveGameButton, Qt::Key_Space);
    EXPECT_EQ(Told.back(), Live);
    EXPECT_EQ(Viewing(), "Live game");
    EXPECT_FALSE(Window->PlayFromHereButton->isEnabled());
    // Disabled buttons are left out: Copy PDN follows the list.
    Window->Moves->setFocus();
    QTest::keyClick(Window->Moves, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Window->CopyPdnButton);
}

TEST_F(RecordStepping, ANewLiveMoveKeepsAViewedPositionAndANewGameShowsTheLiveOneAgain) {
    Play({"11-15", "22-18"});
    Click(0, 1);
    ASSERT_EQ(Viewing(), "Viewing move 1, Black 11-15");
    Told.clear();
    // The record window leaves the board alone; the station decides whether a received
    // move shows the live game again.
    Play({"15x22"});
    EXPECT_TRUE(Told.empty());
    EXPECT_EQ(Viewing(), "Viewing move 1, Black 11-15");
    EXPECT_EQ(SelectedCell(), "0,1");
    EXPECT_EQ(Window->Moves->topLevelItem(1)->text(1), "15x22");
    EXPECT_EQ(Window->Browser().SelectedPosition(), Positions[1]);

    Window->ShowLive();
    EXPECT_EQ(Told, std::vector<TTold>{Live});
    EXPECT_EQ(SelectedCell(), "1,1");
    Window->ShowLive(); // live already: nothing to tell
    EXPECT_EQ(Told.size(), 1u);

    Click(0, 2);
    Told.clear();
    Restart(StartPosition(cBlack)); // a new game: the viewed position is gone
    EXPECT_EQ(Told, std::vector<TTold>{Live});
    EXPECT_EQ(Viewing(), "Live game");
    EXPECT_EQ(Window->Moves->topLevelItemCount(), 0);
}

TEST_F(RecordStepping, CopyPdnPutsTheRecordOnTheClipboardInLatin1) {
    Session.SetPlayers("N0BBB", "N0AAA");
    Play({"11-15", "22-18"});
    QApplication::clipboard()->setText("old text");
    QTest::mouseClick(Window->CopyPdnButton, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), FromLatin1(Record.Pdn(Record.Tags())));

    // A read record's own tags, a byte beyond ASCII as its Latin-1 character.
    Window->ShowReadRecord(ReadPdnGame("[Event \"Caf\xE9 night\"]\n\n1. 9-13 *\n"));
    QTest::mouseClick(Window->CopyPdnButton, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromUtf8("[Event \"Café night\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n"
                                "[Round \"-\"]\n[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n\n"
                                "1. 9-13 *\n\n"));
}

TEST_F(RecordStepping, AReadRecordShowsItsTagsAndTheWholePathOfAMultipleCapture) {
    const TPdnRecord read = ReadPdnGame("[Event \"Problem 7\"]\n[White \"N0BBB\"]\n"
                                        "[SetUp \"1\"]\n[FEN \"W:W22:B18,11,1\"]\n\n"
                                        "1... 22x8 {short} 2. 1-5 0-1\n");
    Play({"11-15"});
    Told.clear();
    Window->ShowReadRecord(read);
    EXPECT_EQ(Told, std::vector<TTold>{Viewed(read.Positions[0], "")});
    EXPECT_TRUE(Window->TagsLabel->isVisible());
    EXPECT_EQ(Window->TagsLabel->text(), "Event: Problem 7\nWhite: N0BBB");
    EXPECT_EQ(Window->StartLabel->text(), "From a set-up position");
    EXPECT_EQ(Window->ResultLabel->text(), "White wins (0-1)");
    EXPECT_EQ(Window->Moves->topLevelItem(0)->text(2), "22x15x8");
    EXPECT_TRUE(Window->PlayFromHereButton->isEnabled());
    EXPECT_TRUE(Window->LiveGameButton->isEnabled());

    Told.clear();
    Key(Qt::Key_Right);
    Key(Qt::Key_End); // the last move of a read record is a position viewed, not the game
    EXPECT_EQ(Told, (std::vector<TTold>{Viewed(read.Positions[1], "22x15x8"),
                                        Viewed(read.Positions[2], "1-5")}));
    EXPECT_EQ(Viewing(), "Viewing move 2, Black 1-5");
    const QString folder = QStringLiteral(QV_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(Window->grab().save(folder + "/game_record_read.png"));
    QTest::mouseClick(Window->PlayFromHereButton, Qt::LeftButton);
    EXPECT_EQ(Told.back(), (TTold{"play", read.Positions[2], {}}));

    Play({"22-18"}); // the live game goes on behind the read record
    EXPECT_EQ(Window->Moves->topLevelItem(0)->text(2), "22x15x8");
    EXPECT_EQ(Viewing(), "Viewing move 2, Black 1-5");
    QTest::mouseClick(Window->LiveGameButton, Qt::LeftButton);
    EXPECT_EQ(Told.back(), Live);
    EXPECT_FALSE(Window->TagsLabel->isVisible());
    EXPECT_EQ(Window->StartLabel->text(), "From the starting position");
    EXPECT_EQ(Window->Moves->topLevelItem(0)->text(1), "11-15");
    EXPECT_EQ(Window->Moves->topLevelItem(0)->text(2), "22-18");
    EXPECT_EQ(Window->ResultLabel->text(), "");
}

} // namespace
