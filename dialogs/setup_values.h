// The station setup values as typed in the setup dialog, and the checks they pass before
// the station takes them.
#pragma once

#include <cstdint>
#include <string>

struct TSetupValues {
    std::string IncomingCall;   // "My Callsign"
    std::string BeaconCall;     // "Destination"
    std::string BeaconDigi;     // "Digipeaters"
    std::string BeaconInterval; // "Interval", minutes
    std::string BeaconPorts;    // "Ports", separated with commas
    std::string AGWHost;        // "AGW Host"
    std::string AGWPort;        // "AGW Port"
    std::string Paclen;         // "Paclen"
    bool CompressedMoves = false;

    bool operator==(const TSetupValues&) const = default;
};

inline constexpr const char* RestartNote = "Restart needed for updates to take effect!";
// The first start's line above the fields.
inline constexpr const char* CallNeededText =
    "Your callsign is needed: nothing is sent on the air until it is set.";

// The message of the first check the typed values fail, in the dialog's order, or empty
// when all of them pass.
std::string FirstSetupFailure(const TSetupValues& typed);

// The number in the trimmed text, 0 when it is no number; only the low 16 bits are kept.
uint16_t SetupNumber(const std::string& text);
