// Hostile stations on the air, as one table: each row is what reaches this station (the server
// of a running game, playing White, linked to N0BAD) through the engine: the linked station's
// data, or any other frames. Nothing beyond the game's rules is taken, nothing is answered but a
// refused move (with the position, once a frame), what
// waits for a line end and the heard list stay bounded, and afterwards the station still takes
// a chat line and the linked station's move.
#include "support/beacon_texts.h"
#include "support/case_name.h"
#include "support/linked_station.h"
#include "support/position_builder.h"
#include "support/session_edit.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What waits in a channel for the end of a line is held to this many bytes.
constexpr size_t LineLimit = 64 * 1024;

struct THostileRow {
    const char* Name;
    // Prepares the game before the peer speaks; the default is the start, Black (peer) to move.
    std::function<void(TStation&)> Prepare;
    // The engine frames that arrive, in order (FromPeer makes the linked station's data frames).
    std::function<std::vector<std::string>()> Frames;
    // Extra checks on what the station did with them.
    std::function<void(const TRecordedStation&)> Check;
    // The only answer a station gives: its position, for a frame with a move it refused.
    size_t BoardAnswers = 0;
};

// The linked station's data, one data frame per piece.
std::vector<std::string> FromPeer(const std::vector<std::string>& pieces) {
    std::vector<std::string> frames;
    for (const std::string& piece : pieces)
        frames.push_back(EngineFrame('D', 0, "N0BAD", "N0AAA", piece));
    return frames;
}

std::vector<std::string> Lines(std::initializer_list<std::string> lines) {
    return FromPeer(lines);
}

std::vector<std::string> Repeated(const std::string& piece, size_t count) {
    return FromPeer(std::vector<std::string>(count, piece));
}

const std::vector<THostileRow> Rows = {
    {"moves the operator's pieces", nullptr,
     [] {
         return Lines({"Move w.piece C3D4\r", std::string("M\x54\x70\r"), "Move w.piece A3B4\r"});
     },
     nullptr, 3},
    {"moves out of turn",
     [](TStation& s) { EditGame(s.Session, [&](TGame& g) { g.SideToMove = cWhite; }); },
     [] {
         return Lines({"Move b.piece B6A5\r", std::string("M\x24\x40\r")});
     },
     nullptr, 2},
    {"moves with a square off the board or a piece that is not there", nullptr,
     [] {
         return Lines({"Move b.piece B9A0\r", "Move b.piece A4B3\r", std::string("M\xff\xfd\r")});
     },
     nullptr, 3},
    {"sends the server a board", nullptr,
     [] {
         return Lines({"B" + std::string(70, 'k') + "\r", "Bkkkk\r", "B\r"});
     },
     nullptr},
    {"sends the server commands", nullptr,
     [] {
         return Lines({"C0\r", "C2\r", "C1\r", "C2extra\r", "C\r"});
     },
     nullptr},
    {"sends a second tag", nullptr, [] { return Lines({"[QUORVELANTE-9.99]\r"}); }, nullptr},
    {"sends markup and control bytes in chat", nullptr,
     [] {
         return Lines({"T<b>bold</b><img src=x onerror=alert(1)>\r",
                       std::string("T\x01\x07\x1b[2J") + '\0' + "end\r"});
     },
     [](const TRecordedStation& s) {
         // Shown as the text that came, control bytes as dots, one line each, never taken
         // for anything else.
         ASSERT_GE(s.View.Chat.size(), 2u);
         EXPECT_EQ(s.View.Chat[0].first, "<b>bold</b><img src=x onerror=alert(1)>");
         EXPECT_EQ(s.View.Chat[1].first, "...[2J.end");
     }},
    {"floods a line without CR", nullptr, [] { return Repeated(std::string(1000, 'T'), 2000); },
     [](const TRecordedStation& s) { EXPECT_TRUE(s.View.Chat.size() <= 1); }},
    {"floods a line without CR in the largest frames", nullptr,
     [] { return Repeated(std::string(AGWMaxDataLen, 'x'), 4); }, nullptr},
    {"sends 10,000 chat lines", nullptr,
     [] {
         std::vector<std::string> lines;
         for (int n = 1; n <= 10000; ++n)
             lines.push_back("T<b>line " + std::to_string(n) + "</b>\x1b[1m\r");
         return FromPeer(lines);
     },
     [](const TRecordedStation& s) {
         // Every line shown as the text that came, in order; the history's own bound is the
         // window's.
         ASSERT_EQ(s.View.Chat.size(), 10000u);
         EXPECT_EQ(s.View.Chat.front().first, "<b>line 1</b>.[1m");
         EXPECT_EQ(s.View.Chat.back().first, "<b>line 10000</b>.[1m");
     }},
    {"floods beacons from 100,000 callsigns through the engine", nullptr,
     [] {
         std::vector<std::string> frames;
         for (int n = 0; n < 100000; ++n)
             frames.push_back(EngineFrame('U', 0, NumberedCall(n), "BEACON",
                                          BeaconMonitorText(NumberedCall(n))));
         return frames;
     },
     [](const TRecordedStation& s) {
         // The newest 10,000, newest first.
         const THeardList& heard = s.Station.HeardList();
         ASSERT_EQ(heard.Count(), 10000u);
         EXPECT_TRUE(ListsNumberedCallsDownFrom(heard, 99999));
         EXPECT_EQ(heard.Entries().back().Callsign, "N90000");
     }},
};

void PrintTo(const THostileRow& row, std::ostream* os) {
    *os << row.Name;
}

class HostilePeer : public testing::TestWithParam<THostileRow> {};

TEST_P(HostilePeer, TakesNothingBeyondTheRulesStaysBoundedAndStillAnswers) {
    const THostileRow& row = GetParam();
    TRecordedStation s;
    LinkAsServer(s, "N0AAA", "N0BAD");
    TStation& st = s.Station;
    EditGame(st.Session, [&](TGame& g) {
        g.ServerColour = cWhite;
        g.RecomputeLocalColour();
    });
    Probe(st).ResetBoard();
    st.Session.Start();
    if (row.Prepare) row.Prepare(st);
    const TGame before = st.Session.Game();

    for (const std::string& frame : row.Frames()) {
        Probe(st).AGWSocketRead(frame);
        ASSERT_LE(st.Links.Channel(0).RecvBuffer.size(), LineLimit);
    }
    EXPECT_EQ(st.Session.Game(), before) << "the position or the game changed";
    EXPECT_EQ(DataSent(s), std::vector<std::string>(row.BoardAnswers, EncodeBoard(before)))
        << "the station answered beyond its position for a refused move";
    EXPECT_TRUE(s.View.Boxes.empty());
    EXPECT_TRUE(st.Links.IsLinked());
    if (row.Check) row.Check(s);

    // Afterwards: the line still open ends, a chat line shows, and the peer's own move in its
    // own turn is made on the board.
    Probe(st).ResetBoard();
    st.Session.Start();
    Probe(st).AGWSocketRead(
        EngineFrame('D', 0, "N0BAD", "N0AAA", "\rTstill there?\rMove b.piece B6A5\r"));
    ASSERT_FALSE(s.View.Chat.empty());
    EXPECT_EQ(s.View.Chat.back().first, "still there?");
    EXPECT_EQ(PieceOn(st.Session.Game(), "A5"), BlackMan);
    EXPECT_EQ(st.Session.Game().SideToMove, cWhite);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostilePeer, testing::ValuesIn(Rows), TNameOfRow());

} // namespace
