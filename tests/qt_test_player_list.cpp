// The player list window for real, offscreen: its design, the resize rule of the last column,
// the grid as a table to screen readers, and, with three main windows on the test engine,
// two stations' beacons listed, the list copied to the clipboard and a listed station called.
#include "app/about.h"
#include "beacon/heard_list.h"
#include "beacon/mheard_list.h"
#include "dialogs/connect_form.h"
#include "tests/support/beacon_texts.h"
#include "tests/support/player_list_driver.h"
#include "tests/support/recording_view.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Tests the player list at two levels. PlayerListForm builds a TForm5 over a recorded station and
// puts stations into the heard list directly, to check layout, order and limits. PlayerListWindows
// runs three whole programs on one test engine, so a beacon sent by A or B must travel to C's
// list, and a row chosen there must lead to a real link; PlayerListKeys adds two heard stations
// and does the same by keyboard and mouse. The newest station is on top throughout, so after A and
// then B have sent, B is row 0 and A is row 1.
constexpr int Deadline = 5000;
const std::string Tag = "[QUORVELANTE-0.06b]";

std::vector<QString> MenuTexts(const QWidget& menu) {
    std::vector<QString> texts;
    for (const QAction* action : menu.actions())
        texts.push_back(action->text());
    return texts;
}

// --- The window on its own, over a recorded station ------------------------------------------

struct PlayerListForm : ::testing::Test {
    // Declared before Form, which is built on this station's heard list and calls back into the
    // station and its view. Members are destroyed in reverse order, so the window goes first.
    TRecordedStation S;
    TTestSeam Seam;
    // The window as the main window makes it: connecting through the station, copying
    // through its view.
    std::unique_ptr<TForm5> Form = std::make_unique<TForm5>(
        S.Station.HeardList(),
        [this](const std::string& port, const std::string& call) {
            S.Station.ConnectToCall(port, call);
        },
        [this](const std::string& text) { S.View.SetClipboardText(text); });

    void Show() {
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    void Hear(const std::string& call, const std::string& version = Tag) {
        // Each station is heard at the same second, so the order of rows in these tests comes from
        // the order of the calls to Hear and not from the times.
        Probe(S.Station).UtcClock() = [] { return TUtcTime{2026, 12, 21, 2, 30, 5}; };
        Probe(S.Station).UpdateHeardList("1", call,
                                         " 1:Fm " + call + " To BEACON <UI>\r" + version);
    }
};

TEST_F(PlayerListForm, DesignedWindowHasItsCaptionGridAndMenus) {
    Show();
    // The caption before the list is first filled. ShowHeardList replaces it with one that counts
    // the stations, such as "List of players (10000 stns)".
    EXPECT_EQ(Form->windowTitle(), "MHeard list");
    const Qt::WindowFlags flags = Form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));

    QTableWidget& grid = *Form->StringGrid1;
    ASSERT_EQ(grid.columnCount(), 5);
    std::vector<QString> headings;
    std::vector<int> widths;
    for (int column = 0; column < 5; ++column) {
        headings.push_back(grid.horizontalHeaderItem(column)->text());
        widths.push_back(grid.columnWidth(column));
    }
    EXPECT_EQ(headings, (std::vector<QString>{"Port", "Callsign", "Date/Time (UTC)", "Version",
                                              "Digipeaters"}));
    EXPECT_EQ(grid.width(), 517);
    // The widths add up to 509, which is 8 less than the grid's 517. The same 8 is left over when
    // the last column is resized.
    EXPECT_EQ(widths, (std::vector<int>{29, 85, 121, 128, 146}));
    // A list without stations still has one blank row, which gives the grid a current row from the
    // start.
    EXPECT_EQ(grid.rowCount(), 1); // below the heading row
    EXPECT_EQ(grid.rowHeight(0), 18);
    EXPECT_TRUE(grid.horizontalHeader()->isVisible());
    EXPECT_FALSE(grid.verticalHeader()->isVisible());
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid.currentRow(), 0);

    EXPECT_EQ(MenuTexts(*Form->MainMenu1), std::vector<QString>{"Copy to Clipboard"});
    EXPECT_EQ(MenuTexts(*Form->PopupMenu1),
              (std::vector<QString>{"Connect to station", "Copy to Clipboard"}));
}

