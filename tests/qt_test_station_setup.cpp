// The station setup dialog for real, offscreen: its controls in their groups, the upper-case
// fields, every check typed in, the restart note, Cancel, and from the main window's menu the
// reconnection to the test engine when the address text changed.
#include "app/about.h"
#include "app/checkers_main.h"
#include "app/station_windows.h"
#include "dialogs/connect_form.h"
#include "dialogs/station_setup.h"
#include "support/linked_station.h"
#include "support/program_window.h"
#include "support/setup_cases.h"
#include "support/test_engine.h"
#include "support/test_seam.h"
#include "tests/support/station_internals.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Types and clicks through the real station setup dialog and checks what reaches the station, the
// settings file and the engine connection. The first tests run it on a recorded station held by
// SetupDialog; the later ones start the main window, several of them against a TTestEngine on a
// real port. In both, the test's own steps sit in the seam's OnDialog callback, which must be set
// before the operation that opens the dialog, because it runs inside that call. Checks of the
// dialog can therefore follow at once, while engine traffic is polled for up to Deadline
// milliseconds.
constexpr int Deadline = 5000;

// Turns a member pointer of TSetupValues into the edit that shows it, so a table of cases can name
// a value and the test finds its widget. The edits' numbers do not follow their order on the form:
// BeaconInterval is Edit1 and IncomingCall is Edit2.
QLineEdit* EditFor(TForm2& d, std::string TSetupValues::*field) {
    using V = TSetupValues;
    if (field == &V::IncomingCall) return d.Edit2;
    if (field == &V::BeaconCall) return d.Edit4;
    if (field == &V::BeaconDigi) return d.Edit3;
    if (field == &V::BeaconInterval) return d.Edit1;
    if (field == &V::BeaconPorts) return d.Edit5;
    if (field == &V::AGWHost) return d.Edit6;
    if (field == &V::AGWPort) return d.Edit7;
    // A member not matched above ends here, so a new string field needs a line of its own or its
    // cases would be typed into Edit8.
    return d.Edit8;
}

// Types over what a field holds, as an operator would.
void TypeOver(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    // Backspace on the full selection empties the field, so an empty text clears it too; keyClicks
    // alone would send nothing for "".
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Key events and not setText, because the upper-casing applies to letters that are typed and
    // leaves text that was filled in as it is.
    QTest::keyClicks(edit, text);
}

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// The search is recursive, so labels inside the group boxes are found too. Returns null when no
// label has the field as its buddy, and callers have to check that first.
QLabel* BuddyOf(QWidget* dialog, QWidget* field) {
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->buddy() == field) return label;
    return nullptr;
}

// A first-started station in a folder of its own, linked to nothing but with its engine
// connection up, and its setup dialog.
struct SetupDialog {
    // Declared first and so destroyed last: the station is gone before its directory is removed.
    // In the same way Dialog, declared after Seam, goes before the seam it was built with.
    QTemporaryDir Folder;
    std::unique_ptr<TRecordedStation> S;
    TTestSeam Seam;
    std::unique_ptr<TForm2> Dialog;

    SetupDialog() {
        S = std::make_unique<TRecordedStation>(Folder.path().toStdString() + "/");
        S->Station.FormCreate();
        EngineUp(*S);
        Dialog = std::make_unique<TForm2>(Seam);
    }
    TStation& St() { return S->Station; }
    // Tells only that the file exists. The folder starts empty, so this means "saved" as long as
    // the test has not written the file itself.
    bool SettingsSaved() const { return QFile::exists(Folder.filePath(SettingsFileName)); }

    // Opens the dialog from the menu item's operation; the test works it while it is shown.
    // True when it closed with OK.
    bool Open(const std::function<void(TForm2&)>& work) {
        bool accepted = false;
        // Set anew by each Open, since it refers to this call's accepted and work, which end with
        // the call.
        Seam.OnDialog = [&](QDialog* shown) {
            shown->show();
            // A failed ASSERT leaves this lambda and not the test: work is then skipped and
            // accepted stays false.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
            work(*static_cast<TForm2*>(shown));
            // Accepting or rejecting sets the result at once, so it can be read straight after
            // work without running the event loop.
            accepted = shown->result() == QDialog::Accepted;
        };
        RunStationSetup(St(), *Dialog, Seam);
        return accepted;
    }
};

