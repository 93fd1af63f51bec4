// The user's own folder for the program, under the configuration folder the environment
// names, and a main window that keeps its files there.
#include "app/checkers_main.h"
#include "app/program_folder.h"
#include "app/user_folder.h"
#include "support/closed_port.h"
#include "support/test_seam.h"
#include "tests/support/station_internals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points XDG_CONFIG_HOME at a temporary directory for each test and puts the old value back
// afterwards, so the user's own configuration is not touched. The old value is read when the
// fixture is constructed, before SetUp replaces it. The tests compare UserFolder's result with
// Expected(), then start a main window on that folder.
struct UserFolderTest : ::testing::Test {
    QTemporaryDir Config;
    QByteArray OldConfig = qgetenv("XDG_CONFIG_HOME");
    void SetUp() override {
        ASSERT_TRUE(Config.isValid());
        qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
        SetApplicationNames();
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", OldConfig); }
    QString Expected() const { return Config.path() + "/quorvelante/"; }
};

} // namespace

TEST_F(UserFolderTest, IsTheProgramsFolderInTheUsersConfigurationFolderAndIsMade) {
    EXPECT_EQ(QCoreApplication::applicationName(), "quorvelante");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "quorvelante");
    // Checked before the call, so the folder found afterwards must have been made by UserFolder.
    EXPECT_FALSE(QDir(Expected()).exists());
    EXPECT_EQ(QString::fromStdString(UserFolder()), Expected());
    EXPECT_TRUE(QDir(Expected()).exists());
}

TEST_F(UserFolderTest, MainWindowOfAProgramInAFolderWithoutWritesSavesInTheUsersFolder) {
    QTemporaryDir programDir;
    // The lambda answers that the folder cannot be written, which makes the choice fall to
    // UserFolder whatever the real permissions are.
    const std::string folder =
        ChooseProgramFolder(programDir.path().toStdString() + "/", UserFolder,
                            [](const std::string&) { return false; });
    ASSERT_EQ(QString::fromStdString(folder), Expected());
    const TClosedPort deadEngine;
    QFile ini(Expected() + "quorvelante.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QString("[TNC setup]\r\nAGWPort=%1\r\n").arg(deadEngine.Port()).toUtf8());
    // Closing flushes the text before the window reads it, and lets the same QFile be opened again
    // for reading below.
    ini.close();
    TTestSeam seam;
    {
        TForm1 form(seam, QString::fromStdString(folder));
        EXPECT_EQ(Probe(form.Station()).ProgramFolder(), folder);
        EXPECT_EQ(form.Station().Settings.AGWPort, deadEngine.Port());
        form.show();
        form.close();
    }
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("BoardInfo="));
    EXPECT_TRUE(QDir(programDir.path()).isEmpty());
    EXPECT_TRUE(seam.Boxes.empty());
}
