// The computer's review in the real record window: every position searched on the search
// thread with its progress shown, each move marked with its score and the mistakes with the
// best move, the plot under the list; stopped half-way it keeps what it has; Copy PDN carries
// the review as glyphs and comments, and a record read back with them shows the same review.
#include "tests/support/pdn_text.h"
#include "tests/support/program_window.h"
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
    // Nothing more arrives from the search that was stopped.
    QTest::qWait(400);
    EXPECT_EQ(Window().ReviewMarks().size(), marked);
}

} // namespace
