// The small values the view seam, the dialog seam and the chat's line makers share.
#pragma once

#include <cstdint>

// The answer a question gives when the operator just presses Enter.
enum class TDefaultAnswer : uint8_t { Yes, No };

struct TColour {
    uint8_t R, G, B;
    bool operator==(const TColour&) const = default;
};
