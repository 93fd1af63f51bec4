// The channel table: links requested, reported, refused and closed, and the send queue cut
// into data frames.
#include "link/link_table.h"
#include "agw/ax25_agw.h"
#include "link/game_protocol.h"

namespace {

// Used when the settings file holds a Paclen of 0, which would never take a byte off the queue.
constexpr uint16_t FallbackPaclen = 80;

std::string PortAndCall(const TTermChannel& channel) {
    return std::to_string(channel.RadioPort + 1) + ":" + channel.RemoteCall;
}

} // namespace

TLinkTable::TLinkTable(TFrameSink& engine) : Engine(engine) {}

void TLinkTable::ResetChannel(int channel) {
    Channels[channel] = TTermChannel{};
    if (channel == 0) {
        StopOwed = false;
        Offer.Clear();
    }
}

int TLinkTable::FindFreeChannel() const {
    return Channels[0].LinkState == lsNotConnected ? 0 : -1;
}

int TLinkTable::FindChannel(const std::string& localCall, const std::string& remoteCall,
                            uint8_t radioPort) const {
    const TTermChannel& channel = Channels[0];
    // A free channel holds no link, whatever its empty fields would match.
    if (channel.LinkState == lsNotConnected) return -1;
    if (channel.LocalCall == localCall && channel.RemoteCall == remoteCall &&
        channel.RadioPort == radioPort)
        return 0;
    return -1;
}

bool TLinkTable::OwnsLinkFrame(const std::string& registeredCall, const std::string& localCall,
                               const std::string& remoteCall, uint8_t radioPort) const {
    if (!registeredCall.empty() && localCall == registeredCall) return true;
    return FindChannel(localCall, remoteCall, radioPort) >= 0;
}

bool TLinkTable::ConnectStation(int channel, const std::string& localCall,
                                const std::string& remoteCall, const std::string& digis,
                                uint8_t radioPort) {
    TTermChannel& link = Channels[channel];
    if (!Engine.EngineActive() || link.LinkState != lsNotConnected) return false;
    link.LinkState = lsConnecting;
    link.LocalCall = localCall;
    link.RemoteCall = remoteCall;
    link.RadioPort = radioPort;
    if (digis.empty())
        Engine.AGWSend(AGWConnect(radioPort, localCall, remoteCall, PidNoLayer3));
    else
        Engine.AGWSend(AGWConnectVia(radioPort, localCall, remoteCall, digis, PidNoLayer3));
    return true;
}

TDisconnectResult TLinkTable::DisconnectChannel(int channel) {
    TTermChannel& link = Channels[channel];
    if (!Engine.EngineActive() || link.LinkState == lsNotConnected)
        return TDisconnectResult::Nothing;
    Engine.AGWSend(AGWDisconnect(link.RadioPort, link.LocalCall, link.RemoteCall, PidNoLayer3));
    // A second press does not wait for the engine's answer any more.
    if (link.LinkState == lsDisconnecting) {
        ResetChannel(channel);
        return TDisconnectResult::Freed;
    }
    link.LinkState = lsDisconnecting;
    return TDisconnectResult::Asked;
}

void TLinkTable::LinkConnected(int channel, uint8_t radioPort, const std::string& localCall,
                               const std::string& remoteCall) {
    TTermChannel& link = Channels[channel];
    link.LinkState = lsConnected;
    link.RadioPort = radioPort;
    link.LocalCall = localCall;
    link.RemoteCall = remoteCall;
}

int TLinkTable::LinkReport(uint8_t radioPort, const std::string& remoteCall,
                           const std::string& localCall, const std::string& text,
                           const std::string& busyLine) {
    int channel = FindChannel(localCall, remoteCall, radioPort);
    if (channel < 0) channel = FindFreeChannel();
    if (channel < 0) {
        // One game at a time: the link already held is left alone.
        TTermChannel& spare = Channels[1];
        if (!busyLine.empty() && spare.LinkState == lsNotConnected &&
            text.starts_with("*** CONNECTED To")) {
            spare = TTermChannel{};
            LinkConnected(1, radioPort, localCall, remoteCall);
            spare.TurnedAway = 1;
            spare.SendQueue = EncodeChat(busyLine);
            SendQueued(1, FallbackPaclen);
            return -1;
        }
        Engine.AGWSend(AGWDisconnect(radioPort, localCall, remoteCall, PidNoLayer3));
        return -1;
    }
    TTermChannel& link = Channels[channel];
    // The engine repeating itself about the link already up starts nothing new.
    if (link.LinkState == lsConnected) return -1;
    // A new link: nothing received, queued or counted before it belongs to it.
    link = TTermChannel{};
    LinkConnected(channel, radioPort, localCall, remoteCall);
    link.Outgoing = text.starts_with("*** CONNECTED To") ? 0 : 1;
    return channel;
}

