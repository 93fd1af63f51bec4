// The seam between the engine client and the TCP connection that carries its frames.
#pragma once

#include <cstdint>
#include <string>

class TTransportEvents {
  public:
    virtual ~TTransportEvents() = default;
    virtual void AGWSocketConnect() = 0;
    virtual void AGWSocketDisconnect() = 0;
    virtual void AGWSocketRead(const std::string& bytes) = 0;
    // The handler may overwrite the error code; 0 means nothing is raised.
    virtual void AGWSocketError(int& errorCode) = 0;
};

class TTransport {
  public:
    virtual ~TTransport() = default;
    // Starts a non-blocking connect; false when it fails at once.
    virtual bool Open(const std::string& host, uint16_t port) = 0;
    virtual void Close() = 0;
    virtual bool IsConnected() const = 0;
    // Hands the whole frame to the connection; nothing is lost or interleaved.
    virtual void Write(const std::string& bytes) = 0;
};
