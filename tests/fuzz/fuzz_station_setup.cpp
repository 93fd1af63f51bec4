// The station setup dialog's checks over any typed values: values that pass are taken without
// a box, saved, and a station started afresh from the saved file shows the same values in the
// dialog; values that fail change nothing.
// Input: one byte whose low bit is "Compressed moves", then the eight fields separated by LF.
#include "dialogs/setup_values.h"
#include "fuzz_support.h"
#include "support/recording_view.h"

#include <cstdio>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string fields[8];
    for (std::string& field : fields) {
        const size_t end = rest.find('\n');
        field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    TSetupValues typed{fields[0], fields[1], fields[2], fields[3],         fields[4],
                       fields[5], fields[6], fields[7], (data[0] & 1) != 0};

    const std::string& folder = FuzzFolder();
    std::remove((folder + SettingsFileName).c_str());
    TRecordedStation s(folder);
    s.Station.LoadSettings();
    const TSetupValues before = s.Station.StationSetupValues();
    if (!FirstSetupFailure(typed).empty()) {
        QV_FUZZ_CHECK(s.Station.StationSetupValues() == before);
        return 0;
    }
    s.Station.ApplyStationSetup(typed);
    QV_FUZZ_CHECK(s.View.Boxes.empty());
    const TSetupValues taken = s.Station.StationSetupValues();
    QV_FUZZ_CHECK(FirstSetupFailure(taken).empty());

    TRecordedStation again(folder);
    again.Station.LoadSettings();
    QV_FUZZ_CHECK(again.Station.StationSetupValues() == taken);
    return 0;
}
