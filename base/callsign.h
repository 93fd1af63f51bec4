// The syntax check every callsign and digipeater list passes before it is used.
#pragma once

#include <string>
#include <string_view>

// The text without every character that is not "A" to "Z" or "0" to "9".
std::string CallsignChars(std::string_view text);
// The text without every character that is not "0" to "9".
std::string DigitsOnly(std::string_view text);
// A base of up to six upper-case letters and digits, optionally "-" and an SSID 0 to 15.
// Does not trim.
bool IsValidCallsign(std::string_view text);
// Empty, or comma-separated valid callsigns with blanks around them allowed.
bool IsValidDigiList(std::string_view text);
// The placeholder of a station not set up yet ("NOCALL", with any SSID), or nothing: a
// transmission under it would identify nobody.
bool IsNoCall(std::string_view call);
