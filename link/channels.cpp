// The channel table: links requested, reported, refused and closed, the status panel of the
// link, and the send queue cut into data frames under the engine's outstanding-frame limit.
#include "agw/ax25_agw.h"
#include "app/callsign.h"
#include "app/station.h"

#include <charconv>

namespace {

// The engine is not handed more frames of one link while it still holds this many.
constexpr uint8_t MaxOutstanding = 20;
// Used when the settings file holds a Paclen of 0, which would never take a byte off the queue.
constexpr uint16_t FallbackPaclen = 80;

std::string PortAndCall(const TTermChannel& channel) {
    return std::to_string(channel.RadioPort + 1) + ":" + channel.RemoteCall;
}

} // namespace

void TStation::ResetChannel(int channel) {
    Session.SetIsServer(1);
    Session.Stop();
    Channels[channel] = TTermChannel{};
}

void TStation::ResetChannels() {
    ResetChannel(0);
    ResetChannel(1);
    PortList.clear();
    ShowLinkState();
}

void TStation::ShowLinkState() {
    const TTermChannel& channel = Channels[0];
    std::string text;
    switch (channel.LinkState) {
    case lsConnecting:
        text = "Connecting to " + PortAndCall(channel);
        break;
    case lsConnected:
        text = "Link with " + PortAndCall(channel);
        break;
    case lsDisconnecting:
        text = "Disconnecting from " + PortAndCall(channel);
        break;
    default:
        text = "Not connected";
        break;
    }
    View.SetPanelText(TPanel::Panel6, text);
    ShowEvent(Events.LinkState(channel.LinkState, channel.RemoteCall, channel.RadioPort));
    UpdateGameButtons();
    UpdateLinkButtons();
    UpdatePlayButtons();
    UpdateGameStatus();
}

int TStation::FindFreeChannel() const {
    return Channels[0].LinkState == lsNotConnected ? 0 : -1;
}

int TStation::FindChannel(const std::string& localCall, const std::string& remoteCall,
                          uint8_t radioPort) const {
    const TTermChannel& channel = Channels[0];
    // A free channel holds no link, whatever its empty fields would match.
    if (channel.LinkState == lsNotConnected) return -1;
    if (channel.LocalCall == localCall && channel.RemoteCall == remoteCall &&
        channel.RadioPort == radioPort)
        return 0;
    return -1;
}

void TStation::ConnectStation(int channel, const std::string& localCall,
                              const std::string& remoteCall, const std::string& digis,
                              uint8_t radioPort) {
    TTermChannel& link = Channels[channel];
    if (TNCState != tncActive || link.LinkState != lsNotConnected) return;
    link.LinkState = lsConnecting;
    link.LocalCall = localCall;
    link.RemoteCall = remoteCall;
    link.RadioPort = radioPort;
    if (digis.empty())
        AGWSend(AGWConnect(radioPort, localCall, remoteCall, PidNoLayer3));
    else
        AGWSend(AGWConnectVia(radioPort, localCall, remoteCall, digis, PidNoLayer3));
    Session.SetIsServer(0);
    ShowLinkState();
}

void TStation::DisconnectChannel(int channel) {
    TTermChannel& link = Channels[channel];
    if (TNCState != tncActive || link.LinkState == lsNotConnected) return;
    AGWSend(AGWDisconnect(link.RadioPort, link.LocalCall, link.RemoteCall, PidNoLayer3));
    // A second press does not wait for the engine's answer any more.
    if (link.LinkState == lsDisconnecting)
        ResetChannel(channel);
    else
        link.LinkState = lsDisconnecting;
    Session.SetIsServer(1);
    ShowLinkState();
}

void TStation::LinkConnected(int channel, uint8_t radioPort, const std::string& localCall,
                             const std::string& remoteCall) {
    TTermChannel& link = Channels[channel];
    link.LinkState = lsConnected;
    link.RadioPort = radioPort;
    link.LocalCall = localCall;
    link.RemoteCall = remoteCall;
    ShowLinkState();
    NotifyActivity();
}

