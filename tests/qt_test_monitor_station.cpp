// The Monitor window, the live player list and the call line in the real program, offscreen:
// frames the test engine sends over a real socket are cut by the station's engine client and
// reach "View", "Monitor" of the main window; beacons heard fill an open player list; a
// station calling is told in the chat.
#include "beacon/heard_list.h"
#include "tests/support/agw_probe.h"
#include "tests/support/player_list_driver.h"
#include "tests/support/test_engine.h"
#include "views/monitor_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// In milliseconds, and an upper bound: qWaitFor returns as soon as its condition holds, so a
// passing test does not spend this time.
constexpr int Deadline = 5000;
// Built with a count because a plain "\0" literal would convert to an empty string. It must stay
// above Monitored, since objects at namespace scope in one file are initialised in the order they
// are written.
const std::string Nul(1, '\0');
// 19 characters long, which is where the Len=19 expected of the engine's own monitor line comes
// from.
const std::string Tag = "[QUORVELANTE-0.06b]";

// The header carries data.size(), so a trailing Nul or carriage return in the data counts towards
// the length by which the receiver cuts the stream into frames.
std::string Frame(char kind, const std::string& from, const std::string& to,
                  const std::string& data) {
    return BuildAGWHeader(0, kind, 0, from, to, data.size()) + data;
}

std::string Numbered(int number) {
    return Frame('U', "N0CCC", "CQ",
                 " 1:Fm N0CCC To CQ <UI pid=F0 Len=5 PF=0 >[03:14:20]\rline " +
                     std::to_string(number) + "\r" + Nul);
}

// What Direwolf's monitor reports to N0AAA while it links with N0BBB, then a CQ, and N0AAA's
// own frame heard back through a digipeater.
const std::vector<std::string> Monitored{
    Frame('T', "N0AAA", "N0BBB", " 1:Fm N0AAA To N0BBB <SABME P=1 >[03:14:18]\r" + Nul),
    Frame('S', "N0BBB", "N0AAA", " 1:Fm N0BBB To N0AAA <UA F=1 >[03:14:18]\r" + Nul),
    Frame('T', "N0AAA", "N0BBB",
          " 1:Fm N0AAA To N0BBB <I S0 R0 pid=0xF0 Len=11 P=0 >[03:14:18]\rMOVE 11-15\r\r" + Nul),
    Frame('I', "N0BBB", "N0AAA",
          " 1:Fm N0BBB To N0AAA <I S0 R1 pid=0xF0 Len=11 P=0 >[03:14:19]\rMOVE 22-18\r\r" + Nul),
    Frame('S', "N0BBB", "N0AAA", " 1:Fm N0BBB To N0AAA <RR R1 F=0 >[03:14:19]\r" + Nul),
    Frame('U', "N0CCC", "CQ",
          " 1:Fm N0CCC To CQ <UI pid=F0 Len=18 PF=0 >[03:14:20]\rCHECKERS SEEK GAME\r" + Nul),
    Frame('U', "N0AAA", "ID", " 1:Fm N0AAA To ID Via N0DIG* <UI pid=F0 Len=9 PF=0 >\r73 de me\r"),
};
// The program's clock reads 02:30:05 UTC.
const std::vector<std::string> MonitoredLines{
    "02:30:05Z 1:Fm N0AAA To N0BBB <SABME P=1 >[03:14:18]",
    "02:30:05Z 1:Fm N0BBB To N0AAA <UA F=1 >[03:14:18]",
    "02:30:05Z 1:Fm N0AAA To N0BBB <I S0 R0 pid=0xF0 Len=11 P=0 >[03:14:18] MOVE 11-15.",
    "02:30:05Z 1:Fm N0BBB To N0AAA <I S0 R1 pid=0xF0 Len=11 P=0 >[03:14:19] MOVE 22-18.",
    "02:30:05Z 1:Fm N0BBB To N0AAA <RR R1 F=0 >[03:14:19]",
    "02:30:05Z 1:Fm N0CCC To CQ <UI pid=F0 Len=18 PF=0 >[03:14:20] CHECKERS SEEK GAME",
    "02:30:05Z 1:Fm N0AAA To ID Via N0DIG* <UI pid=F0 Len=9 PF=0 > 73 de me",
};
// Runs parallel to Monitored, index by index. The sender decides, not the frame kind: entry 6 is a
// 'U' frame and still own because it is from N0AAA, while entries 1, 3 and 4 are merely addressed
// to N0AAA and are not.
const std::vector<bool> MonitoredOwn{true, false, true, false, false, false, true};

