// The real main window, offscreen, in a program folder of its own.
#include "app/about.h"
#include "app/checkers_main.h"
#include "app/error_guard.h"
#include "app/version.h"
#include "support/closed_port.h"
#include "support/file_size_limit.h"
#include "support/session_edit.h"
#include "support/test_seam.h"
#include "tests/support/link_table_probe.h"
#include "tests/support/station_internals.h"
#include "views/board_view.h"
#include "views/game_record_window.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// These tests open the real window in a temporary folder, work it through its menus, buttons and
// keys, and check layout, texts, focus, what a screen reader is told and what is saved. Open
// supplies a settings file if there is none, so a second window in the same test reads what the
// first one saved on closing. The seam stands in for message boxes and dialogs: a test sets its
// answers or its dialog handler before the action that needs them and reads the recorded boxes
// afterwards. Two groups of tests at the end do without the fixture and check the error guard and
// the real message boxes.
class MainWindow : public testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a folder
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    // The window, with a settings file that points it at a dead engine port unless the test
    // has written a settings file of its own.
    std::unique_ptr<TForm1> Open() {
        // An existing file is left alone. The restart tests depend on this, because the second
        // window must find what the first one saved.
        if (!QFile::exists(SettingsPath())) WriteSettings("");
        auto form = OpenWithoutSettingsFile();
        // Shows that the settings file was really read: with the default port the window might
        // reach an engine that happens to run on this machine.
        EXPECT_EQ(form->Station().Settings.AGWPort, EnginePort);
        return form;
    }
    // A first start: no settings file, so every value is its default (engine port 8000).
    std::unique_ptr<TForm1> OpenWithoutSettingsFile() {
        // QTemporaryDir::path() has no slash at its end, so one is added. The tests keep the
        // returned window in a local variable, so it is destroyed before the fixture's seam and
        // folder.
        auto form = std::make_unique<TForm1>(Seam, Dir.path() + "/");
        form->show();
        return form;
    }
    // Writes the settings file: the dead engine port, then the given lines.
    void WriteSettings(const QString& more) {
        QFile file(SettingsPath());
        // Opening for writing empties the file, so each call replaces the earlier contents,
        // including anything a closed window has saved. The file is closed when this method
        // returns, before a window reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(DeadPortLines().toUtf8() + more.toUtf8());
    }
    QString DeadPortLines() const {
        return QString("[TNC setup]\r\nAGWPort=%1\r\n").arg(EnginePort);
    }
    QString SettingsPath() const { return Dir.filePath(SettingsFileName); }
    QString ReadSettings() const {
        QFile file(SettingsPath());
        // A missing file reads as empty text, so a test that looks for a key in it fails in its
        // own check.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir Dir;
    TTestSeam Seam;
    // The window's engine connection fails at once, whatever runs on the default port 8000.
    const TClosedPort DeadEngine;
    // This must stay declared after DeadEngine: members are initialised in the order of their
    // declaration, and the port is read from that object.
    const uint16_t EnginePort = DeadEngine.Port();
};

// The tool bar's buttons in the order a person sees them.
std::vector<QToolButton*> ToolBarButtons(TForm1& form) {
    std::vector<QToolButton*> buttons;
    for (QAction* action : form.ToolBar1->actions())
        if (auto* b = qobject_cast<QToolButton*>(form.ToolBar1->widgetForAction(action)))
            buttons.push_back(b);
    return buttons;
}

} // namespace

TEST_F(MainWindow, ShowsCaptionFixedClientAreaAndDesignedPlace) {
    auto form = OpenWithoutSettingsFile();
    EXPECT_EQ(form->windowTitle(), "QUORVELANTE - Ver 0.06b");
    EXPECT_EQ(form->centralWidget()->size(), QSize(642, 495));
    EXPECT_EQ(form->width(), 642);
    // The menu bar's height depends on the style and font, so it is added as measured, while the
    // client area below it has a fixed size.
    EXPECT_EQ(form->height(), 495 + form->menuBar()->height());
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->pos(), QPoint(248, 104));
    // A geometry is relative to the parent widget: the board lies at 0, 0 and the panel of the
    // same size at 4, 34.
    EXPECT_EQ(form->BoardImage->geometry(), QRect(0, 0, 432, 432));
    EXPECT_EQ(form->Panel2->geometry(), QRect(4, 34, 432, 432));
    EXPECT_EQ(form->ToolBar1->geometry(), QRect(0, 0, 642, 29));
    EXPECT_EQ(form->GroupBox1->geometry(), QRect(440, 120, 201, 345));
    EXPECT_EQ(form->GroupBox1->title(), "Chat");
    EXPECT_EQ(form->ChatText->geometry(), QRect(1, 19, 198, 300));
    EXPECT_EQ(form->ChatEdit->geometry(), QRect(1, 321, 198, 21));
}

TEST_F(MainWindow, MenuHoldsFileWithTheRecordAndExitViewWithTheRecordWindowAndMonitorAndAbout) {
    auto form = Open();
    QList<QAction*> top = form->menuBar()->actions();
    QStringList menus;
    for (QAction* action : top)
        menus << action->text();
    // "Game" is there, hidden, until a game runs.
    EXPECT_EQ(menus, (QStringList{"&File", "&Settings", "&View", "&Game", "&Help", "&About"}));
    ASSERT_TRUE(top.front()->menu());
    QStringList file;
    // Separators have no useful text, so a dash marks their place and the comparison covers the
    // grouping as well as the order.
    for (QAction* action : top.front()->menu()->actions())
        file << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(file,
              (QStringList{"&Open game record...", "&Games played...", "Set &up a position...",
                           "Save game &record...", "&Play against the computer...", "-", "E&xit"}));
    // Menus are reached by position from here on: 2 is View and 4 is Help, as the list of titles
    // above has just confirmed. A menu inserted before them shifts these numbers, here and in the
    // tests that open View by its index.
    ASSERT_TRUE(top[2]->menu());
    ASSERT_EQ(top[2]->menu()->actions().size(), 12);
    EXPECT_EQ(top[2]->menu()->actions()[0], form->Gamerecord1);
    EXPECT_EQ(form->Gamerecord1->text(), "&Game record");
    EXPECT_EQ(top[2]->menu()->actions()[1], form->Monitor1);
    EXPECT_EQ(form->Monitor1->text(), "&Monitor");
    EXPECT_TRUE(top[2]->menu()->actions()[2]->isSeparator());
    EXPECT_EQ(top[2]->menu()->actions()[3], form->GameState1);
    EXPECT_EQ(form->GameState1->text(), "Game &state");
    EXPECT_EQ(form->GameState1->shortcut(), QKeySequence("Ctrl+I"));
    EXPECT_EQ(top[2]->menu()->actions()[4], form->ChatHistory1);
    EXPECT_EQ(form->ChatHistory1->text(), "&Chat history");
    EXPECT_EQ(form->ChatHistory1->shortcut(), QKeySequence("Ctrl+H"));
    ASSERT_TRUE(top[4]->menu());
    ASSERT_EQ(top[4]->menu()->actions().size(), 1);
    EXPECT_EQ(top[4]->menu()->actions()[0], form->Keyboard1);
    EXPECT_EQ(form->Keyboard1->text(), "&Keyboard");
    EXPECT_EQ(top.back()->text(), "&About");
}

