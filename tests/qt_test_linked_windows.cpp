// Two real main windows, each in its own folder with its own callsign, linked through the
// two-station test engine: a call placed from the connect dialog, a drag on one board that
// appears on the other, the commands' questions answered Yes and No, chat in colours, and a
// flood of chat lines from the other station.
#include "app/checkers_main.h"
#include "app/station_windows.h"
#include "dialogs/connect_form.h"
#include "tests/support/program_window.h"
#include "tests/support/test_engine.h"
#include "tests/support/two_windows.h"
#include "tests/support/typing.h"
#include "views/board_view.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// These tests act on one window's widgets as an operator would, then read the other window's
// session and widgets and the frames that the engine keeps for each client. LinkAB places the call
// and waits until both sides agree on the board; most tests build on it. The called station is
// then the server, and its colour and game commands take effect on both sides. What crosses the
// link arrives through the event loop, so the tests wait for it with QTest::qWaitFor, for up to
// this many milliseconds, before they compare anything.
constexpr int Deadline = 5000;

// The text and colour of each line of a chat history, without the grey event lines.
std::vector<std::pair<std::string, QColor>> ChatLines(QPlainTextEdit* chat) {
    std::vector<std::pair<std::string, QColor>> lines;
    for (QTextBlock b = chat->document()->begin(); b.isValid(); b = b.next()) {
        // The first fragment's colour stands for the whole line. An empty line has no fragment, so
        // begin() equals end() and there is no format to read; the invalid QColor used instead
        // differs from the grey, so empty lines stay in the result.
        QColor colour = b.begin() != b.end()
                            ? b.begin().fragment().charFormat().foreground().color()
                            : QColor();
        if (colour != QColor(128, 128, 128)) lines.emplace_back(b.text().toStdString(), colour);
    }
    return lines;
}

class LinkedWindows : public TTwoWindows {
  protected:
    // Presses "Connect" on A and fills the dialog as an operator would.
    void CallFromDialog(const QString& callTo, const QString& digis) {
        // The handler must be in place before the click below, because the click is what opens the
        // dialog. It does the operator's part: it types both fields and presses the button.
        A->Seam.OnDialog = [&](QDialog* shown) {
            // The cast is unchecked, so this handler may meet no dialog but the connect dialog.
            auto* form = static_cast<TForm4*>(shown);
            form->show();
            // The dialog keeps what was typed last time: type over it.
            form->ComboBox1->clearEditText();
            form->Edit1->clear();
            form->ComboBox1->setFocus();
            QTest::keyClicks(form->ComboBox1, callTo);
            form->Edit1->setFocus();
            QTest::keyClicks(form->Edit1, digis);
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        };
        A->Click(TToolButton::Connect);
    }

    // Links the windows by a call typed in lower case, though the engine knows the station as
    // N0BBB, so the tests that use this also depend on the call being matched whatever its case.
    // On return the opening exchange is over, and a test can count frames from there.
    void LinkAB() {
        CallFromDialog("n0bbb", "");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return A->St().Links.IsLinked() && B->St().Links.IsLinked(); }, Deadline));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Equal board texts alone prove little, since two boards can match before anything
                // has been sent. So the last data frame sent by N0BBB must also begin with 'B'.
                // The empty() test has to come before back(), which needs at least one frame.
                return A->St().Session.Game().GetBoardText() ==
                           B->St().Session.Game().GetBoardText() &&
                       !Engine.FramesOfKind(Engine.ClientOf("N0BBB"), 'D').empty() &&
                       Engine.FramesOfKind(Engine.ClientOf("N0BBB"), 'D').back().Data[0] == 'B';
            },
            Deadline));
    }
};

