// A radio port the engine offers for transmitting: its engine number and its description.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TRadioPort {
    uint8_t Number = 0; // the engine's port number, 0 for the first
    std::string Text;   // the engine's description, "Port1 ..."

    bool operator==(const TRadioPort&) const = default;
};

// Direwolf lists every channel it could have and calls those not configured
// "PortN INVALID CHANNEL"; the engine refuses to transmit on them.
inline bool IsInvalidChannel(std::string_view description) {
    return description.find("INVALID CHANNEL") != std::string_view::npos;
}

// The ports of an engine's list, item i for port i, that it can transmit on, in order.
inline std::vector<TRadioPort> UsableRadioPorts(const std::vector<std::string>& portList) {
    std::vector<TRadioPort> ports;
    for (size_t i = 0; i < portList.size() && i < 256; ++i)
        if (!IsInvalidChannel(portList[i])) ports.push_back({static_cast<uint8_t>(i), portList[i]});
    return ports;
}
