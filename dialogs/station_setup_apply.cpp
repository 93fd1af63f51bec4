// The station setup dialog's values: what it is filled with, and taking a confirmed result.
#include "app/ini_file.h"
#include "app/station.h"
#include "app/text.h"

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
    Beacon.Interval = SetupNumber(typed.BeaconInterval);
    Beacon.Ports = Trim(typed.BeaconPorts);
    Beacon.Call = Trim(typed.BeaconCall);
    Beacon.Digi = Trim(typed.BeaconDigi);
    // Compared as typed: "08000" is another address than 8000 and reconnects.
    const bool addressChanged =
        typed.AGWHost != AGWHost || typed.AGWPort != std::to_string(AGWPort);
    AGWPort = SetupNumber(typed.AGWPort);
    Paclen = SetupNumber(typed.Paclen);
    IncomingCall = Trim(typed.IncomingCall);
    // A line break pasted into the host cannot be kept in the settings file; it is dropped here
    // as the file drops it, so that the next start uses the same address as this one.
    AGWHost = Trim(TIniFile::OneLine(typed.AGWHost));
    CompressedMoves = typed.CompressedMoves ? 1 : 0;
    // MyCall stays: the new callsign is registered only after the next start.
    try {
        SaveSettings();
    } catch (const std::exception& error) {
        View.ShowError(error.what());
        return;
    }
    if (addressChanged) CloseTNC();
}