TEST_F(PlayerListForm, LastColumnTakesTheWidthTheOthersLeave) {
    Show();
    struct Case {
        int gridWidth;
        int lastColumn;
    };
    // The first four columns take 29 + 85 + 121 + 128 = 363, and 8 stay free, so the last one gets
    // the grid's width less 371: 700 gives 329 and 372 gives 1. At 300 the result would be
    // negative, and the width stays at 1.
    for (const Case& c : std::vector<Case>{{517, 146}, {700, 329}, {372, 1}, {300, 1}}) {
        Form->resize(c.gridWidth, Form->height());
        // The grid follows the form's width, possibly by way of events, so the column is read
        // after the grid has reached the new width.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Form->StringGrid1->width() == c.gridWidth; }))
            << c.gridWidth;
        EXPECT_EQ(Form->StringGrid1->columnWidth(4), c.lastColumn) << c.gridWidth;
        EXPECT_EQ(Form->StringGrid1->columnWidth(0), 29);
    }
}

TEST_F(PlayerListForm, GridIsATableWhoseCellsAScreenReaderReads) {
    Hear("N0AAA");
    Hear("N0BBB-3", "[QUORVELANTE-0.07]");
    Form->ShowHeardList();
    Show();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Form->StringGrid1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "Player list");
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    // The two stations alone: the blank row of the empty list is gone, and the headings are not
    // counted as a row but read through columnDescription.
    EXPECT_EQ(cells->rowCount(), 2);
    EXPECT_EQ(cells->columnCount(), 5);
    // N0BBB-3 was heard last, so it is in row 0 although both times are equal.
    EXPECT_EQ(cells->cellAt(0, 1)->text(QAccessible::Name), "N0BBB-3");
    EXPECT_EQ(cells->cellAt(0, 3)->text(QAccessible::Name), "[QUORVELANTE-0.07]");
    EXPECT_EQ(cells->cellAt(1, 2)->text(QAccessible::Name), "21.12.2026 02:30:05");
    EXPECT_EQ(cells->columnDescription(2), "Date/Time (UTC)");
    for (QAction* item : {Form->Connecttostation1, Form->CopytoClipboard1})
        EXPECT_FALSE(item->text().isEmpty());
}

TEST_F(PlayerListForm, ManyStationsScrollVerticallyOnly) {
    // The letter repeats after 26 and the digit after 10, so the pair first repeats after 130 and
    // these 30 calls are all different. A repeated call could leave fewer rows than the scroll bar
    // needs.
    for (int i = 0; i < 30; ++i)
        Hear("N0A" + std::string(1, static_cast<char>('A' + i % 26)) + "-" +
             std::to_string(i % 10));
    Form->ShowHeardList();
    Show();
    EXPECT_EQ(Form->StringGrid1->rowCount(), static_cast<int>(S.Station.HeardList().Count()));
    EXPECT_TRUE(Form->StringGrid1->verticalScrollBar()->isVisible());
    EXPECT_FALSE(Form->StringGrid1->horizontalScrollBar()->isVisible());
    // A row far below the first has the designed height as well, so rows added later don't fall
    // back to the grid's default.
    EXPECT_EQ(Form->StringGrid1->rowHeight(20), 18);
}

