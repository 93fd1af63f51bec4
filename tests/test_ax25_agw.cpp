// AGW frames byte for byte: the header, the ten makers, the digipeater block, the parser.
#include "agw/ax25_agw.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Frames are compared as hex text so that a failure shows readable bytes and NULs can't hide. The
// loop variable is an unsigned char because a byte such as FF, if negative, would give an index
// below 0 into digits.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Hex text with any blanks between bytes, to bytes.
std::string Bytes(const std::string& hex) {
    // Blanks are removed first and the digits are then taken in pairs. That is why adjacent
    // literals may be joined without a blank between them, as in the register test. A single digit
    // left at the end is ignored.
    std::string out;
    std::string digits;
    for (char c : hex)
        if (c != ' ') digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return out;
}

// resize works both ways: "NOCALL" gets four NULs, and a longer text would be cut to ten
// characters.
std::string Field(const std::string& text) {
    std::string field = text;
    field.resize(10, '\0');
    return field;
}

// Built from a count because a literal of NULs would give an empty string. It stands for an empty
// callsign field.
const std::string Nul10(10, '\0');

} // namespace

// The layout in full: port in byte 0, kind in byte 4 (58 is 'X'), PID in byte 6, the from call at
// 8, the to call at 18, the data length at 28, and four zero bytes from 32.
TEST(AGWFrames, RegisterOfNocallIsTheThirtySixBytesOfTheTable) {
    EXPECT_EQ(Hex(AGWRegister("NOCALL")), Hex(Bytes("00 00 00 00 58 00 00 00"
                                                    "4E 4F 43 41 4C 4C 00 00 00 00"
                                                    "00 00 00 00 00 00 00 00 00 00"
                                                    "00 00 00 00 00 00 00 00")));
}

// The tag has 19 characters, hence 13 hex in the length field and 36 + 19 = 55 bytes in all.
TEST(AGWFrames, BeaconOnTheFirstPortIsFiftyFiveBytes) {
    const std::string tag = "[QUORVELANTE-0.06b]";
    const std::string frame = AGWUnproto(0, "NOCALL", "BEACON", 0xF0, tag);
    EXPECT_EQ(frame.size(), 55u);
    EXPECT_EQ(Hex(frame), Hex(Bytes("00 00 00 00 4D 00 F0 00") + Field("NOCALL") + Field("BEACON") +
                              Bytes("13 00 00 00 00 00 00 00") + tag));
}

TEST(AGWFrames, EveryMakerWritesItsKindPortPidCallsAndData) {
    struct Case {
        const char* name;
        std::string frame;
        uint8_t port;
        char kind;
        uint8_t pid;
        std::string from, to, data;
    };
    // One byte for the number of digipeaters and ten for the callsign, 11 in all. The same block
    // is expected from "RELAY" and " RELAY ", so the blanks around the name must be trimmed.
    const std::string block = Bytes("01") + Field("RELAY");
    const std::vector<Case> cases = {
        {"X", AGWRegister("N0AAA-3"), 0, 'X', 0, "N0AAA-3", "", ""},
        {"m", AGWMonitorOn(), 0, 'm', 0, "", "", ""},
        {"G", AGWAskPorts(), 0, 'G', 0, "", "", ""},
        {"Y", AGWAskOutstanding(2, "N0AAA", "N0BBB"), 2, 'Y', 0, "N0AAA", "N0BBB", ""},
        {"C", AGWConnect(1, "N0AAA", "N0BBB", 0xF0), 1, 'C', 0xF0, "N0AAA", "N0BBB", ""},
        {"v", AGWConnectVia(0, "N0AAA", "N0BBB", "RELAY", 0xF0), 0, 'v', 0xF0, "N0AAA", "N0BBB",
         block},
        {"D", AGWData(3, "N0AAA", "N0BBB", 0xF0, std::string("a\0b\r", 4)), 3, 'D', 0xF0, "N0AAA",
         "N0BBB", std::string("a\0b\r", 4)},
        {"d", AGWDisconnect(0, "N0AAA", "N0BBB", 0xF0), 0, 'd', 0xF0, "N0AAA", "N0BBB", ""},
        {"M", AGWUnproto(0, "N0AAA", "CQ", 0xF0, "hello"), 0, 'M', 0xF0, "N0AAA", "CQ", "hello"},
        {"V", AGWUnprotoVia(4, "N0AAA", "CQ", " RELAY ", 0xF0, "hi"), 4, 'V', 0xF0, "N0AAA", "CQ",
         block + "hi"},
    };
    // The expected frame is put together here by hand and not with BuildAGWHeader, so an error in
    // the builder can't cancel itself out. The length covers the digipeater block too: the V case
    // has 11 + 2 = 13 bytes of data.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected =
            std::string(1, static_cast<char>(c.port)) + Bytes("00 00 00") + c.kind + '\0' +
            static_cast<char>(c.pid) + '\0' + Field(c.from) + Field(c.to) +
            static_cast<char>(c.data.size() % 256) + static_cast<char>(c.data.size() / 256) +
            std::string(6, '\0') + c.data;
        EXPECT_EQ(Hex(c.frame), Hex(expected));
    }
}

