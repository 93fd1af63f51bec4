// Placeholder until this module is written.
#include "app/station.h"

void TStation::ResetChannel(int) {}
void TStation::ResetChannels() {}
void TStation::ShowLinkState() {}
int TStation::FindFreeChannel() const { return -1; }
int TStation::FindChannel(const std::string&, const std::string&, uint8_t) const { return -1; }
void TStation::ConnectStation(int, const std::string&, const std::string&, const std::string&, uint8_t) {}
void TStation::DisconnectChannel(int) {}
void TStation::LinkConnected(int, uint8_t, const std::string&, const std::string&) {}
void TStation::LinkReport(uint8_t, const std::string&, const std::string&, const std::string&) {}
void TStation::LinkClosed(int) {}
void TStation::SendQueued(int) {}
void TStation::ConnectToCall(const std::string&, const std::string&) {}
void TStation::ShutdownLinks() {}
bool TStation::IsLinked() const { return false; }
void TStation::SendMessage(const std::string&) {}