void TLinkTable::SendQueued(int channel, uint16_t paclen) {
    TTermChannel& link = Channels[channel];
    if (link.Outstanding >= MaxOutstanding) return;
    const size_t pieceSize = paclen != 0 ? paclen : FallbackPaclen;
    // Pieces are taken from a moving position and the queue shifts once at the end, so a long
    // queue costs time in proportion to its bytes.
    size_t taken = 0;
    while (taken < link.SendQueue.size()) {
        const std::string piece = link.SendQueue.substr(taken, pieceSize);
        taken += piece.size();
        // Without the engine the piece is lost, as the operator would expect of a dead link.
        if (Engine.EngineActive()) {
            Engine.AGWSend(
                AGWData(link.RadioPort, link.LocalCall, link.RemoteCall, PidNoLayer3, piece));
            ++link.Outstanding;
        }
        if (link.Outstanding >= MaxOutstanding) break;
    }
    link.SendQueue.erase(0, taken);
}

void TLinkTable::Send(int channel, const std::string& message, uint16_t paclen, int64_t now) {
    TTermChannel& link = Channels[channel];
    link.SendQueue += message;
    const uint8_t before = link.Outstanding;
    SendQueued(channel, paclen);
    if (link.Outstanding != before) link.Idle.Traffic(now);
}

void TLinkTable::SendTag(int channel, uint16_t paclen, int64_t now) {
    Channels[channel].Exchange.TagSent(now);
    Send(channel, EncodeTag(), paclen, now);
}

void TLinkTable::Opened(int channel, uint16_t paclen, int64_t now) {
    TTermChannel& link = Channels[channel];
    link.Idle.Traffic(now);
    if (link.Outgoing == 0)
        SendTag(channel, paclen, now);
    else
        link.Exchange.AwaitTag(now);
}

void TLinkTable::Heard(int channel, int64_t now) {
    Channels[channel].Idle.Traffic(now);
    Channels[channel].Exchange.Heard(now);
}

TLinkTable::TTagAnswer TLinkTable::TakeTag(int channel, bool server, uint16_t paclen, int64_t now) {
    TTermChannel& link = Channels[channel];
    const bool first = link.TagReceived == 0;
    // A later tag means the other side lost our answer (or is a program started again).
    if (!link.Exchange.TakeTag(now, first)) return TTagAnswer::Nothing;
    link.TagReceived = 1;
    if (server) {
        if (first) return TTagAnswer::Board;
        // A tag again: the caller's program may have started again on the link the engines
        // kept, and then it waits for this station's tag before it takes a board.
        Send(channel, EncodeTag(), paclen, now);
        return TTagAnswer::TagAndBoard;
    }
    // Only the first answer starts the wait for the board afresh: two programs that each take
    // the other for the server trade tags, and the retries must still run out.
    if (first) link.Exchange.TagSent(now);
    Send(channel, EncodeTag(), paclen, now);
    return TTagAnswer::TagSent;
}

void TLinkTable::ReportedAgain(int channel, bool server, uint16_t paclen, int64_t now) {
    // The server's tag opens the exchange again; a caller that has answered before answers
    // again, so the server sends its board. A caller still waiting has nothing to repeat.
    if (server || Channels[channel].TagReceived == 1) SendTag(channel, paclen, now);
}

bool TLinkTable::TimersTick(uint16_t paclen, int64_t now) {
    TTermChannel& link = Channels[0];
    if (link.LinkState != lsConnected) return false;
    bool gaveUp = false;
    switch (link.Exchange.Tick(now)) {
    case TTagExchange::TStep::SendTag:
        Send(0, EncodeTag(), paclen, now);
        break;
    case TTagExchange::TStep::GiveUp:
        gaveUp = true;
        break;
    case TTagExchange::TStep::Nothing:
        break;
    }
    if (link.Idle.Due(now)) Send(0, EncodeIdleLine(), paclen, now);
    return gaveUp;
}

