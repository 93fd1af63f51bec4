// Helpers for core tests of links: bring a recorded station's engine connection up, link it as
// the called or the calling station, and read back the frames it wrote. Header-only, no Qt.
#pragma once

#include "agw/ax25_agw.h"
#include "beacon/beacon.h"
#include "recording_view.h"
#include "tests/support/link_table_probe.h"
#include "tests/support/station_internals.h"

#include <string>
#include <vector>

inline constexpr const char* TagLine = "[QUORVELANTE-0.06b]\r";

// A frame as the engine would send it to the station.
inline std::string EngineFrame(char kind, uint8_t port, const std::string& callFrom,
                               const std::string& callTo, const std::string& data) {
    return BuildAGWHeader(port, kind, 0, callFrom, callTo, data.size()) + data;
}

// The engine connection comes up, unless it is up already; the start-up frames the station
// wrote are forgotten.
template <class TLinked> void EngineUp(TLinked& s) {
    if (s.Station.Engine.State() == tncActive) return;
    s.Transport.Connected = true;
    Probe(s.Station).AGWSocketConnect();
    s.Transport.Written.clear();
}

// The engine answers the station's question for its radio ports with these descriptions.
inline void EnginePorts(TRecordedStation& s, const std::vector<std::string>& ports) {
    std::string text = std::to_string(ports.size()) + ";";
    for (const std::string& port : ports)
        text += port + ";";
    s.Station.Engine.AGWReceive(EngineFrame('G', 0, "", "", text));
}

// The engine connection is lost and being opened again: links and ports stay as they were.
inline void EngineReconnecting(TRecordedStation& s) {
    s.Transport.Connected = false;
    Probe(s.Station).OpenTNC();
}

// This station was called by remote: the engine reports the link, the remote tag arrives.
inline void LinkAsServer(TRecordedStation& s, const std::string& local = "LOCAL",
                         const std::string& remote = "REMOTE", uint8_t port = 0) {
    EngineUp(s);
    Probe(s.Station).LinkReport(port, remote, local, "*** CONNECTED To Station " + remote);
    Probe(s.Station).ReceiveText(0, TagLine);
    WritableChannel(s.Station.Links, 0).Outstanding = 0;
    s.Transport.Written.clear();
    s.View.Chat.clear(); // the line about the link
}

// This station called remote: the link is asked for, reported, and the remote tag arrives.
inline void LinkAsClient(TRecordedStation& s, const std::string& local = "LOCAL",
                         const std::string& remote = "REMOTE", uint8_t port = 0) {
    EngineUp(s);
    Probe(s.Station).ConnectStation(0, local, remote, "", port);
    Probe(s.Station).LinkReport(port, remote, local, "*** CONNECTED With " + remote);
    Probe(s.Station).ReceiveText(0, TagLine);
    WritableChannel(s.Station.Links, 0).Outstanding = 0;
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