TEST(AGWFrames, EveryKindComesBackFromTheParserAsItWasMade) {
    struct Case {
        std::string frame;
        uint8_t port;
        char kind;
        uint8_t pid;
        std::string from, to, data;
    };
    // Nine bytes with a NUL, a control character and FF among them, given with their length. Data
    // has to pass through unchanged, unlike the callsign fields, which are cleaned.
    const std::string payload = std::string("\0\x01\xFF text\r", 9);
    const std::vector<Case> cases = {
        {AGWRegister("N0AAA"), 0, 'X', 0, "N0AAA", "", ""},
        {AGWMonitorOn(), 0, 'm', 0, "", "", ""},
        {AGWAskPorts(), 0, 'G', 0, "", "", ""},
        {AGWAskOutstanding(7, "N0AAA-1", "N0BBB"), 7, 'Y', 0, "N0AAA-1", "N0BBB", ""},
        {AGWConnect(1, "N0AAA", "N0BBB-15", 0xF0), 1, 'C', 0xF0, "N0AAA", "N0BBB-15", ""},
        {AGWConnectVia(0, "N0AAA", "N0BBB", "R1,R2", 0xF0), 0, 'v', 0xF0, "N0AAA", "N0BBB",
         Bytes("02") + Field("R1") + Field("R2")},
        {AGWData(2, "N0AAA", "N0BBB", 0xF0, payload), 2, 'D', 0xF0, "N0AAA", "N0BBB", payload},
        {AGWDisconnect(0, "N0AAA", "N0BBB", 0xF0), 0, 'd', 0xF0, "N0AAA", "N0BBB", ""},
        {AGWUnproto(0, "N0AAA", "BEACON", 0xF0, payload), 0, 'M', 0xF0, "N0AAA", "BEACON", payload},
        {AGWUnprotoVia(0, "N0AAA", "BEACON", "R1", 0xF0, payload), 0, 'V', 0xF0, "N0AAA", "BEACON",
         Bytes("01") + Field("R1") + payload},
    };
    // For v and V the parser does not split off the digipeater block: it comes back at the front
    // of Data.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind));
        const TAGWFrame parsed = ParseAGWFrame(c.frame);
        EXPECT_EQ(parsed.PortNum, c.port);
        EXPECT_EQ(parsed.DataKind, c.kind);
        EXPECT_EQ(parsed.PID, c.pid);
        EXPECT_EQ(parsed.CallFrom, c.from);
        EXPECT_EQ(parsed.CallTo, c.to);
        EXPECT_EQ(Hex(parsed.Data), Hex(c.data));
    }
}