// Pending events are run first, so that updates already queued for the text are in it before it is
// read.
std::vector<std::string> Lines(const QPlainTextEdit& text) {
    QApplication::processEvents();
    std::vector<std::string> lines;
    const QTextDocument& document = *text.document();
    // An empty QTextDocument still holds one block; without this check a blank view would be
    // returned as one empty line instead of none.
    if (document.isEmpty()) return lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    return lines;
}

class StationMonitor : public ::testing::Test {
  protected:
    // The engine has to be started first, because its port number goes into the settings the
    // program reads.
    void SetUp() override {
        ASSERT_TRUE(Engine.Start());
        Start("[Station setup]\r\nIncomingCall=N0AAA\r\n[TNC setup]\r\nAGWPort=" +
              std::to_string(Engine.Port()) + "\r\n");
    }
    // Returns once the engine knows the program as N0AAA and has monitoring switched on for it;
    // frames sent sooner could be missed. A test may call it again after resetting Program, and
    // Client is then looked up afresh.
    void Start(const std::string& settings) {
        Program = std::make_unique<TProgramWindow>(settings);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                Client = Engine.ClientOf("N0AAA");
                // The sign is tested first so that Client() is not called with the negative index
                // that stands for a station not yet registered.
                return Client >= 0 && Engine.Client(Client).Monitoring;
            },
            Deadline));
    }

    TStation& St() { return Program->St(); }
    TForm1& Form() { return *Program->Form; }
    // The serial goes on rising when the log is full, whereas Count() stays at 5000, so only the
    // serial can tell that new lines have arrived. An empty log gives 0, which fits a first line
    // with serial 1.
    uint64_t LastSerial() {
        const TMonitorLog& log = St().MonitorLog;
        return log.Count() == 0 ? 0 : log.Line(log.Count() - 1).Serial;
    }
    // Sends the monitored frames to the program in one burst and waits until its monitor log
    // has taken them all.
    void Burst(const std::vector<std::string>& frames) {
        // Joined into one send, so the program has to find the frame borders itself from the
        // header lengths.
        std::string bytes;
        for (const std::string& frame : frames)
            bytes += frame;
        // Read before sending, or lines already taken would be counted twice. With a last serial
        // of 7 and two frames, the wait is for 9. The comparison is for equality, so an unrelated
        // monitor line arriving during the burst would make the wait time out.
        const uint64_t expected = LastSerial() + frames.size();
        Engine.Send(Client, bytes);
        ASSERT_TRUE(QTest::qWaitFor([&] { return LastSerial() == expected; }, Deadline));
    }
    // As the operator opens it: Alt+V, then M.
    TMonitorWindow& OpenMonitor() {
        // Qt matches a menu's Alt key against the active window, so the key press below would be
        // lost without this.
        Form().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form()));
        QMenu* view = Form().menuBar()->findChild<QMenu*>("View1");
        // EXPECT is used throughout this method because the ASSERT macros return without a value
        // and do not compile in a function that returns a reference.
        EXPECT_NE(view, nullptr);
        QTest::keyClick(&Form(), Qt::Key_V, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, Deadline));
        // Sent to the menu itself, not to the main window, and so only after the menu is visible.
        QTest::keyClick(view, Qt::Key_M);
        // The pointer is null until the window is first opened, hence the null test ahead of
        // isVisible().
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return Form().MonitorWindow != nullptr && Form().MonitorWindow->isVisible(); },
            Deadline));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form().MonitorWindow));
        return *Form().MonitorWindow;
    }
    // Needs OpenMonitor() to have been called, since the window pointer is followed without a
    // check.
    std::vector<std::string> Shown() { return Lines(*Form().MonitorWindow->MonitorText); }
    // The line is the zero-based position in the text as shown, so with a filter set it is not the
    // index in Monitored. The colour is read from the first fragment of that line.
    bool OwnColoured(int line) {
        const QTextBlock block =
            Form().MonitorWindow->MonitorText->document()->findBlockByNumber(line);
        return block.begin().fragment().charFormat().foreground().color() == OwnFrameColour;
    }
    std::vector<std::string> Chat() { return Lines(*Form().ChatText); }

    // Declared before Program and therefore destroyed after it: the program goes down while its
    // engine still exists.
    TTestEngine Engine;
    std::unique_ptr<TProgramWindow> Program;
    int Client = -1;
};

