// The computer's review in the real record window: every position searched on the search
// thread with its progress shown, each move marked with its score and the mistakes with the
// best move, the plot under the list; stopped half-way it keeps what it has; Copy PDN carries
// the review as glyphs and comments, and a record read back with them shows the same review.
// "Save reviewed game..." writes the reviewed game into a file chosen through the seam, which
// "Open game record..." reads back to the same marks, as it reads the pdn tool's review.
#include "tests/support/file_size_limit.h"
#include "tests/support/pdn_text.h"
#include "tests/support/program_window.h"
#include "tests/support/strict_pdn.h"
#include "tests/support/tool_run.h"
#include "views/game_record_window.h"
#include "views/review_plot.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int Deadline = 20000;

class RecordReview : public ::testing::Test {
  protected:
    TProgramWindow Program{"N0AAA", 1};
    TGameRecordWindow& Window() { return *Program.Form->GameRecordWindow; }
    void Show(const std::string& text) {
        Program.Form->ShowReadRecord(ReadPdnGame(text));
        ASSERT_NE(Program.Form->GameRecordWindow, nullptr);
    }
};

TEST_F(RecordReview, MarksEveryMoveWithItsScoreAndTheMistakeWithTheBestMove) {
    // 20-24 hands White the double capture 28x19x12; 16-19 was the move.
    Show("[FEN \"B:W5,28:B16,20\"]\n\n1. 20-24 28x19x12 0-1\n");
    Window().ReviewMs = 100;
    EXPECT_EQ(Window().ReviewButton->text(), "Review with the &computer");
    EXPECT_FALSE(Window().Plot->isVisible());
    QTest::mouseClick(Window().ReviewButton, Qt::LeftButton);
    EXPECT_TRUE(Window().Reviewing());
    EXPECT_EQ(Window().ReviewButton->text(), "&Stop the review");
    EXPECT_TRUE(Window().ReviewLabel->text().startsWith("Reviewing: position 1 of 3."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().Reviewing(); }, Deadline));

    ASSERT_EQ(Window().ReviewMarks().size(), 2u);
    EXPECT_EQ(Window().ReviewMarks()[0].Best, "16-19");
    EXPECT_TRUE(Window().ReviewMarks()[0].BadMistake());
    EXPECT_EQ(Window().Moves->topLevelItem(0)->text(1), "20-24 loss??");
    EXPECT_EQ(Window().Moves->topLevelItem(0)->text(2), "28x19x12 win");
    EXPECT_TRUE(Window().Plot->isVisible());
    EXPECT_EQ(Window().Plot->accessibleDescription(), "2 moves reviewed, 1 mistakes");
    EXPECT_EQ(Window().Plot->BlackScore(0), Window().Plot->BlackScore(1)); // lost for Black
    EXPECT_EQ(Window().ReviewLabel->text(), "Reviewed: 2 moves, 1 mistakes");
    Window().Moves->setFocus();
    QTest::keyClick(Window().Moves, Qt::Key_Right);
    EXPECT_EQ(Window().ReviewLabel->text(),
              "20-24 scores loss: a bad mistake, best 16-19 (" +
                  QString::fromStdString(MenText(Window().ReviewMarks()[0].BestScore)) + ")");

    // Saved into the PDN and read back.
    QTest::mouseClick(Window().CopyPdnButton, Qt::LeftButton);
    const std::string pdn = QApplication::clipboard()->text().toStdString();
    EXPECT_NE(pdn.find("1. 20-24 $4 {loss best 16-19} 28x19x12 {win} 0-1"), std::string::npos)
        << pdn;
    Show("1. 11-15 *");
    EXPECT_TRUE(Window().ReviewMarks().empty());
    EXPECT_FALSE(Window().Plot->isVisible());
    Show(pdn);
    ASSERT_EQ(Window().ReviewMarks().size(), 2u);
    EXPECT_EQ(Window().Moves->topLevelItem(0)->text(1), "20-24 loss??");
    EXPECT_TRUE(Window().Plot->isVisible());
}

TEST_F(RecordReview, AReviewStoppedHalfWayKeepsTheMovesItHasMarked) {
    std::string text;
    for (size_t i = 0; i < WholeGame.size(); ++i)
        text += (i % 2 == 0 ? std::to_string(i / 2 + 1) + ". " : "") + WholeGame[i] + " ";
    Show(text + "1-0");
    Window().ReviewMs = 100;
    QTest::mouseClick(Window().ReviewButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().ReviewMarks().size() >= 2; }, Deadline));
    QTest::mouseClick(Window().ReviewButton, Qt::LeftButton);
    EXPECT_FALSE(Window().Reviewing());
    const size_t marked = Window().ReviewMarks().size();
    EXPECT_LT(marked, WholeGame.size());
    EXPECT_EQ(Window().ReviewButton->text(), "Review with the &computer");
    EXPECT_FALSE(Window().SaveReviewButton->isEnabled()) << "half a review is not saved";
    // Nothing more arrives from the search that was stopped.
    QTest::qWait(400);
    EXPECT_EQ(Window().ReviewMarks().size(), marked);
}

// The list's texts of the moves: each move with its score and mark once reviewed.
std::vector<std::string> MoveCells(const QTreeWidget& moves) {
    std::vector<std::string> cells;
    for (int row = 0; row < moves.topLevelItemCount(); ++row)
        for (int column : {1, 2})
            cells.push_back(moves.topLevelItem(row)->text(column).toStdString());
    return cells;
}

