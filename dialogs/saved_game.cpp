// Saved games and the "Load game" and "Save game" tool buttons.
#include "dialogs/saved_game.h"
#include "app/ini_file.h"
#include "app/station.h"
#include "link/remote.h"

#include <exception>

namespace {

constexpr const char* GameSection = "Game";
constexpr const char* BoardKey = "BoardInfo";

} // namespace

std::string ReadSavedGame(const std::string& fileName) {
    return TIniFile(fileName).ReadString(GameSection, BoardKey, DefaultBoardText);
}

void WriteSavedGame(const std::string& fileName, const std::string& boardText) {
    TIniFile file(fileName);
    file.WriteString(GameSection, BoardKey, boardText);
    file.Save();
}

void TStation::ToolButton2Click() {
    const auto fileName = View.ChooseOpenFile(ProgramFolder);
    if (!fileName) return;
    Session.SetPosition(ReadSavedGame(*fileName));
    DrawPieces();
    CheckGameEnd();
    ShowServerColour();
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
