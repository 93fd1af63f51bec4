// What a driver of whole stations reads of a station's state beyond its view: the position,
// whose turn it is, and the link of channel 0. Every read of the station's fields by the
// lossy-air driver goes through here, so that a change in where the station keeps its game
// or its links is met in this one file.
#pragma once

#include "app/station.h"
#include "tests/support/live_station.h"
#include "tests/support/trial_moves.h"

#include <string>
#include <vector>

namespace probe {

inline std::string BoardText(const TStation& s) {
    return s.Session.BoardText();
}

inline bool GameStarted(const TStation& s) {
    return s.Session.Game().GameStarted == 1;
}

// The operator of this station is to move in a running game.
inline bool OperatorToMove(const TStation& s) {
    return GameStarted(s) && s.Session.Game().SideToMove == s.Session.Game().LocalColour;
}

inline std::vector<TTrialMove> MovesToTry(const TStation& s) {
    return TrialMoves(s.Session.Game());
}

inline bool Linked(const TStation& s) {
    return s.Links.IsLinked();
}

inline bool LinkDown(const TStation& s) {
    return s.Links.Channel(0).LinkState == lsNotConnected;
}

// The engine holds no frame of channel 0's link unacknowledged, by its last count.
inline bool AllAcknowledged(const TStation& s) {
    return s.Links.Channel(0).Outstanding == 0;
}

inline bool EngineUp(const TStation& s) {
    return s.Engine.State() == tncActive && !s.Engine.Ports().empty();
}

// The link of channel 0 in words, for the report of a call that went wrong.
inline std::string LinkWords(const TStation& s) {
    static const char* const States[] = {"not connected", "connecting", "connected",
                                         "disconnecting"};
    const TTermChannel& link = s.Links.Channel(0);
    std::string words = link.LinkState < 4 ? States[link.LinkState] : "state ?";
    if (link.LinkState != lsNotConnected) {
        words += link.Outgoing ? ", called " : ", called by ";
        words += link.RemoteCall;
        words += link.TagReceived ? ", tag received" : ", no tag received";
        words += ", " + std::to_string(link.Outstanding) + " frames outstanding";
    }
    return words;
}

} // namespace probe