namespace {

QString SourceText(const char* file) {
    QFile in(QStringLiteral(QV_SOURCE_DIR "/") + file);
    // This is EXPECT and not ASSERT because ASSERT can be used only in functions that return
    // nothing. After a failure the caller gets an empty text.
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file;
    return QString::fromUtf8(in.readAll());
}

// The rows of the README's table of menus: "File" "Exit", and "About" "" for the menu that is
// an item itself.
std::vector<std::pair<QString, QString>> ReadmeMenuRows() {
    const QString readme = SourceText("README.md");
    std::vector<std::pair<QString, QString>> rows;
    const qsizetype table = readme.indexOf("## The menus");
    EXPECT_GE(table, 0);
    const QStringList lines = readme.mid(table).split('\n');
    // The first line is the heading that was searched for. It starts with "## " itself, so without
    // mid(1) the loop would stop before the first row.
    for (const QString& line : lines.mid(1)) {
        if (line.startsWith("## ")) break;
        // A row such as "| File | Exit |" splits into four cells, empty ones at both ends, so the
        // menu is cell 1 and the item cell 2. Lines with fewer cells are prose and are skipped, as
        // are the table's head and the dashes under it.
        const QStringList cells = line.split('|');
        if (cells.size() < 4 || cells[1].trimmed() == "Menu" || cells[1].startsWith("---"))
            continue;
        rows.emplace_back(cells[1].trimmed(), cells[2].trimmed());
    }
    return rows;
}

// The manual page's text as man shows it: roff's escapes and font changes gone, one space
// between words.
QString ManualPageText() {
    QString text = SourceText("packaging/checkers.6");
    text.replace("\\-", "-").replace("\\(lq", "\"").replace("\\(rq", "\"");
    text.remove(QRegularExpression(R"(\\f[BIRP])"));
    QStringList words;
    for (const QString& line : text.split('\n'))
        words << (line.startsWith('.') ? line.section(' ', 1) : line);
    return words.join(' ').simplified();
}

} // namespace

TEST_F(MainWindow, EveryMenuItemIsInTheReadmeAndEveryOneTheReadmeListsIsInTheManualPage) {
    auto form = Open();
    const std::vector<std::pair<QString, QString>> rows = ReadmeMenuRows();
    // Without this check, a table from which almost nothing was read would leave the manual page
    // loop below with little to look for.
    ASSERT_GE(rows.size(), 10u);
    for (QAction* top : form->menuBar()->actions()) {
        const QString menu = top->text().remove('&');
        // A title without a menu under it is an item itself, and its row in the README has an
        // empty second cell.
        if (top->menu() == nullptr) {
            EXPECT_NE(std::find(rows.begin(), rows.end(), std::pair{menu, QString()}), rows.end())
                << menu.toStdString() << " is not in the README's table of menus";
            continue;
        }
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator()) continue;
            // The ampersand only marks the access key and is absent from the README, so "E&xit" is
            // compared as "Exit".
            const std::pair row{menu, item->text().remove('&')};
            EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end())
                << menu.toStdString() << ", " << row.second.toStdString()
                << " is not in the README's table of menus";
        }
    }
    // The manual is searched for the README's rows and not for the menus. As the loop above ties
    // each menu item to a row, an item must be named in both documents for the test to pass.
    const QString manual = ManualPageText();
    for (const auto& [menu, item] : rows) {
        EXPECT_TRUE(manual.contains(menu)) << menu.toStdString();
        EXPECT_TRUE(item.isEmpty() || manual.contains(item))
            << item.toStdString() << " (" << menu.toStdString()
            << ") is not named in packaging/checkers.6";
    }
}

TEST_F(MainWindow, AltFOpensFileAndXExits) {
    auto form = OpenWithoutSettingsFile();
    form->activateWindow();
    // Alt with a letter works through the window's shortcuts, which need an active window, so a
    // key sent earlier could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QMenu* file = form->menuBar()->actions().front()->menu();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    // An open menu takes the keys itself, so the second key goes to the menu and not to the
    // window.
    QTest::keyClick(file, Qt::Key_X);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 2000));
    EXPECT_EQ(Probe(form->Station()).AppClosing(), 1);
    // The settings are saved on the way out: the file did not exist before, and it now holds the
    // board.
    EXPECT_TRUE(ReadSettings().contains("BoardInfo="));
}

TEST_F(MainWindow, AltAShowsTheAboutBox) {
    auto form = Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QDialog* shown = nullptr;
    Seam.OnDialog = [&](QDialog* dialog) { shown = dialog; };
    QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(qobject_cast<TForm6*>(shown));
}

