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
