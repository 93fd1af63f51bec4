// The settings file reader: whatever the file holds, the station starts, and what it saves
// reads back as the same values.
#include "fuzz_support.h"
#include "support/recording_view.h"
#include "tests/support/station_internals.h"

#include <fstream>

namespace {

// Copies of the values rather than references, so they outlive the station that Load reads them
// from.
struct TValues {
    std::string IncomingCall, MyCall, AGWHost, BoardText, BeaconCall, BeaconDigi, BeaconPorts;
    uint16_t AGWPort, Paclen, BeaconInterval;
    uint8_t CompressedMoves, ReverseMask;
    int Top, Left;
    bool operator==(const TValues&) const = default;
};

// Starts a second station on the folder and reads the settings into it, so whatever it returns
// came through the file and not from the memory of the station that saved.
TValues Load(const std::string& folder) {
    TRecordedStation s(folder);
    Probe(s.Station).LoadSettings();
    const TStation& t = s.Station;
    // The values fill TValues by position: seven strings, three 16-bit numbers, two bytes, two
    // ints. Two strings swapped here or in the struct would still compile and be compared under
    // the wrong names.
    return {t.Settings.IncomingCall,
            t.Settings.MyCall,
            t.Settings.AGWHost,
            t.Session.Game().GetBoardText(),
            t.Beacon.Call,
            t.Beacon.Digi,
            t.Beacon.Ports,
            t.Settings.AGWPort,
            t.Settings.Paclen,
            t.Beacon.Interval,
            t.Settings.CompressedMoves,
            t.Settings.ReverseMask,
            s.View.Top,
            s.View.Left};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = FuzzFolder();
    const std::string file = folder + SettingsFileName;
    // The folder serves the whole process, so a 10-byte input after a 500-byte one must truncate
    // the file. The unnamed stream closes at the end of this statement, before a station reads the
    // file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    TRecordedStation first(folder);
    Probe(first.Station).LoadSettings();
    Probe(first.Station).SaveSettings();
    const TValues saved = Load(folder);
    // The expected values are what the first station holds after its load and save, not the raw
    // input, so input that the reader drops or corrects does not fail the check.
    QV_FUZZ_CHECK(saved.IncomingCall == first.Station.Settings.IncomingCall);
    QV_FUZZ_CHECK(saved.AGWHost == first.Station.Settings.AGWHost);
    QV_FUZZ_CHECK(saved.BeaconCall == first.Station.Beacon.Call);
    QV_FUZZ_CHECK(saved.BeaconDigi == first.Station.Beacon.Digi);
    QV_FUZZ_CHECK(saved.BeaconPorts == first.Station.Beacon.Ports);
    QV_FUZZ_CHECK(saved.BoardText == first.Station.Session.Game().GetBoardText());
    QV_FUZZ_CHECK(saved.AGWPort == first.Station.Settings.AGWPort);
    QV_FUZZ_CHECK(saved.Paclen == first.Station.Settings.Paclen);
    QV_FUZZ_CHECK(saved.BeaconInterval == first.Station.Beacon.Interval);
    QV_FUZZ_CHECK(saved.CompressedMoves == first.Station.Settings.CompressedMoves);
    QV_FUZZ_CHECK(saved.ReverseMask == first.Station.Settings.ReverseMask);
    QV_FUZZ_CHECK(saved.Top == first.View.Top && saved.Left == first.View.Left);
    // A second save of the same values changes nothing in the file.
    std::ifstream in1(file, std::ios::binary);
    // Read before the next save, as that save goes to the same file.
    const std::string text1((std::istreambuf_iterator<char>(in1)), {});
    Probe(first.Station).SaveSettings();
    std::ifstream in2(file, std::ios::binary);
    const std::string text2((std::istreambuf_iterator<char>(in2)), {});
    QV_FUZZ_CHECK(text1 == text2);
    return 0;
}
