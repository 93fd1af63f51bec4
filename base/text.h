// Text helpers shared by the settings file, the callsign rules, the frames and the protocol.
#pragma once

#include <string_view>

// The text without the blanks and control characters at either end.
constexpr std::string_view Trim(std::string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}
