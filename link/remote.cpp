// Placeholder until this module is written.
#include "app/station.h"

void TStation::ReceiveText(int, const std::string&) {}
void TStation::HandleTag(int) {}
void TStation::HandleBoard(const std::string&) {}
void TStation::HandleCommand(const std::string&) {}
void TStation::HandleMove(const std::string&) {}
void TStation::HandlePackedMove(const std::string&) {}
void TStation::HandleChat(const std::string&) {}
void TStation::AppendChat(const std::string&, TColour) {}
void TStation::SendLastMove() {}
#include "link/remote.h"
std::vector<std::string> SplitWords(char, const std::string&, int) { return {}; }
int FileIndex(char) { return 0; }
std::string EncodeMove(const TGame&) { return {}; }
std::string EncodePackedMove(const TGame&) { return {}; }
