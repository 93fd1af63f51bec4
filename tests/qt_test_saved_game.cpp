// Saved games from the main window: the real file dialogs with their one file type and the
// ".sav" added to a bare name, loading while linked over the test engine, and a new operator's
// first evening: callsign set in the dialog, restart, a call, moves, chat, a saved game that
// is loaded again after the next start.
#include "base/dialog_seam.h"
#include "dialogs/connect_form.h"
#include "dialogs/saved_game.h"
#include "dialogs/station_setup.h"
#include "support/closed_port.h"
#include "support/dialog_state.h"
#include "support/file_size_limit.h"
#include "support/position_builder.h"
#include "support/program_window.h"
#include "support/test_engine.h"
#include "tests/support/station_internals.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Deadline = 5000;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameFileDialogs, OfferTheGameFilesInTheFolderAndGiveABareNameTheExtension) {
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath();
    QFile(folder + "/old.sav").open(QIODevice::WriteOnly);
    const QString filter = "Game save files (*.sav)";
    TDialogSeam seam;
    struct Case {
        bool Save;
        QString Typed;
        QString Chosen;
    };
    const Case cases[] = {
        {true, "evening", folder + "/evening.sav"},
        {true, "evening.txt", folder + "/evening.txt"},
        {true, "", ""},
        {false, "old", folder + "/old.sav"},
        {false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.Save ? "save " : "open ") + c.Typed.toStdString());
        QString chosen;
        QStringList filters;
        QString shownFolder;
        QFileDialog::AcceptMode mode{};
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            shownFolder = dialog->directory().absolutePath();
            mode = dialog->acceptMode();
            if (c.Typed.isEmpty()) return dialog->reject();
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(c.Typed);
            static_cast<QDialog*>(dialog)->accept(); // as the "Save" or "Open" button does
        });
        chosen = c.Save ? seam.ChooseSaveFile(nullptr, folder, filter)
                        : seam.ChooseOpenFile(nullptr, folder, filter);
        EXPECT_EQ(chosen, c.Chosen);
        EXPECT_EQ(filters, QStringList{filter});
        EXPECT_EQ(shownFolder, folder);
        EXPECT_EQ(mode, c.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    }
}

TEST(GameFileDialogs, KeepTheirStateInTheFolderGivenAndNotInTheUsersSettings) {
    QTemporaryDir programFolder;
    KeepDialogStateIn(programFolder.path());
    // Where Qt's own dialog state goes now.
    EXPECT_EQ(QSettings(QSettings::UserScope, "QtProject").fileName(),
              programFolder.filePath("QtProject.conf"));
    TDialogSeam seam;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    EXPECT_EQ(seam.ChooseOpenFile(nullptr, programFolder.path(), "Game save files (*.sav)"), "");
    EXPECT_TRUE(QFile::exists(programFolder.filePath("QtProject.conf")));
    KeepDialogStateIn(TestDialogStateFolder());
    EXPECT_EQ(QSettings(QSettings::UserScope, "QtProject").fileName(),
              QDir(TestDialogStateFolder()).filePath("QtProject.conf"))
        << "the tests' dialogs keep theirs in a folder of the run";
}

std::string BoardInProgress() {
    return GameInProgress().GetBoardText();
}

// The board messages a client sent, in order.
std::vector<std::string> BoardMessages(const TTestEngine& engine, int client) {
    std::vector<std::string> boards;
    for (const TAGWFrame& frame : engine.FramesOfKind(client, 'D'))
        if (!frame.Data.empty() && frame.Data[0] == 'B') boards.push_back(frame.Data);
    return boards;
}

class SavedGameWindows : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(Engine.Start()); }

    // A calls B from the connect dialog, as an operator would.
    static void Call(TProgramWindow& from, const QString& callTo) {
        from.Seam.OnDialog = [callTo](QDialog* shown) {
            auto* form = static_cast<TForm4*>(shown);
            form->show();
            form->ComboBox1->clearEditText();
            form->ComboBox1->setFocus();
            QTest::keyClicks(form->ComboBox1, callTo);
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        };
        from.Click(TToolButton::Connect);
    }
    static bool Ready(TProgramWindow& p) { return !p.St().Engine.Ports().empty(); }
    static void WriteGame(const std::string& path, const std::string& boardText) {
        std::ofstream(path, std::ios::binary) << "[Game]\r\nBoardInfo=" << boardText << "\r\n";
    }

    TTestEngine Engine;
};

TEST_F(SavedGameWindows, LoadingWhileLinkedSendsOneBoardMessageAndAloneNone) {
    TProgramWindow a("N0AAA", Engine.Port());
    TProgramWindow b("N0BBB", Engine.Port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ready(a) && Ready(b); }, Deadline));
    WriteGame(b.Path("game.sav"), BoardInProgress());
    b.Seam.OpenFile = QString::fromStdString(b.Path("game.sav"));
    const int bClient = Engine.ClientOf("N0BBB");

    b.Click(TToolButton::LoadGame); // not linked: only the own board changes
    EXPECT_EQ(b.St().Session.Game().GetBoardText(), BoardInProgress());
    EXPECT_TRUE(b.Form->Button(TToolButton::ServerAsBlack)->isChecked());
    QTest::qWait(200);
    EXPECT_TRUE(Engine.FramesOfKind(bClient, 'D').empty());

    Probe(b.St()).ResetBoard();
    Call(a, "N0BBB");
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.St().Links.IsLinked() && b.St().Links.IsLinked(); },
                                Deadline));
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoardMessages(Engine, bClient).size() == 1; },
                                Deadline)); // the position the called station answers with
    b.Click(TToolButton::LoadGame);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return a.St().Session.Game().GetBoardText() == BoardInProgress(); }, Deadline));
    QTest::qWait(200);
    EXPECT_EQ(BoardMessages(Engine, bClient),
              (std::vector<std::string>{BoardMessages(Engine, bClient)[0],
                                        "B" + BoardInProgress() + "\r"}));
    EXPECT_EQ(a.St().Session.Game().LocalColour,
              cWhite); // the client plays the colour the server does not
}

