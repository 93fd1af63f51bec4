// The station setup dialog's values on the station: what it is filled with, and taking a
// confirmed result; the first start, with the setup dialog before the engine is opened while
// the station has no callsign, and the window title that names the callsign in use.
#include "app/station.h"
#include "base/callsign.h"
#include "base/ini_file.h"
#include "base/text.h"

#include <exception>

TSetupValues TStation::StationSetupValues() const {
    TSetupValues values;
    values.IncomingCall = Settings.IncomingCall;
    values.Paclen = std::to_string(Settings.Paclen);
    values.AGWPort = std::to_string(Settings.AGWPort);
    values.AGWHost = Settings.AGWHost;
    values.CompressedMoves = Settings.CompressedMoves != 0;
    values.BeaconPorts = Beacon.Ports;
    values.BeaconCall = Beacon.Call;
    values.BeaconDigi = Beacon.Digi;
    values.BeaconInterval = std::to_string(Beacon.Interval);
    return values;
}

void TStation::ApplyStationSetup(const TSetupValues& typed, bool firstSetup) {
    TakeSetupValues(typed);
    if (firstSetup) TakeFirstSetup();
}

void TStation::TakeSetupValues(const TSetupValues& typed) {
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
        typed.AGWHost != Settings.AGWHost || typed.AGWPort != std::to_string(Settings.AGWPort);
    Settings.AGWPort = SetupNumber(typed.AGWPort);
    Settings.Paclen = SetupNumber(typed.Paclen);
    Settings.IncomingCall = taken(typed.IncomingCall);
    Settings.AGWHost = taken(typed.AGWHost);
    Settings.CompressedMoves = typed.CompressedMoves ? 1 : 0;
    // MyCall stays: the new callsign is registered only after the next start. A station
    // without one takes it at once, as nothing is registered yet.
    try {
        SaveSettings();
    } catch (const std::exception& error) {
        View.ShowError(error.what());
        return;
    }
    if (IsNoCall(Settings.MyCall) && !IsNoCall(Settings.IncomingCall)) {
        Settings.MyCall = Settings.IncomingCall;
        Settings.LastCallFrom = Settings.MyCall;
        ShowTitle();
        if (Engine.EngineActive()) Engine.Register(Settings.MyCall);
    }
    if (addressChanged) CloseTNC();
}

bool TStation::NeedsFirstSetup(bool settingsFound) const {
    return !settingsFound || IsNoCall(Settings.MyCall);
}

void TStation::TakeFirstSetup() {
    Settings.MyCall = Settings.IncomingCall;
    Settings.LastCallFrom = Settings.MyCall;
    ShowTitle();
}

void TStation::ShowTitle() {
    View.SetTitle(StationTitle(Settings.MyCall, !IsNoCall(Settings.MyCall)));
}
