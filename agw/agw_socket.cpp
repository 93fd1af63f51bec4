// The TCP connection to the AGW packet engine: a QTcpSocket on the UI thread whose four
// events go to the station. Socket failures are only ever reported as events.
#include "agw/agw_socket.h"

#include <QTcpSocket>

TAGWSocket::TAGWSocket(QObject* parent) : QObject(parent), Socket(new QTcpSocket(this)) {
    connect(Socket, &QTcpSocket::connected, this, &TAGWSocket::OnConnected);
    connect(Socket, &QTcpSocket::disconnected, this, &TAGWSocket::OnDisconnected);
    connect(Socket, &QTcpSocket::readyRead, this, &TAGWSocket::OnReadyRead);
    connect(Socket, &QTcpSocket::errorOccurred, this, &TAGWSocket::OnError);
}

void TAGWSocket::SetEvents(TTransportEvents* events) {
    Events = events;
}

bool TAGWSocket::Open(const std::string& host, uint16_t port) {
    if (host.empty() || port == 0) return false;
    if (Socket->state() != QAbstractSocket::UnconnectedState) Socket->abort();
    Socket->connectToHost(QString::fromStdString(host), port);
    return true;
}

void TAGWSocket::Close() {
    // What was written last (the disconnects at close) is handed to the system first, as far
    // as it takes it without waiting.
    if (Socket->state() == QAbstractSocket::ConnectedState) Socket->flush();
    // Safe inside any of the events: abort() does not destroy the socket, and the station
    // hears of the loss of a connection once, here or from the socket's own signal.
    Socket->abort();
    DeliverDisconnect();
}

bool TAGWSocket::IsConnected() const {
    return Socket->state() == QAbstractSocket::ConnectedState;
}

void TAGWSocket::Write(const std::string& bytes) {
    // A buffered QTcpSocket takes the whole frame into its write buffer and sends the rest of
    // it after whatever the system took at once, so frames are never cut or interleaved.
    const char* data = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        qint64 taken = Socket->write(data, left);
        if (taken <= 0) return; // the error event follows
        data += taken;
        left -= taken;
    }
}

void TAGWSocket::OnConnected() {
    Up = true;
    // Frames are small and each is written on its own; none should wait for the next.
    Socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (Events) Events->AGWSocketConnect();
}

void TAGWSocket::OnDisconnected() {
    DeliverDisconnect();
}

void TAGWSocket::DeliverDisconnect() {
    if (!Up) return;
    Up = false;
    if (Events) Events->AGWSocketDisconnect();
    emit EventHandled();
}

void TAGWSocket::OnReadyRead() {
    // readyRead is not raised again while a handler runs a nested event loop, so bytes that
    // came in meanwhile are picked up here before returning.
    while (Socket->bytesAvailable() > 0) {
        QByteArray bytes = Socket->readAll();
        if (bytes.isEmpty()) break;
        if (Events) Events->AGWSocketRead(bytes.toStdString());
    }
    emit EventHandled();
}

void TAGWSocket::OnError(QAbstractSocket::SocketError error) {
    int code = static_cast<int>(error);
    if (Events) Events->AGWSocketError(code);
    emit EventHandled();
}
