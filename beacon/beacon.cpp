// The beacon record: the countdown of the timed beacon, the ports it names and the pieces
// of its text.
#include "beacon/beacon.h"
#include "agw/radio_port.h"
#include "base/callsign.h"

#include <charconv>

// Counts the seconds to the next timed beacon, turns the port text into engine ports and cuts the
// beacon text into frames. Counter carries the state from one Tick to the next, and an Interval of
// 0 clears it, so a later interval starts afresh. UsablePorts filters what RadioPorts reads.
bool TBeacon::Tick() {
    if (Interval == 0) {
        Counter = 0;
        return false;
    }
    ++Counter;
    // Interval is in minutes at one call a second: 10 gives true on the 600th call.
    if (Counter < static_cast<int32_t>(Interval) * 60) return false;
    Counter = 0;
    return true;
}

namespace {

// A number of digits; one too large for a 32-bit number counts as 0.
int32_t DigitsValue(const std::string& digits) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

} // namespace

std::vector<uint8_t> TBeacon::RadioPorts(size_t portCount) const {
    std::vector<uint8_t> ports;
    std::string_view rest = Ports;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string digits = DigitsOnly(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (digits.empty()) continue;
        // Ports "3,257,0" on a four-port engine gives 2 and 0: 257 keeps only its low byte, 1, and
        // 0 names no port.
        const uint8_t n = static_cast<uint8_t>(DigitsValue(digits) & 0xFF);
        if (n >= 1 && n <= portCount) ports.push_back(static_cast<uint8_t>(n - 1));
    }
    return ports;
}

std::vector<uint8_t> TBeacon::UsablePorts(const std::vector<std::string>& portList) const {
    std::vector<uint8_t> ports;
    for (uint8_t port : RadioPorts(portList.size()))
        if (!IsInvalidChannel(portList[port])) ports.push_back(port);
    return ports;
}

std::vector<std::string> BeaconPieces(const std::string& text) {
    std::vector<std::string> pieces;
    // 600 bytes give pieces of 255, 255 and 90; an empty text gives none.
    for (size_t start = 0; start < text.size(); start += BeaconPieceSize)
        pieces.push_back(text.substr(start, BeaconPieceSize));
    return pieces;
}
