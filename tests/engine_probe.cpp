// The test engine as a program, for checks that run an installed program from a script.
// It listens on a free port of 127.0.0.1, prints "port N", and waits until a station
// registers CALL ("registered CALL"). With "call" it then calls that station from a
// client of its own, N0PROBE, and waits for the station's identification tag on the link
// ("answered CALL: TAG"). Exit 0 when all came, 1 when the time ran out first (the line
// says what was missing).
// usage: test_engine_probe CALL SECONDS [call]
#include "agw/ax25_agw.h"
#include "tests/support/test_engine.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <string>

namespace {

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool calling = argc == 4 && std::string(argv[3]) == "call";
    if (argc != 3 && !calling) {
        std::fprintf(stderr, "usage: %s CALL SECONDS [call]\n", argv[0]);
        return 2;
    }
    const std::string call = argv[1];
    const std::string caller = "N0PROBE";
    TTestEngine engine;
    if (!engine.Start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    Say("port " + std::to_string(engine.Port()));

    enum { Waiting, Registered, Called } stage = Waiting;
    QTcpSocket probe;
    // The probe registers as soon as it is connected and calls once its callsign is held.
    QObject::connect(&probe, &QTcpSocket::connected,
                     [&] { probe.write(QByteArray::fromStdString(AGWRegister(caller))); });
    QObject::connect(&probe, &QTcpSocket::readyRead, [&] { probe.readAll(); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const int station = engine.ClientOf(call);
        if (station < 0) return;
        if (stage == Waiting) {
            Say("registered " + call);
            if (!calling) return app.exit(0);
            stage = Registered;
            probe.connectToHost(QHostAddress::LocalHost, engine.Port());
            return;
        }
        if (stage == Registered) {
            if (engine.ClientOf(caller) < 0) return;
            probe.write(QByteArray::fromStdString(AGWConnect(0, caller, call, 0xF0)));
            stage = Called;
            return;
        }
        for (const TAGWFrame& frame : engine.FramesOfKind(station, 'D')) {
            if (frame.Data.rfind("[QUORVELANTE", 0) != 0) continue;
            Say("answered " + call + ": " + frame.Data.substr(0, frame.Data.find('\r')));
            return app.exit(0);
        }
    });
    poll.start(50);
    QTimer::singleShot(std::stoi(argv[2]) * 1000, [&] {
        Say(stage == Waiting      ? "no registration of " + call
            : stage == Registered ? "the probe could not register " + caller
                                  : "no tag from " + call + " on the link");
        app.exit(1);
    });
    return app.exec();
}
