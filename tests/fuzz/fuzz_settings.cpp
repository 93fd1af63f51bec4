// The settings file reader: whatever the file holds, the station starts, and what it saves
// reads back as the same values.
#include "fuzz_support.h"
#include "support/recording_view.h"

#include <fstream>

namespace {

// One station's settings as plain values, so that they outlast the station they were read from.
// Top and Left come from its view, the rest from the station itself.
struct TValues {
    std::string IncomingCall, MyCall, AGWHost, BoardText, BeaconCall, BeaconDigi, BeaconPorts;
    uint16_t AGWPort, Paclen, BeaconInterval;
    uint8_t CompressedMoves, ReverseMask;
    int Top, Left;
    bool operator==(const TValues&) const = default;
};

// Reads the file through a station of its own, so a value lost in writing cannot be hidden by what
// the saving station still holds in memory. The braces fill TValues by position: their order must
// follow its declaration, and two neighbouring strings swapped would still compile.
TValues Load(const std::string& folder) {
    TRecordedStation s(folder);
    s.Station.LoadSettings();
    const TStation& t = s.Station;
    return {t.IncomingCall, t.MyCall,          t.AGWHost,         t.Session.Game().GetBoardText(),
            t.Beacon.Call,  t.Beacon.Digi,     t.Beacon.Ports,    t.AGWPort,
            t.Paclen,       t.Beacon.Interval, t.CompressedMoves, t.ReverseMask,
            s.View.Top,     s.View.Left};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = FuzzFolder();
    const std::string file = folder + SettingsFileName;
    // The unnamed stream closes at the end of this statement, so the bytes are on file before
    // LoadSettings runs; trunc drops what the previous input left there.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    TRecordedStation first(folder);
    first.Station.LoadSettings();
    first.Station.SaveSettings();
    const TValues saved = Load(folder);
    // The comparison is with what the first station made of the input, not with the raw bytes,
    // which may hold anything.
    QV_FUZZ_CHECK(saved.IncomingCall == first.Station.IncomingCall);
    QV_FUZZ_CHECK(saved.AGWHost == first.Station.AGWHost);
    QV_FUZZ_CHECK(saved.BeaconCall == first.Station.Beacon.Call);
    QV_FUZZ_CHECK(saved.BeaconDigi == first.Station.Beacon.Digi);
    QV_FUZZ_CHECK(saved.BeaconPorts == first.Station.Beacon.Ports);
    QV_FUZZ_CHECK(saved.BoardText == first.Station.Session.Game().GetBoardText());
    QV_FUZZ_CHECK(saved.AGWPort == first.Station.AGWPort);
    QV_FUZZ_CHECK(saved.Paclen == first.Station.Paclen);
    QV_FUZZ_CHECK(saved.BeaconInterval == first.Station.Beacon.Interval);
    QV_FUZZ_CHECK(saved.CompressedMoves == first.Station.CompressedMoves);
    QV_FUZZ_CHECK(saved.ReverseMask == first.Station.ReverseMask);
    QV_FUZZ_CHECK(saved.Top == first.View.Top && saved.Left == first.View.Left);
    // A second save of the same values changes nothing in the file.
    std::ifstream in1(file, std::ios::binary);
    const std::string text1((std::istreambuf_iterator<char>(in1)), {});
    // The first text is already copied out, so this save cannot alter it.
    first.Station.SaveSettings();
    std::ifstream in2(file, std::ios::binary);
    const std::string text2((std::istreambuf_iterator<char>(in2)), {});
    QV_FUZZ_CHECK(text1 == text2);
    return 0;
}
