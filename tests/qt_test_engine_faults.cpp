// Faults around a running game: the engine (the test engine and a real Direwolf) stopped and
// started again several times, a stream that ends inside a frame, an engine that accepts the
// connection and never answers, and a settings folder that becomes read-only while the
// program runs.
#include "app/checkers_main.h"
#include "support/closed_port.h"
#include "support/test_seam.h"
#include "tests/support/direwolf_pair.h"
#include "tests/support/linked_station.h"
#include "tests/support/live_station.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"
#include "tests/support/trial_moves.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sys/mount.h>
#include <vector>

namespace {

constexpr int Deadline = 5000;
// The stations' timer, faster than the window's second; "within two ticks" counts these.
constexpr int TickMs = 200;

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stations' timer, running from its creation, every tick counted.
class TStationTicker {
  public:
    TStationTicker(std::initializer_list<TLiveStation*> stations, int periodMs)
        : Stations(stations) {
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            ++Ticks;
            for (TLiveStation* s : Stations)
                (*s)->TimerTick();
        });
        Timer.start(periodMs);
    }
    int Ticks = 0;

  private:
    std::vector<TLiveStation*> Stations;
    QTimer Timer;
};

// Two stations on one engine, each with its own settings file; A calls, B serves. Every tick
// of the shared timer is counted.
class EngineRestarts : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Engine.Start());
        A = std::make_unique<TLiveStation>("N0AAA", Engine.Port(), true);
        B = std::make_unique<TLiveStation>("N0BBB", Engine.Port(), false);
        Ticker.emplace(std::initializer_list<TLiveStation*>{A.get(), B.get()}, TickMs);
        ASSERT_TRUE(WaitBothActive());
    }

    bool WaitBothActive() {
        return QTest::qWaitFor(
            [&] {
                return (*A)->Engine.State() == tncActive && (*B)->Engine.State() == tncActive &&
                       !(*A)->Engine.Ports().empty() && !(*B)->Engine.Ports().empty();
            },
            Deadline);
    }
    void Link() {
        // The caller's own position is replaced by the server's, so equal boards mean the
        // server's board message has arrived.
        (*A)->Session.SetPosition(std::string(70, '0'));
        Probe(**A).ConnectStation(0, "N0AAA", "N0BBB", "", 0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (*A)->Links.IsLinked() && (*B)->Links.IsLinked() && BoardsEqual(); },
            Deadline));
    }
    bool BoardsEqual() {
        return (*A)->Session.Game().GetBoardText() == (*B)->Session.Game().GetBoardText();
    }
    static QString SettingsOf(TLiveStation& s) { return s.Folder.filePath(SettingsFileName); }
    // After A's connection was cut: B still holds the old link until its engine reports it
    // gone; a new call starts over, and a chat line from B reaches A.
    void CallAgainAndChat(const std::string& text) {
        Probe(**B).DisconnectChannel(0);
        Probe(**B).DisconnectChannel(0);
        Link();
        const size_t chat = A->View.Chat.size();
        EXPECT_TRUE((*B)->ChatEditEnter(text));
        ASSERT_TRUE(QTest::qWaitFor([&] { return A->View.Chat.size() == chat + 1; }, Deadline));
        EXPECT_EQ(A->View.Chat.back().first, text);
    }

    TTestEngine Engine;
    std::unique_ptr<TLiveStation> A, B;
    std::optional<TStationTicker> Ticker;
};

