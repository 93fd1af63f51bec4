// What a program running a station unattended wants to hear of it: the link to the other
// station, the tags, the other station's moves and chat, the engine connection. The station
// calls these after it has acted on the event itself; every body is empty by default.
#pragma once

#include <cstdint>
#include <string>

struct TGame;

class TStationObserver {
  public:
    virtual ~TStationObserver() = default;
    // Another station called and the link on channel 0 is up.
    virtual void CallerLinked(const std::string& /*remoteCall*/, uint8_t /*radioPort*/) {}
    // The link on channel 0 has ended.
    virtual void CallerGone() {}
    // The caller's tag arrived and the board went back: the server may begin.
    virtual void TagsExchanged() {}
    // One step of the other station's move was applied; game is the station's game after it.
    virtual void RemoteStepApplied(uint8_t /*fromCol*/, uint8_t /*fromRow*/, uint8_t /*toCol*/,
                                   uint8_t /*toRow*/, const TGame& /*game*/) {}
    // The other station sent a move the station did not take.
    virtual void RemoteStepRefused() {}
    // The game has its result, however it ended, and the station stops it; the record is the
    // session's. True when the observer has kept the record itself, in place of the station's
    // file of finished games.
    virtual bool GameFinished() { return false; }
    // Asked before the station answers a refused move with its board: false keeps the board
    // back (an unattended station answers a stream of refused moves sparingly).
    virtual bool AnswerRefusedMove() { return true; }
    virtual void RemoteChat(const std::string& /*text*/) {}
    virtual void EngineConnected() {}
    virtual void EngineLost() {}
    // Another station calls while the link on channel 0 is busy: the line it is turned away
    // with, or nothing for the silent refusal.
    virtual std::string BusyLine(const std::string& /*remoteCall*/) { return {}; }
    // The engine would not register the station's callsign.
    virtual void CallsignInUse() {}
};
