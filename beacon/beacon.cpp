// The beacon record's start values.
#include "app/station.h"

void TStation::InitBeacon() {
    Beacon.Ports.clear();
    Beacon.Digi.clear();
    Beacon.Call.clear();
    Beacon.Interval = 0;
    Beacon.Counter = 0;
    Beacon.Text = IdentTag;
}
