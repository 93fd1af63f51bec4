// Placeholder until this module is written.
#include "agw/agw_socket.h"

#include <QTcpSocket>
TAGWSocket::TAGWSocket(QObject* parent) : QObject(parent), Socket(new QTcpSocket(this)) {}
void TAGWSocket::SetEvents(TTransportEvents* events) { Events = events; }
bool TAGWSocket::Open(const std::string&, uint16_t) { return false; }
void TAGWSocket::Close() {}
bool TAGWSocket::IsConnected() const { return false; }
void TAGWSocket::Write(const std::string&) {}
