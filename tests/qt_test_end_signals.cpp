// The program itself, a copy in a folder of its own, ended by the signals a desktop session
// (SIGTERM) and a terminal (SIGHUP) send when they end: it disconnects its link, saves its
// settings and exits with 0, without the question a close with a link up asks.
#include "app/about.h"
#include "app/end_signals.h"
#include "support/closed_port.h"
#include "support/program_window.h"
#include "support/test_engine.h"
#include "tests/support/station_internals.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

namespace {

constexpr int Deadline = 10000;

// build/bin/checkers copied into a folder of its own, with a settings file, running offscreen.
struct TRunningProgram {
    QTemporaryDir Folder;
    QProcess Process;

    TRunningProgram(const std::string& call, uint16_t agwPort) {
        const QString program = Folder.filePath("checkers");
        QFile::copy(QStringLiteral(QV_BINARY_DIR "/bin/checkers"), program);
        QFile ini(Folder.filePath(SettingsFileName));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(("[Station setup]\r\nIncomingCall=" + call + "\r\nBeaconInterval=0\r\n" +
                       "[TNC setup]\r\nAGWPort=" + std::to_string(agwPort) + "\r\n")
                          .c_str());
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        Process.setProcessEnvironment(env);
        // As from a desktop or a terminal, also where the tests run under nohup.
        Process.setChildProcessModifier([] {
            std::signal(SIGHUP, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
        });
        Process.setStandardOutputFile(QProcess::nullDevice());
        Process.setStandardErrorFile(QProcess::nullDevice());
        Process.start(program, {});
    }
    ~TRunningProgram() {
        if (Process.state() != QProcess::NotRunning) {
            Process.kill();
            Process.waitForFinished();
        }
    }
    std::string Settings() {
        QFile ini(Folder.filePath(SettingsFileName));
        return ini.open(QIODevice::ReadOnly) ? ini.readAll().toStdString() : std::string();
    }
};

} // namespace

TEST(EndSignals, SigtermAndSighupDisconnectTheLinkSaveAndExitWithZero) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    TProgramWindow other("N0BBB", engine.Port());
    for (const int number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(number));
        TRunningProgram program("N0AAA", engine.Port());
        ASSERT_TRUE(program.Process.waitForStarted(Deadline));
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine.ClientOf("N0AAA") >= 0; }, Deadline));
        const int client = engine.ClientOf("N0AAA");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !other.St().Engine.Ports().empty(); }, Deadline));
        Probe(other.St()).ConnectStation(0, "N0BBB", "N0AAA", "", 0);
        // The called program knows the link once it has sent its tag over it.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return other.St().Links.IsLinked() && !engine.FramesOfKind(client, 'D').empty();
            },
            Deadline));
        ASSERT_EQ(program.Settings().find("BoardInfo="), std::string::npos);

        ASSERT_EQ(::kill(static_cast<pid_t>(program.Process.processId()), number), 0);
        // The event loop runs meanwhile, so the engine answers the program's disconnect.
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.Process.state() == QProcess::NotRunning; },
                                    Deadline));
        EXPECT_EQ(program.Process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.Process.exitCode(), 0);
        EXPECT_EQ(engine.FramesOfKind(client, 'd').size(), 1u);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return other.St().Links.Channel(0).LinkState == lsNotConnected; }, Deadline));
        const std::string settings = program.Settings();
        for (const char* key : {"BoardInfo=", "MainFormTop=", "IncomingCall=N0AAA"})
            EXPECT_NE(settings.find(key), std::string::npos) << key << " in\n" << settings;
        EXPECT_TRUE(other.Seam.Boxes.empty());
    }
}

// In this process: a signal that arrives while a modal dialog is open closes the dialog as
// Cancel does, then the window, which saves without asking.
TEST(EndSignals, SignalWhileADialogIsOpenCancelsItAndClosesTheWindow) {
    const TClosedPort deadEngine;
    TProgramWindow p("[TNC setup]\r\nAGWPort=" + std::to_string(deadEngine.Port()) + "\r\n");
    TForm1& form = *p.Form;
    const TEndSignals endSignals([&form] { form.CloseWithoutQuestion(); });
    int result = -1;
    p.Seam.OnDialog = [&](QDialog* dialog) {
        QTimer::singleShot(50, [] { std::raise(SIGTERM); });
        // Should the signal not end it, the test fails instead of waiting for ever.
        QTimer::singleShot(5000, dialog, [dialog] { dialog->done(99); });
        result = dialog->exec();
    };
    form.About2Click();
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, Deadline));
    EXPECT_EQ(Probe(form.Station()).AppClosing(), 1);
    EXPECT_TRUE(p.Seam.Boxes.empty());
    QFile ini(QString::fromStdString(p.Path(SettingsFileName)));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("BoardInfo="));
}

// A program started with nohup keeps running when its terminal hangs up.
TEST(EndSignals, HangUpIgnoredWhenTheProgramStartedStaysIgnored) {
    const TClosedPort deadEngine;
    TProgramWindow p("[TNC setup]\r\nAGWPort=" + std::to_string(deadEngine.Port()) + "\r\n");
    TForm1& form = *p.Form;
    const auto old = std::signal(SIGHUP, SIG_IGN);
    {
        const TEndSignals endSignals([&form] { form.CloseWithoutQuestion(); });
        std::raise(SIGHUP);
        QTest::qWait(100);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Probe(form.Station()).AppClosing(), 0);
    }
    EXPECT_EQ(std::signal(SIGHUP, old), SIG_IGN) << "left as it was found";
}
