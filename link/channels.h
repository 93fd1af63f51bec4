// The channel table: one record per AX.25 link to another station.
#pragma once

#include <cstdint>
#include <string>

enum TLinkState : uint8_t {
    lsNotConnected = 0,
    lsConnecting = 1,
    lsConnected = 2,
    lsDisconnecting = 3,
};

struct TTermChannel {
    uint8_t TagReceived = 0;
    uint8_t RadioPort = 0;
    uint8_t Outstanding = 0;
    std::string LocalCall;
    std::string RemoteCall;
    std::string SendQueue;
    uint8_t LinkState = lsNotConnected;
    uint8_t Outgoing = 0;
    std::string RecvBuffer;
    // 1 while the rest of an over-long received line is being thrown away up to its CR.
    uint8_t RecvOverflow = 0;

    bool operator==(const TTermChannel&) const = default;
};
