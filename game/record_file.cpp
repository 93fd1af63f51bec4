// "Save game record...": the game record written as a PDN file.
#include "app/station.h"
#include "base/whole_file.h"

#include <exception>

void TStation::SaveGameRecord() {
    const auto fileName = View.ChooseRecordFile(ProgramFolder);
    if (!fileName) return;
    const TUtcTime today = UtcClock();
    try {
        WriteWholeFile(*fileName,
                       Record.Pdn(Record.Tags(PdnDate(today.Year, today.Month, today.Day))));
    } catch (const std::exception& error) {
        View.ShowError(error.what());
    }
}
