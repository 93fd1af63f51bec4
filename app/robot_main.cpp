// The program checkers-robot: a station with no window that answers every call and plays
// checkers with the caller. It needs no display: the application object is a plain
// QCoreApplication, the log goes to standard output.
#include "agw/agw_socket.h"
#include "app/end_signals.h"
#include "app/program_folder.h"
#include "app/robot_station.h"
#include "app/robot_view.h"
#include "app/search_thread.h"
#include "app/user_folder.h"
#include "base/callsign.h"
#include "base/ini_file.h"
#include "robot/robot_log.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

// As long as the program with a window waits for its links to close.
constexpr int CloseWaitMs = 2000;
// How often the engine is asked for a closing link's outstanding frames.
constexpr int ClosingAskMs = 100;
// The robot's own clock: often enough that a move goes out soon after its think time.
constexpr int RobotTickMs = 100;

void Print(const std::string& line) {
    std::cout << line << std::endl;
}

// The robot's searches on the search thread, one at a time; the result comes back on the
// event loop.
class TThreadThinker : public TRobotThinker {
  public:
    // At most this long a search, whatever the level asks (0: the level's own time).
    int MaxThinkMs = 0;
    std::function<void(uint32_t, const TSearchResult&)> Done;

    void Start(const TThinkRequest& request) override {
        const int timeMs = MaxThinkMs > 0 ? std::min(request.TimeMs, MaxThinkMs) : request.TimeMs;
        Thread.Start(
            request.Position, timeMs, request.Level, request.History,
            [done = Done, id = request.Id](const TSearchResult& result) { done(id, result); });
    }

    void Cancel() override {
        Thread.Cancel();
        Thread.Join();
    }

  private:
    TSearchThread Thread;
};

struct TOptions {
    std::string Folder;
    int ThinkMs = 0;
    int ClockSpeed = 1;
    bool Help = false;
    std::string Error;
};

TOptions ReadOptions(const QStringList& arguments) {
    TOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--folder" && hasValue) {
            options.Folder = arguments[++i].toStdString();
            if (!options.Folder.empty() && options.Folder.back() != '/') options.Folder += '/';
        } else if (argument == "--think-ms" && hasValue) {
            bool ok = false;
            options.ThinkMs = arguments[++i].toInt(&ok);
            if (!ok || options.ThinkMs < 0) options.Error = "--think-ms takes a number of ms";
        } else if (argument == "--clock-speed" && hasValue) {
            bool ok = false;
            options.ClockSpeed = arguments[++i].toInt(&ok);
            if (!ok || options.ClockSpeed < 1 || options.ClockSpeed > 1000)
                options.Error = "--clock-speed takes a number from 1 to 1000";
        } else if (argument == "--help" || argument == "-h") {
            options.Help = true;
        } else {
            options.Error = "unknown option " + argument.toStdString();
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The same user folder as the program with a window.
    QCoreApplication::setApplicationName(DesktopName);
    const TOptions options = ReadOptions(QCoreApplication::arguments());
    if (options.Help || !options.Error.empty()) {
        if (!options.Error.empty()) std::fprintf(stderr, "%s\n", options.Error.c_str());
        std::fprintf(options.Help ? stdout : stderr,
                     "usage: checkers-robot [--folder DIR] [--think-ms MS] [--clock-speed N]\n"
                     "A checkers station with no window: it answers every call on the\n"
                     "AGW engine named in DIR/quorvelante.ini and plays the caller.\n");
        return options.Help ? 0 : 2;
    }
    const std::string folder =
        !options.Folder.empty()
            ? options.Folder
            : ChooseProgramFolder((QCoreApplication::applicationDirPath() + "/").toStdString(),
                                  UserFolder, CanCreateFileIn);

    TRobotStation* robotStation = nullptr;
    auto log = [&robotStation](const std::string& event) {
        if (robotStation != nullptr)
            robotStation->LogEvent(event);
        else
            Print(RobotLogLine(SystemUtcTime(), "-", event));
    };
    TLogView view(log);
    TAGWSocket socket;
    TStation station(view, socket, folder);
    socket.SetEvents(&station);
    station.FormCreate();
    // A station with no callsign of its own registers nothing, answers no call and does not
    // beacon: nothing goes on the air unidentified.
    if (IsNoCall(station.Settings.MyCall)) {
        station.Beacon.Interval = 0;
        log("no IncomingCall in " + folder + SettingsFileName +
            ": nothing is registered, no call is answered, no beacons");
    }

    const TRobotSettings settings = ReadRobotSettings(TIniFile(folder + SettingsFileName), folder);
    TThreadThinker thinker;
    thinker.MaxThinkMs = options.ThinkMs;
    // The robot's waits and limits, sooner by the speed: tests see ten minutes in seconds.
    TRobotClock clock = SystemRobotClock();
    clock.Ms = [steady = clock.Ms, speed = options.ClockSpeed] { return steady() * speed; };
    TRobotStation robot(station, thinker, settings, Print, clock);
    robotStation = &robot;
    thinker.Done = [&robot](uint32_t id, const TSearchResult& result) {
        robot.ThinkingDone(id, result);
    };
    robot.LogEvent("robot " + station.Settings.MyCall + " started, folder " + folder + ", level " +
                   std::to_string(settings.Level) + ", records in " + settings.Games);

    QTimer stationTimer;
    QObject::connect(&stationTimer, &QTimer::timeout, [&station] { station.TimerTick(); });
    stationTimer.start(1000);
    QTimer robotTimer;
    QObject::connect(&robotTimer, &QTimer::timeout, [&robot] { robot.Tick(); });
    robotTimer.start(RobotTickMs);

    bool ending = false;
    const TEndSignals endSignals(
        [&] {
            if (ending) return;
            ending = true;
            robot.LogEvent("ending on a signal");
            stationTimer.stop();
            robotTimer.stop();
            thinker.Cancel();
            robot.BeginShutdown();
            if (station.LinksClosing()) {
                // The engine's frames keep coming while the other station hears the link end.
                QEventLoop wait;
                QTimer::singleShot(CloseWaitMs, &wait, &QEventLoop::quit);
                QTimer poll;
                // The goodbye goes out before the link ends: the engine is asked how many
                // frames it still holds, and the station ends the link when none is left.
                station.ClosingTick();
                QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
                    station.ClosingTick();
                    if (!station.LinksClosing()) wait.quit();
                });
                poll.start(ClosingAskMs);
                wait.exec();
            }
            robot.Finish();
            robot.LogEvent("ended");
            QCoreApplication::quit();
        },
        {SIGTERM, SIGINT, SIGHUP});
    const int code = app.exec();
    thinker.Cancel();
    socket.SetEvents(nullptr);
    return code;
}
