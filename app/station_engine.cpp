// The station and its engine connection: the socket's events, the timer tick, and what the
// engine's frames mean joined to the link table, the game protocol and the heard list.
#include "app/station.h"
#include "base/callsign.h"

void TStation::OpenTNC() {
    Engine.OpenTNC(Settings.AGWHost, Settings.AGWPort);
}

void TStation::CloseTNC() {
    if (AppClosing) return;
    Engine.CloseTNC();
}

void TStation::AGWSocketConnect() {
    Engine.Connected();
    if (AppClosing) return;
    ResetChannels();
    // Without a callsign nothing is registered, so the engine answers no call for NOCALL.
    Engine.AGWStartup(IsNoCall(Settings.MyCall) ? std::string() : Settings.MyCall);
    if (Observer) Observer->EngineConnected();
}

void TStation::AGWSocketDisconnect() {
    const bool wasUp = Engine.State() == tncActive;
    Engine.Disconnected();
    if (!AppClosing && wasUp) ResetChannels();
    if (Observer) Observer->EngineLost();
}

void TStation::AGWSocketError(int& errorCode) {
    // A connect that failed changes the engine panel only: the links and the game were reset
    // when the connection was lost, and the status text (a refusal's reason) stays readable.
    const bool wasUp = Engine.State() == tncActive;
    Engine.Failed(errorCode);
    if (!AppClosing && wasUp) ResetChannels();
    if (Observer) Observer->EngineLost();
}

void TStation::AGWSocketRead(const std::string& bytes) {
    // At close, reading goes on only while the links are being closed.
    if (AppClosing && !ClosingLinks) return;
    Engine.AGWReceive(bytes);
}

void TStation::PollOutstanding() {
    const TTermChannel& channel = Links.Channel(0);
    const uint8_t outstanding = channel.Outstanding;
    if (Engine.PollOutstanding(channel.RadioPort, channel.LocalCall, channel.RemoteCall,
                               outstanding))
        View.SetPanelText(TPanel::Buffer, "Buffer: " + std::to_string(outstanding));
}

void TStation::ClosingTick() {
    const TTermChannel& channel = Links.Channel(0);
    if (channel.CloseWhenSent)
        Engine.PollOutstanding(channel.RadioPort, channel.LocalCall, channel.RemoteCall,
                               channel.Outstanding);
}

void TStation::TimerTick() {
    if (AppClosing) return;
    Engine.Reconnect(Settings.AGWHost, Settings.AGWPort);
    PollOutstanding();
    BeaconTick();
    // A stop owed for a game ended by a move goes out with that move; this is only the
    // net for a move sent otherwise.
    SendOwedStop();
    LinkTimersTick();
}

void TStation::EngineStatus(const std::string& text) {
    View.SetPanelText(TPanel::Engine, text);
}

void TStation::CallsignRefused() {
    if (Observer) Observer->CallsignInUse();
    // Opened after the read: the engine's frames go on being handled while it is open. One box
    // at a time: refusals that come while it is open are not shown again.
    if (RefusalShown) return;
    RefusalShown = 1;
    View.PostWarning("Registered callsign in use by another application!",
                     [this] { RefusalShown = 0; });
}

void TStation::PortsReported() {
    View.RadioPortsChanged();
}

void TStation::LinkOpened(uint8_t port, const std::string& remoteCall, const std::string& localCall,
                          const std::string& text) {
    if (!Links.OwnsLinkFrame(Engine.RegisteredCall(), localCall, remoteCall, port)) return;
    // A link from the station's own callsign would be a game against itself.
    const bool fromItself = remoteCall == localCall || remoteCall == Settings.MyCall ||
                            StripZeroSSID(remoteCall) == Engine.RegisteredCall();
    if (fromItself && Links.FindChannel(localCall, remoteCall, port) < 0) {
        Engine.AGWSend(AGWDisconnect(port, localCall, remoteCall, PidNoLayer3));
        return;
    }
    LinkReport(port, remoteCall, localCall, text);
}

void TStation::LinkData(uint8_t port, const std::string& remoteCall, const std::string& localCall,
                        const std::string& data) {
    const int channel = Links.FindChannel(localCall, remoteCall, port);
    if (channel >= 0) ReceiveText(channel, data);
}

void TStation::LinkGone(uint8_t port, const std::string& remoteCall, const std::string& localCall) {
    if (Links.TurnedAwayReport(port, remoteCall, localCall, std::nullopt)) return;
    const int channel = Links.FindChannel(localCall, remoteCall, port);
    if (channel >= 0) LinkClosed(channel);
}

void TStation::OutstandingCount(uint8_t port, const std::string& remoteCall,
                                const std::string& localCall, uint8_t count) {
    if (Links.TurnedAwayReport(port, remoteCall, localCall, count)) return;
    const int channel = Links.FindChannel(localCall, remoteCall, port);
    if (channel < 0) return;
    // A link closing down ends once its last lines have gone out; one already asked to end
    // gets nothing more.
    if (Links.SetOutstanding(channel, count)) {
        ShowLinkState();
        return;
    }
    if (Links.Channel(channel).LinkState == lsConnected) SendQueued(channel);
}

void TStation::FrameHeard(uint8_t port, const std::string& fromCall,
                          const std::string& monitorText) {
    UpdateHeardList(std::to_string(port + 1), fromCall, monitorText);
}
