// The game protocol's lines: the readers and writers of every message, and the word and file
// helpers of the plain move.
#include "link/game_protocol.h"
#include "base/text.h"

namespace {

// Converts between received lines and TGameMessage values. DecodeLine picks a reader by the line's
// prefix, and a move too short to name both squares comes back as std::monostate. In the other
// direction each message type has its own encoder, and EncodeMessage chooses among them. The
// overloads taking a TGame pull the last move or the board text from it and pass that to the
// encoders for plain values.
constexpr const char* Files = "ABCDEFGH";

// Row 0 is the rank written '8' and row 7 the rank '1'. Any other character also gives 0, so the
// caller cannot tell it from '8'.
uint8_t RowOfDigit(char c) {
    return c >= '1' && c <= '8' ? static_cast<uint8_t>('8' - c) : 0;
}

std::string SquareText(uint8_t col, uint8_t row) {
    return {Files[col & 7], static_cast<char>('8' - (row & 7))};
}

// Column in the top three bits, row in the next three, the low two left zero: column 2, row 4
// gives 2 * 32 + 4 * 4 = 80. A multiple of 4 can never be CR (13), so a square byte cannot end the
// line early.
char PackedSquare(uint8_t col, uint8_t row) {
    return static_cast<char>((col & 7) * 32 + (row & 7) * 4);
}

TGameMessage DecodePlainMove(const std::string& line) {
    // SplitWords pads its result to three entries, so words[1] and words[2] exist even for a bare
    // "Move"; the size test below then drops it.
    const std::vector<std::string> words = SplitWords(' ', line, 3);
    const std::string& squares = words[2];
    if (squares.size() < 4) return std::monostate{};
    return TPlainMoveMessage{words[1],
                             {static_cast<uint8_t>(FileIndex(squares[0])), RowOfDigit(squares[1]),
                              static_cast<uint8_t>(FileIndex(squares[2])), RowOfDigit(squares[3])}};
}

TGameMessage DecodePackedMove(const std::string& line) {
    if (line.size() < 3) return std::monostate{};
    // Unsigned before shifting: columns 4 to 7 set the top bit, and a signed char would carry its
    // sign into the column. Byte 176 gives column 5 and row 4.
    const auto f = static_cast<uint8_t>(line[1]), t = static_cast<uint8_t>(line[2]);
    return TPackedMoveMessage{{static_cast<uint8_t>(f >> 5), static_cast<uint8_t>((f >> 2) & 7),
                               static_cast<uint8_t>(t >> 5), static_cast<uint8_t>((t >> 2) & 7)}};
}

TMoveStep LastMoveSquares(const TGame& game) {
    return {static_cast<uint8_t>(game.LastMove.FromCol & 7),
            static_cast<uint8_t>(game.LastMove.FromRow & 7),
            static_cast<uint8_t>(game.LastMove.ToCol & 7),
            static_cast<uint8_t>(game.LastMove.ToRow & 7)};
}

} // namespace

std::vector<std::string> SplitWords(char separator, const std::string& text, int largestCount) {
    std::vector<std::string> words;
    // The added separator closes the last word too, so the find below always succeeds. Empty words
    // are skipped, and text past largestCount words is ignored.
    const std::string rest = text + separator;
    size_t start = 0;
    while (start < rest.size() && static_cast<int>(words.size()) < largestCount) {
        const size_t end = rest.find(separator, start);
        std::string word = std::string(Trim(rest.substr(start, end - start)));
        if (!word.empty()) words.push_back(std::move(word));
        start = end + 1;
    }
    words.resize(static_cast<size_t>(largestCount > 0 ? largestCount : 0));
    return words;
}

int FileIndex(char c) {
    return c >= 'A' && c <= 'H' ? c - 'A' : 0;
}

TGameMessage DecodeLine(const std::string& line) {
    // "Move" before "M": a packed move's first square byte is a multiple of 4, never the "o".
    if (line.starts_with(TagPrefix)) return TTagMessage{};
    if (line.starts_with("B")) return TBoardMessage{line.substr(1)};
    // Only the first two characters are kept: "C12" becomes "C1".
    if (line.starts_with("C")) return TCommandMessage{line.size() >= 2 ? line.substr(0, 2) : ""};
    if (line.starts_with("Move")) return DecodePlainMove(line);
    if (line.starts_with("M")) return DecodePackedMove(line);
    if (line.starts_with("T")) return TChatMessage{line.substr(1)};
    return std::monostate{};
}

std::string EncodeTag() {
    return std::string(IdentTag) + "\r";
}

std::string EncodeBoard(const std::string& boardText) {
    return "B" + boardText + "\r";
}

std::string EncodeCommand(const std::string& command) {
    return command + "\r";
}

std::string EncodePlainMove(const TPlainMoveMessage& move) {
    const TMoveStep& s = move.Squares;
    return "Move " + move.PieceName + " " + SquareText(s.FromCol, s.FromRow) +
           SquareText(s.ToCol, s.ToRow) + "\r";
}

std::string EncodePackedMove(const TMoveStep& s) {
    return std::string("M") + PackedSquare(s.FromCol, s.FromRow) + PackedSquare(s.ToCol, s.ToRow) +
           "\r";
}

std::string EncodeChat(const std::string& text) {
    return "T" + text + "\r";
}

std::string EncodeIdleLine() {
    return "\r";
}

std::string EncodeMessage(const TGameMessage& message) {
    // One overload per alternative of TGameMessage: std::visit does not compile if an added
    // message type has none.
    struct TWriter {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const TTagMessage&) const { return EncodeTag(); }
        std::string operator()(const TBoardMessage& m) const { return EncodeBoard(m.BoardText); }
        std::string operator()(const TCommandMessage& m) const { return EncodeCommand(m.Command); }
        std::string operator()(const TPlainMoveMessage& m) const { return EncodePlainMove(m); }
        std::string operator()(const TPackedMoveMessage& m) const {
            return EncodePackedMove(m.Squares);
        }
        std::string operator()(const TChatMessage& m) const { return EncodeChat(m.Text); }
    };
    return std::visit(TWriter{}, message);
}

std::string EncodeMove(const TGame& game) {
    const TMoveStep squares = LastMoveSquares(game);
    // The move is already applied, so the piece stands on the target square. SquareIndex takes the
    // row first, unlike TMoveStep.
    const uint8_t piece = game.Board[SquareIndex(squares.ToRow, squares.ToCol)];
    return EncodePlainMove({piece < 5 ? PieceNames[piece] : PieceNames[pcEmpty], squares});
}

std::string EncodePackedMove(const TGame& game) {
    return EncodePackedMove(LastMoveSquares(game));
}

std::string EncodeBoard(const TGame& game) {
    return EncodeBoard(game.GetBoardText());
}
