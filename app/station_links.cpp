// The station and its channel table: what follows for the game, the status bar and the tool
// bar when a link is asked for, comes, goes or is refused, and the checks before a link is
// asked for; and the recovery of the link: the link table's timers (the tag sent again, the
// empty line of an idle link, a caller turned away), the exchange given up told, and the
// server's board sent back for a move it refused.
#include "app/station.h"
#include "base/callsign.h"

#include <charconv>

void TStation::ResetChannel(int channel) {
    Session.SetIsServer(1);
    // A practice game holds no channel (a link taken ends it first), so it goes on while the
    // engine connection comes and goes.
    if (!Practice.Active()) Session.Stop();
    Links.ResetChannel(channel);
}

void TStation::ResetChannels() {
    ResetChannel(0);
    ResetChannel(1);
    Engine.ClearPorts();
    ShowLinkState();
}

void TStation::ShowLinkState() {
    const TTermChannel& channel = Links.Channel(0);
    // A link taken or asked for ends a practice game before anything else is shown.
    if (channel.LinkState != lsNotConnected) EndPractice();
    View.SetPanelText(TPanel::Link, Links.LinkStateText());
    ShowEvent(Events.LinkState(channel.LinkState, channel.RemoteCall, channel.RadioPort));
    UpdateLinkButtons();
    // The game shows the link too: the players' names, the buttons of the side of the link,
    // the Game menu.
    NamePlayers();
    DropStaleDrawOffer();
    PracticeTurn();
    ShowGame();
}

void TStation::ConnectStation(int channel, const std::string& localCall,
                              const std::string& remoteCall, const std::string& digis,
                              uint8_t radioPort) {
    if (RefusedAsNoCall(localCall)) return;
    if (!Engine.EngineActive()) {
        ShowEvent(TEventLines::NoEngine());
        return;
    }
    if (!Links.ConnectStation(channel, localCall, remoteCall, digis, radioPort)) return;
    Session.SetIsServer(0);
    ShowLinkState();
}

void TStation::DisconnectChannel(int channel) {
    const TDisconnectResult result = Links.DisconnectChannel(channel);
    if (result == TDisconnectResult::Nothing) return;
    if (result == TDisconnectResult::Freed) ResetChannel(channel);
    Session.SetIsServer(1);
    ShowLinkState();
}

void TStation::LinkConnected(int channel, uint8_t radioPort, const std::string& localCall,
                             const std::string& remoteCall) {
    Links.LinkConnected(channel, radioPort, localCall, remoteCall);
    ShowLinkState();
    NotifyActivity();
}

void TStation::LinkReport(uint8_t radioPort, const std::string& remoteCall,
                          const std::string& localCall, const std::string& text) {
    const int known = Links.FindChannel(localCall, remoteCall, radioPort);
    const bool again = known >= 0 && Links.Channel(known).LinkState == lsConnected;
    const std::string busyLine = Observer && known < 0 && Links.FindFreeChannel() < 0
                                     ? Observer->BusyLine(remoteCall)
                                     : std::string();
    const int channel = Links.LinkReport(radioPort, remoteCall, localCall, text, busyLine);
    if (again)
        Links.ReportedAgain(known, Session.Game().IsServer == 1, Settings.Paclen, SteadyMs());
    if (channel < 0) return;
    const TTermChannel& link = Links.Channel(channel);
    // The called station shares its position as the server, so it plays the server's colour
    // also when it was a client before.
    if (channel == 0 && link.Outgoing == 0) {
        Session.BecomeServer();
        // The other station called first: the call that waited to be placed again is not.
        Links.CallAgain.Drop();
    }
    ShowLinkState();
    NotifyActivity();
    if (link.Outgoing == 0) {
        // --- Incoming call: told in the chat, and the operator called when away, at once,
        // before the tags are exchanged. ---
        ShowEvent(TEventLines::IncomingCall(link.RemoteCall, link.RadioPort));
        AskAttention();
        // --- end of the incoming call ---
    }
    // The called station speaks first; the caller answers when this tag arrives.
    Links.Opened(channel, Settings.Paclen, SteadyMs());
    if (Observer && channel == 0 && link.LinkState == lsConnected && link.Outgoing == 0)
        Observer->CallerLinked(link.RemoteCall, link.RadioPort);
}