TEST_F(EngineRestarts, ThreeRestartsDuringAGameComeBackWithinTwoTicksAndLoseNothing) {
    const QByteArray fileA = ReadFile(SettingsOf(*A)), fileB = ReadFile(SettingsOf(*B));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("restart " + std::to_string(round + 1));
        Link();
        if (round == 0) {
            (*B)->ToolButton1Click(); // C0: the start, Black to move
            (*B)->ToolButton5Click(); // C1
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return (*A)->Session.Game().GameStarted == 1; }, Deadline));
            B->View.Boxes.clear(); // the new-game question asked by the click above
        }
        // One move each round, by whichever side is to move, on that side's board.
        TLiveStation& mover =
            (*B)->Session.Game().SideToMove == (*B)->Session.Game().LocalColour ? *B : *A;
        const auto moves = TrialMoves(mover->Session.Game());
        ASSERT_FALSE(moves.empty());
        const auto [fc, fr, tc, tr] = moves.front();
        (*B)->Session.Start();
        (*A)->Session.Start();
        DragOnBoard(*mover, fc, fr, tc, tr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsEqual(); }, Deadline));
        const std::string position = (*B)->Session.Game().GetBoardText();

        const uint16_t port = Engine.Port();
        Engine.Stop();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return A->View.Panel(TPanel::Engine) == "TNC Inactive" &&
                       B->View.Panel(TPanel::Engine) == "TNC Inactive";
            },
            Deadline));
        // The link went with the engine, and both windows say so.
        for (TLiveStation* s : {A.get(), B.get()}) {
            EXPECT_EQ(s->View.Panel(TPanel::Link), "Not connected");
            EXPECT_FALSE((*s)->Links.IsLinked());
            EXPECT_TRUE(s->View.Enabled[TToolButton::Connect]);
            EXPECT_FALSE(s->View.Enabled[TToolButton::Disconnect]);
        }
        QTest::qWait(2 * TickMs); // a few ticks find no engine

        ASSERT_TRUE(Engine.Start(port));
        const int restartedAt = Ticker->Ticks;
        ASSERT_TRUE(WaitBothActive());
        EXPECT_LE(Ticker->Ticks - restartedAt, 2) << "ticks until both were back";
        EXPECT_EQ(A->View.Panel(TPanel::Engine), "TNC Active");
        EXPECT_EQ(B->View.Panel(TPanel::Link), "Not connected");
        // The server kept its position; the files were not touched.
        EXPECT_EQ((*B)->Session.Game().GetBoardText(), position);
        EXPECT_EQ(ReadFile(SettingsOf(*A)), fileA);
        EXPECT_EQ(ReadFile(SettingsOf(*B)), fileB);
    }
    // Linked again, the client gets the server's position as it was.
    Link();
    for (TLiveStation* s : {A.get(), B.get()})
        EXPECT_TRUE(s->View.Boxes.empty());
    // And the position is what a close saves.
    (*B)->FormClose();
    EXPECT_TRUE(ReadFile(SettingsOf(*B))
                    .contains(("BoardInfo=" + (*B)->Session.Game().GetBoardText()).c_str()));
}

TEST_F(EngineRestarts, AStreamThatEndsInsideAFrameLeavesNothingForTheNextConnection) {
    Link();
    const int a = Engine.ClientOf("N0AAA");
    // Half a frame header, then the connection goes: nothing of it may stand in front of the
    // next connection's frames. The link's half line goes with the link.
    Engine.Send(a, EngineFrame('D', 0, "N0BBB", "N0AAA", "Move b.pie"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !(*A)->Links.Channel(0).RecvBuffer.empty(); }, Deadline));
    Engine.Send(a, EngineFrame('G', 0, "", "", DirewolfPortText()).substr(0, 20));
    QTest::qWait(100);
    Engine.Drop(a);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*A)->Engine.State() != tncActive; }, Deadline));
    EXPECT_TRUE((*A)->Links.Channel(0).RecvBuffer.empty());

    ASSERT_TRUE(WaitBothActive());
    // A whole port list read from the new stream: six ports, as the engine sent them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*A)->Engine.Ports().size() == 6; }, Deadline));
    EXPECT_EQ((*A)->Engine.Ports().front(), "Port1 first soundcard mono");
    CallAgainAndChat("after the cut");
    EXPECT_TRUE(A->View.Boxes.empty());
}

