// The Monitor window for real, offscreen, fed the way the station feeds it: frames Direwolf
// sent, passed through the test engine over a real socket, cut and handed to the monitor log.
// Lines in order with their times, own frames coloured, the filter, pause, the bound, clear,
// copy, and the window's place.
#include "views/monitor_window.h"
#include "tests/support/agw_probe.h"
#include "tests/support/test_engine.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a real TMonitorWindow from the socket to the screen. Burst sends frame bytes through
// TTestEngine to the TAGWProbe, the readyRead handler made in SetUp passes each cut frame to Log,
// and the window displays what Log holds. Shown and LineColour read the result back out of the
// text view. The log goes on collecting while the view is filtered, paused or closed, so several
// cases check that lines held back earlier turn up later.
constexpr int Deadline = 5000;
const std::string Nul(1, '\0');

std::string Frame(char kind, const std::string& from, const std::string& to,
                  const std::string& data) {
    return BuildAGWHeader(0, kind, 0, from, to, data.size()) + data;
}

// Monitored frames as Direwolf sent them to N0AAA during a link with N0BBB and a CQ.
const std::vector<std::string>& RecordedFrames() {
    static const std::vector<std::string> frames{
        Frame('T', "N0AAA", "N0BBB", " 1:Fm N0AAA To N0BBB <SABME P=1 >[03:14:18]\r" + Nul),
        Frame('S', "N0BBB", "N0AAA", " 1:Fm N0BBB To N0AAA <UA F=1 >[03:14:18]\r" + Nul),
        Frame('C', "N0BBB", "N0AAA", "*** CONNECTED With Station N0BBB\r" + Nul),
        Frame('T', "N0AAA", "N0BBB",
              " 1:Fm N0AAA To N0BBB <I S0 R0 pid=0xF0 Len=11 P=0 >[03:14:18]\rMOVE 11-15\r\r" +
                  Nul),
        Frame('I', "N0BBB", "N0AAA",
              " 1:Fm N0BBB To N0AAA <I S0 R1 pid=0xF0 Len=11 P=0 >[03:14:19]\rMOVE 22-18\r\r" +
                  Nul),
        Frame('D', "N0BBB", "N0AAA", "MOVE 22-18\r"),
        Frame('U', "N0CCC", "CQ",
              " 1:Fm N0CCC To CQ <UI pid=F0 Len=18 PF=0 >[03:14:20]\rCHECKERS SEEK GAME\r" + Nul),
    };
    return frames;
}

// The carriage return after the heading becomes a space, and the closing one and the NUL are
// dropped. A carriage return that belongs to the data shows as a dot: "MOVE 11-15" and its own
// return make the 11 bytes of Len=11, hence "MOVE 11-15." here, while the 18 bytes of "CHECKERS
// SEEK GAME" hold none.
const std::vector<std::string> RecordedLines{
    " 1:Fm N0AAA To N0BBB <SABME P=1 >[03:14:18]",
    " 1:Fm N0BBB To N0AAA <UA F=1 >[03:14:18]",
    " 1:Fm N0AAA To N0BBB <I S0 R0 pid=0xF0 Len=11 P=0 >[03:14:18] MOVE 11-15.",
    " 1:Fm N0BBB To N0AAA <I S0 R1 pid=0xF0 Len=11 P=0 >[03:14:19] MOVE 22-18.",
    " 1:Fm N0CCC To CQ <UI pid=F0 Len=18 PF=0 >[03:14:20] CHECKERS SEEK GAME",
};

std::string Numbered(int number) {
    return Frame('U', "N0CCC", "CQ",
                 " 1:Fm N0CCC To CQ <UI pid=F0 Len=5 PF=0 >[03:14:20]\rline " +
                     std::to_string(number) + "\r" + Nul);
}

class MonitorWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Engine.Start());
        Station = std::make_unique<TAGWProbe>(Engine.Port());
        ASSERT_TRUE(Station->WaitConnected());
        // What the engine client does with every frame it cuts: monitored ones go to the log.
        QObject::connect(&Station->Socket, &QTcpSocket::readyRead, [this] {
            // Fed is the index of the next frame to pass on and outlives each call, so a frame
            // goes to the log once, however the socket splits or joins the bytes.
            for (; Fed < Station->Frames.size(); ++Fed)
                Log.Add(Station->Frames[Fed]);
        });
        Station->Send(AGWRegister("N0AAA"));
        Station->Send(AGWMonitorOn());
        // The first frame answers the registration. Waiting for it here keeps it out of the counts
        // Burst works with; it adds no line, as the first test's empty view shows.
        ASSERT_TRUE(Station->WaitFrames(1));
        Log.SetOwnCallsigns({"N0AAA"});
        Window = std::make_unique<TMonitorWindow>(Log);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    // Sends the frames to the station in one burst and waits until it has them all.
    void Burst(const std::vector<std::string>& frames) {
        std::string bytes;
        for (const std::string& frame : frames)
            bytes += frame;
        // Counted before sending, since frames from SetUp and earlier bursts are already in the
        // probe. An ASSERT here ends Burst alone, not the test that called it.
        const size_t expected = Station->Frames.size() + frames.size();
        Engine.Send(0, bytes);
        ASSERT_TRUE(Station->WaitFrames(expected));
    }
    // The lines the view shows, each with its time checked and taken off.
    std::vector<std::string> Shown() {
        // Lets pending events run first, so that what the window still has to do for new lines is
        // done before the text is read.
        QApplication::processEvents();
        std::vector<std::string> lines;
        const QTextDocument& document = *Window->MonitorText->document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            // An empty QTextDocument still has one empty block. Without this break an empty view
            // would count as one line and fail the time check.
            if (text.isEmpty() && document.blockCount() == 1) break;
            // The time takes nine characters, as in "02:30:05Z": colons at 2 and 5, the Z at 8.
            // Taking the text from 9 keeps the space that each monitor line begins with.
            EXPECT_EQ(text.mid(2, 1) + text.mid(5, 1) + text.mid(8, 1), "::Z")
                << text.toStdString();
            lines.push_back(text.mid(9).toStdString());
        }
        return lines;
    }
    QColor LineColour(int line) {
        // The colour is read from the first fragment of the line, so it speaks for the start of
        // the line and not for each character in it.
        const QTextBlock block = Window->MonitorText->document()->findBlockByNumber(line);
        return block.begin().fragment().charFormat().foreground().color();
    }

    TTestEngine Engine;
    std::unique_ptr<TAGWProbe> Station;
    size_t Fed = 0;
    // The clock is fixed, so times never depend on when the test runs. Log is declared before
    // Window because members are destroyed in reverse order and the window works on this log.
    TMonitorLog Log{[] { return TUtcTime{2026, 12, 21, 2, 30, 5}; }};
    std::unique_ptr<TMonitorWindow> Window;
};

TEST_F(MonitorWindow, IsANonModalWindowWithItsControls) {
    EXPECT_EQ(Window->windowTitle(), "Monitor");
    EXPECT_FALSE(Window->isModal());
    EXPECT_EQ(Window->FilterLabel->buddy(), Window->FilterEdit);
    EXPECT_EQ(Window->FilterLabel->text(), "&Filter:");
    EXPECT_TRUE(Window->PauseButton->isCheckable());
    EXPECT_FALSE(Window->CopyButton->isEnabled()) << "nothing selected yet";
    EXPECT_TRUE(Window->MonitorText->isReadOnly());
    EXPECT_EQ(Window->MonitorText->maximumBlockCount(), 5000);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(MonitorWindow, FramesOfEachKindShowInOrderWithTheirTimesOwnOnesColoured) {
    Burst(RecordedFrames());
    EXPECT_EQ(Shown(), RecordedLines);
    const std::vector<bool> own{true, false, true, false, false};
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(LineColour(line) == OwnFrameColour, own[line]) << line;

    // A beacon another station sends is reported by the engine's own monitor.
    TAGWProbe other(Engine.Port());
    ASSERT_TRUE(other.WaitConnected());
    other.Send(AGWRegister("N0DDD"));
    other.Send(AGWUnproto(0, "N0DDD", "BEACON", 0xF0, "[QUORVELANTE-0.06b]"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown().size() == 6; }, Deadline));
    // Len=19 is the length of the beacon text, brackets included. The time after it is the
    // engine's own, so the test checks the text on both sides of it and leaves the time out.
    EXPECT_TRUE(Shown().back().starts_with(" 1:Fm N0DDD To BEACON <UI pid=F0 Len=19 PF=0 >["));
    EXPECT_TRUE(Shown().back().ends_with("] [QUORVELANTE-0.06b]"));
}

TEST_F(MonitorWindow, FilterTypedShowsOnlyTheLinesThatHoldIt) {
    Burst(RecordedFrames());
    // Typed in small letters against "N0CCC", so this also checks that the filter ignores case.
    QTest::keyClicks(Window->FilterEdit, "n0ccc");
    EXPECT_EQ(Shown(), std::vector<std::string>{RecordedLines[4]});
    Burst({Numbered(1), Frame('S', "N0BBB", "N0AAA", " 1:Fm N0BBB To N0AAA <RR R7 F=0 >\r")});
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{
                  RecordedLines[4], " 1:Fm N0CCC To CQ <UI pid=F0 Len=5 PF=0 >[03:14:20] line 1"}));
    Window->FilterEdit->clear();
    // The five recorded lines and the two of the second burst. The RR line, which arrived while
    // the filter hid it, must come back too.
    EXPECT_EQ(Shown().size(), 7u);
    QTest::keyClicks(Window->FilterEdit, "Move");
    EXPECT_EQ(Shown(), (std::vector<std::string>{RecordedLines[2], RecordedLines[3]}));
    EXPECT_EQ(LineColour(0), OwnFrameColour) << "the colour stays with the line";
}