TEST(StationSetupDialog, ControlsCarryTheirCaptionsInTheirGroups) {
    SetupDialog t;
    TForm2& d = *t.Dialog;
    EXPECT_EQ(d.windowTitle(), "Station Setup");
    struct Field {
        QLineEdit* Edit;
        const char* Name;
        const char* Caption;
        const char* Group; // nullptr: outside the groups
    };
    const Field fields[] = {
        {d.Edit2, "Edit2", "My Callsign", nullptr},
        {d.Edit4, "Edit4", "Destination", "Beacon Setup"},
        {d.Edit3, "Edit3", "Digipeaters", "Beacon Setup"},
        {d.Edit1, "Edit1", "Interval", "Beacon Setup"},
        {d.Edit5, "Edit5", "Ports", "Beacon Setup"},
        {d.Edit6, "Edit6", "AGW Host", "Setup"},
        {d.Edit7, "Edit7", "AGW Port", "Setup"},
        {d.Edit8, "Edit8", "Paclen", "Setup"},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.Caption);
        EXPECT_EQ(f.Edit->objectName(), f.Name);
        QLabel* label = BuddyOf(&d, f.Edit);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), f.Caption);
        // With no accessible name of its own, a label is announced by its text, which is the
        // caption just checked.
        EXPECT_TRUE(label->accessibleName().isEmpty());
        auto* group = qobject_cast<QGroupBox*>(f.Edit->parentWidget());
        // Edit2 is not in a group box, so the cast gives null and two empty strings are compared.
        // If it slipped into a group, that group's title would appear here and fail the check.
        EXPECT_EQ(group ? group->title() : QString(), f.Group ? QString(f.Group) : QString());
    }
    QStringList texts;
    for (QLabel* label : d.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Minutes"));
    EXPECT_TRUE(texts.contains("(Separated with comma)"));
    EXPECT_EQ(d.CheckBox1->text(), "Compressed movements");
    EXPECT_EQ(qobject_cast<QGroupBox*>(d.CheckBox1->parentWidget())->title(), "Setup");
    EXPECT_EQ(d.Button1->text(), "OK");
    EXPECT_EQ(d.Button2->text(), "Cancel");
    EXPECT_FALSE(d.isVisible()); // shown only by the menu item
}

TEST(StationSetupDialog, TabGoesDownTheFieldsAndEnterConfirmsWhileEscapeCancels) {
    SetupDialog t;
    TForm2& d = *t.Dialog;
    const std::vector<QWidget*> order{d.Edit2, d.Edit4, d.Edit3,     d.Edit1,   d.Edit5,  d.Edit6,
                                      d.Edit7, d.Edit8, d.CheckBox1, d.Button1, d.Button2};
    // The focus chain is a ring through all the dialog's widgets, labels and group boxes included,
    // so those without the TabFocus bit are left out. The size limit ends the walk even if the
    // ring does not lead back to Edit2.
    std::vector<QWidget*> chain{d.Edit2};
    for (QWidget* w = d.Edit2->nextInFocusChain(); w != d.Edit2 && chain.size() < order.size();
         w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
    EXPECT_EQ(chain, order);

    // And so the keys go, from "My Callsign", where every opening starts.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        EXPECT_FALSE(t.Open([&](TForm2& form) {
            form.activateWindow();
            // The application has a focus widget only while one of its windows is active, so the
            // keys have to wait for this.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            // The first opening ends with the focus on Cancel, so the second shows that the focus
            // is put back and does not stay where it was.
            ASSERT_EQ(QApplication::focusWidget(), form.Edit2);
            // Runs up to order.size() inclusive: with 11 stops, i = 11 gives index 0, so the last
            // Tab has to lead from Button2 round to Edit2.
            for (size_t i = 1; i <= order.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]) << i;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), order.back());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // from Cancel
        }));
    }

    EXPECT_FALSE(t.Open([](TForm2& form) {
        TypeOver(form.Edit4, "CQ");
        QTest::keyClick(form.Edit4, Qt::Key_Escape);
    }));
    EXPECT_EQ(t.St().Beacon.Call, "BEACON");
    EXPECT_TRUE(t.Open([](TForm2& form) {
        TypeOver(form.Edit4, "CQ");
        // A line edit lets Return through to the dialog, which presses its default button.
        // Acceptance here shows that this button is OK.
        QTest::keyClick(form.Edit4, Qt::Key_Return);
    }));
    EXPECT_EQ(t.St().Beacon.Call, "CQ");
}

