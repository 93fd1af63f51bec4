// The game protocol's messages: each line a program sends over a link, one encoder per
// message beside the reader that turns a received line back into a value.
#pragma once

#include "game/board.h"
#include "game/move_step.h"
#include "link/ident_tag.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

inline constexpr const char* PieceNames[5] = {"none", "b.piece", "b.king", "w.piece", "w.king"};

std::vector<std::string> SplitWords(char separator, const std::string& text, int largestCount);
int FileIndex(char c);

// The line begins with TagPrefix.
struct TTagMessage {
    bool operator==(const TTagMessage&) const = default;
};
// "B" and the BoardText, as received (not checked here).
struct TBoardMessage {
    std::string BoardText;
    bool operator==(const TBoardMessage&) const = default;
};
// "C0", "C1", "C2" or any other two characters; empty for a line of "C" alone, which is no
// command but still refreshes the board.
struct TCommandMessage {
    std::string Command;
    bool operator==(const TCommandMessage&) const = default;
};
// "Move w.piece C3D4": the piece name is not examined by the receiver.
struct TPlainMoveMessage {
    std::string PieceName;
    TMoveStep Squares; // column and row 0..7 each
    bool operator==(const TPlainMoveMessage&) const = default;
};
// "M" and two square bytes.
struct TPackedMoveMessage {
    TMoveStep Squares; // column and row 0..7 each
    bool operator==(const TPackedMoveMessage&) const = default;
};
struct TChatMessage {
    std::string Text;
    bool operator==(const TChatMessage&) const = default;
};

// Nothing (std::monostate) for a line that is no message: it is dropped.
using TGameMessage = std::variant<std::monostate, TTagMessage, TBoardMessage, TCommandMessage,
                                  TPlainMoveMessage, TPackedMoveMessage, TChatMessage>;

// One received line, without its CR. The first test that matches decides: the tag, "B", "C",
// "Move", "M", "T"; bytes are compared, so case matters. Which messages a link acts on in its
// state (before or after the tag) is the receiver's business.
TGameMessage DecodeLine(const std::string& line);

// Each message as it goes on the link, CR included.
std::string EncodeTag();
std::string EncodeBoard(const std::string& boardText);
std::string EncodeCommand(const std::string& command);
std::string EncodePlainMove(const TPlainMoveMessage& move);
std::string EncodePackedMove(const TMoveStep& squares);
std::string EncodeChat(const std::string& text);
// The empty line that keeps an idle link checked; receivers drop it without an answer.
std::string EncodeIdleLine();
// Any decoded message written again; nothing for std::monostate.
std::string EncodeMessage(const TGameMessage& message);

// The last move applied on the board, plain (the piece now on its target named) or packed.
std::string EncodeMove(const TGame& game);
std::string EncodePackedMove(const TGame& game);
// The board message of the position.
std::string EncodeBoard(const TGame& game);