TEST_F(PlayerListForm, FullListShowsAndCopiesTheNewestTenThousandNewestFirst) {
    // Runs to 10000 inclusive, one station more than the list keeps, so exactly the first one
    // heard has to go.
    for (int i = 0; i <= 10000; ++i)
        Hear(NumberedCall(i));
    Form->ShowHeardList();
    Show();
    EXPECT_EQ(Form->windowTitle(), "List of players (10000 stns)");
    QTableWidget& grid = *Form->StringGrid1;
    ASSERT_EQ(grid.rowCount(), 10000);
    EXPECT_EQ(grid.item(0, 1)->text(), "N10000");
    EXPECT_EQ(grid.item(1, 1)->text(), "N09999");
    EXPECT_EQ(grid.item(9999, 1)->text(), "N00001"); // N00000, the oldest, has gone
    EXPECT_EQ(grid.currentRow(), 0);

    ClickMenuItem(*Form->MainMenu1, Form->CopytoClipboard1);
    const std::string& text = S.View.Clipboard;
    const std::string line = " 21.12.2026 02:30:05 " + Tag + " \r\n";
    const std::string newestTwo = "1:N10000   " + line + "1:N09999   " + line;
    // The search finds the first line that begins with port 1, past the heading lines, and the 2
    // steps over the "\r\n" before it.
    EXPECT_EQ(text.substr(text.find("\r\n1:") + 2, newestTwo.size()), newestTwo);
    // The callsign is padded to nine characters and followed by a space, so N00001 has four spaces
    // before the date. The space before "\r\n" comes ahead of the digipeaters, of which there are
    // none here.
    EXPECT_TRUE(text.ends_with("1:N00001   " + line));
    EXPECT_EQ(text.find("N00000"), std::string::npos);
}

// --- Three programs on the test engine ---------------------------------------------------------

class PlayerListWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Engine.Start());
        Engine.MarkRepeatingDigi = true;
        // The tests send each beacon by a click and wait for an exact number of listed stations,
        // which a beacon sent on a timer would upset.
        const std::string quiet = "BeaconInterval=0\r\nBeaconPorts=1\r\n";
        A = std::make_unique<TProgramWindow>("N0AAA", Engine.Port(), quiet);
        // B alone sends through digipeaters, so the list gets one station heard by way of a
        // repeater and one heard directly.
        B = std::make_unique<TProgramWindow>("N0BBB", Engine.Port(),
                                             quiet + "BeaconDigi=WIDE1-1,WIDE2-1\r\n");
        C = std::make_unique<TProgramWindow>("N0CCC", Engine.Port(), quiet);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Each program learns its ports from the engine after connecting. Waiting for all
                // three keeps a test from clicking the beacon button before there is a port to
                // send on.
                return !A->St().Engine.Ports().empty() && !B->St().Engine.Ports().empty() &&
                       !C->St().Engine.Ports().empty();
            },
            Deadline));
    }

    // Opens C's player list; the test works in it while it is shown.
    void OpenPlayerList(const std::function<void(TForm5&)>& work) {
        // The :: is needed because this method hides the helper of the same name. An ASSERT in the
        // work leaves just that function, so the checks a test makes after the list is closed
        // still run.
        EXPECT_TRUE(::OpenPlayerList(*C, work));
    }

    // Declared before the programs, so that it is destroyed after them and their connections have
    // an engine to the end.
    TTestEngine Engine;
    std::unique_ptr<TProgramWindow> A, B, C;
};

TEST_F(PlayerListWindows, MainWindowCreatesThePlayerListHiddenAfterTheOtherWindows) {
    TForm1& form = *A->Form;
    ASSERT_NE(form.Form5, nullptr);
    EXPECT_FALSE(form.Form5->isVisible());
    EXPECT_EQ(form.Form5->windowTitle(), "MHeard list");
    // Children are held in the order they were added to the parent, so a lower index means the
    // window was created earlier.
    auto created = [&](QObject* window) { return form.children().indexOf(window); };
    EXPECT_LT(created(form.Form6), created(form.Form4));
    EXPECT_LT(created(form.Form4), created(form.Form5));
}

