// The station's beacons and heard list: the timed and the pressed beacon sent through the
// engine, and the monitored beacons of other stations taken into the heard list.
#include "agw/ax25_agw.h"
#include "app/station.h"
#include "base/callsign.h"
#include "beacon/heard_list.h"

void TStation::InitBeacon() {
    Beacon.Ports.clear();
    Beacon.Digi.clear();
    Beacon.Call.clear();
    Beacon.Interval = 0;
    Beacon.Counter = 0;
    Beacon.Text = IdentTag;
}

void TStation::BeaconTick() {
    if (!Beacon.Tick()) return;
    // Said once: the timed beacon would otherwise repeat it every interval.
    if (IsNoCall(MyCall) && Beacon.UnidentifiedShown) return;
    SendBeacon(Beacon.Text);
}

void TStation::SendBeacon(const std::string& text) {
    // A beacon as NOCALL would be an unidentified transmission.
    if (IsNoCall(MyCall)) {
        Beacon.UnidentifiedShown = 1;
        View.SetPanelText(TPanel::Hint, NoCallBeaconText);
        return;
    }
    const std::vector<std::string>& portList = Engine.Ports();
    if (portList.empty() || Engine.State() != tncActive) return;
    const std::vector<uint8_t> ports = Beacon.UsablePorts(portList);
    for (const std::string& piece : BeaconPieces(text))
        for (uint8_t port : ports)
            AGWSend(Beacon.Digi.empty() ? AGWUnproto(port, MyCall, Beacon.Call, PidNoLayer3, piece)
                                        : AGWUnprotoVia(port, MyCall, Beacon.Call, Beacon.Digi,
                                                        PidNoLayer3, piece));
}

void TStation::ToolButton17Click() {
    SendBeacon(Beacon.Text);
}

void TStation::UpdateHeardList(const std::string& portText, const std::string& fromCall,
                               const std::string& dataText) {
    std::optional<HeardEntry> entry = ReadHeardBeacon(portText, fromCall, dataText);
    if (!entry) return;
    entry->HeardTime = FormatHeardTime(UtcClock());
    Heard->Add(std::move(*entry));
    View.HeardListChanged();
}