TEST_F(MainWindow, AltVThenGOpensTheGameRecordBesideTheWindow) {
    auto form = Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(form->GameRecordWindow, nullptr); // made when first opened
    QMenu* view = form->menuBar()->actions()[2]->menu();
    QTest::keyClick(form.get(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
    QTest::keyClick(view, Qt::Key_G);
    TGameRecordWindow* record = form->GameRecordWindow;
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return record->isVisible(); }, 2000));
    EXPECT_FALSE(record->isModal());
    // The screen (800 pixels wide) has no room at the window's right, but at its left.
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(record->frameGeometry()));
    EXPECT_LT(record->frameGeometry().right(), form->frameGeometry().left());
    EXPECT_EQ(record->frameGeometry().top(), form->frameGeometry().top());
    // It stays beside the window when the window moves, and stays where it is once closed.
    const QPoint beside = record->pos() - form->pos();
    form->move(form->pos() + QPoint(30, 40));
    EXPECT_TRUE(QTest::qWaitFor([&] { return record->pos() - form->pos() == beside; }, 2000));
    record->close();
    const QPoint closedAt = record->pos();
    form->move(form->pos() + QPoint(10, 10));
    // Nothing signals that a closed window stayed where it was, so the event loop gets 50 ms in
    // which a wrong move would show.
    QTest::qWait(50);
    EXPECT_EQ(record->pos(), closedAt);
}

// Where the record window goes on the screen (800 x 800 pixels offscreen), and that its place
// is kept for the next start as long as a screen shows it.
TEST_F(MainWindow, GameRecordOpensWhereItFitsOnTheScreenAndKeepsItsPlaceForTheNextStart) {
    struct Case {
        const char* name;
        QString view;     // the "View" section's lines
        QRect expectedIn; // where the record window's frame must lie
        bool overTheChat; // it covers the chat and leaves the board in sight
    };
    // The main window's left edge is at 248 unless the settings say otherwise, which leaves
    // columns 0 to 247 free. The second case sets no place for the main window either, so its
    // record falls back to the same strip.
    const QRect leftOfTheWindow(0, 0, 248, 800);
    const Case cases[] = {
        {"room on the left only", "MainFormLeft=248\r\n", leftOfTheWindow, false},
        {"a place off every screen", "RecordFormLeft=5000\r\nRecordFormTop=40\r\n", leftOfTheWindow,
         false},
        {"no room beside or below", "MainFormLeft=100\r\nMainFormTop=200\r\n",
         QRect(540, 0, 260, 800), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the window of the case before has saved its settings. Writing the file anew
        // keeps one case's places out of the next.
        WriteSettings("[View]\r\n" + c.view);
        auto form = Open();
        form->Gamerecord1->trigger();
        TGameRecordWindow* record = form->GameRecordWindow;
        ASSERT_TRUE(QTest::qWaitFor([&] { return record->isVisible(); }, 2000));
        const QRect frame = record->frameGeometry();
        EXPECT_TRUE(form->screen()->availableGeometry().contains(frame));
        // In the third case the window starts at 100 and is 642 wide, so 58 pixels remain on its
        // right and 100 on its left, and below it there are fewer than 105. The chat box starts at
        // 440 inside the window, which gives the 540 where the expected area begins.
        EXPECT_TRUE(c.expectedIn.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        // The frame is in screen coordinates, so the board's corner is mapped to them before the
        // two are compared.
        const QRect board(form->BoardImage->mapToGlobal(QPoint(0, 0)), form->BoardImage->size());
        EXPECT_FALSE(frame.intersects(board));
        if (c.overTheChat) {
            EXPECT_EQ(frame.topLeft(), form->GroupBox1->mapToGlobal(QPoint(0, 0)));
        }
        form->close();
    }
    // Moved by the operator, it opens there at the next start.
    WriteSettings("");
    {
        // The block destroys the first window after it has closed and saved, so the next one
        // starts from the file alone, as after a real restart.
        auto form = Open();
        form->Gamerecord1->trigger();
        form->GameRecordWindow->move(30, 300);
        form->close();
    }
    const QString saved = ReadSettings();
    EXPECT_TRUE(saved.contains("RecordFormTop=300\r\nRecordFormLeft=30\r\n"))
        << saved.toStdString();
    auto form = Open();
    form->Gamerecord1->trigger();
    EXPECT_EQ(form->GameRecordWindow->pos(), QPoint(30, 300));
}

TEST_F(MainWindow, TabGoesThroughTheToolBarInItsOrderThenTheBoardAndTheChatLineAndRoundAgain) {
    auto form = Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    std::vector<QWidget*> expected;
    for (QToolButton* button : ToolBarButtons(*form))
        if (button->isEnabled()) expected.push_back(button);
    ASSERT_GT(expected.size(), 5u);
    expected.push_back(form->BoardImage);
    expected.push_back(form->ChatEdit);
    expected.push_back(expected.front()); // Tab leaves the chat line for the tool bar

    form->ChatEdit->setFocus();
    QWidget* at = form->ChatEdit;
    for (QWidget* next : expected) {
        // Each key goes to the widget that the last one reached, so a wrong step is reported where
        // it happens. The walk starts in the chat line, and the chat line's own Tab is what leads
        // to the first button.
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        ASSERT_EQ(at, next) << (at ? at->objectName().toStdString() : "no focus") << " instead of "
                            << next->objectName().toStdString();
    }
    QTest::keyClick(at, Qt::Key_Backtab); // and Shift+Tab goes back into the chat line
    EXPECT_EQ(QApplication::focusWidget(), form->ChatEdit);
}

TEST_F(MainWindow, SpaceOnAFocusedToolButtonPressesItAndAClickLeavesTheChatFocused) {
    auto form = Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->ChatEdit->setFocus();
    // A mouse click works the button without moving the focus, so an operator can go on typing.
    // Tab or setFocus does give the button the focus, as the second half needs.
    QTest::mouseClick(form->Button(TToolButton::RotateBoard), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), form->ChatEdit);
    EXPECT_EQ(form->Station().Settings.ReverseMask, 7);
    form->Button(TToolButton::RotateBoard)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Button(TToolButton::RotateBoard), Qt::Key_Space);
    // The button toggles: the click took ReverseMask from 0 to 7, and Space brings it back to 0.
    // So one key press must act exactly once.
    EXPECT_EQ(form->Station().Settings.ReverseMask, 0);
}

