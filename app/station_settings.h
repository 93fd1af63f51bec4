// TStationSettings: the values the station runs with, read from "quorvelante.ini" at start-up
// and written back at close, changed by the station setup dialog, the connect dialog and the
// rotate button. Plain values; the station's LoadSettings and SaveSettings keep the file's keys.
#pragma once

#include <cstdint>
#include <string>

struct TStationSettings {
    // The callsign the setup dialog holds; it becomes MyCall at the next start.
    std::string IncomingCall = "NOCALL";
    // The callsign registered with the engine this run: IncomingCall as it was at start-up,
    // or as a first setup gave it.
    std::string MyCall = "NOCALL";
    // The connect dialog's CallFrom, proposed again the next time it opens.
    std::string LastCallFrom = "NOCALL";
    std::string AGWHost = "127.0.0.1";
    uint16_t AGWPort = 8000;
    uint16_t Paclen = 80;
    uint8_t CompressedMoves = 0;
    // 7 while the board is turned, 0 otherwise.
    uint8_t ReverseMask = 0;
    uint8_t Sounds = 1; // the attention beep
    // Each finished game is appended to KeptRecordsFileName ("[Game] KeepRecords").
    uint8_t KeepRecords = 1;
};
