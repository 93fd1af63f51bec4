// The station's first start: the setup dialog before the engine is opened while the station
// has no callsign, and the window title that names the callsign in use.
#include "app/station.h"
#include "base/callsign.h"

bool TStation::NeedsFirstSetup(bool settingsFound) const {
    return !settingsFound || IsNoCall(MyCall);
}

void TStation::TakeFirstSetup() {
    MyCall = IncomingCall;
    LastCallFrom = MyCall;
    ShowTitle();
}

void TStation::ShowTitle() {
    View.SetTitle(StationTitle(MyCall, !IsNoCall(MyCall)));
}