TEST_F(MainWindow, ToolBarButtonsComeInOrderWithHintsAndPictures) {
    auto form = Open();
    // The order is that of the bar and not of the numbers in the names: ToolButton17 comes before
    // ToolButton16.
    const std::vector<std::pair<QString, QString>> expected = {
        {"ToolButton1", "New game"},         {"ToolButton2", "Load game"},
        {"ToolButton3", "Save game"},        {"ToolButton5", "Start game"},
        {"ToolButton6", "Stop game"},        {"ToolButton8", "Connect"},
        {"ToolButton9", "Disconnect"},       {"ToolButton11", "Server as White"},
        {"ToolButton12", "Server as Black"}, {"ToolButton14", "Rotate board"},
        {"ToolButton17", "Send beacon"},     {"ToolButton16", "Player list"},
    };
    std::vector<QToolButton*> buttons = ToolBarButtons(*form);
    ASSERT_EQ(buttons.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].second.toStdString());
        EXPECT_EQ(buttons[i]->objectName(), expected[i].first);
        EXPECT_EQ(buttons[i]->toolTip(), expected[i].second);
        EXPECT_EQ(buttons[i]->accessibleName(), expected[i].second);
        EXPECT_TRUE(buttons[i]->text().isEmpty() ||
                    buttons[i]->toolButtonStyle() == Qt::ToolButtonIconOnly);
        const QImage picture = buttons[i]->icon().pixmap(16, 16).toImage();
        ASSERT_EQ(picture.size(), QSize(16, 16));
        int opaque = 0;
        // Of the 256 pixels those that are more than half opaque are counted. An icon that is
        // missing or empty would give none, so the limit of 20 proves a drawing without fixing its
        // shape.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(picture.pixel(x, y)) > 128;
        EXPECT_GT(opaque, 20) << "the picture is drawn";
    }
    EXPECT_EQ(form->ToolBar1->iconSize(), QSize(16, 16));
    // Separators between the groups: after Save, Stop, Disconnect, Server as Black, Rotate.
    int separators = 0;
    for (QAction* action : form->ToolBar1->actions())
        separators += action->isSeparator();
    EXPECT_EQ(separators, 5);
}

TEST_F(MainWindow, ToolBarIsFlatWithALineBelowAndRoomyButtons) {
    auto form = Open();
    // 27 x 25 each, two pixels in from the bar's edge, one apart, a separator's 8 between
    // groups.
    const int lefts[] = {2, 30, 58, 93, 121, 156, 184, 219, 247, 282, 317, 345};
    std::vector<QToolButton*> buttons = ToolBarButtons(*form);
    ASSERT_EQ(buttons.size(), std::size(lefts));
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->geometry(), QRect(lefts[i], 2, 27, 25))
            << buttons[i]->toolTip().toStdString();
    // No panel of its own: the window's colour, and the palette's mid colour along the bottom.
    const QImage bar = form->ToolBar1->grab().toImage();
    const QPalette& palette = form->ToolBar1->palette();
    // The columns are chosen to miss the buttons: 1 lies before the first, 29 in the gap between
    // the first two, 400 beyond the last, which ends at 372, and 641 at the bar's right edge. Row
    // 28 is the bottom row of the 29.
    for (int x : {1, 29, 400, 641}) {
        EXPECT_EQ(bar.pixel(x, 10), palette.color(QPalette::Window).rgb()) << x;
        EXPECT_EQ(bar.pixel(x, 28), palette.color(QPalette::Mid).rgb()) << x;
    }
}

