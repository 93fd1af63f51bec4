// Callsign and digipeater-list syntax.
#include "base/callsign.h"
#include "base/text.h"

#include <cstdint>
#include <limits>

namespace {

// Compares against ASCII ranges only, so a lower-case letter, a blank or a byte above 0x7F does
// not count, whatever the locale.
bool IsCallsignChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An SSID of digits only, 0 to 15. A value too large for a 32-bit number is just too large:
// the check answers "invalid" instead of failing.
bool IsValidSSID(std::string_view digits) {
    // The limit is tested after each digit, so the value is at most 2147483647 before the next
    // multiplication by ten and 64 bits cannot overflow, however long the text is. Leading zeros
    // do no harm: "007" gives 7.
    int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int32_t>::max()) return false;
    }
    return value < 16;
}

} // namespace

std::string CallsignChars(std::string_view text) {
    std::string out;
    for (char c : text)
        if (IsCallsignChar(c)) out += c;
    return out;
}

std::string DigitsOnly(std::string_view text) {
    std::string out;
    for (char c : text)
        if (IsDigit(c)) out += c;
    return out;
}

bool IsValidCallsign(std::string_view text) {
    if (text.empty()) return false;
    size_t dash = text.find('-');
    // Without a dash, find gives npos and substr takes the whole text as the base.
    std::string_view base = text.substr(0, dash);
    // Filtering must leave the base unchanged: "N0aBC" filters to "N0BC", differs and is refused.
    if (base.size() > 6 || CallsignChars(base) != base) return false;
    if (dash == std::string_view::npos) return true;
    std::string_view ssid = text.substr(dash + 1);
    // A dash with nothing behind it is refused, and so is a second dash: "N0ABC-1-2" leaves "1-2",
    // which is not all digits.
    if (ssid.empty() || DigitsOnly(ssid) != ssid) return false;
    return IsValidSSID(ssid);
}

bool IsValidDigiList(std::string_view text) {
    if (text.empty()) return true;
    while (true) {
        size_t comma = text.find(',');
        // An empty entry fails here, so "N0ABC,,N1ABC" and a trailing comma are both refused; only
        // a wholly empty list passes.
        if (!IsValidCallsign(Trim(text.substr(0, comma)))) return false;
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool IsNoCall(std::string_view call) {
    // Everything from the first dash on is dropped before the comparison, so "nocall-7" is judged
    // as "nocall" and "-7" as an empty base.
    const std::string_view base = Trim(call.substr(0, call.find('-')));
    if (base.empty()) return true;
    if (base.size() != 6) return false;
    std::string upper(base);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper == "NOCALL";
}