TEST(StationSetupDialog, LettersTypedBecomeCapitalsInTheCallsignAndPortFieldsOnly) {
    SetupDialog t;
    t.Open([](TForm2& d) {
        // The last four pairs expect small letters to stay. Edit5, the beacon ports, raises its
        // letters, but Edit7, the engine's port, does not; an "x" in a number field is also not
        // refused while typing, as the checks come with OK.
        const std::vector<std::tuple<QLineEdit*, QString, QString>> cases{
            {d.Edit2, "g0abc-7", "G0ABC-7"},
            {d.Edit4, "cq", "CQ"},
            {d.Edit3, "wide1-1, relay", "WIDE1-1, RELAY"},
            {d.Edit5, "1,x", "1,X"},
            {d.Edit6, "localhost", "localhost"},
            {d.Edit1, "x", "x"},
            {d.Edit7, "x", "x"},
            {d.Edit8, "x", "x"},
        };
        for (const auto& [edit, typed, shown] : cases) {
            TypeOver(edit, typed);
            EXPECT_EQ(edit->text(), shown) << edit->objectName().toStdString();
        }
        Click(d.Button2);
    });
}

TEST(StationSetupDialog, EachCheckTypedInAnswersWithItsMessageAndKeepsTheDialogOpen) {
    for (const TSetupCase& c : SetupCases()) {
        SCOPED_TRACE(std::string(c.FieldName) + " \"" + c.Text + "\"");
        // A new station for each case, so neither a value saved by an accepted case nor a warning
        // from a refused one carries over to the next.
        SetupDialog t;
        const QString typed = QString::fromStdString(c.Text);
        bool stayedOpen = false;
        QString kept;
        const bool accepted = t.Open([&](TForm2& d) {
            TypeOver(EditFor(d, c.Field), typed);
            Click(d.Button1);
            // Visibility and text are read before Cancel, which hides the dialog and would make a
            // refused OK look like an accepted one.
            stayedOpen = d.isVisible();
            kept = EditFor(d, c.Field)->text();
            if (stayedOpen) Click(d.Button2);
        });
        const std::vector<std::string> warnings = t.Seam.Texts("warn");
        // A case without a message is a valid entry: OK must close the dialog and write the file.
        if (c.Message.empty()) {
            EXPECT_TRUE(warnings.empty());
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(t.SettingsSaved());
            continue;
        }
        // The whole list is compared, so a second warning from another check would fail as well.
        EXPECT_EQ(warnings, std::vector<std::string>{c.Message});
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(kept, typed);
        EXPECT_FALSE(accepted);
        EXPECT_FALSE(t.SettingsSaved());
        // The station was started without a settings file, so the default values mean that nothing
        // of the refused entry reached it.
        EXPECT_TRUE(t.St().StationSetupValues() == DefaultSetupValues());
    }
}

TEST(StationSetupDialog, OpeningShowsTheValuesInForceAndCancelChangesNothing) {
    SetupDialog t;
    t.St().Settings.IncomingCall = "G0ABC";
    t.St().Beacon.Digi = "WIDE1-1";
    t.St().Settings.CompressedMoves = 1;
    const TSetupValues inForce = t.St().StationSetupValues();
    // Both openings use the same TForm2, whose fields still hold N0NEW and 8001 after the first.
    // The comparison with inForce on the second shows that they are filled again from the station.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        t.Open([&](TForm2& d) {
            EXPECT_TRUE(d.Typed() == inForce);
            EXPECT_EQ(d.Edit2->text(), "G0ABC");
            EXPECT_EQ(d.Edit7->text(), "8000");
            EXPECT_TRUE(d.CheckBox1->isChecked());
            TypeOver(d.Edit2, "N0NEW");
            TypeOver(d.Edit7, "8001");
            TypeOver(d.Edit3, "");
            Click(d.CheckBox1);
            Click(d.Button2);
        });
        EXPECT_TRUE(t.St().StationSetupValues() == inForce);
        EXPECT_FALSE(t.SettingsSaved());
        // The port in force is 8000 and 8001 was typed; with OK such a change would reconnect, so
        // the link staying up shows that Cancel did not act on it.
        EXPECT_TRUE(t.S->Transport.Connected);
        EXPECT_TRUE(t.Seam.Boxes.empty());
    }
}