// The first "-0" is taken out, then the call is padded with NULs or cut to ten bytes. "N0AAA-0X-0"
// becomes "N0AAAX-0", and thirteen letters lose the last three. A call of exactly ten fills the
// field, leaving no NUL to end it.
TEST(AGWFrames, CallsignFieldsAreCutPaddedAndKeepTheirCase) {
    struct Case {
        std::string call;
        std::string field;
    };
    const std::vector<Case> cases = {
        {"NOCALL-0", Field("NOCALL")},     {"NOCALL", Field("NOCALL")},
        {"nocall-7", Field("nocall-7")},   {"", Nul10},
        {"ABCDEFGHIJ", "ABCDEFGHIJ"},      {"ABCDEFGHIJKLM", "ABCDEFGHIJ"},
        {"N0AAA-0X-0", Field("N0AAAX-0")},
    };
    // Each call is tried in both places, from at byte 8 and to at byte 18, so that both fields
    // keep the same rule.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(Hex(BuildAGWHeader(0, 'C', 0xF0, c.call, "", 0).substr(8, 10)), Hex(c.field));
        EXPECT_EQ(Hex(BuildAGWHeader(0, 'C', 0xF0, "", c.call, 0).substr(18, 10)), Hex(c.field));
    }
}

// The match is on the two characters "-0" wherever they stand, not on the end of the call. "-10"
// is untouched because its minus is followed by 1.
TEST(AGWFrames, StripZeroSSIDRemovesOnlyTheFirstMinusZero) {
    EXPECT_EQ(StripZeroSSID("NOCALL-0"), "NOCALL");
    EXPECT_EQ(StripZeroSSID("A-0B-0"), "AB-0");
    EXPECT_EQ(StripZeroSSID("N0AAA-10"), "N0AAA-10");
    EXPECT_EQ(StripZeroSSID("N0AAA-1"), "N0AAA-1");
    EXPECT_EQ(StripZeroSSID(""), "");
}

TEST(AGWFrames, LengthFieldHoldsLowAndHighByteThenTwoZeros) {
    struct Case {
        size_t length;
        const char* field;
    };
    const std::vector<Case> cases = {
        {0, "00 00 00 00"},   {19, "13 00 00 00"},  {255, "FF 00 00 00"},
        {256, "00 01 00 00"}, {300, "2C 01 00 00"}, {65535, "FF FF 00 00"},
    };
    // 300 is 1 * 256 + 44, so the low byte is 2C and the high byte 01.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(Hex(BuildAGWHeader(0, 'D', 0xF0, "A", "B", c.length).substr(28, 4)), c.field);
    }
    EXPECT_EQ(AGWData(0, "A", "B", 0xF0, std::string(300, 'x')).size(), 336u);
}

// The limit applies to the whole data part, not just the text. 65,535 bytes of text pass in a
// plain frame, but with one digipeater the block adds 11 and the frame is refused.
TEST(AGWFrames, DataPartLongerThan65535BytesIsRefused) {
    EXPECT_THROW(BuildAGWHeader(0, 'D', 0xF0, "A", "B", 65536), std::length_error);
    EXPECT_THROW(AGWData(0, "A", "B", 0xF0, std::string(65536, 'x')), std::length_error);
    EXPECT_THROW(AGWUnprotoVia(0, "A", "B", "R1", 0xF0, std::string(65535, 'x')),
                 std::length_error);
    EXPECT_NO_THROW(AGWData(0, "A", "B", 0xF0, std::string(65535, 'x')));
}

