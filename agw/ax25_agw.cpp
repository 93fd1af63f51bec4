// Placeholder until this module is written.
#include "agw/ax25_agw.h"

std::string BuildAGWHeader(uint8_t, char, uint8_t, const std::string&, const std::string&, size_t) { return std::string(36, '\0'); }
std::string StripZeroSSID(const std::string& call) { return call; }
std::string DigiBlock(const std::string&) { return {}; }
std::string AGWRegister(const std::string&) { return {}; }
std::string AGWMonitorOn() { return {}; }
std::string AGWAskPorts() { return {}; }
std::string AGWAskOutstanding(uint8_t, const std::string&, const std::string&) { return {}; }
std::string AGWConnect(uint8_t, const std::string&, const std::string&, uint8_t) { return {}; }
std::string AGWConnectVia(uint8_t, const std::string&, const std::string&, const std::string&, uint8_t) { return {}; }
std::string AGWData(uint8_t, const std::string&, const std::string&, uint8_t, const std::string&) { return {}; }
std::string AGWDisconnect(uint8_t, const std::string&, const std::string&, uint8_t) { return {}; }
std::string AGWUnproto(uint8_t, const std::string&, const std::string&, uint8_t, const std::string&) { return {}; }
std::string AGWUnprotoVia(uint8_t, const std::string&, const std::string&, const std::string&, uint8_t, const std::string&) { return {}; }
TAGWFrame ParseAGWFrame(const std::string&) { return {}; }
std::string CleanCallField(const std::string& field) { return field; }
std::optional<std::string> TakeAGWFrame(std::string&) { return std::nullopt; }