// A callsign in small letters in the file is not turned into another one unseen (which then
// differed from the one in use and gave the restart note): the check says it is not valid.
TEST(StationSetupDialog, ValuesFromTheFileStayAsWrittenAndOnlyLettersTypedBecomeCapitals) {
    SetupDialog t;
    {
        // The block ends the QFile's life, which flushes and closes the file before LoadSettings
        // reads it.
        QFile ini(t.Folder.filePath(SettingsFileName));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Station setup]\r\nIncomingCall=n0abc\r\nBeaconDigi=wide1-1\r\n");
    }
    // FormCreate ran in SetupDialog's constructor, before this file existed, so the settings have
    // to be loaded again.
    Probe(t.St()).LoadSettings();
    ASSERT_EQ(t.St().Settings.MyCall, "n0abc");
    const TSetupValues fromFile = t.St().StationSetupValues();
    EXPECT_FALSE(t.Open([](TForm2& d) {
        EXPECT_EQ(d.Edit2->text(), "n0abc");
        EXPECT_EQ(d.Edit3->text(), "wide1-1");
        // OK is expected to be refused and leave the dialog open, so Cancel is needed to end it.
        Click(d.Button1);
        Click(d.Button2);
    }));
    EXPECT_EQ(t.Seam.Texts("warn"), std::vector<std::string>{"Invalid incoming callsign!"});
    EXPECT_EQ(t.Seam.Texts("inform"), std::vector<std::string>{});
    EXPECT_TRUE(t.St().StationSetupValues() == fromFile);
    // Letters typed among them become capitals; the rest stays as it was.
    EXPECT_FALSE(t.Open([](TForm2& d) {
        d.Edit2->setFocus();
        // End drops any selection and puts the cursor behind the text; with the field still
        // selected, the typed letters would replace "n0abc".
        QTest::keyClick(d.Edit2, Qt::Key_End);
        QTest::keyClicks(d.Edit2, "-q");
        EXPECT_EQ(d.Edit2->text(), "n0abc-Q");
        d.Edit3->setFocus();
        QTest::keyClick(d.Edit3, Qt::Key_Home);
        QTest::keyClicks(d.Edit3, "relay,");
        EXPECT_EQ(d.Edit3->text(), "RELAY,wide1-1");
        Click(d.Button2);
    }));
}

TEST(StationSetupDialog, RestartNoteOnlyWhileTheTypedCallsignIsNotTheOneInUse) {
    SetupDialog t;
    // The saved callsign and the one in use start out equal and are not NOCALL, because a station
    // in use as NOCALL would take the typed callsign at once and give no note.
    t.St().Settings.IncomingCall = t.St().Settings.MyCall = "G0OLD";
    struct Step {
        const char* Callsign; // typed over, or nullptr to leave it
        bool Note;
    };
    // The steps build on each other and their order matters. The third types nothing and finds
    // G0ABC saved by the second; the note comes again because the callsign in use is still G0OLD.
    // The fourth types G0OLD back, and the note stops.
    const Step steps[] = {
        {nullptr, false}, // as filled
        {"G0ABC", true},  // changed
        {nullptr, true},  // still not the callsign in use
        {"G0OLD", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Callsign ? step.Callsign : "as filled");
        t.Seam.Boxes.clear();
        EXPECT_TRUE(t.Open([&](TForm2& d) {
            if (step.Callsign) TypeOver(d.Edit2, step.Callsign);
            TypeOver(d.Edit4, "CQ"); // beacon changes leave the engine connection alone
            Click(d.Button1);
        }));
        EXPECT_EQ(t.Seam.Texts("inform"),
                  step.Note ? std::vector<std::string>{RestartNote} : std::vector<std::string>{});
        EXPECT_EQ(t.St().Settings.MyCall, "G0OLD");
        EXPECT_TRUE(t.S->Transport.Connected);
    }
    // No note when a check fails.
    t.Seam.Boxes.clear();
    t.Open([](TForm2& d) {
        TypeOver(d.Edit2, "N0NEW");
        // The check refuses 19, while N0NEW alone would bring the note, so the note must wait
        // until the checks have passed.
        TypeOver(d.Edit8, "19");
        Click(d.Button1);
        Click(d.Button2);
    });
    EXPECT_EQ(t.Seam.Texts("inform"), std::vector<std::string>{});
}

