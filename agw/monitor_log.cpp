// The monitor log: monitored frames made into lines, kept in a ring of the newest 5,000.
#include "agw/monitor_log.h"

#include <algorithm>
#include <cstdio>

namespace {

// Changes only a to z, whatever the locale; other bytes pass unchanged.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    // The lambda is needed because the overloaded name cannot be passed to std::transform by
    // itself.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return UpperAscii(c); });
    return upper;
}

// Only the text is folded here, so the needle must already be in upper case; SetFilter sees to
// that.
bool ContainsWithoutCase(std::string_view text, std::string_view upperNeedle) {
    const auto found = std::search(text.begin(), text.end(), upperNeedle.begin(), upperNeedle.end(),
                                   [](char a, char b) { return UpperAscii(a) == b; });
    return found != text.end();
}

// One address of an AX.25 frame: six shifted characters and the SSID byte.
std::string AX25Call(std::string_view address) {
    std::string call;
    for (size_t i = 0; i < 6; ++i) {
        // The cast keeps the shift unsigned: 0x9C becomes 0x4E, "N". Blanks are padding and are
        // left out.
        const char c = static_cast<char>(static_cast<uint8_t>(address[i]) >> 1);
        if (c != ' ') call += c;
    }
    // The SSID is in bits 1 to 4: 0x62 gives 1, written "-1". Zero is not written, which agrees
    // with StripZeroSSID.
    const int ssid = (static_cast<uint8_t>(address[6]) >> 1) & 0x0F;
    if (ssid != 0) call += "-" + std::to_string(ssid);
    return call;
}

// A raw frame ("K"): a byte for the engine's port, then the AX.25 frame. Its line names the
// addresses the way the engine's own monitor lines do, then the frame's text.
std::string RawFrameText(const TAGWFrame& frame) {
    const std::string_view data(frame.Data);
    const std::string port = " " + std::to_string(frame.PortNum + 1) + ":";
    std::vector<std::string> calls;
    size_t at = 1;
    bool last = false;
    // Bit 0 of an address's last byte marks the end of the list. The limits on size and count stop
    // a damaged frame that never sets it.
    while (!last && at + 7 <= data.size() && calls.size() < 10) {
        std::string call = AX25Call(data.substr(at, 7));
        const uint8_t ssid = static_cast<uint8_t>(data[at + 6]);
        if (calls.size() >= 2 && (ssid & 0x80)) call += "*"; // repeated by this digipeater
        calls.push_back(std::move(call));
        last = ssid & 0x01;
        at += 7;
    }
    // Without a finished list, two addresses and a control byte there is nothing to name, so the
    // line gives just the size.
    if (!last || calls.size() < 2 || at >= data.size())
        return port + "<raw Len=" + std::to_string(data.size()) + ">";
    // AX.25 puts the destination first, so the sender is calls[1].
    std::string line = port + "Fm " + calls[1] + " To " + calls[0];
    for (size_t i = 2; i < calls.size(); ++i)
        line += (i == 2 ? " Via " : ",") + calls[i];
    const uint8_t control = static_cast<uint8_t>(data[at++]);
    // The mask 0xEF ignores the poll/final bit, so 0x13 counts as UI just like 0x03. Other frames
    // have no PID byte to skip.
    const bool hasPid = (control & 0x01) == 0 || (control & 0xEF) == 0x03; // I or UI
    if (hasPid && at < data.size()) ++at;
    line += " <raw Len=" + std::to_string(data.size() - at) + ">";
    if (at < data.size()) line += " " + DottedText(data.substr(at));
    return line;
}

// The sender of a monitored frame: a raw frame names it in its second address.
std::string SourceCall(const TAGWFrame& frame) {
    // 15 bytes are the port byte and two addresses of seven; the second starts at 8.
    if (frame.DataKind != 'K' || !frame.CallFrom.empty() || frame.Data.size() < 15)
        return frame.CallFrom;
    return AX25Call(std::string_view(frame.Data).substr(8, 7));
}

} // namespace

bool IsMonitorKind(char kind) {
    return kind == 'U' || kind == 'I' || kind == 'S' || kind == 'T' || kind == 'K';
}

// Replaces byte for byte, so the length stays and no carriage return or line feed can break a log
// line.
std::string DottedText(std::string_view bytes) {
    std::string text(bytes);
    for (char& c : text) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 32 || (b >= 127 && b < 160)) c = '.';
    }
    return text;
}