TEST_F(LinkedWindows, ConnectDialogCallsDirectlyOrViaDigipeaters) {
    CallFromDialog("N0BBB", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return A->St().Links.IsLinked(); }, Deadline));
    const int a = Engine.ClientOf("N0AAA");
    ASSERT_EQ(Engine.FramesOfKind(a, 'C').size(), 1u);
    // A direct call leaves one 'C' frame and no 'v' frame. The call through digipeaters further
    // down is counted by its 'v' frame instead.
    EXPECT_TRUE(Engine.FramesOfKind(a, 'v').empty());
    EXPECT_EQ(Engine.FramesOfKind(a, 'C')[0].CallTo, "N0BBB");
    EXPECT_EQ(A->Form->Panel(TPanel::Link)->text(), "Link with 1:N0BBB");
    EXPECT_FALSE(A->Form->Button(TToolButton::Connect)->isEnabled());
    EXPECT_TRUE(A->Form->Button(TToolButton::Disconnect)->isEnabled());

    A->Click(TToolButton::Disconnect);
    // The old link must be seen to end first. Otherwise the wait for IsLinked after the second
    // call could be met by the first link.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return A->St().Links.Channel(0).LinkState == lsNotConnected; }, Deadline));

    CallFromDialog("N0BBB", "WIDE1-1,RELAY");
    ASSERT_TRUE(QTest::qWaitFor([&] { return A->St().Links.IsLinked(); }, Deadline));
    ASSERT_EQ(Engine.FramesOfKind(a, 'v').size(), 1u);
    const std::string block = Engine.FramesOfKind(a, 'v')[0].Data;
    // The block is one count byte and two fields of ten: WIDE1-1 is 7 characters and 3 zeros,
    // RELAY 5 and 5, so 1 + 10 + 10 = 21. The length is given because a string built from the bare
    // literal would end at the first zero.
    EXPECT_EQ(block, std::string("\x02WIDE1-1\0\0\0RELAY\0\0\0\0\0", 21));
}

TEST_F(LinkedWindows, ConnectDialogRefusesTheOwnCallsignAndAnExistingLink) {
    CallFromDialog("N0AAA", "");
    EXPECT_EQ(A->Seam.Texts("warn"),
              std::vector<std::string>{"You can't connect to your own callsign!"});
    EXPECT_EQ(A->St().Links.Channel(0).LinkState, lsNotConnected);

    LinkAB();
    // The tool button is disabled while linked; the dialog's own check still holds.
    A->Seam.OnDialog = [](QDialog* shown) {
        auto* form = static_cast<TForm4*>(shown);
        form->ComboBox1->setEditText("N0BBB");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    };
    ToolButton8Click(A->St(), *A->Form->Form4, A->Seam);
    EXPECT_EQ(A->Seam.Texts("warn").back(), "Station is already connected!");
    // The single 'C' frame is the one from LinkAB: neither the call to the own callsign nor the
    // second call while linked added another.
    EXPECT_EQ(Engine.FramesOfKind(Engine.ClientOf("N0AAA"), 'C').size(), 1u);
}

TEST_F(LinkedWindows, ADragOnOneBoardAppearsOnTheOther) {
    LinkAB();
    B->Click(TToolButton::ServerAsWhite); // answered Yes: B plays White, A Black
    B->Click(TToolButton::NewGame);
    B->Click(TToolButton::StartGame);
    // The game is started on B but the first drag is made on A, so A must have heard of the start
    // before the mouse moves.
    ASSERT_TRUE(QTest::qWaitFor([&] { return A->St().Session.Game().GameStarted == 1; }, Deadline));
    EXPECT_FALSE(A->Form->Button(TToolButton::NewGame)->isEnabled());
    EXPECT_TRUE(B->Form->Button(TToolButton::StopGame)->isEnabled());

    // DragOnWidget takes column before row, while SquareIndex takes row before column: the drag
    // ends at 0, 3 and the man is looked for at SquareIndex(3, 0). Row 0 is the board's eighth
    // rank, so column 1, row 2 is B6.
    DragOnWidget(*A->Form, 1, 2, 0, 3); // Black: B6-A5 on the caller's board
    EXPECT_EQ(A->St().Session.Game().Board[SquareIndex(3, 0)], BlackMan);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return B->St().Session.Game().Board[SquareIndex(3, 0)] == BlackMan; }, Deadline));
    EXPECT_EQ(B->St().Session.Game().SideToMove, cWhite);
    EXPECT_EQ(A->St().Session.Game().GetBoardText(), B->St().Session.Game().GetBoardText());
    EXPECT_EQ(B->Form->Panel(TPanel::Hint)->text(), "White moving...");
    // The received move is outlined in red on the other board too.
    const QImage shown = B->Form->BoardImage->Canvas();
    // Squares are 49 pixels wide after a margin of 20, so this is pixel (70, 138): one pixel
    // inside the left edge of column 1, row 2, the square that the man left.
    EXPECT_EQ(shown.pixelColor(20 + 49 * 1 + 1, 20 + 49 * 2 + 20), QColor(255, 0, 0));

    DragOnWidget(*B->Form, 2, 5, 3, 4); // White: C3-D4 on the server's board
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return A->St().Session.Game().Board[SquareIndex(4, 3)] == WhiteMan; }, Deadline));
    EXPECT_EQ(A->St().Session.Game().GetBoardText(), B->St().Session.Game().GetBoardText());
}