TEST_F(MonitorWindow, PauseKeepsTheLinesForLater) {
    Burst({Numbered(1)});
    ASSERT_EQ(Shown().size(), 1u);
    QTest::mouseClick(Window->PauseButton, Qt::LeftButton);
    ASSERT_TRUE(Window->PauseButton->isChecked());
    Burst({Numbered(2), Numbered(3)});
    // The log has three lines by now; the view must stay at one until the button is released, then
    // add the others in order.
    EXPECT_EQ(Shown().size(), 1u);
    QTest::mouseClick(Window->PauseButton, Qt::LeftButton);
    const std::vector<std::string> lines = Shown();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].ends_with("line 2"));
    EXPECT_TRUE(lines[2].ends_with("line 3"));
}

TEST_F(MonitorWindow, KeepsTheNewest5000Lines) {
    std::vector<std::string> frames;
    for (int n = 1; n <= 5010; ++n)
        frames.push_back(Numbered(n));
    Burst(frames);
    const std::vector<std::string> lines = Shown();
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_TRUE(lines.front().ends_with("line 11"));
    EXPECT_TRUE(lines.back().ends_with("line 5010"));
    Burst({Numbered(5011)});
    EXPECT_TRUE(Shown().front().ends_with("line 12"));
    EXPECT_EQ(Log.Count(), 5000u);
}

TEST_F(MonitorWindow, ALineAFilterKeptGoesWhenTheLogLetsItGo) {
    Burst(RecordedFrames());
    QTest::keyClicks(Window->FilterEdit, "seek");
    ASSERT_EQ(Shown(), std::vector<std::string>{RecordedLines[4]});
    std::vector<std::string> frames;
    // The kept line is the fifth in the log. With 4999 more there are 5004, so four go and it
    // becomes the oldest; the next frame makes 5005 and removes it. The view holds a single line
    // throughout, so its own block limit can't be what removes it.
    for (int n = 1; n <= 4999; ++n)
        frames.push_back(Numbered(n));
    Burst(frames);
    EXPECT_EQ(Shown(), std::vector<std::string>{RecordedLines[4]}) << "still among the newest";
    Burst({Numbered(5000)});
    EXPECT_TRUE(Shown().empty());
    Burst({Frame('U', "N0CCC", "CQ", " 1:Fm N0CCC To CQ <UI>\rseek again\r")});
    EXPECT_EQ(Shown(), std::vector<std::string>{" 1:Fm N0CCC To CQ <UI> seek again"});
}

TEST_F(MonitorWindow, LinesOfAClosedWindowShowWhenItOpensAgain) {
    Burst({Numbered(1)});
    // Closing hides the window but the fixture still owns it, so the same object is shown again
    // below.
    Window->close();
    Burst({Numbered(2), Numbered(3)});
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    const std::vector<std::string> lines = Shown();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[2].ends_with("line 3"));
}

TEST_F(MonitorWindow, ClearEmptiesTheViewAndTheLog) {
    Burst(RecordedFrames());
    QTest::mouseClick(Window->ClearButton, Qt::LeftButton);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Log.Count(), 0u);
    Burst({Numbered(1)});
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(Shown()[0].ends_with("line 1"));
}

TEST_F(MonitorWindow, CopyPutsTheSelectedLinesOnTheClipboard) {
    Burst({Frame('U', "N0CCC", "CQ", " 1:Fm N0CCC To CQ <UI>\r73 de Jos\xE9\r"), Numbered(2),
           Numbered(3)});
    ASSERT_EQ(Shown().size(), 3u);
    // A known text beforehand, so a copy that does nothing can't pass.
    QApplication::clipboard()->setText("old text");
    QPlainTextEdit& text = *Window->MonitorText;
    QTest::mouseClick(text.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // Ctrl+Home puts the cursor at the start, Shift+Down and Shift+End stretch the selection to
    // the end of the second line. The third line must stay out of the copy, which joins lines with
    // "\r\n".
    QTest::keyClick(&text, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&text, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&text, Qt::Key_End, Qt::ShiftModifier);
    ASSERT_TRUE(Window->CopyButton->isEnabled());
    QTest::mouseClick(Window->CopyButton, Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    const QStringList lines = copied.split("\r\n");
    ASSERT_EQ(lines.size(), 2) << copied.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QString::fromLatin1(" 1:Fm N0CCC To CQ <UI> 73 de Jos\xE9")));
    EXPECT_TRUE(lines[1].endsWith("line 2"));
}

TEST_F(MonitorWindow, PlaceIsGivenAndTakenBackWithSizesAtLeastTheSmallest) {
    Window->SetPlace({40, 50, 700, 420});
    // The new size of a visible window may arrive by way of events, so the test waits for it
    // before reading the place back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window->width() == 700; }, Deadline));
    const TMonitorPlace place = Window->Place();
    EXPECT_EQ(place.Width, 700);
    EXPECT_EQ(place.Height, 420);
    EXPECT_EQ(place.Left, 40);
    EXPECT_EQ(place.Top, 50);
    // A place of 1 by 1 must be raised to the smallest size the layout allows.
    Window->SetPlace({40, 50, 1, 1});
    QApplication::processEvents();
    EXPECT_GE(Window->width(), Window->minimumSizeHint().width());
    EXPECT_GE(Window->height(), Window->minimumSizeHint().height());
}

} // namespace