// A station still without a callsign takes the one typed at once: no restart note, and the
// engine is told of it on the connection that is up.
TEST(StationSetupDialog, ACallsignSetWhileTheStationIsNocallIsRegisteredAtOnce) {
    SetupDialog t; // in use: NOCALL
    ASSERT_EQ(t.St().Settings.MyCall, "NOCALL");
    EXPECT_TRUE(t.Open([](TForm2& d) {
        TypeOver(d.Edit2, "G0ABC-3");
        Click(d.Button1);
    }));
    EXPECT_EQ(t.Seam.Texts("inform"), std::vector<std::string>{});
    EXPECT_EQ(t.St().Settings.MyCall, "G0ABC-3");
    const std::vector<TAGWFrame> frames = WrittenFrames(*t.S);
    // One frame in all: in the AGW protocol 'X' registers a callsign, and it goes out with the new
    // one without a fresh login.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].DataKind, 'X');
    EXPECT_EQ(frames[0].CallFrom, "G0ABC-3");
}

// --- From the main window, with the test engine ----------------------------------------------

TEST(StationSetupWindow, SettingsMenuSitsBetweenFileAndViewAndTheDialogIsMadeHiddenFirst) {
    // The second argument is the engine's port; this test looks only at menus and dialogs and
    // starts no engine.
    TProgramWindow p("N0AAA", 1);
    QStringList menus;
    for (QAction* action : p.Form->menuBar()->actions())
        menus << action->text();
    // Alt and the underlined letter open each menu.
    EXPECT_EQ(menus, (QStringList{"&File", "&Settings", "&View", "&Game", "&Help", "&About"}));
    QMenu* settings = p.Form->menuBar()->actions()[1]->menu();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->actions().size(), 1);
    EXPECT_EQ(settings->actions()[0], p.Form->Stationsetup1);
    EXPECT_EQ(p.Form->Stationsetup1->text(), "&Station Setup");

    ASSERT_NE(p.Form->Form2, nullptr);
    EXPECT_FALSE(p.Form->Form2->isVisible());
    // Qt adds children in the order they are created, so a lower index means made earlier: Form2,
    // then Form6, then Form4.
    const QObjectList children = p.Form->children();
    EXPECT_LT(children.indexOf(static_cast<QObject*>(p.Form->Form2)),
              children.indexOf(static_cast<QObject*>(p.Form->Form6)));
    EXPECT_LT(children.indexOf(static_cast<QObject*>(p.Form->Form6)),
              children.indexOf(static_cast<QObject*>(p.Form->Form4)));
}

// A program started in a folder of its own with the settings given (none when empty); the
// seam works the first start's setup dialog while it is shown.
struct TFirstStart {
    QTemporaryDir Folder;
    TTestSeam Seam;
    std::unique_ptr<TForm1> Form;
    int Dialogs = 0;

    void Start(const std::string& settings, const std::function<void(TForm2&)>& work) {
        if (!settings.empty()) {
            QFile ini(Folder.filePath(SettingsFileName));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(settings.c_str());
        }
        // Has to be set before the window is built, because the first start's dialog opens inside
        // TForm1's constructor.
        Seam.OnDialog = [this, work](QDialog* shown) {
            // Counts dialogs of any kind, so an expected 1 also rules out another dialog beside
            // the setup.
            ++Dialogs;
            shown->show();
            if (auto* setup = qobject_cast<TForm2*>(shown)) work(*setup);
        };
        Form = std::make_unique<TForm1>(Seam, Folder.path() + "/");
        // Cleared so that dialogs opened later in the test are neither counted nor worked.
        Seam.OnDialog = nullptr;
        Form->show();
    }
    // Gives an empty string when the file cannot be opened, so a search for a saved line fails as
    // it should.
    std::string Settings() const {
        QFile ini(Folder.filePath(SettingsFileName));
        return ini.open(QIODevice::ReadOnly) ? ini.readAll().toStdString() : std::string();
    }
};

