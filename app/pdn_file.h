// Game records kept in PDN files: one more game appended to a file that may hold others.
#pragma once

#include <string>

// Where each finished game is kept, beside the settings file, while [Game] KeepRecords is on.
inline constexpr const char* KeptRecordsFileName = "games.pdn";

// Appends one record's PDN text to the file after its earlier games, creating the file when
// it is missing. The file is written whole, so a failure leaves it as it was; throws
// std::runtime_error naming the file when it cannot be read or written.
void AppendRecordFile(const std::string& fileName, const std::string& pdn);
