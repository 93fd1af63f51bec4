// The extensions of the program's own files.
#pragma once

// Saved games: a position's BoardText in an INI file.
inline constexpr const char* GameFileExtension = "sav";
