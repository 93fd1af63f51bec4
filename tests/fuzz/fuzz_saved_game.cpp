// Saved game files of any content: "Load game" gives a position, "Save game" into the same
// file (its other sections and keys kept) writes that position, and loading it once more gives
// it back; a second save leaves the file as the first one wrote it.
#include "dialogs/saved_game.h"
#include "fuzz_support.h"
#include "support/recording_view.h"
#include "tests/support/station_internals.h"

#include <fstream>
#include <iterator>

namespace {

std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = FuzzFolder();
    const std::string file = folder + "fuzz.sav";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    TRecordedStation s(folder);
    s.View.OpenFile = file;
    s.View.SaveFile = file;
    s.Station.ToolButton2Click();
    const std::string loaded = s.Station.Session.Game().GetBoardText();
    QV_FUZZ_CHECK(loaded.size() == 70);

    s.Station.ToolButton3Click();
    QV_FUZZ_CHECK(s.View.Boxes.empty());
    QV_FUZZ_CHECK(ReadSavedGame(file) == loaded);
    const std::string written = ReadAll(file);

    Probe(s.Station).ResetBoard();
    s.Station.ToolButton2Click();
    QV_FUZZ_CHECK(s.Station.Session.Game().GetBoardText() == loaded);
    s.Station.ToolButton3Click();
    QV_FUZZ_CHECK(ReadAll(file) == written);
    return 0;
}
