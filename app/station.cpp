// Placeholder until this module is written.
#include "app/station.h"

TStation::TStation(TView& view, TTransport& transport, std::string programFolder) : View(view), Transport(transport), ProgramFolder(std::move(programFolder)) {}
void TStation::FormCreate() {}
bool TStation::FormCloseQuery() { return true; }
void TStation::FormClose() {}
void TStation::SetAppIcon(int) {}
void TStation::NotifyActivity() {}
void TStation::ApplicationEvents1Activate() {}
void TStation::ApplicationEvents1Deactivate() {}
void TStation::ApplicationEvents1Minimize() {}
void TStation::ApplicationEvents1Restore() {}
