// Saved games: the position's BoardText as key "BoardInfo" of section "Game" in an INI file.
#pragma once

#include "base/file_kinds.h"

#include <string>

// Where a position is kept, in a saved game and in the settings file alike.
inline constexpr const char* GameSection = "Game";
inline constexpr const char* BoardInfoKey = "BoardInfo";

// The BoardText stored in the file; the default BoardText when the file, the section or the
// key is missing or the file is no INI file at all.
std::string ReadSavedGame(const std::string& fileName);

// Sets the key in the file, creating it when it does not exist and keeping its other sections
// and keys. The file is written whole beside the old one and renamed over it, so a failed
// write leaves the old file as it was. Throws std::runtime_error naming the file.
void WriteSavedGame(const std::string& fileName, const std::string& boardText);