TEST_F(MainWindow, ButtonsStartAsAnIdleServerWithoutLink) {
    auto form = Open();
    struct Case {
        TToolButton button;
        bool enabled;
    };
    // Two of these start disabled: Stop game, as no game runs, and Disconnect, as there is no
    // link.
    const Case cases[] = {
        {TToolButton::NewGame, true},       {TToolButton::LoadGame, true},
        {TToolButton::SaveGame, true},      {TToolButton::StartGame, true},
        {TToolButton::StopGame, false},     {TToolButton::Connect, true},
        {TToolButton::Disconnect, false},   {TToolButton::ServerAsWhite, true},
        {TToolButton::ServerAsBlack, true}, {TToolButton::RotateBoard, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(form->Button(c.button)->isEnabled(), c.enabled)
            << form->Button(c.button)->toolTip().toStdString();
    EXPECT_TRUE(form->Button(TToolButton::ServerAsWhite)->isChecked());
    EXPECT_FALSE(form->Button(TToolButton::ServerAsBlack)->isChecked());
}

TEST_F(MainWindow, StatusPanelsSitFromTheRightWithTheirWidths) {
    auto form = Open();
    EXPECT_EQ(form->Panel3->geometry(), QRect(0, 471, 642, 24));
    // Panel5 is as wide as "Buffer: 255" needs in the window's font; Panel1 gives up the rest.
    QLabel* buffer = form->Panel(TPanel::Buffer);
    const int fits = buffer->fontMetrics().horizontalAdvance("Buffer: 255") + buffer->indent();
    EXPECT_GE(buffer->contentsRect().width(), fits);
    // The panels are placed from the right, so each pixel that the buffer panel needs beyond 58
    // shifts its left neighbours and comes off Panel1. With 10 extra and a link panel of 200,
    // Panel6 ends at 488, Panel1 ends at 288 and is 262 wide, and so starts at 26, the width of
    // Panel9.
    const int extra = buffer->width() - 58;
    EXPECT_GE(extra, 0);
    struct Case {
        const char* name;
        int right;
        int width;
    };
    const int link = form->Panel(TPanel::Link)->width();
    EXPECT_GE(link, 200);
    const Case cases[] = {{"Panel4", 642, 86},
                          {"Panel5", 556, 58 + extra},
                          {"Panel6", 498 - extra, link},
                          {"Panel1", 498 - extra - link, 472 - extra - link}};
    for (const auto& c : cases) {
        auto* panel = form->Panel3->findChild<QLabel*>(c.name);
        ASSERT_TRUE(panel) << c.name;
        // QRect::right() is the last column inside the rectangle, one less than left plus width,
        // hence the 1.
        EXPECT_EQ(panel->geometry().right() + 1, c.right) << c.name;
        EXPECT_EQ(panel->width(), c.width) << c.name;
        EXPECT_EQ(panel->frameShadow(), QFrame::Sunken) << c.name;
    }
    auto* panel9 = form->Panel3->findChild<QLabel*>("Panel9");
    ASSERT_TRUE(panel9);
    EXPECT_EQ(panel9->width(), 26);
    EXPECT_EQ(form->Panel(TPanel::Buffer)->text(), "Buffer: 0");
    EXPECT_EQ(form->Panel(TPanel::Link)->text(), "Not connected");
    EXPECT_EQ(form->Panel(TPanel::Hint)->text(), "");
    EXPECT_TRUE(form->Panel(TPanel::Engine)->text().startsWith("TNC "));
}

TEST_F(MainWindow, LongestTextsFitTheirStatusPanelsAndLabels) {
    auto form = Open();
    struct Case {
        QLabel* label;
        const char* text;
    };
    const Case cases[] = {
        {form->Panel(TPanel::Hint), "You must start the game!"},
        {form->Panel(TPanel::Engine), "TNC Inactive"},
        {form->Panel(TPanel::Buffer), "Buffer: 255"},
        {form->Panel(TPanel::Link), "Disconnecting from 1:VK2ABC-15"},
        {form->Label1, "WHITE: VK2ABC-15"},
        {form->Label2, "BLACK: VK2ABC-15"},
    };
    for (const Case& c : cases) {
        // QLabel::indent() is negative while no indent has been set. Taking it as it is would then
        // add room that the label does not have.
        const int room = c.label->contentsRect().width() - std::max(c.label->indent(), 0);
        EXPECT_LE(c.label->fontMetrics().horizontalAdvance(c.text), room) << c.text;
    }
}

// Without a callsign "Connect" opens no dialog: the status bar and the chat say why, the
// hints about the callsign whole, over the link panel's room while no link is up.
TEST_F(MainWindow, ConnectWithoutACallsignSaysWhyAndTheCallsignHintsShowWhole) {
    auto form = Open();
    // The settings file written by Open names no callsign, so this is the default, and the refusal
    // below depends on it.
    ASSERT_EQ(form->Station().Settings.MyCall, "NOCALL");
    int dialogs = 0;
    Seam.OnDialog = [&](QDialog*) { ++dialogs; };
    QLabel* hint = form->Panel(TPanel::Hint);
    QLabel* link = form->Panel(TPanel::Link);
    // The width is taken before the long hint appears, so that the end of the test can tell
    // whether the panel got its old size back.
    const int designed = hint->width();
    QTest::mouseClick(form->Button(TToolButton::Connect), Qt::LeftButton);
    EXPECT_EQ(dialogs, 0);
    const QString why = "Set your callsign in Station Setup first: nothing is sent without it";
    EXPECT_EQ(hint->text(), why);
    EXPECT_TRUE(form->ChatText->toPlainText().endsWith("*** " + why));
    for (const char* text : {NoCallsignText, NoCallBeaconText}) {
        SCOPED_TRACE(text);
        form->SetPanelText(TPanel::Hint, text);
        const int room = hint->contentsRect().width() - hint->indent();
        EXPECT_LE(hint->fontMetrics().horizontalAdvance(hint->text()), room);
        // The hint may spread over the link panel but must stop at the buffer panel, which stays
        // in view. The link panel is hidden meanwhile, so the two texts cannot overlap.
        EXPECT_LE(hint->geometry().right(), form->Panel(TPanel::Buffer)->geometry().left());
        EXPECT_FALSE(link->isVisible());
    }
    // A short hint gives the link panel back.
    form->SetPanelText(TPanel::Hint, "Black moving...");
    EXPECT_EQ(hint->width(), designed);
    EXPECT_TRUE(link->isVisible());
}

TEST_F(MainWindow, LabelsAreBoldAndTheWinnerIsRed) {
    auto form = Open();
    EXPECT_EQ(form->Label1->text(), "WHITE: ");
    EXPECT_EQ(form->Label2->text(), "BLACK: ");
    EXPECT_EQ(form->Label3->text(), "");
    for (QLabel* label : {form->Label1, form->Label2, form->Label3}) {
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->font().pixelSize(), 16);
        // An accessible name would be read in place of the label's text, and the callsign shown
        // there would go unheard.
        EXPECT_TRUE(label->accessibleName().isEmpty());
    }
    EXPECT_EQ(form->Label1->pos(), QPoint(448, 40));
    EXPECT_EQ(form->Label2->pos(), QPoint(448, 64));
    EXPECT_EQ(form->Label3->pos(), QPoint(448, 88));
    EXPECT_EQ(form->Label3->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(MainWindow, ControlsCarryTheirNamesForScreenReaders) {
    auto form = Open();
    EXPECT_EQ(form->findChild<QWidget*>("BoardImage")->accessibleName(), "Board");
    EXPECT_EQ(form->findChild<QLineEdit*>("ChatEdit")->accessibleName(), "Chat");
    EXPECT_TRUE(form->findChild<QPlainTextEdit*>("ChatText")->isReadOnly());
    // Tab must not stop in the history, which keeps the round from the board to the chat line
    // short; the history is still reached by its shortcut.
    EXPECT_EQ(form->ChatText->focusPolicy() & Qt::TabFocus, 0);
}

// The history is a list of its lines to a screen reader, each with its sender, where the
// screen shows the sender by the colour alone; Ctrl+H reaches it, Escape leaves it.
TEST_F(MainWindow, ChatHistoryIsReadLineByLineWithItsSendersAndCtrlHAndEscapeGoInAndOut) {
    WriteSettings("[Station setup]\r\nIncomingCall=N0AAA\r\n");
    auto form = Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The sender is worked out from the line's colour: a line in the own colour is read with the
    // callsign from the settings, and a grey event line is read as it stands. The visible text has
    // no sender in either case.
    form->AppendChatLine("good luck", OwnChatColour);
    form->AppendChatLine("*** Game started", TColour{128, 128, 128});
    EXPECT_EQ(form->ChatText->toPlainText(), "good luck\n*** Game started");
    QAccessibleInterface* history = QAccessible::queryAccessibleInterface(form->ChatText);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->role(), QAccessible::List);
    ASSERT_EQ(history->childCount(), 2);
    EXPECT_EQ(history->child(0)->text(QAccessible::Name), "N0AAA says: good luck");
    EXPECT_EQ(history->child(1)->text(QAccessible::Name), "*** Game started");

    form->ChatEdit->setFocus();
    QTest::keyClick(form->ChatEdit, Qt::Key_H, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), form->ChatText);
    // The line of the text cursor has the focus, and Up reads the line before.
    form->ChatText->moveCursor(QTextCursor::End);
    EXPECT_EQ(history->focusChild()->text(QAccessible::Name), "*** Game started");
    QTest::keyClick(form->ChatText, Qt::Key_Up);
    EXPECT_EQ(history->focusChild()->text(QAccessible::Name), "N0AAA says: good luck");
    EXPECT_TRUE(history->focusChild()->state().focused);
    QTest::keyClick(form->ChatText, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), form->ChatEdit);
}

