// The station setup dialog's values on the station: what it is filled with, and taking a
// confirmed result.
#include "app/station.h"
#include "base/callsign.h"
#include "base/ini_file.h"
#include "base/text.h"

#include <exception>

TSetupValues TStation::StationSetupValues() const {
    TSetupValues values;
    values.IncomingCall = IncomingCall;
    values.Paclen = std::to_string(Paclen);
    values.AGWPort = std::to_string(AGWPort);
    values.AGWHost = AGWHost;
    values.CompressedMoves = CompressedMoves != 0;
    values.BeaconPorts = Beacon.Ports;
    values.BeaconCall = Beacon.Call;
    values.BeaconDigi = Beacon.Digi;
    values.BeaconInterval = std::to_string(Beacon.Interval);
    return values;
}

void TStation::ApplyStationSetup(const TSetupValues& typed) {
    // A text is taken as the settings file keeps it: trimmed, and without the line breaks a
    // paste may bring (the checks pass "1,\r2" or a digipeater with CRs around it), which the
    // file cannot hold. So the next start reads the same values as this run uses.
    auto taken = [](const std::string& text) { return std::string(Trim(TIniFile::OneLine(text))); };
    Beacon.Interval = SetupNumber(typed.BeaconInterval);
    Beacon.Ports = taken(typed.BeaconPorts);
    Beacon.Call = taken(typed.BeaconCall);
    Beacon.Digi = taken(typed.BeaconDigi);
    // Compared as typed: "08000" is another address than 8000 and reconnects.
    const bool addressChanged =
        typed.AGWHost != AGWHost || typed.AGWPort != std::to_string(AGWPort);
    AGWPort = SetupNumber(typed.AGWPort);
    Paclen = SetupNumber(typed.Paclen);
    IncomingCall = taken(typed.IncomingCall);
    AGWHost = taken(typed.AGWHost);
    CompressedMoves = typed.CompressedMoves ? 1 : 0;
    // MyCall stays: the new callsign is registered only after the next start. A station
    // without one takes it at once, as nothing is registered yet.
    try {
        SaveSettings();
    } catch (const std::exception& error) {
        View.ShowError(error.what());
        return;
    }
    if (IsNoCall(MyCall) && !IsNoCall(IncomingCall)) {
        MyCall = IncomingCall;
        LastCallFrom = MyCall;
        ShowTitle();
        if (Engine.EngineActive()) Engine.Register(MyCall);
    }
    if (addressChanged) CloseTNC();
}
