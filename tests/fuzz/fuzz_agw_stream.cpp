// Bytes as they arrive from the engine, in pieces of any size: the stream cutter, the dispatch
// by frame kind, link reports, link data through the game protocol, closures, outstanding-count
// answers, port lists and monitored frames (the heard list), with timer ticks in between.
// Input: one byte that chooses the piece size (see Pieces), then the stream.
#include "agw/ax25_agw.h"
#include "base/callsign.h"
#include "beacon/heard_list.h"
#include "fuzz_support.h"
#include "support/linked_station.h"
#include "tests/support/station_internals.h"

#include <set>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TRecordedStation s(FuzzFolder());
    s.Station.FormCreate();
    // The callsign the stream's link frames are for; the engine answers no other.
    s.Station.Settings.MyCall = "N0AAA";
    s.Transport.Connected = true;
    Probe(s.Station).AGWSocketConnect();
    int tick = 0;
    for (const std::string& piece : Pieces(data, size)) {
        Probe(s.Station).AGWSocketRead(piece);
        if (!s.Transport.Connected) {
            // A frame no engine sends closed the connection: the socket tells the loss as it
            // closes, and the next tick opens it again.
            Probe(s.Station).AGWSocketDisconnect();
            s.Transport.Connected = true;
            Probe(s.Station).AGWSocketConnect();
        }
        if (++tick % 8 == 0) s.Station.TimerTick();
        // What waits for the rest of a frame is less than one frame; what waits for the end of a
        // line is held to the line limit.
        QV_FUZZ_CHECK(s.Station.Engine.PendingBytes() < AGWHeaderSize + AGWMaxDataLen + 1);
        for (int channel = 0; channel < TLinkTable::ChannelCount; ++channel)
            QV_FUZZ_CHECK(s.Station.Links.Channel(channel).RecvBuffer.size() <= 64 * 1024);
        QV_FUZZ_CHECK(s.Station.Links.FindFreeChannel() == 0 ||
                      s.Station.Links.Channel(0).LinkState != lsNotConnected);
    }
    // The heard list holds beacons of the program from valid callsigns, once per callsign and
    // port, never more than its bound.
    QV_FUZZ_CHECK(s.Station.HeardList().Count() <= THeardList::MaxEntries);
    std::set<std::pair<std::string, std::string>> heard;
    for (const HeardEntry& e : s.Station.HeardList().Entries()) {
        QV_FUZZ_CHECK(IsValidCallsign(e.Callsign));
        QV_FUZZ_CHECK(e.Version.starts_with("[QUORVELANTE"));
        QV_FUZZ_CHECK(e.ViaMark.empty() || e.Digipeaters.find('*') != std::string::npos);
        QV_FUZZ_CHECK(heard.emplace(e.Callsign, e.Port).second);
    }
    // The engine going away resets every link; on the next connection nothing of the old
    // stream is left, and a link and its chat work as on a fresh start.
    Probe(s.Station).AGWSocketDisconnect();
    QV_FUZZ_CHECK(s.Station.Links.Channel(0).LinkState == lsNotConnected);
    Probe(s.Station).AGWSocketConnect();
    const size_t chat = s.View.Talk().size();
    Probe(s.Station).AGWSocketRead(
        EngineFrame('C', 0, "N0BBB", "N0AAA", "*** CONNECTED To Station N0BBB\r") +
        EngineFrame('D', 0, "N0BBB", "N0AAA", std::string(TagLine) + "Tafter\r"));
    QV_FUZZ_CHECK(s.Station.Links.IsLinked());
    QV_FUZZ_CHECK(s.View.Talk().size() == chat + 1 && s.View.Talk().back().first == "after");
    s.Station.FormClose();
    return 0;
}
