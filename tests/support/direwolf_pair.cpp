// Starting and stopping the two Direwolf engines through the project's scripts.
#include "tests/support/direwolf_pair.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUdpSocket>
#include <csignal>
#include <sys/types.h>

namespace {

const QString ScriptDir = QStringLiteral(QV_SOURCE_DIR "/scripts/direwolf/");

// Direwolf takes an AGW port only from 1024 to 49151 and quietly listens on 8000 instead,
// where the engines of test files running side by side would meet.
constexpr uint16_t HighestAgwPort = 49151;

bool ListenForAgw(QTcpServer& server) {
    if (server.listen(QHostAddress::AnyIPv4, 0) && server.serverPort() <= HighestAgwPort)
        return true;
    server.close();
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port =
            static_cast<uint16_t>(QRandomGenerator::global()->bounded(20000, HighestAgwPort + 1));
        if (server.listen(QHostAddress::AnyIPv4, port)) return true;
    }
    return false;
}

// A free port of each kind, all different: the sockets stay bound until all are chosen. The
// engines bind every interface, so the ports are tried there too.
bool ChooseFreePorts(uint16_t& agwA, uint16_t& agwB, uint16_t& udpA, uint16_t& udpB) {
    QTcpServer tcpA, tcpB;
    QUdpSocket inA, inB;
    if (!ListenForAgw(tcpA) || !ListenForAgw(tcpB) || !inA.bind(QHostAddress::AnyIPv4, 0) ||
        !inB.bind(QHostAddress::AnyIPv4, 0))
        return false;
    agwA = tcpA.serverPort();
    agwB = tcpB.serverPort();
    udpA = inA.localPort();
    udpB = inB.localPort();
    return true;
}

// The engine's own words when a port chosen here was taken before it could bind it.
bool PortWasTaken(const std::string& error) {
    return error.find("Bind failed") != std::string::npos ||
           error.find("Couldn't bind") != std::string::npos;
}

} // namespace

std::string TDirewolfPair::Missing() {
    if (QStandardPaths::findExecutable("direwolf").isEmpty())
        return "direwolf is not installed (scripts/setup installs it)";
    if (QStandardPaths::findExecutable("python3").isEmpty()) return "python3 is not installed";
    return {};
}

TDirewolfPair::TDirewolfPair() {
    if (!ChooseFreePorts(AgwA, AgwB, UdpA, UdpB)) AgwA = AgwB = UdpA = UdpB = 0;
}

TDirewolfPair::~TDirewolfPair() {
    Stop();
}

bool TDirewolfPair::Start() {
    // Another program may bind a chosen port between its choice and the engine's start.
    for (int attempt = 1;; ++attempt) {
        if (AgwA == 0) {
            Error = "no free ports for the engines";
            return false;
        }
        if (RunScript("start_engines.sh", "")) return true;
        if (attempt == 3 || !PortWasTaken(Error)) return false;
        if (!ChooseFreePorts(AgwA, AgwB, UdpA, UdpB)) AgwA = 0;
    }
}

void TDirewolfPair::Stop() {
    // The start script writes each engine's PID file as it starts it: none, nothing runs.
    if (!RunDir.isValid() || (!Running('a') && !Running('b'))) return;
    RunScript("stop_engines.sh", "");
    // Should the script not have run, the engines still go.
    for (char station : {'a', 'b'})
        if (long pid = Pid(station); pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
}

bool TDirewolfPair::StopEngine(char station) {
    return RunScript("stop_engines.sh", std::string(1, station));
}

bool TDirewolfPair::StartEngine(char station) {
    return RunScript("start_engines.sh", std::string(1, station));
}

bool TDirewolfPair::Running(char station) const {
    return Pid(station) > 0;
}

std::string TDirewolfPair::Log(char station) const {
    QFile log(RunDir.filePath(QString(QChar(station)) + ".log"));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return log.readAll().toStdString();
}

std::string TDirewolfPair::AirStats(char station) const {
    QFile stats(RunDir.filePath(QString(QChar(station)) + ".air"));
    if (!stats.open(QIODevice::ReadOnly)) return {};
    return stats.readAll().trimmed().toStdString();
}

long TDirewolfPair::Pid(char station) const {
    QFile file(RunDir.filePath(QString(QChar(station)) + ".pid"));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.readAll().trimmed().toLong();
}

bool TDirewolfPair::RunScript(const std::string& script, const std::string& only) {
    if (!RunDir.isValid()) {
        Error = "no folder for the engines";
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CALL_A", QString::fromStdString(CallA));
    env.insert("CALL_B", QString::fromStdString(CallB));
    env.insert("AGW_A", QString::number(AgwA));
    env.insert("AGW_B", QString::number(AgwB));
    env.insert("UDP_A", QString::number(UdpA));
    env.insert("UDP_B", QString::number(UdpB));
    env.insert("MODEM", QString::fromStdString(Modem));
    env.insert("TXDELAY", QString::fromStdString(TxDelay));
    env.insert("TXTAIL", QString::fromStdString(TxTail));
    env.insert("FRACK", QString::fromStdString(Frack));
    env.insert("RETRY", QString::fromStdString(Retry));
    env.insert("LOSS", QString::fromStdString(Loss));
    env.insert("LOSS_SEED", QString::fromStdString(LossSeed));
    env.insert("LOSS_UNIT", QString::fromStdString(LossUnit));
    if (!LogTime.empty()) env.insert("LOG_TIME", QString::fromStdString(LogTime));
    // Engines whose test process is killed (by the test runner's time limit) go with it.
    env.insert("OWNER_PID",
               QString::number(OwnerPid > 0 ? OwnerPid : QCoreApplication::applicationPid()));
    QStringList args{RunDir.path()};
    if (script == "start_engines.sh") {
        if (!only.empty()) env.insert("ONLY", QString::fromStdString(only));
    } else if (!only.empty()) {
        args << QString::fromStdString(only);
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("bash", QStringList{ScriptDir + QString::fromStdString(script)} + args);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(1000);
        Error = script + " did not finish";
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        Error = script + " failed: " + process.readAll().toStdString();
        return false;
    }
    return true;
}