// Names are trimmed and empty ones dropped before the limit of seven is applied, so the two
// leading commas of ",,A,B..." use up no places and A to G remain. Each name kept follows the
// callsign rule: "-0" removed, cut to ten.
TEST(AGWFrames, DigipeaterBlockCountsOnlyTheCallsignsItKeeps) {
    struct Case {
        const char* digis;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"RELAY", {"RELAY"}},
        {" WIDE1-1 , WIDE2-2 ", {"WIDE1-1", "WIDE2-2"}},
        {"A,,B", {"A", "B"}},
        {"A,  ,\t,B", {"A", "B"}},
        {"D1,D2,D3,D4,D5,D6,D7,D8,D9", {"D1", "D2", "D3", "D4", "D5", "D6", "D7"}},
        {",,A,B,C,D,E,F,G,H", {"A", "B", "C", "D", "E", "F", "G"}},
        {"RELAY-0", {"RELAY"}},
        {"LONGERTHANTEN", {"LONGERTHAN"}},
        {"", {}},
        {" , ,, ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digis);
        std::string expected;
        // The count byte is left out when no call remains. The block is then empty and not a
        // single zero byte.
        if (!c.calls.empty()) expected += static_cast<char>(c.calls.size());
        for (const std::string& call : c.calls)
            expected += Field(call);
        EXPECT_EQ(Hex(DigiBlock(c.digis)), Hex(expected));
    }
}

// The kind of maker called doesn't change, but the data part has no block: the connect is a bare
// header, and the beacon's length is 4 for "text" alone.
TEST(AGWFrames, DigipeaterTextWithoutCallsignsGivesNoBlockAtAll) {
    const std::string via = AGWConnectVia(0, "A", "B", " , ,", 0xF0);
    EXPECT_EQ(via.size(), AGWHeaderSize);
    EXPECT_EQ(Hex(via.substr(28, 4)), "00 00 00 00");
    const std::string beacon = AGWUnprotoVia(0, "A", "B", ",", 0xF0, "text");
    EXPECT_EQ(beacon.substr(AGWHeaderSize), "text");
    EXPECT_EQ(Hex(beacon.substr(28, 4)), "04 00 00 00");
}

// With these two bytes the field as a whole says 0x34120005, far more than the frame holds. Data
// must still be the five bytes that are there.
TEST(AGWFrames, ParserReadsTheLengthFromBytes28And29Only) {
    std::string frame = AGWData(0, "A", "B", 0xF0, "hello");
    frame[30] = '\x12';
    frame[31] = '\x34';
    EXPECT_EQ(ParseAGWFrame(frame).Data, "hello");
}

// Data ends at whichever comes first, the stated length or the end of the frame: 38 bytes leave
// "he", and "extra" lies beyond the stated 5. With fewer than 36 bytes nothing is read, so the
// kind is 0 although byte 4 is there.
TEST(AGWFrames, ParserNeverReadsDataBeyondTheFrame) {
    std::string frame = AGWData(0, "A", "B", 0xF0, "hello");
    EXPECT_EQ(ParseAGWFrame(frame.substr(0, 38)).Data, "he");
    EXPECT_EQ(ParseAGWFrame(frame + "extra").Data, "hello");
    EXPECT_EQ(ParseAGWFrame(frame.substr(0, 36)).Data, "");
    EXPECT_EQ(ParseAGWFrame(frame.substr(0, 20)).DataKind, 0);
}

