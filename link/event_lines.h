// The lines the chat shows about the link and the game, such as
// "02:30Z *** Link with N0ABC on port 1": grey, stamped with the time in UTC, shown on this
// station only and never sent. The station says when; this type words them and remembers
// whether the link was shown up, so that every link gets one line when it comes and one when
// it goes.
#pragma once

#include "base/utc_clock.h"
#include "base/view_values.h"

#include <cstdint>
#include <string>

inline constexpr TColour EventColour{128, 128, 128}; // grey

// Why no call is placed while the station's callsign is NOCALL: the status bar's text.
inline constexpr const char* NoCallsignText =
    "Set your callsign in Station Setup first: nothing is sent without it";

class TEventLines {
  public:
    // The state of the game's link after a change: "*** Link with N0ABC on port 1" when it has
    // come up, "*** Link closed" when a link shown up has gone; empty otherwise. A link being
    // set up or closed says nothing yet.
    std::string LinkState(uint8_t linkState, const std::string& remoteCall, uint8_t radioPort);

    // "*** Game started" on the server; "*** N0ABC started the game" when the other station,
    // named by its callsign, did it.
    static std::string GameStarted(const std::string& byCall = {});
    // "*** Game stopped", or "*** N0ABC stopped the game".
    static std::string GameStopped(const std::string& byCall = {});
    // "*** Game over: White wins" or "*** Game over: Black wins".
    static std::string GameOver(uint8_t winner);
    // "*** N0ABC calls on port 1": another station opened a link to this one, told before the
    // tags are exchanged. The port is the engine's, counted from 0.
    static std::string IncomingCall(const std::string& call, uint8_t radioPort);
    // Failures the operator would otherwise not hear of: "*** No answer from N0ABC" when a
    // call ends before the link came up, "*** No engine: the call was not placed",
    // "*** Not linked: not sent" for a chat line typed without a link.
    static std::string NoAnswer(const std::string& call);
    static std::string NoEngine();
    static std::string NotLinked();
    // "*** " and NoCallsignText: a call tried while the callsign is NOCALL.
    static std::string NoCallsign();
    // The line as the chat shows it: "02:30Z " and the text.
    static std::string Stamped(const TUtcTime& time, const std::string& text);

  private:
    bool LinkShown = false;
};
