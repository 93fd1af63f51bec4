// The client side of the one TCP connection to the AGW packet engine: its state, the radio
// ports the engine reported, the stream cut into frames and each frame told upwards as what
// it means. Knows nothing of links, games or windows.
#pragma once

#include "agw/ax25_agw.h"
#include "agw/radio_port.h"
#include "agw/transport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum TTNCState : uint8_t { tncInactive = 0, tncResync = 1, tncActive = 2 };

// The engine status while a connection closed for a frame longer than any engine sends waits
// for the next tick to open it again.
inline constexpr const char* TNCBadFrameText = "TNC Reset";

// Where link tables and beacons hand their frames: the engine connection, or a test's fake.
class TFrameSink {
  public:
    virtual ~TFrameSink() = default;
    // The connection is up: a frame handed over now reaches the engine.
    virtual bool EngineActive() const = 0;
    virtual void AGWSend(const std::string& frame) = 0;
};

// What the engine's frames mean, told in the order they arrive. Callsigns are named as the
// link sees them: the other station (remote) and this one (local).
class TEngineEvents {
  public:
    virtual ~TEngineEvents() = default;
    // "TNC Resync", "TNC Active" or "TNC Inactive".
    virtual void EngineStatus(const std::string& text) = 0;
    // The engine answered the registration: the callsign is in use elsewhere.
    virtual void CallsignRefused() = 0;
    // The engine described its radio ports; Ports() holds them now.
    virtual void PortsReported() = 0;
    // A link is up; the text is the engine's announcement.
    virtual void LinkOpened(uint8_t port, const std::string& remoteCall,
                            const std::string& localCall, const std::string& text) = 0;
    virtual void LinkData(uint8_t port, const std::string& remoteCall, const std::string& localCall,
                          const std::string& data) = 0;
    virtual void LinkGone(uint8_t port, const std::string& remoteCall,
                          const std::string& localCall) = 0;
    // Frames of a link the engine still holds, held at 255 when it holds more.
    virtual void OutstandingCount(uint8_t port, const std::string& remoteCall,
                                  const std::string& localCall, uint8_t count) = 0;
    // A monitored unconnected frame: its source and the engine's monitor text.
    virtual void FrameHeard(uint8_t port, const std::string& fromCall,
                            const std::string& monitorText) = 0;
    // Every frame the engine's monitor reports ("U", "I", "S", "T", "K"), whole, before a
    // "U" frame is told as FrameHeard as well.
    virtual void FrameMonitored(const TAGWFrame& /*frame*/) {}
};

class TEngineClient : public TFrameSink {
  public:
    TEngineClient(TTransport& transport, TEngineEvents& events);

    TTNCState State() const { return TNCState; }
    bool EngineActive() const override { return TNCState == tncActive; }
    // The engine's descriptions of its radio ports, item i for port i.
    const std::vector<std::string>& Ports() const { return PortList; }
    void ClearPorts() { PortList.clear(); }
    // The ports the engine can transmit on, with their engine numbers.
    std::vector<TRadioPort> UsablePorts() const { return UsableRadioPorts(PortList); }
    // Bytes received and not yet a whole frame.
    size_t PendingBytes() const { return RxBuffer.size() - RxRead; }

    // Starts a connect unless the connection is up; one that cannot even start is tried again
    // by the next tick, silently.
    void OpenTNC(const std::string& host, uint16_t port);
    // The reconnect step of the tick: a lost connection is opened again.
    void Reconnect(const std::string& host, uint16_t port);
    // Closes an established connection; the disconnected event follows.
    void CloseTNC();
    // Dropped without notice while the connection is not established.
    void AGWSend(const std::string& frame) override;
    static void IgnoreSocketError(int errorCode);
    // The first frames on a new connection: registration, monitoring, the port list. An
    // empty callsign registers nothing, so that the engine answers no call for the station.
    void AGWStartup(const std::string& myCall);
    // Registers the callsign on the connection that is up.
    void Register(const std::string& call);
    // The callsign registered on this connection, as the engine's frames write it (without
    // "-0"), also when the engine answered that another program holds it; empty before a
    // registration and on a new connection.
    const std::string& RegisteredCall() const { return Registered; }
    // The poll step of the tick for one link: asks for its outstanding frames when it has
    // any. False while the connection is not up, when there is nothing to show either.
    bool PollOutstanding(uint8_t port, const std::string& localCall, const std::string& remoteCall,
                         uint8_t outstanding);

    // The transport's events.
    void Connected();
    void Disconnected();
    void Failed(int& errorCode);
    // Bytes from the engine; a frame longer than any engine sends closes the connection.
    void AGWReceive(const std::string& bytes);
    void AGWDispatch(const std::string& frame);
    void ParsePortList(const std::string& text);

    // While set, only the reports that links have closed and the counts of outstanding frames
    // (a link ends when its last frames are through) are told: the program is closing.
    void ListenOnlyForClosures(bool on) { OnlyClosures = on; }

  private:
    // Tells every whole frame received; false at a frame too long to take.
    bool CutFrames();

    TTransport& Transport;
    TEngineEvents& Events;
    TTNCState TNCState = tncInactive;
    std::vector<std::string> PortList;
    // Bytes from the engine not yet cut into frames; the frames before RxRead are already
    // taken and leave the buffer at the end of the read.
    std::string RxBuffer;
    size_t RxRead = 0;
    bool OnlyClosures = false;
    std::string Registered;
};