TEST_F(SavedGameWindows, SaveThatCannotBeWrittenShowsTheErrorBoxAndKeepsTheOldFile) {
    const TClosedPort dead;
    TProgramWindow p("N0AAA", dead.Port());
    WriteGame(p.Path("game.sav"), DefaultBoardText.data());
    const std::string old = ReadFile(p.Path("game.sav"));
    p.St().Session.SetPosition(BoardInProgress());
    p.Seam.SaveFile = QString::fromStdString(p.Path("game.sav"));
    {
        const TFileSizeLimit fullDisk(4);
        p.Click(TToolButton::SaveGame);
    }
    const std::vector<std::string> errors = p.Seam.Texts("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(p.Path("game.sav")), std::string::npos) << errors[0];
    EXPECT_EQ(ReadFile(p.Path("game.sav")), old);
    EXPECT_EQ(p.St().Session.Game().GetBoardText(), BoardInProgress());
}

// A new operator, with the windows alone: the callsign and the engine's port are set in the
// setup dialog, the program is started again, a station is called and a game played and
// saved; after the next start the saved game is loaded.
TEST_F(SavedGameWindows, NewOperatorSetsUpPlaysChatsSavesAndLoadsAgainLater) {
    // As installed: no callsign yet, and no engine where the program first looks.
    const TClosedPort dead;
    TProgramWindow a("[TNC setup]\r\nAGWPort=" + std::to_string(dead.Port()) + "\r\n");
    TProgramWindow b("N0BBB", Engine.Port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ready(b); }, Deadline));
    EXPECT_EQ(a.St().Settings.MyCall, "NOCALL");

    a.Setup([&](TForm2& d) {
        d.Edit2->selectAll();
        QTest::keyClicks(d.Edit2, "n0aaa");
        d.Edit7->selectAll();
        QTest::keyClicks(d.Edit7, QString::number(Engine.Port()));
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    });
    // A station without a callsign takes it at once: no restart is needed for it.
    EXPECT_EQ(a.Seam.Texts("inform"), std::vector<std::string>{});
    EXPECT_EQ(a.St().Settings.IncomingCall, "N0AAA");
    EXPECT_EQ(a.St().Settings.MyCall, "N0AAA");
    // The new port is used at once, and the engine hears the callsign there.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Ready(a) && Engine.ClientOf("N0AAA") >= 0; }, Deadline));

    a.Restart();
    EXPECT_EQ(a.St().Settings.MyCall, "N0AAA");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Ready(a) && Engine.ClientOf("N0AAA") >= 0; }, Deadline));

    Call(a, "N0BBB");
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.St().Links.IsLinked() && b.St().Links.IsLinked(); },
                                Deadline));
    EXPECT_EQ(a.Form->Panel(TPanel::Link)->text(), "Link with 1:N0BBB");
    b.Click(TToolButton::ServerAsWhite); // answered Yes: B plays White, A Black
    b.Click(TToolButton::StartGame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.St().Session.Game().GameStarted == 1; }, Deadline));
    a.Drag(1, 2, 0, 3); // a new game opens with Black: B6-A5
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return b.St().Session.Game().Board[SquareIndex(3, 0)] == BlackMan; }, Deadline));
    b.Drag(2, 5, 3, 4); // White C3-D4
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return a.St().Session.Game().Board[SquareIndex(4, 3)] == WhiteMan; }, Deadline));

    a.Form->ChatEdit->setFocus();
    QTest::keyClicks(a.Form->ChatEdit, "Good luck!");
    QTest::keyClick(a.Form->ChatEdit, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return b.Form->ChatText->toPlainText().endsWith("\nGood luck!"); }, Deadline));

    const std::string played = a.St().Session.Game().GetBoardText();
    ASSERT_EQ(played, b.St().Session.Game().GetBoardText());
    a.Seam.SaveFile = QString::fromStdString(a.Path("first game.sav"));
    a.Click(TToolButton::SaveGame);
    EXPECT_EQ(ReadSavedGame(a.Path("first game.sav")), played);

    a.Click(TToolButton::Disconnect);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return a.St().Links.Channel(0).LinkState == lsNotConnected &&
                   b.St().Links.Channel(0).LinkState == lsNotConnected;
        },
        Deadline));

    a.Restart();
    Probe(a.St()).ResetBoard();
    ASSERT_TRUE(a.Form->Button(TToolButton::LoadGame)->isEnabled());
    a.Seam.OpenFile = QString::fromStdString(a.Path("first game.sav"));
    a.Click(TToolButton::LoadGame);
    EXPECT_EQ(a.St().Session.Game().GetBoardText(), played);
    EXPECT_TRUE(a.Seam.Texts("error").empty());
    EXPECT_TRUE(a.Seam.Texts("warn").empty());
}

} // namespace
