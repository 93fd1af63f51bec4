// A loopback TCP port that refuses every connection for as long as this object lives: it is
// bound but never listens, so no other test or program can start listening on it meanwhile.
#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class TClosedPort {
  public:
    TClosedPort() {
        Fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (Fd >= 0 && ::bind(Fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(Fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            PortNumber = ntohs(address.sin_port);
    }
    ~TClosedPort() {
        if (Fd >= 0) ::close(Fd);
    }
    TClosedPort(const TClosedPort&) = delete;
    TClosedPort& operator=(const TClosedPort&) = delete;

    // 0 when no port could be had.
    uint16_t Port() const { return PortNumber; }

  private:
    int Fd = -1;
    uint16_t PortNumber = 0;
};
