// The station's beacons, heard list and monitor: the timed and the pressed beacon sent through
// the engine, the monitored beacons of other stations taken into the heard list, and every
// monitored frame into the monitor log, which marks those sent under the own callsigns.
#include "agw/ax25_agw.h"
#include "agw/monitor_log.h"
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
    if (IsNoCall(Settings.MyCall) && Beacon.UnidentifiedShown) return;
    SendBeacon(Beacon.Text);
}

void TStation::SendBeacon(const std::string& text) {
    // A beacon as NOCALL would be an unidentified transmission.
    if (IsNoCall(Settings.MyCall)) {
        Beacon.UnidentifiedShown = 1;
        View.SetPanelText(TPanel::Hint, NoCallBeaconText);
        return;
    }
    const std::vector<std::string>& portList = Engine.Ports();
    if (portList.empty() || Engine.State() != tncActive) return;
    const std::vector<uint8_t> ports = Beacon.UsablePorts(portList);
    for (const std::string& piece : BeaconPieces(text))
        for (uint8_t port : ports)
            Engine.AGWSend(Beacon.Digi.empty()
                               ? AGWUnproto(port, Settings.MyCall, Beacon.Call, PidNoLayer3, piece)
                               : AGWUnprotoVia(port, Settings.MyCall, Beacon.Call, Beacon.Digi,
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

void TStation::FrameMonitored(const TAGWFrame& frame) {
    // A link may be called from another callsign than MyCall (the connect dialog's CallFrom);
    // its frames are this station's too. Compared each frame, as links come and go at any
    // time, and handed on only when they changed.
    std::vector<std::string> calls{Settings.MyCall};
    for (int channel = 0; channel < TLinkTable::ChannelCount; ++channel)
        if (!Links.Channel(channel).LocalCall.empty())
            calls.push_back(Links.Channel(channel).LocalCall);
    if (calls != MonitorOwnCalls) {
        MonitorLog.SetOwnCallsigns(calls);
        MonitorOwnCalls = std::move(calls);
    }
    MonitorLog.Add(frame);
}