std::vector<TMoveNote> MarkNotes(const std::vector<TReviewedMove>& marks) {
    std::vector<TMoveNote> notes;
    for (const TReviewedMove& mark : marks)
        notes.push_back(mark.Note());
    return notes;
}

std::string FileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

TEST_F(RecordReview, SaveReviewedGameWritesTheReviewThatOpensBackAsTheSameMarks) {
    // White's 19-16 gives a man away for nothing; 12x19 takes it.
    Show("[Event \"Club night\"]\n\n1. 11-15 23-19 2. 8-11 19-16 3. 12x19 *\n");
    QPushButton* save = Window().SaveReviewButton;
    EXPECT_EQ(save->accessibleName(), "Save reviewed game...");
    EXPECT_FALSE(save->isEnabled()) << "nothing reviewed yet";
    Window().ReviewMs = 100;
    QTest::mouseClick(Window().ReviewButton, Qt::LeftButton);
    EXPECT_FALSE(save->isEnabled()) << "while the review runs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().Reviewing(); }, Deadline));
    ASSERT_EQ(Window().ReviewMarks().size(), 5u);
    EXPECT_TRUE(save->isEnabled());
    const TReviewedMove given = Window().ReviewMarks()[3];
    ASSERT_TRUE(given.Mistake());
    const std::vector<std::string> cells = MoveCells(*Window().Moves);
    const std::vector<TMoveNote> notes = MarkNotes(Window().ReviewMarks());
    const QString summary = Window().ReviewLabel->text();
    EXPECT_TRUE(summary.startsWith("Reviewed: 5 moves, ")) << summary.toStdString();
    // Reached by the keys as on the screen: after the review's button.
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    Window().ReviewButton->setFocus();
    QTest::keyClick(Window().ReviewButton, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), save);

    // Cancelled, the dialog writes nothing.
    const QString path = Program.Folder.filePath("club reviewed.pdn");
    Program.Seam.RecordFile.clear();
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(path));
    Program.Seam.RecordFile = path;
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(Program.Seam.Boxes.empty());
    const std::string text = FileText(path);
    const std::string mistake = std::string("19-16 ") + (given.BadMistake() ? "$4" : "$2") + " {" +
                                MenText(given.Score) + " best " + given.Best + "}";
    EXPECT_NE(text.find(mistake), std::string::npos) << text;
    EXPECT_NE(text.find("1. 11-15 {" + MenText(Window().ReviewMarks()[0].Score) + "}"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("[Event \"Club night\"]"), std::string::npos) << text;
    EXPECT_EQ(strict_pdn::Read(text).Fault, "") << text;

    // Read back through "Open game record...", after another record was shown.
    Show("1. 11-15 *");
    EXPECT_FALSE(save->isEnabled());
    Program.Seam.RecordToRead = path;
    Program.Form->Opengamerecord1->trigger();
    EXPECT_TRUE(Program.Seam.Boxes.empty());
    EXPECT_EQ(MoveCells(*Window().Moves), cells);
    EXPECT_EQ(MarkNotes(Window().ReviewMarks()), notes);
    EXPECT_TRUE(Window().Plot->isVisible());
    EXPECT_EQ(Window().ReviewLabel->text(), summary);
    EXPECT_TRUE(save->isEnabled()) << "a whole review read back is saved again";

    // Saved again over the same file, as "Save game record..." does: not added, replaced, the
    // same text; a write that fails leaves it whole.
    Program.Seam.Answers = {false, true};
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    // A mnemonic presses its button as a click drawn on the screen, a moment later.
    QTest::keyClick(&Window(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Program.Seam.Texts("ask").size() == 2; }, 2000));
    EXPECT_EQ(FileText(path), text);
    {
        const TFileSizeLimit fullDisk(4);
        Program.Seam.Answers = {false, true};
        QTest::mouseClick(save, Qt::LeftButton);
    }
    ASSERT_EQ(Program.Seam.Texts("error").size(), 1u);
    EXPECT_TRUE(
        Program.Seam.Texts("error")[0].starts_with("Cannot write the file " + path.toStdString()))
        << Program.Seam.Texts("error")[0];
    EXPECT_EQ(FileText(path), text);
}

// The pdn tool's review is the window's: its file opens with every move marked, ready to be
// saved again.
TEST_F(RecordReview, APdnToolReviewOpensWithEveryMoveMarked) {
    const std::string game = Program.Path("club.pdn");
    {
        QFile file(QString::fromStdString(game));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1. 11-15 23-19 2. 8-11 19-16 3. 12x19 *\n");
    }
    const TToolRun review = RunTool("pdn", "review '" + game + "' --ms 20");
    ASSERT_EQ(review.Status, 0) << review.Output;
    const QString reviewed = Program.Folder.filePath("club reviewed.pdn");
    {
        QFile file(reviewed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(review.Output.data(), static_cast<qint64>(review.Output.size()));
    }
    Program.Seam.RecordToRead = reviewed;
    Program.Form->Opengamerecord1->trigger();
    ASSERT_NE(Program.Form->GameRecordWindow, nullptr);
    EXPECT_TRUE(Program.Seam.Boxes.empty());
    ASSERT_EQ(Window().ReviewMarks().size(), 5u);
    EXPECT_TRUE(Window().ReviewMarks()[3].Mistake()) << review.Output;
    EXPECT_TRUE(Window().Plot->isVisible());
    EXPECT_TRUE(Window().SaveReviewButton->isEnabled());
}

} // namespace
