// A bare AGW client for tests: connects, writes frames, cuts and keeps every frame that
// comes back. Used to drive the test engine and to see what a real engine answers.
#pragma once

#include "agw/ax25_agw.h"

#include <QTcpSocket>
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

struct TAGWProbe {
    QTcpSocket Socket;
    std::string Rx;
    std::vector<TAGWFrame> Frames;
    int Deadline;

    explicit TAGWProbe(uint16_t port, int deadline = 5000) : Deadline(deadline) {
        QObject::connect(&Socket, &QTcpSocket::readyRead, [this] {
            Rx += Socket.readAll().toStdString();
            size_t read = 0;
            while (auto frame = TakeAGWFrame(Rx, read))
                Frames.push_back(ParseAGWFrame(*frame));
            Rx.erase(0, read);
        });
        Socket.connectToHost("127.0.0.1", port);
    }
    ~TAGWProbe() {
        // A real engine keeps a client's place unless the connection is shut down properly.
        Socket.disconnectFromHost();
        if (Socket.state() != QAbstractSocket::UnconnectedState) Socket.waitForDisconnected(500);
    }
    bool WaitConnected() {
        return QTest::qWaitFor([this] { return Socket.state() == QAbstractSocket::ConnectedState; },
                               Deadline);
    }
    void Send(const std::string& frame) {
        Socket.write(frame.data(), static_cast<qint64>(frame.size()));
        Socket.flush();
    }
    bool WaitFrames(size_t count) {
        return QTest::qWaitFor([&] { return Frames.size() >= count; }, Deadline);
    }
    // Waits for the next frame of one of the kinds after the first `from` frames; its index.
    int WaitKind(const std::string& kinds, size_t from = 0) {
        int found = -1;
        const bool seen = QTest::qWaitFor(
            [&] {
                for (size_t i = from; i < Frames.size(); ++i)
                    if (kinds.find(Frames[i].DataKind) != std::string::npos) {
                        found = static_cast<int>(i);
                        return true;
                    }
                return false;
            },
            Deadline);
        return seen ? found : -1;
    }
};
