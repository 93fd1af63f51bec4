// The link and game event lines of the chat.
#include "link/event_lines.h"
#include "game/board.h"
#include "link/link_table.h"

#include <cstdio>

std::string TEventLines::LinkState(uint8_t linkState, const std::string& remoteCall,
                                   uint8_t radioPort) {
    // The flag keeps repeated reports of a connected link silent: only the first one yields a
    // line.
    if (linkState == lsConnected && !LinkShown) {
        LinkShown = true;
        // Ports count from 0 inside and from 1 on screen. The sum is an int, so port 255 reads 256
        // and does not wrap.
        return "*** Link with " + remoteCall + " on port " + std::to_string(radioPort + 1);
    }
    // A call that ends before it connects never set the flag, so no closing line appears for it.
    // While disconnecting the flag stays set, and the line comes once the link is gone.
    if (linkState == lsNotConnected && LinkShown) {
        LinkShown = false;
        return "*** Link closed";
    }
    return {};
}

std::string TEventLines::GameStarted(const std::string& byCall) {
    return byCall.empty() ? "*** Game started" : "*** " + byCall + " started the game";
}

std::string TEventLines::GameStopped(const std::string& byCall) {
    return byCall.empty() ? "*** Game stopped" : "*** " + byCall + " stopped the game";
}

std::string TEventLines::GameOver(uint8_t winner) {
    return std::string("*** Game over: ") + (winner == cWhite ? "White" : "Black") + " wins";
}

std::string TEventLines::Stamped(const TUtcTime& time, const std::string& text) {
    char stamp[32];
    // Both numbers are padded to two digits, so hour 2, minute 5 gives "02:05Z ".
    std::snprintf(stamp, sizeof stamp, "%02d:%02dZ ", time.Hour, time.Minute);
    return stamp + text;
}

std::string TEventLines::IncomingCall(const std::string& call, uint8_t radioPort) {
    return "*** " + call + " calls on port " + std::to_string(radioPort + 1);
}

std::string TEventLines::NoAnswer(const std::string& call) {
    return "*** No answer from " + call;
}

std::string TEventLines::NoEngine() {
    return "*** No engine: the call was not placed";
}

std::string TEventLines::NotLinked() {
    return "*** Not linked: not sent";
}

std::string TEventLines::NoCallsign() {
    return std::string("*** ") + NoCallsignText;
}
