// The game record window and the monitor window on a desktop of two screens side by side: they
// open on the screen the main window is on, beside it, and do not spill over onto the other one.
// The screens are the offscreen platform's, given in a configuration file to a child process of
// this test.
#include "app/checkers_main.h"
#include "support/closed_port.h"
#include "support/test_seam.h"
#include "views/game_record_window.h"
#include "views/monitor_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Left 1024 x 768, right 1280 x 1024 beside it.
const char* const TwoScreens = R"({"screens": [
    {"name": "left", "x": 0, "y": 0, "width": 1024, "height": 768},
    {"name": "right", "x": 1024, "y": 0, "width": 1280, "height": 1024}]})";

// A main window whose settings put it at that left edge, 40 pixels down, shown.
class TPlacedMain {
  public:
    explicit TPlacedMain(int mainLeft) {
        QFile ini(Dir.filePath(SettingsFileName));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            QString("[TNC setup]\r\nAGWPort=%1\r\n[View]\r\nMainFormLeft=%2\r\nMainFormTop=40\r\n")
                .arg(DeadEngine.Port())
                .arg(mainLeft)
                .toUtf8());
        ini.close();
        Form = std::make_unique<TForm1>(Seam, Dir.path() + "/");
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    ~TPlacedMain() { Form->close(); }

    TClosedPort DeadEngine;
    QTemporaryDir Dir;
    TTestSeam Seam;
    std::unique_ptr<TForm1> Form;
};

void OpenOnTwoScreens() {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const QRect left = QGuiApplication::screens()[0]->availableGeometry();
    const QRect right = QGuiApplication::screens()[1]->availableGeometry();
    struct Case {
        const char* name;
        int mainLeft;
        QRect screen;
        bool atTheRight; // else at the left of the main window
    };
    const Case cases[] = {
        {"on the right screen, room at its right", 1100, right, true},
        {"at the right screen's right edge", 1640, right, false},
        {"its right would spill onto the right screen", 370, left, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPlacedMain main(c.mainLeft);
        TForm1& form = *main.Form;
        form.Gamerecord1->trigger();
        const QRect frame = form.GameRecordWindow->frameGeometry();
        EXPECT_TRUE(c.screen.contains(frame)) << frame.x() << "," << frame.y();
        if (c.atTheRight)
            EXPECT_GT(frame.left(), form.frameGeometry().right());
        else
            EXPECT_LT(frame.right(), form.frameGeometry().left());
    }
}

// The monitor window, first opened with no place kept: beside the game, where it covers
// nothing of the main window, and on the main window's screen (here with room below the
// main window, not beside it).
void OpenMonitorOnTwoScreens() {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const QRect right = QGuiApplication::screens()[1]->availableGeometry();
    TPlacedMain main(1100);
    TForm1& form = *main.Form;
    form.Monitor1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.MonitorWindow));
    const QRect frame = form.MonitorWindow->frameGeometry();
    EXPECT_TRUE(right.contains(frame)) << frame.x() << "," << frame.y();
    EXPECT_FALSE(frame.intersects(form.frameGeometry())) << frame.x() << "," << frame.y();
}

// Runs the tests of the filter in a child process on the two screens.
void RunOnTwoScreens(const char* filter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath("screens.json");
    {
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TwoScreens);
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    env.insert("QV_TWO_SCREENS", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString("--gtest_filter=") + filter});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace

TEST(RecordWindowScreens, OpensOnTheScreenOfTheMainWindowWithoutSpillingOntoTheOther) {
    if (std::getenv("QV_TWO_SCREENS") != nullptr)
        OpenOnTwoScreens();
    else
        RunOnTwoScreens("RecordWindowScreens.OpensOnTheScreen*");
}

TEST(RecordWindowScreens, TheMonitorOpensBesideTheMainWindowOnItsScreen) {
    if (std::getenv("QV_TWO_SCREENS") != nullptr)
        OpenMonitorOnTwoScreens();
    else
        RunOnTwoScreens("RecordWindowScreens.TheMonitorOpens*");
}
