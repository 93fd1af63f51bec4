// Files written whole: the text goes to a temporary file of a unique name beside the file, is
// flushed to the disk and renamed over it, so a write that fails or a program that is killed
// leaves the old file as it was. A symbolic link is written through: its target is replaced.
// Temporary files that programs killed while saving left are taken away by the next save.
#pragma once

#include <string>

// Throws std::runtime_error "Cannot write the file <name>: <why>" when it fails.
void WriteWholeFile(const std::string& fileName, const std::string& text);