TEST(FirstStart, WithoutACallsignTheSetupOpensBeforeTheEngineHearsAnythingAndItsCallUsedAtOnce) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    const std::string port = std::to_string(engine.Port());
    // No settings file at all, and one whose callsign is still NOCALL.
    for (const std::string& settings :
         {std::string(),
          "[Station setup]\r\nIncomingCall=NOCALL\r\n[TNC setup]\r\nAGWPort=" + port + "\r\n"}) {
        SCOPED_TRACE(settings.empty() ? "no settings file" : "NOCALL");
        TFirstStart p;
        bool engineSilent = false;
        // One engine serves both rounds and its count keeps closed connections, so the second
        // round does not start from 0; silence means no increase over this number.
        const int clientsBefore = engine.ClientCount();
        p.Start(settings, [&](TForm2& d) {
            // Time enough for a connection had one been opened.
            QTest::qWait(100);
            engineSilent = engine.ClientCount() == clientsBefore;
            EXPECT_TRUE(d.CallNeeded->isVisible());
            EXPECT_EQ(d.CallNeeded->text().toStdString(), CallNeededText);
            EXPECT_EQ(d.Edit2->text(), "NOCALL");
            TypeOver(d.Edit2, "n0abc");
            // Without a settings file the window cannot know the test engine's port, so it is
            // typed here for the connection that follows OK.
            TypeOver(d.Edit7, QString::fromStdString(port));
            Click(d.Button1);
        });
        EXPECT_EQ(p.Dialogs, 1);
        EXPECT_TRUE(engineSilent);
        // The callsign is taken at once: no restart note.
        EXPECT_TRUE(p.Seam.Boxes.empty());
        EXPECT_EQ(p.Form->windowTitle().toStdString(), "QUORVELANTE - Ver 0.06b - N0ABC");
        EXPECT_EQ(p.Form->Station().Settings.MyCall, "N0ABC");
        EXPECT_NE(p.Settings().find("IncomingCall=N0ABC"), std::string::npos);
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine.ClientOf("N0ABC") >= 0; }, Deadline));
        EXPECT_FALSE(p.Form->Form2->CallNeeded->isVisible());
        p.Form->close();
    }
}

TEST(FirstStart, ACancelledSetupSendsNoBeaconAndAStationWithACallsignIsNotAsked) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    const std::string port = std::to_string(engine.Port());

    TFirstStart unset;
    unset.Start("[Station setup]\r\nIncomingCall=NOCALL\r\n[TNC setup]\r\nAGWPort=" + port + "\r\n",
                [](TForm2& d) { Click(d.Button2); });
    EXPECT_EQ(unset.Dialogs, 1);
    EXPECT_EQ(unset.Form->windowTitle().toStdString(), AppCaption);
    // Waits until the engine has described its ports; before that, a missing beacon could simply
    // mean there was no port to send it on.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !unset.Form->Station().Engine.Ports().empty(); }, Deadline));
    QTest::mouseClick(unset.Form->Button(TToolButton::SendBeacon), Qt::LeftButton);
    QTest::qWait(200);
    // AGW sends unconnected text as 'M', or as 'V' when it goes via digipeaters, so both kinds are
    // checked.
    EXPECT_TRUE(engine.FramesOfKind(0, 'M').empty());
    EXPECT_TRUE(engine.FramesOfKind(0, 'V').empty());
    EXPECT_EQ(unset.Form->Panel(TPanel::Hint)->text().toStdString(), NoCallBeaconText);
    unset.Form->close();

    TFirstStart set;
    // The callback does nothing, but Start counts the dialog before calling it, so an unwanted
    // setup would still show in Dialogs.
    set.Start("[Station setup]\r\nIncomingCall=N0AAA-7\r\n[TNC setup]\r\nAGWPort=" + port + "\r\n",
              [](TForm2&) {});
    EXPECT_EQ(set.Dialogs, 0);
    EXPECT_EQ(set.Form->windowTitle().toStdString(), "QUORVELANTE - Ver 0.06b - N0AAA-7");
    set.Form->close();
}