void TStation::LinkClosed(int channel) {
    // A call that ends before its link came up was not answered.
    const TTermChannel& link = Links.Channel(channel);
    const std::string unanswered =
        channel == 0 && link.LinkState == lsConnecting ? link.RemoteCall : std::string();
    const TCallTarget closed{link.LocalCall, link.RemoteCall, link.RadioPort};
    ResetChannel(channel);
    ShowLinkState();
    if (!unanswered.empty()) ShowEvent(TEventLines::NoAnswer(unanswered));
    NotifyActivity();
    if (Observer && channel == 0) Observer->CallerGone();
    if (channel == 0 && Links.CallAgain.Take(closed, SteadyMs())) PlaceCallAgain();
}

void TStation::PlaceCallAgain() {
    const TCallTarget call = Links.CallAgain.Call();
    ShowEvent(CallingAgainLine(call.RemoteCall));
    ConnectStation(0, call.LocalCall, call.RemoteCall, "", call.RadioPort);
}

bool TStation::RefusedAsNoCall(const std::string& call) {
    if (!IsNoCall(call)) return false;
    View.SetPanelText(TPanel::Hint, NoCallsignText);
    ShowEvent(TEventLines::NoCallsign());
    return true;
}

void TStation::ConnectWithoutPort() {
    // Without an engine the dialog lists no port to call on.
    if (!Engine.EngineActive()) ShowEvent(TEventLines::NoEngine());
}

void TStation::SendQueued(int channel) {
    Links.Send(channel, {}, Settings.Paclen, SteadyMs());
}

bool TStation::MayConnect(const TConnectRequest& request, uint8_t checks) {
    if ((checks & ccValidCall) && !IsValidCallsign(request.CallTo)) {
        View.Warn("Invalid callsign!");
        return false;
    }
    if ((checks & ccNotOwnCall) && request.CallTo == Settings.MyCall) {
        View.Warn("You can't connect to your own callsign!");
        return false;
    }
    if ((checks & ccNotConnected) &&
        Links.FindChannel(request.CallFrom, request.CallTo, request.RadioPort) >= 0) {
        View.Warn("Station is already connected!");
        return false;
    }
    if ((checks & ccFreeChannel) && Links.FindFreeChannel() < 0) {
        View.Warn("There are no free channels!");
        return false;
    }
    return true;
}

bool TStation::ConnectRequested(const TConnectRequest& request) {
    Settings.LastCallFrom = request.CallFrom;
    if (!MayConnect(request, ccNotOwnCall | ccNotConnected)) return false;
    Links.CallAgain.Reset();
    if (!request.CallFrom.empty() && !request.CallTo.empty())
        ConnectStation(0, request.CallFrom, request.CallTo, request.Digis, request.RadioPort);
    return true;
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
    TConnectRequest request{Settings.MyCall, {}, {}, static_cast<uint8_t>(portNumber - 1)};
    for (char c : callsign)
        if (c != '*') request.CallTo += c;
    if (Settings.MyCall.empty() || request.CallTo.empty()) return;
    if (!MayConnect(request, ccValidCall | ccNotOwnCall | ccNotConnected | ccFreeChannel)) return;
    Links.CallAgain.Reset();
    ConnectStation(Links.FindFreeChannel(), Settings.MyCall, request.CallTo, "", request.RadioPort);
}

void TStation::ShutdownLinks() {
    // The links were asked to close when closing began; one still waiting for its last frames
    // is asked now, and what is left ends with the connection.
    Links.CloseWaitingLinks();
    if (Engine.State() == tncActive) Transport.Close();
    Engine.ClearPorts();
    CallList.clear();
}

bool TStation::LinksClosing() const {
    return ClosingLinks != 0 && Links.AnyLinkOpen();
}

bool TStation::IsLinked() const {
    return Links.IsLinked();
}

void TStation::SendMessage(const std::string& message) {
    Links.Send(0, message, Settings.Paclen, SteadyMs());
}

void TStation::LinkTimersTick() {
    const int64_t now = SteadyMs();
    Links.TurnAwayTick(now);
    if (Links.CallAgain.Due(now) && Links.FindFreeChannel() == 0) PlaceCallAgain();
    if (!Links.TimersTick(Settings.Paclen, now)) return;
    const TTermChannel& link = Links.Channel(0);
    ShowEvent(NoGameAnswerLine(link.RemoteCall));
    // The call found a link that the other program does not know (it started again while the
    // engines kept the link): ended, and placed once more when it has closed.
    if (link.Outgoing == 1 && !link.Exchange.EverComplete() &&
        Links.CallAgain.Arm({link.LocalCall, link.RemoteCall, link.RadioPort}))
        DisconnectChannel(0);
}

void TStation::AnswerRefusedMove() {
    if (RefusalAnswered || !IsLinked()) return;
    RefusalAnswered = 1;
    if (Observer && !Observer->AnswerRefusedMove()) return;
    SendMessage(EncodeBoard(Session.Game()));
}