// NULs at the front are skipped, and the next NUL after text ends the call, so "XY" is dropped.
// Control characters in between are removed, while bytes from 80 hex up are kept. The literals are
// split because a hex escape would otherwise swallow the letter A or B after it.
TEST(AGWFrames, ReceivedCallFieldsLoseNulsAndControlCharacters) {
    struct Case {
        std::string field;
        std::string text;
    };
    const std::vector<Case> cases = {
        {Nul10, ""},
        {Field("N0AAA-1"), "N0AAA-1"},
        {std::string("N0A\x01"
                     "A\x1F"
                     "A\0XY\0",
                     10),
         "N0AAA"},
        {std::string("\0N0AAA\0\0\0\0", 10), "N0AAA"},
        {"ABCDEFGHIJ", "ABCDEFGHIJ"},
        {std::string("\xC4\x80"
                     "BC\0\0\0\0\0\0",
                     10),
         "\xC4\x80"
         "BC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.field));
        EXPECT_EQ(CleanCallField(c.field), c.text);
    }
}

// The caller owns the buffer and the position. The position moves only when a whole frame is
// returned: 39 after the first, 75 after the second, and still 75 when ten bytes of a third are
// waiting.
TEST(AGWFrames, CutterTakesWholeFramesFromTheReadPositionAndLeavesTheBufferAlone) {
    const std::string first = AGWData(0, "A", "B", 0xF0, "one");
    const std::string second = AGWMonitorOn();
    const std::string buffer = first + second + second.substr(0, 10);
    size_t read = 0;
    EXPECT_EQ(TakeAGWFrame(buffer, read), first);
    EXPECT_EQ(read, first.size());
    EXPECT_EQ(TakeAGWFrame(buffer, read), second);
    EXPECT_EQ(TakeAGWFrame(buffer, read), std::nullopt);
    EXPECT_EQ(read, first.size() + second.size()); // the unfinished frame waits
    EXPECT_EQ(buffer.size(), first.size() + second.size() + 10);

    // One data byte of three has arrived behind a whole header, so this refusal comes from the
    // data length and not from a short header.
    const std::string partial = first.substr(0, 37);
    read = 0;
    EXPECT_EQ(TakeAGWFrame(partial, read), std::nullopt);
    EXPECT_EQ(read, 0u);
    // Sizes are unsigned, so a plain size minus position would wrap to a huge number here and look
    // like plenty of data.
    read = partial.size() + 1; // a position past the end finds nothing
    EXPECT_EQ(TakeAGWFrame(partial, read), std::nullopt);
}

// A header whose four length bytes (28 to 31, little-endian) say the given length.
std::string HeaderSaying(uint32_t length) {
    // BuildAGWHeader throws above 65,535, so the header is made with length 0 and the field is
    // overwritten. 70,000 is 0x11170 and is stored as 70 11 01 00.
    std::string header = BuildAGWHeader(0, 'D', 0xF0, "N0BBB", "N0AAA", 0);
    for (int i = 0; i < 4; ++i)
        header[28 + static_cast<size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return header;
}

TEST(AGWFrames, TheDataLengthIsAllFourBytesOfItsField) {
    // Written whole: 65,535 fills the two low bytes and leaves the high ones 0.
    const std::string largest = BuildAGWHeader(0, 'D', 0xF0, "A", "B", AGWMaxDataLen);
    EXPECT_EQ(largest.substr(28, 4), std::string("\xff\xff\0\0", 4));
    EXPECT_EQ(BuildAGWHeader(0, 'D', 0xF0, "A", "B", 258).substr(28, 4),
              std::string("\x02\x01\0\0", 4));
    // Read whole: 70,000 is no 4,464 (its low two bytes), and no engine sends it.
    const std::string seventyThousand = HeaderSaying(70000) + std::string(4464, 'x');
    size_t read = 0;
    EXPECT_TRUE(AGWFrameTooLong(seventyThousand, read));
    EXPECT_EQ(TakeAGWFrame(seventyThousand, read), std::nullopt);
    EXPECT_EQ(read, 0u);
    // 0x10000 and 0x1000000 have zeros in both low bytes and would look like empty frames if the
    // upper bytes were ignored.
    for (const uint32_t length : {0x10000u, 0x1000000u, 0xFFFFFFFFu})
        EXPECT_TRUE(AGWFrameTooLong(HeaderSaying(length), 0)) << length;
    // The largest length an engine sends is still taken, once the frame is whole.
    const std::string whole = HeaderSaying(AGWMaxDataLen) + std::string(AGWMaxDataLen, 'y');
    EXPECT_FALSE(AGWFrameTooLong(whole, 0));
    // read is still 0 from the refused frame above, so the cut starts at the front of this buffer.
    EXPECT_EQ(TakeAGWFrame(whole, read), whole);
    EXPECT_EQ(ParseAGWFrame(whole).Data.size(), AGWMaxDataLen);
    // Only a whole header is judged.
    EXPECT_FALSE(AGWFrameTooLong(HeaderSaying(70000).substr(0, 35), 0));
}
