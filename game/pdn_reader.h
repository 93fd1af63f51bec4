// Reading PDN records of English draughts: tags, set-up, and move text replayed through the
// program's own rules into the positions a window can step through.
#pragma once

#include "game/board.h"
#include "game/game_record.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the reader cannot take. what() names the line: "Line 7: 10-19 is not a legal move for
// Black".
class TPdnError : public std::runtime_error {
  public:
    TPdnError(int line, const std::string& message);
    // The message without its line: "10-19 is not a legal move for Black".
    std::string Reason() const;
    int Line; // counted from 1
};

// One game as read.
struct TPdnRecord {
    // The tag pairs in the order of the text, values unescaped.
    std::vector<std::pair<std::string, std::string>> Tags;
    // The first position: the FEN set-up, or the starting position with Black to move;
    // LastMove 0 (from A8 to A8), ServerColour White.
    TGame Start;
    // The moves with every landing square of a capture, however the text wrote them. The last
    // one may be an unfinished capture sequence (SequenceOpen), as in a record that was saved
    // in the middle of one.
    std::vector<TRecordedMove> Moves;
    // BoardText values: Positions[0] is Start, Positions[i] the position after Moves[i - 1],
    // with that move's last jump or step as its LastMove.
    std::vector<std::string> Positions;
    // What the text says about each move, one for each of Moves: its glyph and comment.
    std::vector<TMoveNote> Notes;
    // The result token of the move text, or the Result tag where the moves give none or
    // leave the game open ("*") and the tag has it finished.
    TGameResult Result = grOpen;
    int FirstLine = 1; // the line where the game begins
    // Empty for a game read whole. A game with a move the reader cannot take is read up to
    // the move before it: Error says why ("10-19 is not a legal move for Black"), on which
    // line.
    std::string Error;
    int ErrorLine = 0;

    bool ReadWhole() const { return Error.empty(); }

    // The value of a tag, empty when the game has none.
    std::string Tag(std::string_view name) const;
};

// The games of a PDN text.
struct TPdnGames {
    // Every game the reader could read, in order: whole, or up to a bad move (Error).
    std::vector<TPdnRecord> Games;
    // The games it could not read at all (a tag, a FEN or a comment it cannot take), in order.
    std::vector<TPdnError> Refused;
    // Games read whole, and games refused or read only up to a bad move.
    size_t WholeCount() const;
    size_t FaultCount() const { return Games.size() - WholeCount() + Refused.size(); }
};
// The text's first line is firstLine: a game cut out of a longer text names its lines there.
TPdnGames ReadPdnGames(std::string_view text, int firstLine = 1);

// What a list of games shows of each, found without replaying a move: a collection of tens of
// thousands of games is scanned in a fraction of the time the full reading takes.
struct TPdnSummary {
    std::vector<std::pair<std::string, std::string>> Tags;
    // The result of the move text, or else of the Result tag.
    TGameResult Result = grOpen;
    int FirstLine = 1;
    size_t Begin = 0, End = 0; // the game's part of the text
    int MoveCount = 0;         // the moves written, each colour's counted
    // Why a game is refused (a tag or a comment the reader cannot take), on which line;
    // moves are checked only by the full reading.
    std::string Error;
    int ErrorLine = 0;

    std::string Tag(std::string_view name) const;
};
// Every game of the text, the refused ones too, in order.
std::vector<TPdnSummary> ScanPdnGames(std::string_view text);
// The first game of a PDN text. Throws TPdnError for a text without a game, and for anything
// in that first game it cannot read.
TPdnRecord ReadPdnGame(std::string_view text);

// Sets game to the position of a PDN FEN ("B:W21,22:BK1,2", ranges "W21-32" and an empty or
// missing colour accepted), LastMove 0; false, game untouched, when it cannot be read.
bool ReadPdnFen(std::string_view fen, TGame& game);

// A PDN file's text with one more record after its earlier games, a blank line between them.
std::string AppendedPdn(std::string_view existing, std::string_view record);
