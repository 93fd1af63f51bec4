// AGW frames: the 36-byte header, the frame makers, the parser and the stream cutter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

inline constexpr uint8_t PidNoLayer3 = 0xF0;
inline constexpr size_t AGWHeaderSize = 36;
inline constexpr size_t AGWMaxDataLen = 65535;

// Frames are byte strings; the data length is the header's four bytes 28 to 31. A data part
// longer than AGWMaxDataLen is refused with std::length_error.
std::string BuildAGWHeader(uint8_t port, char dataKind, uint8_t pid, const std::string& callFrom,
                           const std::string& callTo, size_t dataLen);
std::string StripZeroSSID(const std::string& call);
std::string DigiBlock(const std::string& digis);

std::string AGWRegister(const std::string& call);
std::string AGWMonitorOn();
std::string AGWAskPorts();
std::string AGWAskOutstanding(uint8_t port, const std::string& callFrom, const std::string& callTo);
std::string AGWConnect(uint8_t port, const std::string& callFrom, const std::string& callTo,
                       uint8_t pid);
std::string AGWConnectVia(uint8_t port, const std::string& callFrom, const std::string& callTo,
                          const std::string& digis, uint8_t pid);
std::string AGWData(uint8_t port, const std::string& callFrom, const std::string& callTo,
                    uint8_t pid, const std::string& data);
std::string AGWDisconnect(uint8_t port, const std::string& callFrom, const std::string& callTo,
                          uint8_t pid);
std::string AGWUnproto(uint8_t port, const std::string& callFrom, const std::string& callTo,
                       uint8_t pid, const std::string& data);
std::string AGWUnprotoVia(uint8_t port, const std::string& callFrom, const std::string& callTo,
                          const std::string& digis, uint8_t pid, const std::string& data);

struct TAGWFrame {
    uint8_t PortNum = 0;
    char DataKind = 0;
    uint8_t PID = 0;
    std::string CallFrom;
    std::string CallTo;
    std::string Data;
};

TAGWFrame ParseAGWFrame(const std::string& frame);
std::string CleanCallField(const std::string& field);

// Whether the header that starts at `offset` announces a data part longer than any engine
// sends (AGWMaxDataLen): the stream is out of step, or the engine is not one.
bool AGWFrameTooLong(const std::string& buffer, size_t offset);
// Takes the complete frame that starts at `offset` in the buffer, if there is one, and moves
// `offset` past it; never one that is too long. The buffer itself is left alone: the reader drops
// the bytes before the offset once per read, so cutting a burst of frames costs time in proportion
// to its bytes.
std::optional<std::string> TakeAGWFrame(const std::string& buffer, size_t& offset);
