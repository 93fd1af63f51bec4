// The robot program as it runs: checkers-robot in a settings folder of its own, started with
// no display, its log kept.
#pragma once

#include "game/game_record.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Runs the robot program as a child process and lets a test look at what it prints and the files
// in its folder. The temporary folder ties the steps together: settings are written into it, its
// path goes to the program on the command line, and settings and game records are read back from
// it. Settings meant for the program's start must be written before Start.
inline const std::string RobotCall = "N0BOT-7";

// A record's moves as its move text writes them, for comparing the records of two stations.
inline std::vector<std::string> MoveTexts(const std::vector<TRecordedMove>& moves) {
    std::vector<std::string> texts;
    for (const TRecordedMove& move : moves)
        texts.push_back(move.Text());
    return texts;
}

// The robot program in a settings folder of its own.
class TRobotProcess {
  public:
    QTemporaryDir Folder;
    QProcess Process;
    // Holds standard output only, and grows only while Qt handles events or waits on Process.
    std::string Output;

    std::string Path(const std::string& name) const {
        return Folder.path().toStdString() + "/" + name;
    }

    // The robot's own clock runs this many times as fast: its minutes pass in seconds.
    int ClockSpeed = 1;

    // robotKeys: more lines of the [Robot] section, "IdleMinutes=1\r\n".
    void WriteSettings(uint16_t enginePort, bool packed, const std::string& call = RobotCall,
                       const std::string& robotKeys = "") {
        QFile file(QString::fromStdString(Path("quorvelante.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string text =
            "[Station setup]\r\nIncomingCall=" + call +
            "\r\nBeaconInterval=0\r\n[TNC setup]\r\nAGWPort=" + std::to_string(enginePort) +
            "\r\n[Game]\r\nCompressedMoves=" + (packed ? "1" : "0") +
            "\r\n[Robot]\r\nLevel=1\r\nGreeting=Welcome to the test robot\r\n" + robotKeys;
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    std::string SettingsText() const {
        QFile file(QString::fromStdString(Path("quorvelante.ini")));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll().toStdString();
    }

    void Start() {
        QObject::connect(&Process, &QProcess::readyReadStandardOutput,
                         [this] { Output += Process.readAllStandardOutput().toStdString(); });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No display of any kind: the robot needs none.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        Process.setProcessEnvironment(environment);
        Process.setProcessChannelMode(QProcess::SeparateChannels);
        Process.start(QV_BINARY_DIR "/bin/checkers-robot",
                      {"--folder", Folder.path(), "--think-ms", "300", "--clock-speed",
                       QString::number(ClockSpeed)});
        ASSERT_TRUE(Process.waitForStarted(5000));
    }

    // The child is ended here, while all members still exist: Output is destroyed before Process,
    // whose handler appends to it, and Folder is removed last.
    ~TRobotProcess() {
        if (Process.state() != QProcess::NotRunning) {
            Process.kill();
            Process.waitForFinished(3000);
        }
    }

    // The record files of the games folder.
    QStringList Records() const {
        return QDir(QString::fromStdString(Path("games"))).entryList({"*.pdn"}, QDir::Files);
    }
    // Takes a bare file name as Records returns it; a file that cannot be opened reads as empty
    // text.
    std::string RecordText(const QString& name) const {
        QFile file(QString::fromStdString(Path("games/")) + name);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll().toStdString();
    }
};