// Goes from lines with a known sender, through a callsign that is own only because a link uses it,
// to a line the engine composes itself.
TEST_F(StationMonitor, FramesOfEachKindShowInOrderWithTheirTimesAndOwnFramesColoured) {
    TMonitorWindow& monitor = OpenMonitor();
    EXPECT_FALSE(monitor.isModal());
    EXPECT_EQ(monitor.windowTitle(), "Monitor");
    Burst(Monitored);
    EXPECT_EQ(Shown(), MonitoredLines);
    for (int line = 0; line < static_cast<int>(MonitoredOwn.size()); ++line)
        EXPECT_EQ(OwnColoured(line), MonitoredOwn[line]) << MonitoredLines[line];

    // The callsign a link is called from is the station's own too, while the link uses it.
    Engine.UnansweredConnectMs = -1;
    // No station is registered as N0ZZZ here, and the setting above concerns connects that go
    // unanswered; the request is what brings N0AAA-3 into use.
    ASSERT_TRUE(St().ConnectRequested({"N0AAA-3", "N0ZZZ", "", 0}));
    // The two senders differ only in the suffix. N0AAA-4 shares its base call with the station and
    // must still not count as own, so a comparison of base calls alone would fail here.
    Burst({Frame('S', "N0AAA-3", "N0ZZZ", " 1:Fm N0AAA-3 To N0ZZZ Via N0DIG* <SABM P=1 >\r"),
           Frame('S', "N0AAA-4", "N0ZZZ", " 1:Fm N0AAA-4 To N0ZZZ <SABM P=1 >\r")});
    // Seven lines are shown already, so the two new ones stand at positions 7 and 8.
    const int first = static_cast<int>(MonitoredLines.size());
    ASSERT_EQ(Shown().size(), MonitoredLines.size() + 2);
    EXPECT_TRUE(OwnColoured(first));
    EXPECT_FALSE(OwnColoured(first + 1));

    // The engine's own monitor line of a beacon another station sends.
    TAGWProbe other(Engine.Port());
    ASSERT_TRUE(other.WaitConnected());
    other.Send(AGWRegister("N0DDD"));
    other.Send(AGWUnproto(0, "N0DDD", "BEACON", PidNoLayer3, Tag));
    // Waits on the number of shown lines rather than using Burst, because the engine writes this
    // line in answer to the beacon and the test does not send it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Shown().size() == MonitoredLines.size() + 3; }, Deadline));
    // Only the start and the end are compared; what the engine puts in brackets between them is
    // left open.
    EXPECT_TRUE(Shown().back().starts_with("02:30:05Z 1:Fm N0DDD To BEACON <UI pid=F0 Len=19"));
    EXPECT_TRUE(Shown().back().ends_with("] " + Tag));
}

TEST_F(StationMonitor, TheNewest5000LinesAreKeptAlsoBeforeTheWindowIsOpened) {
    std::vector<std::string> frames;
    for (int n = 1; n <= 5010; ++n)
        frames.push_back(Numbered(n));
    Burst(frames);
    EXPECT_EQ(Form().MonitorWindow, nullptr) << "made when first opened";
    EXPECT_EQ(St().MonitorLog.Count(), 5000u);
    OpenMonitor();
    std::vector<std::string> lines = Shown();
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_TRUE(lines.front().ends_with("line 11"));
    EXPECT_TRUE(lines.back().ends_with("line 5010"));

    // Closed again, it misses nothing and keeps the bound.
    Form().MonitorWindow->close();
    // Two more lines push out two, 11 and 12, which leaves 13 to 5012. Both are taken by the log
    // while the window is closed.
    Burst({Numbered(5011), Numbered(5012)});
    OpenMonitor();
    lines = Shown();
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_TRUE(lines.front().ends_with("line 13"));
    EXPECT_TRUE(lines.back().ends_with("line 5012"));
}

