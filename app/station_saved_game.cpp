// The "Load game" and "Save game" tool buttons: the position to and from a saved game file,
// and a loaded position sent to the linked station.
#include "app/station.h"
#include "dialogs/saved_game.h"

#include <exception>

void TStation::ToolButton2Click() {
    const auto fileName = View.ChooseOpenFile(ProgramFolder);
    if (!fileName) return;
    Session.SetPosition(ReadSavedGame(*fileName));
    // The other station's board follows: the board message, as the server sends it.
    if (IsLinked()) SendMessage(EncodeBoard(Session.Game()));
}

void TStation::ToolButton3Click() {
    const auto fileName = View.ChooseSaveFile(ProgramFolder);
    if (!fileName) return;
    try {
        WriteSavedGame(*fileName, Session.BoardText());
    } catch (const std::exception& error) {
        View.ShowError(error.what());
    }
}
