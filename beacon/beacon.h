// The beacon record: what the station announces on the air, and when.
#pragma once

#include "link/ident_tag.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The most data one unconnected frame carries; a longer text goes out in pieces.
inline constexpr size_t BeaconPieceSize = 255;

struct TBeacon {
    uint16_t Interval = 0;
    std::string Digi;
    std::string Call;
    std::string Text;
    int32_t Counter = 0;
    std::string Ports;
    // The timed beacon found the station without a callsign and said so.
    uint8_t UnidentifiedShown = 0;

    // One second of the timed beacon; true when a timed beacon is due now.
    bool Tick();
    // The engine ports (0 for the first) that Ports names, in its order, for an engine with
    // portCount ports. Items without digits and numbers naming no port are left out; a number
    // counts by its low 8 bits.
    std::vector<uint8_t> RadioPorts(size_t portCount) const;
    // The ports of RadioPorts for the engine's port list, item i for port i, without those
    // the engine calls invalid: it does not transmit there.
    std::vector<uint8_t> UsablePorts(const std::vector<std::string>& portList) const;
};

// Panel1's text when a beacon is held back because the station has no callsign yet.
inline constexpr const char* NoCallBeaconText = "No beacon: enter your callsign in Station Setup";

// The text cut into pieces of at most BeaconPieceSize bytes, in order.
std::vector<std::string> BeaconPieces(const std::string& text);