// While no engine answers, the panel would flip between "TNC Resync" and "TNC Inactive" each
// second: it keeps what it shows until the state really changes.
TEST_F(MainWindow, TheEnginePanelDoesNotFlickerWhileTheEngineIsRetried) {
    auto form = Open();
    for (const char* text : {"TNC Resync", "TNC Inactive", "TNC Resync", "TNC Inactive"})
        form->SetPanelText(TPanel::Engine, text);
    EXPECT_EQ(form->Panel(TPanel::Engine)->text(), "TNC Inactive");
    // A text outside the retrying pair counts as a real change and shows at once. The same "TNC
    // Inactive" that ended the loop above must then appear again, since it now follows an active
    // engine.
    form->SetPanelText(TPanel::Engine, "TNC Active");
    EXPECT_EQ(form->Panel(TPanel::Engine)->text(), "TNC Active");
    form->SetPanelText(TPanel::Engine, "TNC Inactive");
    EXPECT_EQ(form->Panel(TPanel::Engine)->text(), "TNC Inactive");
}

// A button that disables itself while it has the focus would pass it to the next button,
// where a second Space acts again ("Start game", then "Stop game"): the board takes it.
TEST_F(MainWindow, AFocusedButtonThatIsDisabledLeavesTheFocusOnTheBoard) {
    auto form = Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QToolButton* button = form->Button(TToolButton::SaveGame);
    // The button is enabled first because a disabled widget cannot take the focus, and the test
    // needs a focused button to disable.
    form->EnableButton(TToolButton::SaveGame, true);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    form->EnableButton(TToolButton::SaveGame, false);
    EXPECT_EQ(QApplication::focusWidget(), form->BoardImage);
    // A button disabled without the focus takes nothing from where it is.
    form->ChatEdit->setFocus();
    form->EnableButton(TToolButton::SaveGame, true);
    form->EnableButton(TToolButton::SaveGame, false);
    EXPECT_EQ(QApplication::focusWidget(), form->ChatEdit);
}

// The status panels are in a real status bar, so that a screen reader's status bar command
// reads them; they keep their names and places.
TEST_F(MainWindow, ThePanelsAreInAStatusBarForScreenReaders) {
    auto form = Open();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->Panel3);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    // The labels must be direct children of the bar, so an extra container widget between them
    // would fail here.
    for (const char* name : {"Panel1", "Panel4", "Panel5", "Panel6"})
        EXPECT_EQ(form->Panel3->findChild<QLabel*>(name)->parentWidget(), form->Panel3) << name;
}

TEST_F(MainWindow, ChatLineIsShownAsPlainTextInMaroonAndTheEditEmptied) {
    auto form = Open();
    form->ChatEdit->setFocus();
    QTest::keyClicks(form->ChatEdit, "<b>hi</b> <a href='x'>there</a>");
    QTest::keyClick(form->ChatEdit, Qt::Key_Return);
    EXPECT_EQ(form->ChatEdit->text(), "");
    QTextBlock block = form->ChatText->document()->firstBlock();
    EXPECT_EQ(block.text(), "<b>hi</b> <a href='x'>there</a>");
    // The tags in the text already show that the line was not read as markup. The format is
    // checked as well, because a link or bold type could be set without a change in the
    // characters.
    QTextCharFormat format = block.begin().fragment().charFormat();
    EXPECT_EQ(format.foreground().color(), QColor(128, 0, 0));
    EXPECT_FALSE(format.isAnchor());
    EXPECT_NE(format.fontWeight(), QFont::Bold);
    // Without a link the line did not go out, and the grey line after it says so.
    ASSERT_EQ(form->ChatText->document()->blockCount(), 2);
    // The block after the typed line is the program's own note. Only its end is compared, so what
    // stands before the stars is left open.
    const QTextBlock notSent = block.next();
    EXPECT_TRUE(notSent.text().endsWith(" *** Not linked: not sent"));
    EXPECT_EQ(notSent.begin().fragment().charFormat().foreground().color(), QColor(128, 128, 128));

    form->AppendChatLine("second", RemoteChatColour);
    // The count goes from two to three: the typed line, the note and this one. Enter on the empty
    // edit must leave it at three, with no blank line and no further note.
    EXPECT_EQ(form->ChatText->document()->blockCount(), 3);
    QTextCharFormat second =
        form->ChatText->document()->lastBlock().begin().fragment().charFormat();
    EXPECT_EQ(second.foreground().color(), QColor(0, 0, 192));

    QTest::keyClick(form->ChatEdit, Qt::Key_Return); // Enter on an empty line changes nothing
    EXPECT_EQ(form->ChatText->document()->blockCount(), 3);
}

TEST_F(MainWindow, EmptyChatLinesKeepTheirPlaceInTheHistory) {
    auto form = Open();
    form->AppendChatLine("", RemoteChatColour); // a received "T" alone
    form->AppendChatLine("after", RemoteChatColour);
    form->AppendChatLine("", OwnChatColour);
    // A new document already holds one empty block. An empty first line could be lost in it, so
    // the text and the count are both checked: the first and third lines are empty and "after"
    // stands between them.
    EXPECT_EQ(form->ChatText->toPlainText(), "\nafter\n");
    EXPECT_EQ(form->ChatText->document()->blockCount(), 3);
}

