// Saved games: reading and writing the one key of a game file.
#include "dialogs/saved_game.h"
#include "base/ini_file.h"
#include "game/board.h"

std::string ReadSavedGame(const std::string& fileName) {
    return TIniFile(fileName).ReadString(GameSection, BoardInfoKey, DefaultBoardText);
}

void WriteSavedGame(const std::string& fileName, const std::string& boardText) {
    TIniFile file(fileName);
    file.WriteString(GameSection, BoardInfoKey, boardText);
    file.Save();
}
