// The main window's engine connection with its real one-second timer: the status panel with
// no engine running, with the test engine, and when the engine goes away and comes back.
#include "app/checkers_main.h"
#include "support/test_seam.h"
#include "tests/support/closed_port.h"
#include "tests/support/test_engine.h"
#include "views/board_view.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Long enough for two ticks of the window's timer.
constexpr int Deadline = 5000;

// The window is a local of each test, so it is destroyed before Dir and Seam, the folder and seam
// it was built on.
class EngineStatus : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    // The settings file has to be complete before the window is constructed on its folder. The
    // checks here are EXPECT because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<TForm1> Open(uint16_t agwPort) {
        QFile ini(Dir.filePath(SettingsFileName));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QString("[Station setup]\r\nIncomingCall=N0AAA-2\r\n[TNC setup]\r\n"
                          "AGWHost=127.0.0.1\r\nAGWPort=%1\r\n")
                      .arg(agwPort)
                      .toUtf8());
        // QFile buffers what is written; closing puts the text on disk before the window is built.
        ini.close();
        auto form = std::make_unique<TForm1>(Seam, Dir.path() + "/");
        form->show();
        return form;
    }
    static bool PanelShows(TForm1& form, TPanel panel, const char* text) {
        // qWaitFor runs the event loop while it polls, which is what lets the window's timer tick.
        return QTest::qWaitFor([&] { return form.Panel(panel)->text() == text; }, Deadline);
    }
    QTemporaryDir Dir;
    TTestSeam Seam;
};

} // namespace

TEST_F(EngineStatus, WithoutAnEngineTheWindowRetriesEachTickAndShowsNoBox) {
    const TClosedPort deadEngine;
    auto form = Open(deadEngine.Port());
    ASSERT_TRUE(PanelShows(*form, TPanel::Engine, "TNC Inactive"));
    // Each tick tries again; the panel keeps "TNC Inactive" instead of flickering through
    // "TNC Resync" twice a second.
    QTest::qWait(2500);
    EXPECT_EQ(form->Panel(TPanel::Engine)->text(), "TNC Inactive");
    EXPECT_NE(form->Station().Engine.State(), tncActive);
    EXPECT_EQ(form->Panel(TPanel::Buffer)->text(), "Buffer: 0");
    EXPECT_TRUE(Seam.Boxes.empty());
    EXPECT_TRUE(form->isVisible());
}

// A refusal's reason stays readable while the window keeps failing to reach the engine: the
// retries change the engine panel only.
TEST_F(EngineStatus, FailedRetriesLeaveTheReasonInTheStatusText) {
    const TClosedPort deadEngine;
    auto form = Open(deadEngine.Port());
    ASSERT_TRUE(PanelShows(*form, TPanel::Engine, "TNC Inactive"));
    QTest::mouseClick(form->BoardImage, Qt::LeftButton, {}, QPoint(93, 142)); // B6, no game
    ASSERT_EQ(form->Panel(TPanel::Hint)->text(), "You must start the game!");
    // Two ticks, each trying the engine again (the engine panel keeps "TNC Inactive").
    QTest::qWait(2500);
    EXPECT_NE(form->Station().Engine.State(), tncActive);
    EXPECT_EQ(form->Panel(TPanel::Hint)->text(), "You must start the game!");
}

TEST_F(EngineStatus, WindowRegistersWithTheEngineAndComesBackAfterItsRestart) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    auto form = Open(engine.Port());
    ASSERT_TRUE(PanelShows(*form, TPanel::Engine, "TNC Active"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.ClientOf("N0AAA-2") == 0; }, Deadline));
    // The whole string is compared, so these three frames must come in this order with no other
    // between or after them. In the AGWPE protocol X registers a call sign and G asks for the
    // ports.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.Kinds(0) == "XmG"; }, Deadline));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form->Station().Engine.Ports().size() == 6; }, Deadline));

    // Kept before the stop, because the window's settings name this port and the restarted engine
    // must listen there again.
    const uint16_t port = engine.Port();
    engine.Stop();
    ASSERT_TRUE(PanelShows(*form, TPanel::Engine, "TNC Inactive"));
    ASSERT_TRUE(engine.Start(port));
    ASSERT_TRUE(PanelShows(*form, TPanel::Engine, "TNC Active"));
    // The newest client is the window's second connection, which has to send the same three frames
    // again.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return engine.Kinds(engine.ClientCount() - 1) == "XmG"; }, Deadline));
    EXPECT_TRUE(Seam.Boxes.empty());
}