TEST_F(LinkedWindows, QuestionsAnsweredNoChangeNothingAndYesActs) {
    LinkAB();
    const int b = Engine.ClientOf("N0BBB");
    // Linking has already produced data frames, so the test compares with this count and not with
    // zero.
    const size_t sent = Engine.FramesOfKind(b, 'D').size();

    B->Seam.Answers = {false, false};
    B->Click(TToolButton::NewGame);
    B->Click(TToolButton::ServerAsBlack);
    EXPECT_EQ(B->Seam.Texts("ask"),
              (std::vector<std::string>{"Do you want to start a new game?",
                                        "Do you want to start a new game as Black?"}));
    // There is no event to wait for when nothing should happen. The event loop runs for 100 ms so
    // that a frame sent in spite of the No would be counted.
    QTest::qWait(100);
    EXPECT_EQ(Engine.FramesOfKind(b, 'D').size(), sent);
    EXPECT_EQ(B->St().Session.Game().ServerColour, cWhite);

    B->Seam.Answers = {true};
    B->Click(TToolButton::ServerAsBlack);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return A->St().Session.Game().ServerColour == cBlack; }, Deadline));
    EXPECT_TRUE(B->Form->Button(TToolButton::ServerAsBlack)->isChecked());
    EXPECT_FALSE(B->Form->Button(TToolButton::ServerAsWhite)->isChecked());
    EXPECT_EQ(A->St().Session.Game().LocalColour, cWhite);
    // The calling side shows the server's colour in force too.
    EXPECT_TRUE(A->Form->Button(TToolButton::ServerAsBlack)->isChecked());
    EXPECT_FALSE(A->Form->Button(TToolButton::ServerAsWhite)->isChecked());
}

TEST_F(LinkedWindows, ChatLinesAreShownInTheirColoursOnBothWindows) {
    LinkAB();
    A->Form->ChatEdit->setFocus();
    QTest::keyClicks(A->Form->ChatEdit, "CQ <b>game</b>?");
    QTest::keyClick(A->Form->ChatEdit, Qt::Key_Return);
    EXPECT_TRUE(A->Form->ChatEdit->text().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // ChatLines leaves out the event lines of the link, so this waits for the chat line
            // itself and not for the first text in the history.
            return ChatLines(B->Form->ChatText).size() >= 1 &&
                   !B->Form->ChatText->toPlainText().isEmpty();
        },
        Deadline));
    B->Form->ChatEdit->setFocus();
    QTest::keyClicks(B->Form->ChatEdit, "Sure");
    QTest::keyClick(B->Form->ChatEdit, Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ChatLines(A->Form->ChatText).size() == 2; }, Deadline));

    const QColor maroon(128, 0, 0), blue(0, 0, 192);
    using L = std::vector<std::pair<std::string, QColor>>;
    // The colours mirror each other: a line is maroon where it was typed and blue where it was
    // received. The tags come through as characters, not as formatting.
    EXPECT_EQ(ChatLines(A->Form->ChatText), (L{{"CQ <b>game</b>?", maroon}, {"Sure", blue}}));
    EXPECT_EQ(ChatLines(B->Form->ChatText), (L{{"CQ <b>game</b>?", blue}, {"Sure", maroon}}));
}