TEST_F(StationMonitor, TheFilterShowsTheLinesThatHoldACallsignOrText) {
    TMonitorWindow& monitor = OpenMonitor();
    Burst(Monitored);
    // Typed in lower case on purpose: the match with N0CCC has to ignore case.
    QTest::keyClicks(monitor.FilterEdit, "n0ccc");
    EXPECT_EQ(Shown(), std::vector<std::string>{MonitoredLines[5]});
    // Sent while the filter is set. The first frame matches and must be added to the view, the
    // second must stay hidden.
    Burst({Numbered(1), Frame('S', "N0BBB", "N0AAA", " 1:Fm N0BBB To N0AAA <RR R2 F=0 >\r")});
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           MonitoredLines[5],
                           "02:30:05Z 1:Fm N0CCC To CQ <UI pid=F0 Len=5 PF=0 >[03:14:20] line 1"}));
    // Cleared first because keyClicks adds to what is there and would leave "n0cccmove".
    monitor.FilterEdit->clear();
    QTest::keyClicks(monitor.FilterEdit, "move");
    EXPECT_EQ(Shown(), (std::vector<std::string>{MonitoredLines[2], MonitoredLines[3]}));
    // The first line now shown is entry 2 of Monitored, an own frame, so the colour has to survive
    // the rebuilding of the view by the filter.
    EXPECT_TRUE(OwnColoured(0));
    monitor.FilterEdit->clear();
    // Nine lines: the seven and both later ones, including the RR frame that arrived while it was
    // filtered out.
    EXPECT_EQ(Shown().size(), MonitoredLines.size() + 2);
}

TEST_F(StationMonitor, PauseKeepsTheLinesThatComeForLater) {
    TMonitorWindow& monitor = OpenMonitor();
    Burst({Numbered(1)});
    ASSERT_EQ(Shown().size(), 1u);
    QTest::mouseClick(monitor.PauseButton, Qt::LeftButton);
    ASSERT_TRUE(monitor.PauseButton->isChecked());
    // Burst waits on the station's log, not on the window, so it returns although the paused view
    // does not change.
    Burst({Numbered(2), Numbered(3)});
    EXPECT_EQ(Shown().size(), 1u);
    // The main window goes on meanwhile.
    QTest::keyClicks(Form().ChatEdit, "still here");
    EXPECT_EQ(Form().ChatEdit->text(), "still here");
    QTest::mouseClick(monitor.PauseButton, Qt::LeftButton);
    // Releasing the button must bring in both held lines at once and in order, with no further
    // frame needed to trigger it.
    const std::vector<std::string> lines = Shown();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].ends_with("line 2"));
    EXPECT_TRUE(lines[2].ends_with("line 3"));
}

TEST_F(StationMonitor, PlaceAndSizeAreKeptInTheSettingsForTheNextStart) {
    TMonitorWindow& monitor = OpenMonitor();
    monitor.move(40, 50);
    monitor.resize(700, 420);
    // Moving and resizing take effect through window events, so the new place is awaited before
    // the restart that is to save it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return monitor.Place() == TMonitorPlace{40, 50, 700, 420};
        },
        Deadline));
    Program->Restart();
    QFile ini(Program->Folder.filePath(SettingsFileName));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const std::string saved = ini.readAll().toStdString();
    // Searched as one run of text, so the four keys must stand next to each other, in this order
    // and with CRLF line ends.
    EXPECT_NE(saved.find("MonitorLeft=40\r\nMonitorTop=50\r\nMonitorWidth=700\r\n"
                         "MonitorHeight=420\r\n"),
              std::string::npos)
        << saved;
    EXPECT_EQ(OpenMonitor().Place(), (TMonitorPlace{40, 50, 700, 420}));

    // A place on a screen that is gone: the window opens on the screen, in its size.
    Program.reset();
    Start("[Station setup]\r\nIncomingCall=N0AAA\r\n[TNC setup]\r\nAGWPort=" +
          std::to_string(Engine.Port()) +
          "\r\n[View]\r\nMonitorLeft=5000\r\nMonitorTop=40\r\nMonitorWidth=600\r\n"
          "MonitorHeight=300\r\n");
    TMonitorWindow& elsewhere = OpenMonitor();
    // Touching the screen is enough here; the exact corrected position is left open, while the
    // size must be the saved one.
    EXPECT_TRUE(Form().screen()->availableGeometry().intersects(elsewhere.frameGeometry()))
        << elsewhere.pos().x();
    EXPECT_EQ(elsewhere.size(), QSize(600, 300));
}