TEST_F(MainWindow, ChatHistoryKeepsTheNewestTenThousandLinesInTheirColours) {
    auto form = Open();
    for (int n = 1; n <= 10005; ++n)
        form->AppendChatLine("line " + std::to_string(n), n % 2 ? RemoteChatColour : OwnChatColour);
    const QTextDocument* history = form->ChatText->document();
    ASSERT_EQ(history->blockCount(), 10000);
    EXPECT_EQ(history->firstBlock().text(), "line 6");
    EXPECT_EQ(history->lastBlock().text(), "line 10005");
    auto colour = [](const QTextBlock& block) {
        return block.begin().fragment().charFormat().foreground().color();
    };
    // Odd lines came from the other station, even ones were typed here.
    EXPECT_EQ(colour(history->firstBlock()), QColor(128, 0, 0));
    EXPECT_EQ(colour(history->firstBlock().next()), QColor(0, 0, 192));
    EXPECT_EQ(colour(history->lastBlock()), QColor(0, 0, 192));
}

TEST_F(MainWindow, AboutBoxShowsTheProgramName) {
    auto form = Open();
    QDialog* shown = nullptr;
    Seam.OnDialog = [&](QDialog* dialog) { shown = dialog; };
    form->About2->trigger();
    auto* about = qobject_cast<TForm6*>(shown);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(about->size(), QSize(388, 99));
    // Equal smallest and largest sizes mean that the box cannot be resized.
    EXPECT_EQ(about->minimumSize(), about->maximumSize());
    EXPECT_EQ(about->Label1->text(), "QUORVELANTE - Ver 0.06b");
    EXPECT_TRUE(about->Label1->font().bold());
    EXPECT_TRUE(about->Label1->alignment() & Qt::AlignHCenter);
    // The version the package carries, under the on-air caption, each named.
    EXPECT_EQ(about->Label2->text(),
              QString("Program version ") + AppVersion + "; on the air: Ver 0.06b");
    EXPECT_GE(about->Label2->y(), about->Label1->geometry().bottom());
}

TEST_F(MainWindow, EscapeClosesTheAboutBox) {
    auto form = Open();
    // This starts as true, so the test also fails if the dialog never opens or never becomes
    // visible, and not just when Escape is ignored.
    bool shownAfterEscape = true;
    Seam.OnDialog = [&](QDialog* dialog) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QTest::keyClick(dialog, Qt::Key_Escape);
        shownAfterEscape = dialog->isVisible();
    };
    form->About2->trigger();
    EXPECT_FALSE(shownAfterEscape);
}

TEST_F(MainWindow, ExitWritesTheDefaultSettingsAndCloses) {
    auto form = OpenWithoutSettingsFile();
    form->Exit1->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Probe(form->Station()).AppClosing(), 1);
    const QString text = ReadSettings();
    EXPECT_TRUE(text.startsWith("[Game]\r\nCompressedMoves=0\r\nReverseBoard=0\r\n"))
        << text.toStdString();
    // The values are those of the designed place, 248 and 104. The View section ends the file and
    // has three keys here: the record window was not opened, and no place is written for it.
    EXPECT_TRUE(text.endsWith("[View]\r\nMainFormTop=104\r\nMainFormLeft=248\r\nSounds=1\r\n"))
        << text.toStdString();
    // With no link up, closing asks nothing, and the save raised no error.
    EXPECT_TRUE(Seam.Boxes.empty());
}

TEST_F(MainWindow, PositionOrientationAndPlaceSurviveARestart) {
    std::string position;
    {
        auto form = Open();
        form->move(300, 200);
        // The king is put on the board directly and not by moves, so the position cannot be
        // mistaken for a starting one when it is compared after the restart.
        EditGame(form->Station().Session,
                 [&](TGame& g) { g.Board[SquareIndex(4, 3)] = WhiteKing; });
        position = form->Station().Session.Game().GetBoardText();
        QTest::mouseClick(form->Button(TToolButton::RotateBoard), Qt::LeftButton);
        ASSERT_EQ(form->Station().Settings.ReverseMask, 7);
        form->close();
    }
    // The settings file exists now, so Open leaves it alone and the window reads what the first
    // one saved.
    auto again = Open();
    EXPECT_EQ(again->pos(), QPoint(300, 200));
    EXPECT_EQ(again->Station().Settings.ReverseMask, 7);
    EXPECT_EQ(again->Station().Session.Game().GetBoardText(), position);
}

TEST_F(MainWindow, CloseWithALinkUpAsksAndNoKeepsTheProgram) {
    auto form = Open();
    // The state is set in the link table by hand: closing looks at the link state, so no engine or
    // other station is needed.
    WritableChannel(form->Station().Links, 0).LinkState = lsConnected;
    Seam.Answers = {false};
    // close() returns false when the window refuses the close event, which is how the No reaches
    // the caller.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Probe(form->Station()).AppClosing(), 0);
    EXPECT_EQ(form->Station().Links.Channel(0).LinkState, lsConnected);
    ASSERT_EQ(Seam.Texts("ask").size(), 1u);
    EXPECT_EQ(Seam.Texts("ask")[0],
              "Some connections are still active. Do you want to close the program?");
    // The file must still be exactly what Open wrote, so the question has to come before the save.
    EXPECT_EQ(ReadSettings(), DeadPortLines()); // nothing saved

    Seam.Answers = {true};
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(ReadSettings().contains("BoardInfo="));
}

TEST_F(MainWindow, EnterOnTheRealCloseQuestionKeepsTheProgramAndItsLink) {
    // With a callsign: the real boxes would otherwise open the first start's setup dialog.
    WriteSettings("[Station setup]\r\nIncomingCall=N0AAA\r\n");
    TDialogSeam realBoxes;
    // The window is declared after the seam that it uses, so it is destroyed first.
    TForm1 form(realBoxes, Dir.path() + "/");
    form.show();
    WritableChannel(form.Station().Links, 0).LinkState = lsConnected;
    QString asked;
    // The timer must be set before close(), which does not return while the box is open. The box
    // runs its own event loop, and in it the timer fires, finds the box as the active modal widget
    // and presses Enter.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        asked = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(form.close());
    EXPECT_EQ(asked, "Some connections are still active. Do you want to close the program?");
    // Enter presses the default button, and here that has to be No: a key struck by habit must not
    // drop a link.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Probe(form.Station()).AppClosing(), 0);
    EXPECT_EQ(form.Station().Links.Channel(0).LinkState, lsConnected);
}

