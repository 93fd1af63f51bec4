// Files written whole: the text goes to a temporary file beside the file and is renamed over
// it, so a write that fails leaves the old file as it was.
#pragma once

#include <string>

// Throws std::runtime_error "Cannot write the file <name>: <why>" when it fails.
void WriteWholeFile(const std::string& fileName, const std::string& text);
