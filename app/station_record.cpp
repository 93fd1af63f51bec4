// "Save game record...": the game record written as a PDN file.
#include "app/station.h"
#include "base/whole_file.h"

#include <exception>

void TStation::SaveGameRecord() {
    const auto fileName = View.ChooseRecordFile(ProgramFolder);
    if (!fileName) return;
    try {
        WriteWholeFile(*fileName, Session.Record().Pdn(Session.Record().Tags()));
    } catch (const std::exception& error) {
        View.ShowError(error.what());
    }
}