TEST_F(MainWindow, SettingsFileThatCannotBeWrittenIsReportedAndTheWindowStillCloses) {
    WriteSettings("[View]\r\nMainFormTop=120\r\n");
    auto form = Open();
    {
        // A full disk stops the save, even for root.
        const TFileSizeLimit fullDisk(4);
        EXPECT_TRUE(form->close());
    }
    EXPECT_FALSE(form->isVisible());
    const auto errors = Seam.Texts("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(SettingsPath().toStdString()), std::string::npos) << errors[0];
    // The old file must come through a failed save whole, with its 120 still in it, and not cut
    // short or emptied. The error names the file so that the operator knows which one was meant.
    EXPECT_EQ(ReadSettings(), DeadPortLines() + "[View]\r\nMainFormTop=120\r\n");
}

TEST_F(MainWindow, AttentionIconWhileMinimisedAndBackOnRestore) {
    auto form = Open();
    TStation& st = form->Station();
    // The cache key tells whether two icons are the same one without comparing pixels. The
    // window's icon is a copy from the list and shares its key.
    const qint64 normal = form->AppIconList[0].cacheKey();
    EXPECT_EQ(form->windowIcon().cacheKey(), normal);
    form->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(Probe(st).AppMinimized(), 1);
    // Activity changes the icon here because the window is minimised. The current icon's number is
    // its index in AppIconList: 0 for the normal one, 1 for attention. Restoring the window puts
    // it back to 0 without a further call.
    Probe(st).NotifyActivity();
    EXPECT_EQ(Probe(st).CurrentAppIcon(), 1);
    EXPECT_EQ(form->windowIcon().cacheKey(), form->AppIconList[1].cacheKey());
    form->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(Probe(st).AppMinimized(), 0);
    EXPECT_EQ(Probe(st).CurrentAppIcon(), 0);
    EXPECT_EQ(form->windowIcon().cacheKey(), normal);
}

TEST_F(MainWindow, IconsAreDrawnDiscsAndTheAttentionIconDiffers) {
    auto form = Open();
    const QImage normal = form->AppIconList[0].pixmap(16, 16).toImage();
    const QImage attention = form->AppIconList[1].pixmap(16, 16).toImage();
    ASSERT_EQ(normal.size(), QSize(16, 16));
    EXPECT_GT(qAlpha(normal.pixel(8, 8)), 200); // the disc's middle
    EXPECT_EQ(qAlpha(normal.pixel(0, 0)), 0);   // round: the corner is clear
    EXPECT_NE(normal, attention);
    const QColor corner = attention.pixelColor(12, 14); // the yellow triangle
    // Yellow is high in red and green and low in blue, so limits are enough and the exact shade
    // may change.
    EXPECT_GT(corner.red(), 200);
    EXPECT_GT(corner.green(), 150);
    EXPECT_LT(corner.blue(), 100);
}

TEST(ErrorGuard, EscapingErrorIsReportedWithItsTextAndDeliveryGoesOn) {
    QString reported;
    auto report = [&](const QString& text) { reported = text; };
    // The return type is written out because a lambda that only throws would otherwise return
    // void. An exception gives false and its text goes to the report; a delivery that succeeds
    // returns its own result and reports nothing.
    EXPECT_FALSE(
        DeliverGuarded([]() -> bool { throw std::runtime_error("Cannot write x.ini"); }, report));
    EXPECT_EQ(reported, "Cannot write x.ini");
    reported.clear();
    EXPECT_TRUE(DeliverGuarded([] { return true; }, report));
    EXPECT_TRUE(reported.isEmpty());
    // An int is no std::exception and has no text of its own, yet it must be caught as well and
    // reported with some text.
    EXPECT_FALSE(DeliverGuarded([]() -> bool { throw 42; }, report));
    EXPECT_FALSE(reported.isEmpty());
}

TEST(DialogSeam, RealBoxesCarryTheProgramCaptionTheirTextAndTheirButtons) {
    struct Case {
        const char* kind;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        // The button Enter presses, and with it the answer of a question.
        QMessageBox::StandardButton defaultButton;
        std::function<bool(TDialogSeam&)> show;
    };
    // Boxes with OK alone give no answer. This wrapper returns true for them, so the table can
    // hold them beside the questions and one comparison at the end serves both.
    const auto ok = [](auto show) {
        return [show](TDialogSeam& s) {
            show(s);
            return true;
        };
    };
    const Case cases[] = {
        {"warn", QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok,
         ok([](TDialogSeam& s) { s.Warn(nullptr, "text"); })},
        {"inform", QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
         ok([](TDialogSeam& s) { s.Inform(nullptr, "text"); })},
        {"ask", QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
         [](TDialogSeam& s) { return s.Ask(nullptr, "text"); }},
        {"ask, No by default", QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No,
         [](TDialogSeam& s) { return s.Ask(nullptr, "text", TDefaultAnswer::No); }},
        {"error", QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
         ok([](TDialogSeam& s) { s.ShowError(nullptr, "text"); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TDialogSeam seam;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        int width = 0;
        // Read the box while it is up, then close it with Enter as the operator would.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            width = box->width();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            // defaultButton() is null for a box without one. The value then stays NoButton and the
            // comparison below fails.
            if (box->defaultButton()) defaultButton = box->standardButton(box->defaultButton());
            QTest::keyClick(box, Qt::Key_Return);
        });
        const bool answer = c.show(seam);
        EXPECT_EQ(title, "QUORVELANTE - Ver 0.06b");
        EXPECT_EQ(text, "text");
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(defaultButton, c.defaultButton);
        // Enter takes the default button, so the answer follows from it: true for Yes and for the
        // boxes with OK alone, false where No is the default.
        EXPECT_EQ(answer, c.defaultButton != QMessageBox::No);
        // Wide enough for the title in a bold title bar font beside the title bar's buttons.
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The 4 * 24 adds 96 pixels for the title bar's buttons, so a box sized by its short text
        // alone would be too narrow.
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 4 * 24);
    }
}
