// The channel table: one record per AX.25 link to another station, the requests that open and
// close links, the engine's reports about them, and the send queue cut into data frames under
// the engine's outstanding-frame limit. Every search works on channel 0: one link at a time.
#pragma once

#include "agw/engine_client.h"
#include "link/game_ends.h"
#include "link/link_timers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

enum TLinkState : uint8_t {
    lsNotConnected = 0,
    lsConnecting = 1,
    lsConnected = 2,
    lsDisconnecting = 3,
};

struct TTermChannel {
    uint8_t TagReceived = 0;
    uint8_t RadioPort = 0;
    uint8_t Outstanding = 0;
    std::string LocalCall;
    std::string RemoteCall;
    std::string SendQueue;
    uint8_t LinkState = lsNotConnected;
    uint8_t Outgoing = 0;
    std::string RecvBuffer;
    // Lines before this offset of RecvBuffer are taken; it shifts once per received frame.
    size_t RecvRead = 0;
    // 1 while the rest of an over-long received line is being thrown away up to its CR.
    uint8_t RecvOverflow = 0;
    // 1 while the link is to be ended once the engine reports none of its frames outstanding:
    // a disconnect asked for at once would drop the last lines (a goodbye) still queued.
    uint8_t CloseWhenSent = 0;
    // The tag exchange's retries and the idle watch; a new link starts them afresh.
    TTagExchange Exchange;
    TIdleWatch Idle;
    // A caller turned away while channel 0 is busy: only its busy line goes out here.
    uint8_t TurnedAway = 0;
    int64_t TurnAwaySince = -1;

    bool operator==(const TTermChannel&) const = default;
};

// What a disconnect request did.
enum class TDisconnectResult { Nothing, Asked, Freed };

class TLinkTable {
  public:
    static constexpr int ChannelCount = 2;
    // The engine is not handed more frames of one link while it still holds this many.
    static constexpr uint8_t MaxOutstanding = 20;
    // A received line this long without a CR is no game message; holding it would let the
    // other station fill the memory.
    static constexpr size_t MaxLineLength = 64 * 1024;

    explicit TLinkTable(TFrameSink& engine);

    // Read only: a channel changes through the operations below.
    // A call whose link never carried a game is placed once more.
    TCallAgain CallAgain;
    const TTermChannel& Channel(int channel) const { return Channels[channel]; }

    void ResetChannel(int channel);
    int FindFreeChannel() const;
    int FindChannel(const std::string& localCall, const std::string& remoteCall,
                    uint8_t radioPort) const;
    // A link frame from the engine ("C", "D", "d") is this station's when it is for the
    // callsign registered (empty: none) or for a link this station asked for or holds. Any
    // other is dropped unanswered: answering it would send from a callsign the station does
    // not hold, and a request for a link the engine does not hold upsets its link layer.
    bool OwnsLinkFrame(const std::string& registeredCall, const std::string& localCall,
                       const std::string& remoteCall, uint8_t radioPort) const;
    // False when the engine is down or the channel is in use: nothing was sent.
    bool ConnectStation(int channel, const std::string& localCall, const std::string& remoteCall,
                        const std::string& digis, uint8_t radioPort);
    TDisconnectResult DisconnectChannel(int channel);
    void LinkConnected(int channel, uint8_t radioPort, const std::string& localCall,
                       const std::string& remoteCall);
    // The engine reports a link up. The channel that now holds a new link, or -1 when nothing
    // new began: the link was refused (channel 0 is busy) or was already up. A caller refused
    // is disconnected at once, or, when the station has a busyLine for it, turned away on
    // channel 1: the line goes out as chat, and the link ends once the engine holds none of
    // it, or after TurnAwayMs.
    int LinkReport(uint8_t radioPort, const std::string& remoteCall, const std::string& localCall,
                   const std::string& text, const std::string& busyLine = {});
    static constexpr int64_t TurnAwayMs = 20000;
    // The timer's step for a turned-away link: what the engine holds is asked; the link ends.
    void TurnAwayTick(int64_t now);
    // A report of the engine about the turned-away link, taken here: its outstanding count, or
    // nothing when the link is gone. True when the report was about that link.
    bool TurnedAwayReport(uint8_t radioPort, const std::string& remoteCall,
                          const std::string& localCall, std::optional<uint8_t> outstanding);
    // Sends the queue in pieces of at most paclen bytes while the engine holds fewer than
    // MaxOutstanding frames of the link.
    void SendQueued(int channel, uint16_t paclen);
    // The engine's count of the link's frames not yet sent and acknowledged. A link waiting
    // to close is ended when the count is 0 and nothing is left queued; true then.
    bool SetOutstanding(int channel, uint8_t count);
    // A message appended to the queue and sent as the limits allow; what goes out is traffic
    // for the idle watch.
    void Send(int channel, const std::string& message, uint16_t paclen, int64_t now);

