// Helpers for core tests of links: bring a recorded station's engine connection up, link it as
// the called or the calling station, and read back the frames it wrote. Header-only, no Qt.
#pragma once

#include "agw/ax25_agw.h"
#include "beacon/beacon.h"
#include "recording_view.h"

#include <string>
#include <vector>

inline constexpr const char* TagLine = "[QUORVELANTE-0.06b]\r";

inline void EngineUp(TRecordedStation& s) {
    s.Transport.Connected = true;
    s.Station.TNCState = tncActive;
}

// This station was called by remote: the engine reports the link, the remote tag arrives.
inline void LinkAsServer(TRecordedStation& s, const std::string& local = "LOCAL",
                         const std::string& remote = "REMOTE", uint8_t port = 0) {
    EngineUp(s);
    s.Station.LinkReport(port, remote, local, "*** CONNECTED To Station " + remote);
    s.Station.ReceiveText(0, TagLine);
    s.Station.Channels[0].Outstanding = 0;
    s.Transport.Written.clear();
    s.View.Chat.clear(); // the line about the link
}

// This station called remote: the link is asked for, reported, and the remote tag arrives.
inline void LinkAsClient(TRecordedStation& s, const std::string& local = "LOCAL",
                         const std::string& remote = "REMOTE", uint8_t port = 0) {
    EngineUp(s);
    s.Station.ConnectStation(0, local, remote, "", port);
    s.Station.LinkReport(port, remote, local, "*** CONNECTED With " + remote);
    s.Station.ReceiveText(0, TagLine);
    s.Station.Channels[0].Outstanding = 0;
    s.Transport.Written.clear();
    s.View.Chat.clear(); // the line about the link
}

inline std::vector<TAGWFrame> WrittenFrames(const TRecordedStation& s) {
    std::vector<TAGWFrame> frames;
    for (const std::string& bytes : s.Transport.Written)
        frames.push_back(ParseAGWFrame(bytes));
    return frames;
}

// The data parts of the data frames written, in order.
inline std::vector<std::string> DataSent(const TRecordedStation& s) {
    std::vector<std::string> data;
    for (const TAGWFrame& frame : WrittenFrames(s))
        if (frame.DataKind == 'D') data.push_back(frame.Data);
    return data;
}

inline std::string AllDataSent(const TRecordedStation& s) {
    std::string all;
    for (const std::string& piece : DataSent(s))
        all += piece;
    return all;
}

// A frame as the engine would send it to the station.
inline std::string EngineFrame(char kind, uint8_t port, const std::string& callFrom,
                               const std::string& callTo, const std::string& data) {
    return BuildAGWHeader(port, kind, 0, callFrom, callTo, data.size()) + data;
}
