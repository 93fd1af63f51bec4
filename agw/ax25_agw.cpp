// AGW frames: the 36-byte header, the makers of every frame the station sends, the parser.
#include "agw/ax25_agw.h"
#include "base/text.h"

#include <stdexcept>

namespace {

// A callsign slot of a header or of a digipeater block: left-aligned, cut or NUL-padded to 10.
std::string CallField(const std::string& call) {
    // The "-0" goes before the resize so that it takes no room: "N0CALL-0" becomes six characters
    // and four NULs. A call that fills all 10 bytes has no NUL after it.
    std::string field = StripZeroSSID(call);
    field.resize(10, '\0');
    return field;
}

// Takes the header's length from the data itself, so the two cannot disagree.
std::string Frame(uint8_t port, char kind, uint8_t pid, const std::string& callFrom,
                  const std::string& callTo, const std::string& data) {
    return BuildAGWHeader(port, kind, pid, callFrom, callTo, data.size()) + data;
}

// Unsigned, so that a byte of 0x80 or more is not sign-extended when DataLength ORs it in. The
// caller checks the range.
uint8_t Byte(const std::string& bytes, size_t offset) {
    return static_cast<uint8_t>(bytes[offset]);
}

// The data length field of the header that starts at `offset`: four bytes, little-endian.
size_t DataLength(const std::string& bytes, size_t offset) {
    uint32_t length = 0;
    // Runs from byte 31 down to 28, the highest first: 2C 01 00 00 gives 0x012C, 300. The caller
    // makes sure that a whole header follows the offset.
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | Byte(bytes, offset + 28 + static_cast<size_t>(i));
    return length;
}

} // namespace

// Fills the offsets ParseAGWFrame reads: port at 0, kind at 4, PID at 6, the callsigns at 8 and
// 18, the length at 28. The last four bytes stay zero.
std::string BuildAGWHeader(uint8_t port, char dataKind, uint8_t pid, const std::string& callFrom,
                           const std::string& callTo, size_t dataLen) {
    // No engine takes a longer data part; it is refused rather than sent.
    if (dataLen > AGWMaxDataLen) throw std::length_error("AGW data part longer than 65535 bytes");
    std::string header;
    header.reserve(AGWHeaderSize);
    header += static_cast<char>(port);
    header.append(3, '\0');
    header += dataKind;
    header += '\0';
    header += static_cast<char>(pid);
    header += '\0';
    header += CallField(callFrom);
    header += CallField(callTo);
    for (int shift = 0; shift < 32; shift += 8)
        header += static_cast<char>((dataLen >> shift) & 0xFF);
    header.append(4, '\0');
    return header;
}

// "N0CALL-10" is left as it is, as its dash is followed by a 1.
std::string StripZeroSSID(const std::string& call) {
    std::string result = call;
    size_t at = result.find("-0");
    if (at != std::string::npos) result.erase(at, 2);
    return result;
}

// Makes a count byte and one 10-byte slot for each digipeater: "A, B" gives 21 bytes. Calls after
// the seventh are dropped, and a list without calls gives an empty string, with no count byte.
std::string DigiBlock(const std::string& digis) {
    std::string block;
    int count = 0;
    std::string rest = digis;
    bool more = true;
    while (more && count < 7) {
        std::string part;
        size_t comma = rest.find(',');
        if (comma == std::string::npos) {
            part = std::string(Trim(rest));
            rest.clear();
            more = false;
        } else {
            part = std::string(Trim(rest.substr(0, comma)));
            rest.erase(0, comma + 1);
        }
        // An empty item, as in "A,,B", uses up none of the seven places.
        if (part.empty()) continue;
        block += CallField(part);
        ++count;
    }
    if (!block.empty()) block.insert(block.begin(), static_cast<char>(count));
    return block;
}

std::string AGWRegister(const std::string& call) {
    return Frame(0, 'X', 0, call, "", "");
}
std::string AGWMonitorOn() {
    return Frame(0, 'm', 0, "", "", "");
}
std::string AGWAskPorts() {
    return Frame(0, 'G', 0, "", "", "");
}