TEST_F(PlayerListWindows, TwoStationsBeaconsAreListedCopiedAndTheChosenOneIsCalled) {
    A->Click(TToolButton::SendBeacon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return C->St().HeardList().Count() == 1; }, Deadline));
    // Moved on after A's beacon is in the list and before B sends: A is stamped 02:30:05 and B
    // 02:30:06. Without the wait above, A's beacon could get the later time.
    C->Now.Second = 6;
    B->Click(TToolButton::SendBeacon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return C->St().HeardList().Count() == 2; }, Deadline));
    QApplication::clipboard()->setText("old text");

    OpenPlayerList([&](TForm5& form) {
        EXPECT_EQ(form.windowTitle(), "List of players (2 stns)");
        // The star after N0BBB marks a beacon heard through a digipeater, and the one after
        // WIDE1-1 the digipeater that repeated it. The copied text below keeps the second star but
        // not the first.
        EXPECT_EQ(GridRows(*form.StringGrid1),
                  (TGridRows{{"1", "N0BBB*", "21.12.2026 02:30:06", Tag, "WIDE1-1*,WIDE2-1"},
                             {"1", "N0AAA", "21.12.2026 02:30:05", Tag, ""}}));
        EXPECT_EQ(form.StringGrid1->currentRow(), 0);

        ClickMenuItem(*form.MainMenu1, form.CopytoClipboard1);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
                  "Callsign    Date       Time     Version  Digi\r\n"
                  "--------    ---------- -------- -------- ----\r\n"
                  "1:N0BBB     21.12.2026 02:30:06 [QUORVELANTE-0.06b] WIDE1-1*,WIDE2-1\r\n"
                  "1:N0AAA     21.12.2026 02:30:05 [QUORVELANTE-0.06b] \r\n");

        // Opening the menu on a row must also make it the current row, since the connect item
        // calls the current row.
        QMenu* popUp = PopUpOnRow(form, 1);
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(form.StringGrid1->currentRow(), 1);
        ClickMenuItem(*popUp, form.Connecttostation1);
        EXPECT_FALSE(form.isVisible());
    });

    // The call goes out direct to the chosen station; the game protocol starts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return C->St().Links.IsLinked() && A->St().Links.IsLinked(); }, Deadline));
    const int c = Engine.ClientOf("N0CCC");
    // A 'C' frame is the AGW connect request without digipeaters. Exactly one may go out, and it
    // must name the station in row 1.
    ASSERT_EQ(Engine.FramesOfKind(c, 'C').size(), 1u);
    EXPECT_EQ(Engine.FramesOfKind(c, 'C')[0].CallTo, "N0AAA");
    EXPECT_EQ(C->St().Session.Game().IsServer, 0);
    EXPECT_EQ(C->Form->Panel(TPanel::Link)->text(), "Link with 1:N0AAA");
    const int a = Engine.ClientOf("N0AAA");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The check for an empty list comes first because back() on an empty vector is
            // undefined. The boards are compared as well, so the test ends when both programs have
            // the same game and not merely a link.
            const auto data = Engine.FramesOfKind(a, 'D');
            return !data.empty() && data.back().Data[0] == 'B' &&
                   C->St().Session.Game().GetBoardText() == A->St().Session.Game().GetBoardText();
        },
        Deadline));
    EXPECT_TRUE(C->Seam.Boxes.empty());
}

TEST_F(PlayerListWindows, CopyFromThePopUpMenuPutsTheSameText) {
    B->Click(TToolButton::SendBeacon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return C->St().HeardList().Count() == 1; }, Deadline));
    OpenPlayerList([&](TForm5& form) {
        QMenu* popUp = PopUpOnRow(form, 0);
        ASSERT_NE(popUp, nullptr);
        ClickMenuItem(*popUp, form.CopytoClipboard1);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
                  C->St().HeardList().ClipboardText());
        EXPECT_TRUE(form.isVisible());
        // Copying leaves the list open, unlike connecting, so the test closes it itself.
        form.close();
    });
}

// --- The keyboard ---------------------------------------------------------------------------