    // --- The game session on a link: the tag exchange, its retries, the idle line, the
    // stop owed and the draw offer. Times are milliseconds of a steady clock. ----------
    // The link came up: the called side speaks first, with its tag; the caller waits for the
    // other's tag and answers it.
    void Opened(int channel, uint16_t paclen, int64_t now);
    // Bytes of the link arrived: a silence has ended.
    void Heard(int channel, int64_t now);
    // What a tag received is answered with: nothing (a repeat too soon), this station's tag
    // (a client, which sends it here), the server's board, which the station sends, or, for a
    // tag repeated to a server, its tag again (sent here) and then its board.
    enum class TTagAnswer : uint8_t { Nothing, TagSent, Board, TagAndBoard };
    TTagAnswer TakeTag(int channel, bool server, uint16_t paclen, int64_t now);
    // The other's answer completed the exchange: true the first time on the link.
    bool ExchangeComplete(int channel) { return Channels[channel].Exchange.Complete(); }
    // The engine reset a link that was up: what was in flight may be lost, so the tag goes
    // again where this station has one to repeat.
    void ReportedAgain(int channel, bool server, uint16_t paclen, int64_t now);
    // The timer's step on channel 0: the tag again while an answer is awaited, the empty line
    // on an idle link. True when the exchange has just been given up.
    bool TimersTick(uint16_t paclen, int64_t now);
    // The server owes the client "C2" for a game its last move ended: it goes after that move.
    void OweStop() { StopOwed = true; }
    // The stop is due now: true once, and the debt is paid.
    bool TakeOwedStop() { return std::exchange(StopOwed, false); }
    // The standing draw offer of the game on channel 0, by either station.
    TDrawOffer& DrawOffer() { return Offer; }
    const TDrawOffer& DrawOffer() const { return Offer; }

    // "Not connected", "Connecting to 1:N0ABC", "Link with 1:N0ABC" or "Disconnecting from
    // 1:N0ABC", for channel 0.
    std::string LinkStateText() const;
    // Channel 0 is connected and the other program's tag has arrived.
    bool IsLinked() const;
    // Asks the engine to end every link that is up or being set up; true when one was asked.
    bool CloseAllLinks();
    // As CloseAllLinks, but a link with frames outstanding or queued is ended only when they
    // have gone out (SetOutstanding): true when a link was asked to end or marked.
    bool CloseAllLinksWhenSent();
    // The links still waiting for their frames to go out are ended now: the wait is over.
    void CloseWaitingLinks();
    // A link is up or being set up or closed, while the engine connection is up.
    bool AnyLinkOpen() const;

    // Received bytes of a link: appended, then taken line by line (without the CR). A line
    // longer than MaxLineLength is dropped whole.
    void Receive(int channel, const std::string& data);
    std::optional<std::string> NextLine(int channel);

  private:
    // Asks the engine to end the link.
    void EndLink(TTermChannel& link);
    // Tests set up a channel's state directly.
    friend struct TLinkTableProbe;
    void SendTag(int channel, uint16_t paclen, int64_t now);

    TFrameSink& Engine;
    std::array<TTermChannel, ChannelCount> Channels;
    bool StopOwed = false;
    TDrawOffer Offer;
};