// callFrom must be this station: the answer keeps both callsigns in place, and the dispatch looks
// up the link by that order.
std::string AGWAskOutstanding(uint8_t port, const std::string& callFrom,
                              const std::string& callTo) {
    return Frame(port, 'Y', 0, callFrom, callTo, "");
}

std::string AGWConnect(uint8_t port, const std::string& callFrom, const std::string& callTo,
                       uint8_t pid) {
    return Frame(port, 'C', pid, callFrom, callTo, "");
}

std::string AGWConnectVia(uint8_t port, const std::string& callFrom, const std::string& callTo,
                          const std::string& digis, uint8_t pid) {
    return Frame(port, 'v', pid, callFrom, callTo, DigiBlock(digis));
}

std::string AGWData(uint8_t port, const std::string& callFrom, const std::string& callTo,
                    uint8_t pid, const std::string& data) {
    return Frame(port, 'D', pid, callFrom, callTo, data);
}

std::string AGWDisconnect(uint8_t port, const std::string& callFrom, const std::string& callTo,
                          uint8_t pid) {
    return Frame(port, 'd', pid, callFrom, callTo, "");
}

std::string AGWUnproto(uint8_t port, const std::string& callFrom, const std::string& callTo,
                       uint8_t pid, const std::string& data) {
    return Frame(port, 'M', pid, callFrom, callTo, data);
}

// The digipeater block counts towards AGWMaxDataLen: with two digipeaters, 65514 bytes are left
// for the data.
std::string AGWUnprotoVia(uint8_t port, const std::string& callFrom, const std::string& callTo,
                          const std::string& digis, uint8_t pid, const std::string& data) {
    return Frame(port, 'V', pid, callFrom, callTo, DigiBlock(digis) + data);
}

// A header cut short gives kind 0, which the dispatch ignores.
TAGWFrame ParseAGWFrame(const std::string& frame) {
    TAGWFrame parsed;
    // A short frame never comes from the cutter; read it as empty rather than past its end.
    if (frame.size() < AGWHeaderSize) return parsed;
    parsed.PortNum = Byte(frame, 0);
    parsed.DataKind = frame[4];
    parsed.PID = Byte(frame, 6);
    parsed.CallFrom = CleanCallField(frame.substr(8, 10));
    parsed.CallTo = CleanCallField(frame.substr(18, 10));
    if (frame.size() > AGWHeaderSize)
        parsed.Data = frame.substr(AGWHeaderSize, DataLength(frame, 0));
    return parsed;
}

// Cuts at the first NUL, as bytes after it are not part of the call, then drops control
// characters.
std::string CleanCallField(const std::string& field) {
    std::string text = field;
    size_t nul = text.find('\0');
    // A field that begins with a NUL is not cut; its NULs go with the control characters.
    if (nul != std::string::npos && nul > 0) text.resize(nul);
    std::string clean;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32) clean += c;
    return clean;
}

bool AGWFrameTooLong(const std::string& buffer, size_t offset) {
    // The offset is compared first, since the unsigned subtraction would wrap. False may also mean
    // that the header is still incomplete.
    if (offset > buffer.size() || buffer.size() - offset < AGWHeaderSize) return false;
    return DataLength(buffer, offset) > AGWMaxDataLen;
}

std::optional<std::string> TakeAGWFrame(const std::string& buffer, size_t& offset) {
    if (offset > buffer.size() || buffer.size() - offset < AGWHeaderSize) return std::nullopt;
    // Leaves the offset alone, just as for an incomplete frame; a caller tells the two apart with
    // AGWFrameTooLong, as CutFrames does after its loop.
    if (AGWFrameTooLong(buffer, offset)) return std::nullopt;
    const size_t length = AGWHeaderSize + DataLength(buffer, offset);
    if (buffer.size() - offset < length) return std::nullopt;
    // A copy, so the frame outlasts a nested read that erases the buffer.
    std::string frame = buffer.substr(offset, length);
    offset += length;
    return frame;
}