TEST_F(LinkedWindows, ChatTravelsAsOneBytePerCharacterBothWays) {
    LinkAB();
    const int a = Engine.ClientOf("N0AAA");
    const size_t sent = Engine.FramesOfKind(a, 'D').size();
    A->Form->ChatEdit->setFocus();
    TypeText(A->Form->ChatEdit, QString::fromUtf8("café 5 €"));
    QTest::keyClick(A->Form->ChatEdit, Qt::Key_Return);
    // The chat lines, without the grey event lines of the link.
    const auto talk = [](TProgramWindow& p) {
        std::vector<std::string> lines;
        for (const auto& [text, colour] : ChatLines(p.Form->ChatText))
            lines.push_back(text);
        return lines;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !talk(*B).empty(); }, Deadline));
    std::string onTheAir;
    // The text is joined from all data frames after the earlier count, so the check holds however
    // the line was divided into frames.
    for (size_t i = sent; i < Engine.FramesOfKind(a, 'D').size(); ++i)
        onTheAir += Engine.FramesOfKind(a, 'D')[i].Data;
    // A 'T' leads the line and a carriage return ends it. The é becomes the single byte E9, and
    // the euro sign, which Latin-1 lacks, becomes a question mark. The sender's own history shows
    // that question mark too, as checked below.
    EXPECT_EQ(onTheAir, "Tcaf\xE9 5 ?\r");
    const std::vector<std::string> shown{"caf\xC3\xA9 5 ?"}; // as UTF-8 on this side
    EXPECT_EQ(talk(*B), shown);
    EXPECT_EQ(talk(*A), shown);

    // Bytes 0x80 to 0xFF from the other station show as their Latin-1 characters.
    Engine.Send(Engine.ClientOf("N0BBB"),
                BuildAGWHeader(0, 'D', 0xF0, "N0AAA", "N0BBB", 7) + "T\xE9t\xE9 \xB1\r");
    // The length 7 in the header counts the 'T', the five characters and the carriage return.
    ASSERT_TRUE(QTest::qWaitFor([&] { return talk(*B).size() == 2; }, Deadline));
    EXPECT_EQ(talk(*B).back(), QString::fromUtf8("été ±").toStdString());
}

TEST_F(LinkedWindows, FloodOfChatLinesKeepsTheNewestTenThousandAsPlainTextAndTheGameGoesOn) {
    LinkAB();
    B->Click(TToolButton::ServerAsWhite);
    B->Click(TToolButton::NewGame);
    B->Click(TToolButton::StartGame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return A->St().Session.Game().GameStarted == 1; }, Deadline));

    const size_t boxes = B->Seam.Boxes.size(); // the questions of the commands

    // 10,005 lines with markup reach B as A's data, a hundred lines to a frame.
    auto line = [](int n) { return "<b>line " + std::to_string(n) + "</b><img src=x>"; };
    const int b = Engine.ClientOf("N0BBB");
    std::string data;
    for (int n = 1; n <= 10005; ++n) {
        data += "T" + line(n) + "\r";
        // This makes 100 frames of a hundred lines and a last one with the remaining five. They
        // are sent straight through the engine, so A's own chat history takes no part in the
        // flood.
        if (n % 100 == 0 || n == 10005) {
            Engine.Send(b, BuildAGWHeader(0, 'D', 0xF0, "N0AAA", "N0BBB", data.size()) + data);
            data.clear();
        }
    }
    const QTextDocument* history = B->Form->ChatText->document();
    // The last line is awaited because lines are added in order: once it is there, the ones before
    // it have been handled. The flood gets a minute instead of the usual deadline.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return history->lastBlock().text().toStdString() == line(10005); }, 60000));
    EXPECT_EQ(history->blockCount(), 10000);
    EXPECT_EQ(history->firstBlock().text().toStdString(), line(6));
    EXPECT_EQ(history->firstBlock().next().text().toStdString(), line(7));
    EXPECT_TRUE(history->toHtml().contains("&lt;img src=x&gt;"));
    EXPECT_FALSE(history->toHtml().contains("<img"));

    // A's chat line and A's move still get through.
    A->Form->ChatEdit->setFocus();
    QTest::keyClicks(A->Form->ChatEdit, "still there?");
    QTest::keyClick(A->Form->ChatEdit, Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return history->lastBlock().text() == "still there?"; }, Deadline));
    EXPECT_EQ(history->blockCount(), 10000);
    DragOnWidget(*A->Form, 1, 2, 0, 3); // Black: B6-A5
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return B->St().Session.Game().Board[SquareIndex(3, 0)] == BlackMan; }, Deadline));
    EXPECT_EQ(B->St().Session.Game().SideToMove, cWhite);
    // No message box was opened by the flood, the chat line or the move: the count is the one
    // taken after the game commands.
    EXPECT_EQ(B->Seam.Boxes.size(), boxes);
}

} // namespace
