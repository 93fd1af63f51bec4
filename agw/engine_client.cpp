// The engine connection: opening, start-up frames, the stream cutter, the dispatch by frame
// kind and the outstanding-frames poll.
#include "agw/engine_client.h"
#include "agw/ax25_agw.h"

#include <algorithm>

TEngineClient::TEngineClient(TTransport& transport, TEngineEvents& events)
    : Transport(transport), Events(events) {}

void TEngineClient::OpenTNC(const std::string& host, uint16_t port) {
    Events.EngineStatus("TNC Resync");
    if (Transport.IsConnected()) return;
    TNCState = tncResync;
    if (!Transport.Open(host, port)) TNCState = tncInactive;
}

void TEngineClient::Reconnect(const std::string& host, uint16_t port) {
    if (TNCState == tncInactive) OpenTNC(host, port);
}

void TEngineClient::CloseTNC() {
    if (TNCState != tncActive || !Transport.IsConnected()) return;
    Transport.Close();
}

void TEngineClient::AGWSend(const std::string& frame) {
    if (!Transport.IsConnected()) return;
    Transport.Write(frame);
}

void TEngineClient::IgnoreSocketError(int) {}

void TEngineClient::AGWStartup(const std::string& myCall) {
    if (!myCall.empty()) Register(myCall);
    AGWSend(AGWMonitorOn());
    AGWSend(AGWAskPorts());
}

void TEngineClient::Register(const std::string& call) {
    if (!Transport.IsConnected()) return;
    AGWSend(AGWRegister(call));
    Registered = StripZeroSSID(call);
}

bool TEngineClient::PollOutstanding(uint8_t port, const std::string& localCall,
                                    const std::string& remoteCall, uint8_t outstanding) {
    if (TNCState != tncActive) return false;
    if (outstanding > 0) AGWSend(AGWAskOutstanding(port, localCall, remoteCall));
    return true;
}

void TEngineClient::Connected() {
    TNCState = tncActive;
    Registered.clear();
    Events.EngineStatus("TNC Active");
    // Bytes of a frame cut off by a lost connection must not stand in front of the new stream.
    RxBuffer.clear();
    RxRead = 0;
}

void TEngineClient::Disconnected() {
    Registered.clear();
    Events.EngineStatus("TNC Inactive");
    TNCState = tncInactive;
}

void TEngineClient::Failed(int& errorCode) {
    IgnoreSocketError(errorCode);
    errorCode = 0;
    Transport.Close();
    Registered.clear();
    Events.EngineStatus("TNC Inactive");
    TNCState = tncInactive;
}

void TEngineClient::AGWReceive(const std::string& bytes) {
    RxBuffer += bytes;
    if (CutFrames()) return;
    // A frame no engine sends: the stream is out of step and nothing after it can be read.
    // The connection is closed (its links go with it) and opened again by the next tick.
    RxBuffer.clear();
    RxRead = 0;
    Transport.Close();
    TNCState = tncInactive;
    Events.EngineStatus(TNCBadFrameText);
}

bool TEngineClient::CutFrames() {
    // Each frame is taken (RxRead moved past it) before it is told. The window opens its
    // warning after the read, but a view that opens it at once runs a nested event loop that
    // may come back in here: that inner read must find only the bytes not yet handled, and as
    // the read position is the client's, the two never disagree.
    while (auto frame = TakeAGWFrame(RxBuffer, RxRead))
        AGWDispatch(*frame);
    if (AGWFrameTooLong(RxBuffer, RxRead)) return false;
    // One shift per read, not one per frame: a burst costs time in proportion to its bytes.
    RxBuffer.erase(0, RxRead);
    RxRead = 0;
    return true;
}

namespace {

// The engine counts in four little-endian bytes; a count too large for the byte is held at its
// largest value, so a big backlog never reads as a small one.
uint8_t OutstandingOf(const std::string& data) {
    uint32_t count = 0;
    for (int i = 3; i >= 0; --i)
        count = (count << 8) | static_cast<uint8_t>(data[i]);
    return static_cast<uint8_t>(std::min<uint32_t>(count, 255));
}

} // namespace

void TEngineClient::AGWDispatch(const std::string& bytes) {
    const TAGWFrame frame = ParseAGWFrame(bytes);
    if (OnlyClosures && frame.DataKind != 'd' && frame.DataKind != 'Y') return;
    switch (frame.DataKind) {
    case 'X':
        if (!frame.Data.empty() && frame.Data[0] == '\0') Events.CallsignRefused();
        break;
    case 'G':
        ParsePortList(frame.Data);
        Events.PortsReported();
        break;
    case 'C':
        Events.LinkOpened(frame.PortNum, frame.CallFrom, frame.CallTo, frame.Data);
        break;
    case 'D':
        Events.LinkData(frame.PortNum, frame.CallFrom, frame.CallTo, frame.Data);
        break;
    case 'd':
        Events.LinkGone(frame.PortNum, frame.CallFrom, frame.CallTo);
        break;
    case 'Y':
        // The answer repeats the question's callsigns in the places the question had them:
        // this station first.
        if (frame.Data.size() == 4)
            Events.OutstandingCount(frame.PortNum, frame.CallTo, frame.CallFrom,
                                    OutstandingOf(frame.Data));
        break;
    case 'U':
        Events.FrameMonitored(frame);
        Events.FrameHeard(frame.PortNum, frame.CallFrom, frame.Data);
        break;
    case 'I':
    case 'S':
    case 'T':
    case 'K':
        Events.FrameMonitored(frame);
        break;
    default:
        break;
    }
}

void TEngineClient::ParsePortList(const std::string& text) {
    // Each answer is the engine's whole list: one that answers twice is not listed twice.
    PortList.clear();
    size_t start = 0;
    bool countField = true;
    for (size_t end = text.find(';'); end != std::string::npos; end = text.find(';', start)) {
        if (!countField) PortList.push_back(text.substr(start, end - start));
        countField = false;
        start = end + 1;
    }
}