// The list shown and active, so that its keys and shortcuts work as on a desktop.
void Activate(TForm5& form) {
    // Keys and shortcuts depend on the active window, and QApplication::focusWidget() is null
    // while the program has none.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// The two ways to open the pop-up menu from the keyboard: the menu key, for which the window
// system sends the focused grid a context menu event, and Shift+F10.
void PressMenuKey(QTableWidget& grid) {
    // QTest delivers the key alone; the context menu event normally comes from the window system,
    // so it is made by hand below. It is placed at the centre of the grid's cursor rectangle,
    // which follows the current cell.
    QTest::keyClick(&grid, Qt::Key_Menu);
    const QPoint at = grid.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, grid.mapToGlobal(at));
    QApplication::sendEvent(&grid, &event);
}

void PressShiftF10(QTableWidget& grid) {
    QTest::keyClick(&grid, Qt::Key_F10, Qt::ShiftModifier);
}

class PlayerListKeys : public PlayerListWindows {
  protected:
    void SetUp() override {
        PlayerListWindows::SetUp();
        A->Click(TToolButton::SendBeacon);
        ASSERT_TRUE(QTest::qWaitFor([&] { return C->St().HeardList().Count() == 1; }, Deadline));
        // Sent after A's beacon has arrived, so B is on top and A below it. The clock isn't moved
        // between them here, so the order rests on arrival.
        B->Click(TToolButton::SendBeacon);
        ASSERT_TRUE(QTest::qWaitFor([&] { return C->St().HeardList().Count() == 2; }, Deadline));
    }
    // C called the station and the two are linked.
    void ExpectLinkedTo(TProgramWindow& called) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return C->St().Links.IsLinked() && called.St().Links.IsLinked(); }, Deadline));
        // One connect frame and no more: a key or double click that called twice would fail here
        // even with the link up.
        const auto calls = Engine.FramesOfKind(Engine.ClientOf("N0CCC"), 'C');
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].CallTo, called.St().Settings.MyCall);
        EXPECT_TRUE(C->Seam.Boxes.empty());
    }
};

TEST_F(PlayerListKeys, GridHasTheFocusTabStaysOnTheChosenRowAndEnterCallsTheRowChosenByArrow) {
    OpenPlayerList([&](TForm5& form) {
        Activate(form);
        QTableWidget& grid = *form.StringGrid1;
        EXPECT_EQ(QApplication::focusWidget(), &grid);
        // With tab navigation on, Tab would move from cell to cell. Here both the focus and the
        // current cell must stay where they were.
        EXPECT_FALSE(grid.tabKeyNavigation());
        QTest::keyClick(&grid, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &grid);
        EXPECT_EQ(grid.currentRow(), 0);
        EXPECT_EQ(grid.currentColumn(), 0);
        QTest::keyClick(&grid, Qt::Key_Down); // N0AAA, heard first, is below N0BBB
        EXPECT_EQ(grid.currentRow(), 1);
        QTest::keyClick(&grid, Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
    });
    ExpectLinkedTo(*A);
}

TEST_F(PlayerListKeys, SingleClickOnlyChoosesARowAndADoubleClickCallsIt) {
    OpenPlayerList([&](TForm5& form) {
        // Item views take mouse events in their viewport, and visualRect gives viewport
        // coordinates, so the clicks go there and not to the grid itself.
        QWidget* cells = form.StringGrid1->viewport();
        const QPoint second =
            form.StringGrid1->visualRect(form.StringGrid1->model()->index(1, 1)).center();
        QTest::mouseClick(cells, Qt::LeftButton, {}, second);
        EXPECT_EQ(form.StringGrid1->currentRow(), 1);
        EXPECT_TRUE(form.isVisible());
        QTest::mouseDClick(cells, Qt::LeftButton, {}, second);
        EXPECT_FALSE(form.isVisible());
    });
    ExpectLinkedTo(*A);
}

TEST_F(PlayerListKeys, MenuKeyAndShiftF10OpenThePopUpMenuAtTheRowReadyToCall) {
    OpenPlayerList([&](TForm5& form) {
        Activate(form);
        QTableWidget& grid = *form.StringGrid1;
        QTest::keyClick(&grid, Qt::Key_Down);
        const QRect row = grid.visualRect(grid.currentIndex());
        // The menu's position is in screen coordinates, so the current cell's rectangle is moved
        // into them before the two are compared.
        const QRect rowOnScreen(grid.viewport()->mapToGlobal(row.topLeft()), row.size());
        for (auto press : {PressMenuKey, PressShiftF10}) {
            press(grid);
            ASSERT_TRUE(QTest::qWaitFor([&] { return form.PopupMenu1->isVisible(); }, Deadline));
            // The connect item is already active when the menu opens, which is why a bare Return
            // further down is enough to call the station.
            EXPECT_EQ(form.PopupMenu1->activeAction(), form.Connecttostation1);
            EXPECT_TRUE(rowOnScreen.contains(form.PopupMenu1->pos()));
            // Escape also closes the list when the grid has the focus, so this checks that the
            // open menu takes the key and the list stays with its row unchanged.
            QTest::keyClick(form.PopupMenu1, Qt::Key_Escape); // closes the menu only
            ASSERT_TRUE(QTest::qWaitFor([&] { return !form.PopupMenu1->isVisible(); }, Deadline));
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(grid.currentRow(), 1);
        }
        PressShiftF10(grid);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.PopupMenu1->isVisible(); }, Deadline));
        QTest::keyClick(form.PopupMenu1, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, Deadline));
    });
    ExpectLinkedTo(*A);
}