std::string MonitorLineText(const TAGWFrame& frame) {
    std::string line;
    if (frame.DataKind == 'K') {
        line = RawFrameText(frame);
    } else {
        // The engine ends its data with a carriage return after the frame's text and a NUL;
        // those are its framing, not the frame's.
        std::string_view data(frame.Data);
        while (!data.empty() && data.back() == '\0')
            data.remove_suffix(1);
        // The first carriage return parts the engine's heading from the text: "Fm A To B\rHi\r"
        // becomes "Fm A To B Hi". Without one, the whole data is the heading.
        const size_t cr = data.find('\r');
        line = DottedText(data.substr(0, cr));
        if (cr != std::string_view::npos) {
            std::string_view text = data.substr(cr + 1);
            if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
            if (!text.empty()) line += " " + DottedText(text);
        }
    }
    if (line.size() > MonitorLineMax) line.resize(MonitorLineMax);
    return line;
}

std::string MonitorStamp(const TUtcTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02dZ", t.Hour, t.Minute, t.Second);
    return text;
}

TMonitorLog::TMonitorLog(TUtcClock clock) : Clock(std::move(clock)) {}

// Stores the calls in the form IsOwnCall compares. Empty ones are skipped, or a frame without a
// sender would count as own. Lines already logged keep their mark.
void TMonitorLog::SetOwnCallsigns(std::vector<std::string> calls) {
    OwnCalls.clear();
    for (const std::string& call : calls)
        if (!call.empty()) OwnCalls.push_back(UpperAscii(StripZeroSSID(call)));
}

bool TMonitorLog::IsOwnCall(const std::string& call) const {
    const std::string upper = UpperAscii(StripZeroSSID(call));
    return std::find(OwnCalls.begin(), OwnCalls.end(), upper) != OwnCalls.end();
}

bool TMonitorLog::Add(const TAGWFrame& frame) {
    if (!IsMonitorKind(frame.DataKind)) return false;
    TMonitorLine line;
    // Serials rise by one per stored line; FirstAfter counts on there being no gaps.
    line.Serial = NextSerial++;
    line.Kind = frame.DataKind;
    line.Own = frame.DataKind == 'T' || IsOwnCall(SourceCall(frame));
    // The engine starts its lines with a blank; one is added where it does not.
    const std::string text = MonitorLineText(frame);
    line.Text = MonitorStamp(Clock()) + (text.starts_with(' ') ? "" : " ") + text;
    if (Size < MaxLines) {
        Ring.push_back(std::move(line));
        ++Size;
    } else {
        // Once the ring is full, Head is the oldest line: it is overwritten, and the next oldest
        // becomes Head.
        Ring[Head] = std::move(line);
        Head = (Head + 1) % MaxLines;
    }
    if (Changed) Changed();
    return true;
}

// The serials go on rather than restart, and Taken moves to the last one given, so only lines
// added later count as new.
void TMonitorLog::Clear() {
    Ring.clear();
    Head = 0;
    Size = 0;
    Taken = NextSerial - 1;
    if (Changed) Changed();
}

// The index must be below Size. Head stays 0 until the ring is full.
const TMonitorLine& TMonitorLog::FromOldest(size_t index) const {
    return Ring[(Head + index) % MaxLines];
}

const TMonitorLine& TMonitorLog::Line(size_t index) const {
    return FromOldest(index);
}

// Gives the position of the first line newer than the serial, or Size if there is none. With
// serials 101 to 105 held, 103 gives 3, 105 gives 5 and 99 gives 0.
size_t TMonitorLog::FirstAfter(uint64_t serial) const {
    if (Size == 0) return 0;
    const uint64_t oldest = FromOldest(0).Serial;
    if (serial < oldest) return 0;
    return static_cast<size_t>(std::min<uint64_t>(serial - oldest + 1, Size));
}

void TMonitorLog::SetFilter(std::string filter) {
    FilterText = UpperAscii(filter);
}

bool TMonitorLog::Matches(const TMonitorLine& line) const {
    return FilterText.empty() || ContainsWithoutCase(line.Text, FilterText);
}

// Stops at Taken, so lines that came during a pause stay out until TakeNewLines hands them over,
// and none is given twice. The pointers hold only until the next Add or Clear.
std::vector<const TMonitorLine*> TMonitorLog::ShownLines() const {
    std::vector<const TMonitorLine*> lines;
    const size_t end = FirstAfter(Taken);
    for (size_t i = 0; i < end; ++i)
        if (Matches(FromOldest(i))) lines.push_back(&FromOldest(i));
    return lines;
}

std::vector<const TMonitorLine*> TMonitorLog::TakeNewLines() {
    std::vector<const TMonitorLine*> lines;
    // Taken stays put during a pause, so the lines still in the ring follow afterwards.
    if (IsPaused) return lines;
    for (size_t i = FirstAfter(Taken); i < Size; ++i)
        if (Matches(FromOldest(i))) lines.push_back(&FromOldest(i));
    // Also passes the lines the filter held back; after a change of filter, ShownLines finds them.
    Taken = NextSerial - 1;
    return lines;
}