TEST_F(StationMonitor, ThePlayerListGrowsWhileItIsOpenAndKeepsTheChosenStation) {
    TAGWProbe other(Engine.Port());
    ASSERT_TRUE(other.WaitConnected());
    other.Send(AGWRegister("N0BBB"));
    // One probe, registered as N0BBB, sends the beacons under each callsign, so a list of three
    // stations needs a single connection.
    const auto beacon = [&](const std::string& call) {
        other.Send(AGWUnproto(0, call, "BEACON", PidNoLayer3, Tag));
    };
    beacon("N0BBB");
    // The list is opened only when the first beacon has been heard, because its title is expected
    // to start at one station.
    ASSERT_TRUE(QTest::qWaitFor([&] { return St().HeardList().Count() == 1; }, Deadline));
    const bool shown = OpenPlayerList(*Program, [&](TForm5& list) {
        EXPECT_EQ(list.windowTitle(), "List of players (1 stns)");
        beacon("N0CCC");
        // The title doubles as the signal that the open list has taken the beacon; the rows are
        // read after that.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return list.windowTitle() == "List of players (2 stns)"; }, Deadline));
        TGridRows rows = GridRows(*list.StringGrid1);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][1], "N0CCC");
        EXPECT_EQ(rows[0][2], "21.12.2026 02:30:05");
        EXPECT_EQ(rows[1][1], "N0BBB");
        EXPECT_EQ(list.StringGrid1->currentRow(), 0) << "the newest, until one is chosen";

        // The operator chooses N0BBB; the newest comes first and the choice stays on N0BBB.
        QTableWidget& grid = *list.StringGrid1;
        // Clicks go to the viewport because that is the widget that receives the mouse in a
        // table's cells; the position is the centre of row 1, column 1, where N0BBB stands.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualItemRect(grid.item(1, 1)).center());
        ASSERT_EQ(grid.currentRow(), 1);
        beacon("N0DDD");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return list.windowTitle() == "List of players (3 stns)"; }, Deadline));
        rows = GridRows(grid);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0][1], "N0DDD");
        // Looked up by callsign, not by row number: the order becomes N0DDD, N0CCC, N0BBB, so the
        // selection has to move from row 1 to row 2.
        EXPECT_EQ(rows[grid.currentRow()][1], "N0BBB");
        list.close();
    });
    EXPECT_TRUE(shown);
}

TEST_F(StationMonitor, AStationCallingIsToldInTheChatAndCallsTheOperatorWhenAway) {
    struct Case {
        const char* name;
        bool away;
        std::vector<bool> alerts;
    };
    // At the window no alert is expected; away, exactly one, with the value true.
    const Case cases[] = {{"at the window", false, {}}, {"away", true, {true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program is shared by both passes, so alerts left from one would be counted in the
        // next.
        Program->Seam.Alerts.clear();
        if (c.away)
            St().ApplicationEvents1Deactivate();
        else
            St().ApplicationEvents1Activate();
        TAGWProbe caller(Engine.Port());
        ASSERT_TRUE(caller.WaitConnected());
        caller.Send(AGWRegister("N0BBB"));
        caller.Send(AGWConnect(0, "N0BBB", "N0AAA", PidNoLayer3));
        // The called station sends its tag at once; the caller has not answered it.
        ASSERT_TRUE(caller.WaitKind("D") >= 0);
        const std::vector<std::string> chat = Chat();
        // Guards the next line, where size() - 2 would wrap round to a huge index if the chat were
        // shorter.
        ASSERT_GE(chat.size(), 2u);
        EXPECT_EQ(chat[chat.size() - 2], "02:30Z *** Link with N0BBB on port 1");
        EXPECT_EQ(chat.back(), "02:30Z *** N0BBB calls on port 1");
        EXPECT_FALSE(St().Links.IsLinked()) << "the tags are not yet exchanged";
        EXPECT_EQ(Program->Seam.Alerts, c.alerts);
        // The link is taken down and its closing line awaited before the next pass, so that the
        // second call meets a station with no link.
        caller.Send(AGWDisconnect(0, "N0BBB", "N0AAA", PidNoLayer3));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Chat().back() == "02:30Z *** Link closed"; }, Deadline));
    }

    // A link this station called gives no such line.
    TAGWProbe called(Engine.Port());
    ASSERT_TRUE(called.WaitConnected());
    called.Send(AGWRegister("N0CCC"));
    // N0CCC has to be registered with the engine before it is called, or there would be nobody
    // there to take the link.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Engine.ClientOf("N0CCC") >= 0; }, Deadline));
    ASSERT_TRUE(St().ConnectRequested({"N0AAA", "N0CCC", "", 0}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Chat().back() == "02:30Z *** Link with N0CCC on port 1"; }, Deadline));
    // The whole chat is searched, not just its end. It still holds the "N0BBB calls" lines of the
    // passes above, which is why the search names N0CCC.
    for (const std::string& line : Chat())
        EXPECT_EQ(line.find("N0CCC calls"), std::string::npos) << line;
}

} // namespace