TEST_F(EngineRestarts, AFrameLongerThanAnEngineSendsReopensTheConnectionAndTheStatusSaysSo) {
    Link();
    const int a = Engine.ClientOf("N0AAA");
    // No tick until the status has been read: the tick opens the connection again.
    Ticker.reset();
    // A header that says 70,000 bytes (its low two bytes alone would say 4,464).
    std::string tooLong = EngineFrame('D', 0, "N0BBB", "N0AAA", "");
    tooLong.replace(28, 4, std::string("\x70\x11\x01\x00", 4));
    Engine.Send(a,
                tooLong + std::string(4464, 'T') + EngineFrame('D', 0, "N0BBB", "N0AAA", "Tx\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return A->View.Panel(TPanel::Engine) == TNCBadFrameText; },
                                Deadline));
    EXPECT_NE((*A)->Engine.State(), tncActive);
    EXPECT_FALSE((*A)->Links.IsLinked()) << "the link went with the connection";
    EXPECT_TRUE(A->View.Chat.empty() || A->View.Chat.back().first != "x");

    Ticker.emplace(std::initializer_list<TLiveStation*>{A.get(), B.get()}, TickMs);
    ASSERT_TRUE(WaitBothActive());
    EXPECT_EQ(A->View.Panel(TPanel::Engine), "TNC Active");
    // The other station's lines are shown again.
    CallAgainAndChat("after the reset");
}

// An engine that accepts every connection and never sends a byte.
class SilentEngine : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Server.listen(QHostAddress::LocalHost));
        QObject::connect(&Server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = Server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead,
                                 [this, socket] { Received += socket->readAll(); });
                Sockets.push_back(socket);
            }
        });
    }
    QTcpServer Server;
    std::vector<QTcpSocket*> Sockets;
    QByteArray Received;
};

TEST_F(SilentEngine, StationShowsTheConnectionWaitsQuietlyAndStillLetsTheOperatorAct) {
    TLiveStation s("N0AAA", Server.serverPort(), false);
    TStationTicker ticker({&s}, TickMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->Engine.State() == tncActive; }, Deadline));
    // Registration, monitoring and the port question went out; no answer ever comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Received.size() >= 3 * 36; }, Deadline));
    EXPECT_EQ(Received[4], 'X');
    (void)QTest::qWaitFor([&] { return ticker.Ticks >= 4; }, Deadline); // four ticks go by
    EXPECT_EQ(s.View.Panel(TPanel::Engine), "TNC Active");
    EXPECT_TRUE(s->Engine.Ports().empty());
    EXPECT_EQ(Sockets.size(), 1u) << "the station did not reconnect while connected";

    // A call that is never answered can be given up with two presses of Disconnect.
    Probe(*s).ConnectStation(0, "N0AAA", "N0BBB", "", 0);
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Connecting to 1:N0BBB");
    s->ToolButton9Click();
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Disconnecting from 1:N0BBB");
    s->ToolButton9Click();
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Not connected");
    EXPECT_TRUE(s.View.Boxes.empty());

    // When the silent engine goes away at last, the station notices and tries again.
    for (QTcpSocket* socket : Sockets)
        socket->abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Sockets.size() >= 2; }, Deadline));
    EXPECT_TRUE(s.View.Boxes.empty());
}

