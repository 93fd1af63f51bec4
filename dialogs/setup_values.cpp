// The checks of the station setup dialog, made one by one in a fixed order.
#include "dialogs/setup_values.h"
#include "base/callsign.h"
#include "base/ini_file.h"
#include "base/text.h"

#include <optional>
#include <string_view>

namespace {

bool HasNonDigit(std::string_view text) {
    return DigitsOnly(text) != text;
}

// The number in the text, or nothing when it holds none or one too large for 32 bits.
std::optional<int32_t> DigitsValue(std::string_view digits) {
    int32_t value = 0;
    return TIniFile::ParseInteger(digits, value) ? std::optional(value) : std::nullopt;
}

// Over-long digit strings are out of range too, not a conversion failure.
bool IsInRange(std::string_view digits, int32_t lowest, int32_t highest) {
    const auto value = DigitsValue(digits);
    return value && *value >= lowest && *value <= highest;
}

// A TCP port the engine can be reached on: 1 to 65535.
bool IsUsablePort(std::string_view digits) {
    return IsInRange(digits, 1, 65535);
}

bool IsPaclenInRange(std::string_view digits) {
    return IsInRange(digits, 20, 255);
}

// Steps through the comma-separated beacon ports from the left: the message for the first
// item that holds a non-digit or is empty.
std::string BeaconPortsFailure(std::string_view ports) {
    while (true) {
        const size_t comma = ports.find(',');
        const std::string_view item = Trim(ports.substr(0, comma));
        if (HasNonDigit(item)) return "Invalid beacon port value!";
        if (item.empty()) return "One of the beacon port values is empty!";
        if (comma == std::string_view::npos) return {};
        ports.remove_prefix(comma + 1);
    }
}

} // namespace

std::string FirstSetupFailure(const TSetupValues& typed) {
    const std::string_view call = Trim(typed.IncomingCall);
    const std::string_view interval = Trim(typed.BeaconInterval);
    const std::string_view beaconCall = Trim(typed.BeaconCall);
    const std::string_view ports = Trim(typed.BeaconPorts);
    const std::string_view host = Trim(typed.AGWHost);
    const std::string_view port = Trim(typed.AGWPort);
    const std::string_view paclen = Trim(typed.Paclen);

    if (call.empty()) return "Enter incoming callsign!";
    if (interval.empty()) return "Enter beacon interval!";
    if (beaconCall.empty()) return "Enter beacon callsign!";
    if (ports.empty()) return "Enter beacon ports!";
    if (host.empty()) return "Enter host address!";
    if (port.empty()) return "Enter port number!";
    if (paclen.empty()) return "Enter PacLen value!";
    if (!IsValidCallsign(beaconCall)) return "Invalid beacon callsign!";
    if (!IsValidCallsign(call)) return "Invalid incoming callsign!";
    // Port 0 and ports above 65535 can never be connected to: the station would stay
    // without an engine and say nothing.
    if (HasNonDigit(port) || !IsUsablePort(port)) return "Invalid port value!";
    if (HasNonDigit(paclen)) return "Invalid PacLen value!";
    if (!typed.BeaconDigi.empty() && !IsValidDigiList(typed.BeaconDigi))
        return "Invalid digi callsign!";
    if (std::string failure = BeaconPortsFailure(typed.BeaconPorts); !failure.empty())
        return failure;
    if (HasNonDigit(interval)) return "Invalid interval value!";
    if (!IsPaclenInRange(paclen)) return "PacLen value must be in range of [20..255] bytes!";
    return {};
}

uint16_t SetupNumber(const std::string& text) {
    return static_cast<uint16_t>(DigitsValue(Trim(text)).value_or(0));
}
