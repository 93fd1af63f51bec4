// The game protocol's messages on their own: every message read back from its own bytes and
// written back to the same bytes, and the lines that read as something else or as nothing.
#include "link/game_protocol.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string StartBoard(DefaultBoardText);

struct TLineCase {
    std::string Line; // without its CR
    TGameMessage Message;
};

// The lines as a program writes them: each reads as its value and is written the same.
const std::vector<TLineCase> RoundTrips{
    {"[QUORVELANTE-0.06b]", TTagMessage{}},
    {"B" + StartBoard, TBoardMessage{StartBoard}},
    {"C0", TCommandMessage{"C0"}},
    {"C1", TCommandMessage{"C1"}},
    {"C2", TCommandMessage{"C2"}},
    {"Move w.piece C3D4", TPlainMoveMessage{"w.piece", {2, 5, 3, 4}}},
    {"Move b.king A8H1", TPlainMoveMessage{"b.king", {0, 0, 7, 7}}},
    {std::string("M") + char(84) + char(112), TPackedMoveMessage{{2, 5, 3, 4}}},
    {std::string("M") + '\0' + char(7 * 32 + 7 * 4), TPackedMoveMessage{{0, 0, 7, 7}}},
    {"Thello, de N0ABC", TChatMessage{"hello, de N0ABC"}},
    {"T", TChatMessage{""}},
    {"T\xE9t\xE9", TChatMessage{"\xE9t\xE9"}},
};

TEST(GameProtocol, EveryMessageReadsBackFromItsOwnLine) {
    for (const TLineCase& c : RoundTrips) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(EncodeMessage(c.Message), c.Line + "\r");
        EXPECT_EQ(DecodeLine(EncodeMessage(c.Message).substr(0, c.Line.size())), c.Message);
        EXPECT_EQ(EncodeMessage(DecodeLine(c.Line)), c.Line + "\r");
    }
}

// Lines another program may send that read as something other than they look, or as nothing.
const std::vector<TLineCase> Readings{
    {"[QUORVELANTE-9.99z] hello", TTagMessage{}},
    {"[quorvelante-0.06b]", std::monostate{}},
    {"C", TCommandMessage{""}},
    {"C7 and more", TCommandMessage{"C7"}},
    {"Move w.piece c3d4", TPlainMoveMessage{"w.piece", {0, 5, 0, 4}}},
    {"Move w.piece C9D4", TPlainMoveMessage{"w.piece", {2, 0, 3, 4}}},
    {"Move   w.piece   C3D4xyz", TPlainMoveMessage{"w.piece", {2, 5, 3, 4}}},
    {"Move C3D4", std::monostate{}},
    {"Move w.piece C3D", std::monostate{}},
    {"Mov", TPackedMoveMessage{{3, 3, 3, 5}}},
    {std::string("M") + char(87), std::monostate{}},
    {std::string("M") + char(87) + char(115) + "rest", TPackedMoveMessage{{2, 5, 3, 4}}},
    {"", std::monostate{}},
    {"t lower case", std::monostate{}},
    {"X", std::monostate{}},
};

TEST(GameProtocol, LinesReadByTheFirstTestThatMatches) {
    for (const TLineCase& c : Readings)
        EXPECT_EQ(DecodeLine(c.Line), c.Message) << CaseName(c.Line);
}

} // namespace
