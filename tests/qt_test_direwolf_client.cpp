// The station against real Direwolf engines: registration, port list, and a lost engine
// that comes back. Skipped when direwolf is not installed.
#include "agw/agw_socket.h"
#include "tests/support/direwolf_pair.h"
#include "tests/support/recording_view.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The engine's first answer on a new connection can take a second.
constexpr int Deadline = 8000;

struct TPanelHistoryView : TRecordingView {
    std::vector<std::string> Panel4Texts;
    void SetPanelText(TPanel panel, const std::string& text) override {
        if (panel == TPanel::Panel4 && (Panel4Texts.empty() || Panel4Texts.back() != text))
            Panel4Texts.push_back(text);
        TRecordingView::SetPanelText(panel, text);
    }
};

class DirewolfClient : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string missing = TDirewolfPair::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(Engines.Start()) << Engines.Error;
        Socket.SetEvents(&Station);
        Station.AGWHost = "127.0.0.1";
        Station.AGWPort = Engines.AgwPort('a');
        Station.MyCall = Engines.Call('a');
        // The window's timer, faster: the test waits on conditions, not on seconds.
        QObject::connect(&Ticks, &QTimer::timeout, [this] { Station.TimerTick(); });
    }

    bool WaitActiveWithPorts() {
        return QTest::qWaitFor(
            [&] { return Station.TNCState == tncActive && Station.PortList.size() == 6; },
            Deadline);
    }

    TDirewolfPair Engines;
    TPanelHistoryView View;
    TAGWSocket Socket;
    TStation Station{View, Socket, "./"};
    QTimer Ticks;
};

} // namespace

TEST_F(DirewolfClient, StationRegistersAndGetsTheSixPortsOfDirewolf) {
    Station.OpenTNC();
    ASSERT_TRUE(WaitActiveWithPorts()) << Engines.Log('a');
    EXPECT_EQ(View.Panel(TPanel::Panel4), "TNC Active");
    EXPECT_EQ(Station.PortList.front(), "Port1 first soundcard mono");
    EXPECT_EQ(Station.PortList[1], "Port2 INVALID CHANNEL");
    EXPECT_EQ(Station.PortList.back(), "Port6 INVALID CHANNEL");
    EXPECT_TRUE(View.Boxes.empty()); // the registration was accepted
}

TEST_F(DirewolfClient, StoppedEngineShowsInactiveAndActiveAgainWhenItIsBack) {
    Station.OpenTNC();
    ASSERT_TRUE(WaitActiveWithPorts()) << Engines.Log('a');
    Ticks.start(100);

    ASSERT_TRUE(Engines.StopEngine('a')) << Engines.Error;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return View.Panel(TPanel::Panel4) == "TNC Inactive"; }, Deadline));
    EXPECT_NE(Station.TNCState, tncActive);

    ASSERT_TRUE(Engines.StartEngine('a')) << Engines.Error;
    ASSERT_TRUE(WaitActiveWithPorts()) << Engines.Log('a');
    Ticks.stop();
    EXPECT_EQ(View.Panel(TPanel::Panel4), "TNC Active");
    ASSERT_GE(View.Panel4Texts.size(), 4u);
    EXPECT_EQ(View.Panel4Texts[0], "TNC Resync");
    EXPECT_EQ(View.Panel4Texts[1], "TNC Active");
    EXPECT_EQ(View.Panel4Texts[2], "TNC Inactive");
    EXPECT_TRUE(View.Boxes.empty());
}
