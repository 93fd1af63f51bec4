// The beacon record: what the station announces on the air, and when.
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* IdentTag = "[QUORVELANTE-0.06b]";

struct TBeacon {
    uint16_t Interval = 0;
    std::string Digi;
    std::string Call;
    std::string Text;
    int32_t Counter = 0;
    std::string Ports;
};