TEST(StationSetupWindow, AltSOpensSettingsAndSOpensTheDialogWhichEscapeCloses) {
    TProgramWindow p("N0AAA", 1);
    p.Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.Form.get()));
    QMenu* settings = p.Form->menuBar()->actions()[1]->menu();
    QTest::keyClick(p.Form.get(), Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isVisible(); }, Deadline));
    bool shown = false;
    // Set before the S key is sent, because the dialog opens and closes within that key click and
    // shown is checked right after it.
    p.Seam.OnDialog = [&](QDialog* dialog) {
        ASSERT_EQ(dialog, p.Form->Form2);
        shown = true;
        dialog->show();
        QTest::keyClick(p.Form->Form2->Edit2, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    };
    QTest::keyClick(settings, Qt::Key_S);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(settings->isVisible());
    EXPECT_EQ(p.Form->Form2->result(), QDialog::Rejected);
}

class StationSetupEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Engine.Start());
        P = std::make_unique<TProgramWindow>("N0AAA", Engine.Port());
        // The port answer shows that the first login is through, so the tests start from one
        // settled connection, client 0.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !P->St().Engine.Ports().empty(); }, Deadline));
        ASSERT_EQ(Engine.ClientCount(), 1);
    }
    // The window is closed first, while the engine it is connected to still runs.
    void TearDown() override { P.reset(); }
    TTestEngine Engine;
    std::unique_ptr<TProgramWindow> P;
};

TEST_F(StationSetupEngine, PortTypedWithALeadingZeroReconnectsRegisteringTheCallsignInUse) {
    // The leading zero changes the text and not the number: for port 8000 it would be "08000",
    // still 8000. The reconnection therefore shows that the text is what is compared.
    const QString port = "0" + QString::number(Engine.Port());
    P->Setup([&](TForm2& d) {
        TypeOver(d.Edit2, "N0NEW");
        TypeOver(d.Edit7, port);
        Click(d.Button1);
    });
    EXPECT_EQ(P->Seam.Texts("inform"), std::vector<std::string>{RestartNote});
    EXPECT_EQ(P->St().Settings.IncomingCall, "N0NEW");
    // The count rises when the socket connects, and the callsign arrives later in a frame, so both
    // are awaited before Call is read.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Engine.ClientCount() == 2 && !Engine.Client(1).Call.empty(); }, Deadline));
    EXPECT_EQ(Engine.Client(0).Socket, nullptr); // the first connection was closed
    EXPECT_EQ(Engine.Client(1).Call, "N0AAA");
    EXPECT_EQ(Engine.ClientOf("N0NEW"), -1);
    EXPECT_EQ(P->St().Settings.AGWPort, Engine.Port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return P->St().Engine.State() == tncActive; }, Deadline));
}

TEST_F(StationSetupEngine, BeaconChangesAloneLeaveTheEngineConnectionAlone) {
    P->Setup([&](TForm2& d) {
        TypeOver(d.Edit4, "CQ");
        TypeOver(d.Edit3, "wide1-1");
        TypeOver(d.Edit1, "5");
        TypeOver(d.Edit5, "1,2");
        Click(d.Button1);
    });
    EXPECT_TRUE(P->Seam.Boxes.empty());
    EXPECT_EQ(P->St().Beacon.Call, "CQ");
    EXPECT_EQ(P->St().Beacon.Digi, "WIDE1-1");
    EXPECT_EQ(P->St().Beacon.Interval, 5);
    EXPECT_EQ(P->St().Beacon.Ports, "1,2");
    QTest::qWait(1500); // more than a tick, in which a dropped connection would be re-opened
    EXPECT_EQ(Engine.ClientCount(), 1);
    EXPECT_NE(Engine.Client(0).Socket, nullptr);
    EXPECT_EQ(P->St().Engine.State(), tncActive);
}

} // namespace
