// The station setup dialog's checks over any typed values: values that pass are taken without
// a box and saved, and a station started afresh from the saved file shows the same values in
// the dialog, values that pass the checks again.
// Input: one byte whose low bit is "Compressed moves", then the eight fields in the dialog's
// order, separated by LF.
#include "dialogs/setup_values.h"
#include "fuzz_support.h"
#include "support/recording_view.h"
#include "tests/support/station_internals.h"

#include <cstdio>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    TSetupValues typed;
    typed.CompressedMoves = (data[0] & 1) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (std::string* field :
         {&typed.IncomingCall, &typed.BeaconCall, &typed.BeaconDigi, &typed.BeaconInterval,
          &typed.BeaconPorts, &typed.AGWHost, &typed.AGWPort, &typed.Paclen}) {
        const size_t end = rest.find('\n');
        *field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (!FirstSetupFailure(typed).empty()) return 0;

    const std::string& folder = FuzzFolder();
    std::remove((folder + SettingsFileName).c_str());
    TRecordedStation s(folder);
    Probe(s.Station).LoadSettings();
    s.Station.ApplyStationSetup(typed);
    QV_FUZZ_CHECK(s.View.Boxes.empty());
    const TSetupValues taken = s.Station.StationSetupValues();
    QV_FUZZ_CHECK(FirstSetupFailure(taken).empty());

    TRecordedStation again(folder);
    Probe(again.Station).LoadSettings();
    QV_FUZZ_CHECK(again.Station.StationSetupValues() == taken);
    return 0;
}
