// The station's connection to the AGW packet engine: opening, start-up frames, the stream
// cutter, the dispatch by frame kind, the outstanding-frames poll and the timer tick.
#include "agw/ax25_agw.h"
#include "app/station.h"

#include <algorithm>

void TStation::OpenTNC() {
    View.SetPanelText(TPanel::Panel4, "TNC Resync");
    if (Transport.IsConnected()) return;
    TNCState = tncResync;
    // A connect that cannot even be started is tried again by the next tick, silently.
    if (!Transport.Open(AGWHost, AGWPort)) TNCState = tncInactive;
}

void TStation::CloseTNC() {
    if (TNCState != tncActive || AppClosing || !Transport.IsConnected()) return;
    Transport.Close();
}

void TStation::AGWSend(const std::string& frame) {
    if (!Transport.IsConnected()) return;
    Transport.Write(frame);
}

void TStation::IgnoreSocketError(int) {}

void TStation::AGWStartup() {
    AGWSend(AGWRegister(MyCall));
    AGWSend(AGWMonitorOn());
    AGWSend(AGWAskPorts());
}

void TStation::AGWSocketConnect() {
    TNCState = tncActive;
    View.SetPanelText(TPanel::Panel4, "TNC Active");
    // Bytes of a frame cut off by a lost connection must not stand in front of the new stream.
    RxBuffer.clear();
    RxRead = 0;
    if (AppClosing) return;
    ResetChannels();
    AGWStartup();
}

void TStation::AGWSocketDisconnect() {
    View.SetPanelText(TPanel::Panel4, "TNC Inactive");
    TNCState = tncInactive;
    if (!AppClosing) ResetChannels();
}

void TStation::AGWSocketError(int& errorCode) {
    IgnoreSocketError(errorCode);
    errorCode = 0;
    Transport.Close();
    View.SetPanelText(TPanel::Panel4, "TNC Inactive");
    TNCState = tncInactive;
    if (!AppClosing) ResetChannels();
}

void TStation::AGWSocketRead(const std::string& bytes) {
    // At close, reading goes on only while the links are being closed.
    if (AppClosing && !ClosingLinks) return;
    AGWReceive(bytes);
}

void TStation::AGWReceive(const std::string& bytes) {
    RxBuffer += bytes;
    // Each frame is taken (RxRead moved past it) before it is dispatched. The window opens its
    // warning after the read, but a view that opens it at once (PostWarning's default) runs a
    // nested event loop that may come back in here: that inner read must find only the bytes
    // not yet handled, and as the read position is the station's, the two never disagree.
    while (auto frame = TakeAGWFrame(RxBuffer, RxRead))
        AGWDispatch(*frame);
    // One shift per read, not one per frame: a burst costs time in proportion to its bytes.
    RxBuffer.erase(0, RxRead);
    RxRead = 0;
}

void TStation::AGWDispatch(const std::string& bytes) {
    const TAGWFrame frame = ParseAGWFrame(bytes);
    // While the program closes, only the reports that links have closed are wanted.
    if (ClosingLinks && frame.DataKind != 'd') return;
    switch (frame.DataKind) {
    case 'X':
        // Opened after the read: the engine's frames go on being handled while it is open.
        if (!frame.Data.empty() && frame.Data[0] == '\0')
            View.PostWarning("Registered callsign in use by another application!");
        break;
    case 'G':
        ParsePortList(frame.Data);
        break;
    case 'C':
        LinkReport(frame.PortNum, frame.CallFrom, frame.CallTo, frame.Data);
        break;
    case 'D': {
        int ch = FindChannel(frame.CallTo, frame.CallFrom, frame.PortNum);
        if (ch >= 0) ReceiveText(ch, frame.Data);
        break;
    }
    case 'd': {
        int ch = FindChannel(frame.CallTo, frame.CallFrom, frame.PortNum);
        if (ch >= 0) LinkClosed(ch);
        break;
    }
    case 'Y': {
        // The answer repeats the question's callsigns in the places the question had them.
        int ch = FindChannel(frame.CallFrom, frame.CallTo, frame.PortNum);
        if (ch >= 0 && frame.Data.size() == 4) {
            // The engine counts in four bytes; a count too large for the byte is held at its
            // largest value, so a big backlog never reads as a small one.
            uint32_t count = 0;
            for (int i = 3; i >= 0; --i)
                count = (count << 8) | static_cast<uint8_t>(frame.Data[i]);
            Channels[ch].Outstanding = static_cast<uint8_t>(std::min<uint32_t>(count, 255));
            SendQueued(ch);
        }
        break;
    }
    case 'U':
        UpdateHeardList(std::to_string(frame.PortNum + 1), frame.CallFrom, frame.Data);
        break;
    default:
        break;
    }
}

void TStation::ParsePortList(const std::string& text) {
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

void TStation::PollOutstanding() {
    if (TNCState != tncActive) return;
    const TTermChannel& channel = Channels[0];
    const uint8_t outstanding = channel.Outstanding;
    if (outstanding > 0)
        AGWSend(AGWAskOutstanding(channel.RadioPort, channel.LocalCall, channel.RemoteCall));
    View.SetPanelText(TPanel::Panel5, "Buffer: " + std::to_string(outstanding));
}

void TStation::TimerTick() {
    if (AppClosing) return;
    if (TNCState == tncInactive) OpenTNC();
    PollOutstanding();
    BeaconTick();
}
