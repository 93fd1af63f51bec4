// What the operator asked for in the connect dialog: a link from one callsign to another,
// perhaps through digipeaters, on one radio port.
#pragma once

#include <cstdint>
#include <string>

struct TConnectRequest {
    std::string CallFrom;
    std::string CallTo;
    std::string Digis; // as typed, callsigns separated by commas; empty for a direct link
    uint8_t RadioPort = 0;
};
