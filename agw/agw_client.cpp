// Placeholder until this module is written.
#include "app/station.h"

void TStation::OpenTNC() {}
void TStation::CloseTNC() {}
void TStation::AGWSend(const std::string&) {}
void TStation::IgnoreSocketError(int) {}
void TStation::AGWStartup() {}
void TStation::AGWReceive(const std::string&) {}
void TStation::AGWDispatch(const std::string&) {}
void TStation::ParsePortList(const std::string&) {}
void TStation::PollOutstanding() {}
void TStation::TimerTick() {}
void TStation::AGWSocketConnect() {}
void TStation::AGWSocketDisconnect() {}
void TStation::AGWSocketRead(const std::string&) {}
void TStation::AGWSocketError(int&) {}