void TLinkTable::TurnAwayTick(int64_t now) {
    TTermChannel& link = Channels[1];
    if (!link.TurnedAway || link.LinkState != lsConnected) return;
    if (link.TurnAwaySince < 0) link.TurnAwaySince = now;
    // An engine that ends a link drops what it still has to send: the line must be out first.
    const bool sent = link.SendQueue.empty() && link.Outstanding == 0;
    if (sent || now - link.TurnAwaySince >= TurnAwayMs) {
        DisconnectChannel(1);
        return;
    }
    if (Engine.EngineActive())
        Engine.AGWSend(AGWAskOutstanding(link.RadioPort, link.LocalCall, link.RemoteCall));
}

bool TLinkTable::TurnedAwayReport(uint8_t radioPort, const std::string& remoteCall,
                                  const std::string& localCall,
                                  std::optional<uint8_t> outstanding) {
    TTermChannel& link = Channels[1];
    if (!link.TurnedAway || link.LinkState == lsNotConnected || link.RadioPort != radioPort ||
        link.RemoteCall != remoteCall || link.LocalCall != localCall)
        return false;
    if (outstanding)
        link.Outstanding = *outstanding;
    else
        ResetChannel(1);
    return true;
}

std::string TLinkTable::LinkStateText() const {
    const TTermChannel& channel = Channels[0];
    switch (channel.LinkState) {
    case lsConnecting:
        return "Connecting to " + PortAndCall(channel);
    case lsConnected:
        return "Link with " + PortAndCall(channel);
    case lsDisconnecting:
        return "Disconnecting from " + PortAndCall(channel);
    default:
        return "Not connected";
    }
}

bool TLinkTable::IsLinked() const {
    return Channels[0].LinkState == lsConnected && Channels[0].TagReceived == 1;
}

bool TLinkTable::CloseAllLinks() {
    if (!Engine.EngineActive()) return false;
    bool asked = false;
    for (TTermChannel& link : Channels) {
        if (link.LinkState == lsNotConnected) continue;
        EndLink(link);
        asked = true;
    }
    return asked;
}

bool TLinkTable::SetOutstanding(int channel, uint8_t count) {
    TTermChannel& link = Channels[channel];
    link.Outstanding = count;
    if (link.CloseWhenSent == 0 || count != 0 || !link.SendQueue.empty()) return false;
    EndLink(link);
    return true;
}

void TLinkTable::EndLink(TTermChannel& link) {
    Engine.AGWSend(AGWDisconnect(link.RadioPort, link.LocalCall, link.RemoteCall, PidNoLayer3));
    link.LinkState = lsDisconnecting;
    link.CloseWhenSent = 0;
}

bool TLinkTable::CloseAllLinksWhenSent() {
    if (!Engine.EngineActive()) return false;
    bool asked = false;
    for (TTermChannel& link : Channels) {
        if (link.LinkState == lsNotConnected) continue;
        asked = true;
        if (link.LinkState == lsConnected && (link.Outstanding > 0 || !link.SendQueue.empty()))
            link.CloseWhenSent = 1;
        else
            EndLink(link);
    }
    return asked;
}

void TLinkTable::CloseWaitingLinks() {
    if (!Engine.EngineActive()) return;
    for (TTermChannel& link : Channels)
        if (link.CloseWhenSent) EndLink(link);
}

bool TLinkTable::AnyLinkOpen() const {
    if (!Engine.EngineActive()) return false;
    for (const TTermChannel& link : Channels)
        if (link.LinkState != lsNotConnected) return true;
    return false;
}

void TLinkTable::Receive(int channel, const std::string& data) {
    Channels[channel].RecvBuffer += data;
}

std::optional<std::string> TLinkTable::NextLine(int channel) {
    TTermChannel& link = Channels[channel];
    // Lines are read from a moving position and the buffer shifts once when all are taken, so
    // a frame full of short lines costs time in proportion to its bytes.
    size_t cr;
    while ((cr = link.RecvBuffer.find('\r', link.RecvRead)) != std::string::npos) {
        std::string line = link.RecvBuffer.substr(link.RecvRead, cr - link.RecvRead);
        link.RecvRead = cr + 1;
        // The tail of a line already found too long ends here and is dropped with it.
        if (link.RecvOverflow) {
            link.RecvOverflow = 0;
            continue;
        }
        return line;
    }
    link.RecvBuffer.erase(0, link.RecvRead);
    link.RecvRead = 0;
    if (link.RecvOverflow || link.RecvBuffer.size() > MaxLineLength) {
        link.RecvBuffer.clear();
        link.RecvOverflow = 1;
    }
    return std::nullopt;
}
