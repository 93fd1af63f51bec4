// "Save game record...": the game record written as a PDN file, or added to the games of one.
#include "app/pdn_file.h"
#include "app/station.h"
#include "base/whole_file.h"

#include <exception>
#include <filesystem>

void TStation::SaveGameRecord() {
    SavePdn(Session.Record().Pdn(Session.Record().Tags()));
}

void TStation::SavePdn(const std::string& pdn) {
    const auto fileName = View.ChooseRecordFile(ProgramFolder);
    if (!fileName) return;
    try {
        std::error_code error;
        if (std::filesystem::is_regular_file(*fileName, error)) {
            // A file of games is worth more than one record: adding is the first offer, and
            // replacing it is asked again with No as the default.
            if (View.Ask("The file " + *fileName +
                         " already exists. Do you want to add this game after the games in it?")) {
                AppendRecordFile(*fileName, pdn);
                return;
            }
            if (!View.Ask("Do you want to replace the file " + *fileName + " with this game?",
                          TDefaultAnswer::No))
                return;
        }
        WriteWholeFile(*fileName, pdn);
    } catch (const std::exception& error) {
        View.ShowError(error.what());
    }
}
