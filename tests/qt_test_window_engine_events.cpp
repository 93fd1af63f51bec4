// The real main window on a real socket to the test engine: frames that arrive while a box
// is open, and closing the program while a link is up.
#include "tests/support/link_table_probe.h"
#include "tests/support/linked_station.h"
#include "tests/support/program_window.h"
#include "tests/support/test_engine.h"

#include "dialogs/connect_form.h"
#include "tests/support/station_internals.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int Deadline = 5000;

// A connect dialog opened before the engine has described its ports lists them when the
// answer comes, and calls on them.
TEST(WindowEngineEvents, AConnectDialogOpenedBeforeThePortAnswerListsThePortsWhenItComes) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    engine.PortText = "0;"; // the first answer describes no port yet
    TProgramWindow a("N0AAA", engine.Port());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return engine.ClientCount() == 1 && engine.Kinds(0) == "XmG"; }, Deadline));
    QTest::qWait(100);
    ASSERT_TRUE(a.St().Engine.Ports().empty());
    bool listed = false;
    a.Seam.OnDialog = [&](QDialog* shown) {
        auto* form = static_cast<TForm4*>(shown);
        form->show();
        EXPECT_EQ(form->ListBox1->count(), 0);
        engine.Send(0, EngineFrame('G', 0, "", "", DirewolfPortText()));
        listed = QTest::qWaitFor([&] { return form->ListBox1->count() == 1; }, Deadline);
        form->ComboBox1->setEditText("N0BBB");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    };
    a.Click(TToolButton::Connect);
    EXPECT_TRUE(listed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !engine.FramesOfKind(0, 'C').empty(); }, Deadline));
    EXPECT_EQ(engine.FramesOfKind(0, 'C')[0].CallTo, "N0BBB");
}

TEST(WindowEngineEvents, LinkReportWhileTheCallsignWarningIsOpenGetsItsTag) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    engine.RefuseRegistration = true;
    bool tagWhileOpen = false;
    TProgramWindow a("N0AAA", engine.Port());
    a.Seam.WhileWarning = [&] {
        // The other station calls while the operator still reads the box.
        const int client = engine.ClientCount() - 1;
        engine.Send(client, EngineFrame('C', 0, "N0BBB", "N0AAA",
                                        "*** CONNECTED To Station N0BBB\r" + std::string(1, '\0')));
        tagWhileOpen = QTest::qWaitFor(
            [&] {
                const auto data = engine.FramesOfKind(client, 'D');
                return !data.empty() && data[0].Data == TagLine;
            },
            Deadline);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a.Seam.Texts("warn").empty(); }, Deadline));
    EXPECT_EQ(a.Seam.Texts("warn"),
              std::vector<std::string>{"Registered callsign in use by another application!"});
    EXPECT_TRUE(tagWhileOpen);
    EXPECT_EQ(a.Form->Panel(TPanel::Link)->text(), "Link with 1:N0BBB");
    // The other station goes away again, so closing has no link to wait for.
    engine.Send(engine.ClientCount() - 1, EngineFrame('d', 0, "N0BBB", "N0AAA", ""));
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.St().Links.Channel(0).LinkState == lsNotConnected; },
                                Deadline));
}

TEST(WindowEngineEvents, CallsignRefusalsOpenOneBoxAtATime) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    engine.RefuseRegistration = true;
    TProgramWindow a("N0AAA", engine.Port());
    const std::string refused = EngineFrame('X', 0, "N0AAA", "", std::string(1, '\0'));
    bool repeated = false;
    a.Seam.WhileWarning = [&] {
        if (repeated) return;
        repeated = true;
        // Twenty more answers while the operator reads the first box.
        for (int i = 0; i < 20; ++i)
            engine.Send(engine.ClientCount() - 1, refused);
        QTest::qWait(300);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return repeated; }, Deadline));
    QTest::qWait(300);
    EXPECT_EQ(a.Seam.Texts("warn").size(), 1u);
    // Once the box is closed, the next refusal is shown again.
    engine.Send(engine.ClientCount() - 1, refused);
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.Seam.Texts("warn").size() == 2; }, Deadline));
}

TEST(WindowEngineEvents, ClosingWhileLinkedEndsTheLinkBeforeTheEngineConnection) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    auto a = std::make_unique<TProgramWindow>("N0AAA", engine.Port());
    TProgramWindow b("N0BBB", engine.Port());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !a->St().Engine.Ports().empty() && !b.St().Engine.Ports().empty(); },
        Deadline));
    Probe(a->St()).ConnectStation(0, "N0AAA", "N0BBB", "", 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->St().Links.IsLinked() && b.St().Links.IsLinked(); },
                                Deadline));
    const int client = engine.ClientOf("N0AAA");

    a->Seam.Answers = {true};
    EXPECT_TRUE(a->Form->close());
    // The engine's report that the link closed came in before the connection went.
    EXPECT_EQ(a->St().Links.Channel(0).LinkState, lsNotConnected);
    const auto requests = engine.FramesOfKind(client, 'd');
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].CallFrom, "N0AAA");
    EXPECT_EQ(requests[0].CallTo, "N0BBB");
    EXPECT_EQ(engine.Client(client).Frames.back().DataKind, 'd');
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.ConnectedCount() == 1; }, Deadline));
    EXPECT_EQ(b.Form->Panel(TPanel::Link)->text(), "Not connected");
}

TEST(WindowEngineEvents, ClosingEndsWhenTheEngineNeverReportsTheLinkClosed) {
    TTestEngine engine;
    ASSERT_TRUE(engine.Start());
    TProgramWindow a("N0AAA", engine.Port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a.St().Engine.Ports().empty(); }, Deadline));
    // A link the engine knows nothing of, so no report that it closed ever comes.
    TTermChannel& channel = WritableChannel(a.St().Links, 0);
    channel.LocalCall = "N0AAA";
    channel.RemoteCall = "N0ZZZ";
    channel.LinkState = lsConnected;
    const int client = engine.ClientOf("N0AAA");
    a.Seam.Answers = {true};
    EXPECT_TRUE(a.Form->close());
    EXPECT_FALSE(a.Form->isVisible());
    EXPECT_EQ(Probe(a.St()).AppClosing(), 1);
    EXPECT_EQ(engine.FramesOfKind(client, 'd').size(), 1u);
    QFile ini(a.Folder.filePath("quorvelante.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("BoardInfo="));
}

} // namespace
