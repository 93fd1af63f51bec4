// The TCP connection to the AGW packet engine, on a QTcpSocket.
#pragma once

#include "agw/transport.h"

#include <QAbstractSocket>
#include <QObject>

class QTcpSocket;

class TAGWSocket : public QObject, public TTransport {
    Q_OBJECT
  public:
    explicit TAGWSocket(QObject* parent = nullptr);
    // Events go to the station once it exists.
    void SetEvents(TTransportEvents* events);

    bool Open(const std::string& host, uint16_t port) override;
    void Close() override;
    bool IsConnected() const override;
    void Write(const std::string& bytes) override;

  signals:
    // After the station has handled bytes read, a lost connection or an error.
    void EventHandled();

  private:
    void OnConnected();
    void OnDisconnected();
    void OnReadyRead();
    void OnError(QAbstractSocket::SocketError error);
    void DeliverDisconnect();

    QTcpSocket* Socket;
    TTransportEvents* Events = nullptr;
    // True from the connected event to the one disconnected event of that connection.
    bool Up = false;
};