// The same with a real Direwolf engine under station A, stopped and started three times while
// A is linked to B through the other engine, with the window's one-second tick: the connection
// is back within two ticks, the engine's first answers can take a second more.
TEST(DirewolfRestarts, ThreeRestartsOfTheEngineComeBackWithinTwoTicksAndLoseNothing) {
    if (std::string missing = TDirewolfPair::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    TDirewolfPair engines;
    ASSERT_TRUE(engines.Start()) << engines.Error;
    TLiveStation a(engines.Call('a'), engines.AgwPort('a'), false);
    TLiveStation b(engines.Call('b'), engines.AgwPort('b'), false);
    TStationTicker ticker({&a, &b}, 1000);
    constexpr int AirDeadline = 15000;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return a->Engine.Ports().size() == 6 && b->Engine.Ports().size() == 6; },
        AirDeadline));
    const QByteArray file = ReadFile(a.Folder.filePath(SettingsFileName));
    Probe(*a).ConnectStation(0, engines.Call('a'), engines.Call('b'), "", 0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return a->Links.IsLinked() && b->Links.IsLinked(); }, AirDeadline))
        << engines.Log('a');
    const std::string position = a->Session.Game().GetBoardText();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("restart " + std::to_string(round + 1));
        ASSERT_TRUE(engines.StopEngine('a')) << engines.Error;
        ASSERT_TRUE(QTest::qWaitFor([&] { return a.View.Panel(TPanel::Engine) == "TNC Inactive"; },
                                    AirDeadline));
        EXPECT_EQ(a.View.Panel(TPanel::Link), "Not connected");
        EXPECT_FALSE(a->Links.IsLinked());
        ASSERT_TRUE(engines.StartEngine('a')) << engines.Error;
        const int restartedAt = ticker.Ticks;
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->Engine.State() == tncActive; }, AirDeadline))
            << engines.Log('a');
        EXPECT_LE(ticker.Ticks - restartedAt, 2) << "ticks until the station was back";
        ASSERT_TRUE(QTest::qWaitFor([&] { return a->Engine.Ports().size() == 6; }, AirDeadline));
        EXPECT_EQ(a.View.Panel(TPanel::Engine), "TNC Active");
        EXPECT_EQ(a->Session.Game().GetBoardText(), position);
        EXPECT_EQ(ReadFile(a.Folder.filePath(SettingsFileName)), file);
    }
    // B's engine gives the lost link up in the end, and B's window says so.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.View.Panel(TPanel::Link) == "Not connected"; },
                                3 * AirDeadline))
        << engines.Log('b');
    EXPECT_TRUE(a.View.Boxes.empty());
    EXPECT_TRUE(b.View.Boxes.empty());
}

// The child half of the read-only test, in a mount namespace of its own: opens the window,
// makes the program folder read-only under it, and closes it.
void CloseWindowInAFolderThatBecomesReadOnly(const QString& dir) {
    const QString settings = dir + "/" + SettingsFileName;
    const QByteArray before = ReadFile(settings);
    TTestSeam seam;
    auto form = std::make_unique<TForm1>(seam, dir + "/");
    form->show();
    form->move(321, 123); // something to save
    const std::string path = dir.toStdString();
    ASSERT_EQ(::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr), 0);
    ASSERT_EQ(::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
              0);
    EXPECT_TRUE(form->close());
    const auto errors = seam.Texts("error");
    ASSERT_EQ(seam.Boxes.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(settings.toStdString()), std::string::npos) << errors[0];
    EXPECT_EQ(ReadFile(settings), before);
}

TEST(ReadOnlyFolder, ASaveIntoAFolderThatBecameReadOnlyIsOneBoxAndKeepsTheOldFile) {
    if (const char* folder = std::getenv("QV_READONLY_FOLDER")) {
        CloseWindowInAFolderThatBecomesReadOnly(QString::fromLocal8Bit(folder));
        return;
    }
    // Root writes through permission bits, so the folder is made read-only by a read-only
    // mount, in a mount namespace of a child process that nothing else sees.
    if (QProcess::execute("unshare", {"-m", "true"}) != 0)
        GTEST_SKIP() << "no mount namespaces here (unshare -m)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TClosedPort deadEngine;
    const QByteArray old = QString("[TNC setup]\r\nAGWPort=%1\r\n[View]\r\nMainFormTop=120\r\n")
                               .arg(deadEngine.Port())
                               .toUtf8();
    {
        QFile file(dir.filePath(SettingsFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_READONLY_FOLDER", dir.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("unshare", {"-m", QCoreApplication::applicationFilePath(),
                            "--gtest_filter=ReadOnlyFolder."
                            "ASaveIntoAFolderThatBecameReadOnlyIsOneBoxAndKeepsTheOldFile"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_EQ(ReadFile(dir.filePath(SettingsFileName)), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{SettingsFileName});
}

} // namespace