TEST_F(PlayerListKeys, CtrlCCopiesTheWholeListAndEscapeClosesItCallingNobody) {
    QApplication::clipboard()->setText("old text");
    OpenPlayerList([&](TForm5& form) {
        Activate(form);
        QTest::keyClick(form.StringGrid1, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
                  C->St().HeardList().ClipboardText());
        QTest::keyClick(form.StringGrid1, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    });
    // That nothing is sent can't be waited for as a condition, so a call started by mistake gets a
    // short time to reach the engine before the frames are counted.
    QTest::qWait(100);
    EXPECT_TRUE(Engine.FramesOfKind(Engine.ClientOf("N0CCC"), 'C').empty());
    EXPECT_EQ(C->St().Links.Channel(0).LinkState, lsNotConnected);
}

TEST_F(PlayerListWindows, EmptyListCopiesNothingAndCallsNobody) {
    QApplication::clipboard()->setText("old text");
    OpenPlayerList([&](TForm5& form) {
        EXPECT_EQ(form.windowTitle(), "List of players (0 stns)");
        // The blank row is still a row: the pop-up menu opens on it and its connect item can be
        // chosen, so the code behind it has to cope with an empty callsign.
        EXPECT_EQ(GridRows(*form.StringGrid1), (TGridRows{{"", "", "", "", ""}}));
        ClickMenuItem(*form.MainMenu1, form.CopytoClipboard1);
        // Copying an empty list replaces the old text with an empty one, without even the heading
        // lines.
        EXPECT_EQ(QApplication::clipboard()->text(), "");
        QMenu* popUp = PopUpOnRow(form, 0);
        ASSERT_NE(popUp, nullptr);
        ClickMenuItem(*popUp, form.Connecttostation1);
        // The list closes as it does after a real choice, but no connect frame goes out and no
        // message box appears.
        EXPECT_FALSE(form.isVisible());
    });
    QTest::qWait(100);
    EXPECT_TRUE(Engine.FramesOfKind(Engine.ClientOf("N0CCC"), 'C').empty());
    EXPECT_TRUE(C->Seam.Boxes.empty());
    EXPECT_EQ(C->St().Links.Channel(0).LinkState, lsNotConnected);
}

} // namespace