void TStation::LinkReport(uint8_t radioPort, const std::string& remoteCall,
                          const std::string& localCall, const std::string& text) {
    int channel = FindChannel(localCall, remoteCall, radioPort);
    if (channel < 0) channel = FindFreeChannel();
    if (channel < 0) {
        // One game at a time: the link already held is left alone.
        AGWSend(AGWDisconnect(radioPort, localCall, remoteCall, PidNoLayer3));
        return;
    }
    TTermChannel& link = Channels[channel];
    // The engine repeating itself about the link already up starts nothing new.
    if (link.LinkState == lsConnected) return;
    // A new link: nothing received, queued or counted before it belongs to it.
    link = TTermChannel{};
    LinkConnected(channel, radioPort, localCall, remoteCall);
    link.Outgoing = text.starts_with("*** CONNECTED To") ? 0 : 1;
    // The called station speaks first; the caller answers when this tag arrives.
    if (link.Outgoing == 0) {
        link.SendQueue += std::string(IdentTag) + "\r";
        SendQueued(channel);
    }
}

void TStation::LinkClosed(int channel) {
    ResetChannel(channel);
    ShowLinkState();
    NotifyActivity();
}

void TStation::SendQueued(int channel) {
    TTermChannel& link = Channels[channel];
    if (link.Outstanding >= MaxOutstanding) return;
    const size_t paclen = Paclen != 0 ? Paclen : FallbackPaclen;
    // Pieces are taken from a moving position and the queue shifts once at the end, so a long
    // queue costs time in proportion to its bytes.
    size_t taken = 0;
    while (taken < link.SendQueue.size()) {
        const std::string piece = link.SendQueue.substr(taken, paclen);
        taken += piece.size();
        // Without the engine the piece is lost, as the operator would expect of a dead link.
        if (TNCState == tncActive) {
            AGWSend(AGWData(link.RadioPort, link.LocalCall, link.RemoteCall, PidNoLayer3, piece));
            ++link.Outstanding;
        }
        if (link.Outstanding >= MaxOutstanding) break;
    }
    link.SendQueue.erase(0, taken);
}

void TStation::ConnectToCall(const std::string& portText, const std::string& callsign) {
    if (portText.empty()) return;
    int portNumber = 0;
    const auto [end, error] =
        std::from_chars(portText.data(), portText.data() + portText.size(), portNumber);
    // The heard list shows ports as 1..256; anything else cannot name an engine port.
    if (error != std::errc() || end != portText.data() + portText.size() || portNumber < 1 ||
        portNumber > 256)
        return;
    const uint8_t port = static_cast<uint8_t>(portNumber - 1);
    std::string call;
    for (char c : callsign)
        if (c != '*') call += c;
    if (MyCall.empty() || call.empty()) return;
    if (!IsValidCallsign(call)) {
        View.Warn("Invalid callsign!");
        return;
    }
    if (call == MyCall) {
        View.Warn("You can't connect to your own callsign!");
        return;
    }
    if (FindChannel(MyCall, call, port) >= 0) {
        View.Warn("Station is already connected!");
        return;
    }
    const int channel = FindFreeChannel();
    if (channel < 0) {
        View.Warn("There are no free channels!");
        return;
    }
    ConnectStation(channel, MyCall, call, "", port);
}

void TStation::ShutdownLinks() {
    // The links were asked to close when closing began; what is left ends with the connection.
    if (TNCState == tncActive) Transport.Close();
    PortList.clear();
    CallList.clear();
}

void TStation::CloseAllLinks() {
    if (TNCState != tncActive) return;
    bool asked = false;
    for (TTermChannel& link : Channels) {
        if (link.LinkState == lsNotConnected) continue;
        AGWSend(AGWDisconnect(link.RadioPort, link.LocalCall, link.RemoteCall, PidNoLayer3));
        link.LinkState = lsDisconnecting;
        asked = true;
    }
    if (asked) ShowLinkState();
}

bool TStation::LinksClosing() const {
    if (ClosingLinks == 0 || TNCState != tncActive) return false;
    for (const TTermChannel& link : Channels)
        if (link.LinkState != lsNotConnected) return true;
    return false;
}

bool TStation::IsLinked() const {
    return Channels[0].LinkState == lsConnected && Channels[0].TagReceived == 1;
}

void TStation::SendMessage(const std::string& message) {
    Channels[0].SendQueue += message;
    SendQueued(0);
}
