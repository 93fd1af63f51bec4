// The record of one game in the square numbers of English draughts, and its PDN text.
// Squares are numbered 1 to 32 over the dark squares, row by row from the top of the unturned
// board where Black starts: number = row x 4 + column div 2 + 1.
#pragma once

#include "game/board.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// 1 to 32 for a dark square, 0 for a light one.
constexpr int SquareNumber(int row, int col) {
    return (row + col) % 2 == 1 ? row * 4 + col / 2 + 1 : 0;
}

// The board row and column of a square number 1 to 32.
struct TSquareAt {
    int Row;
    int Col;
};
constexpr TSquareAt SquareAt(int number) {
    const int row = (number - 1) / 4;
    return {row, 2 * ((number - 1) % 4) + (row % 2 == 0 ? 1 : 0)};
}

// One entry: a step, or a capture with all of its jumps ("22x15x6").
struct TRecordedMove {
    uint8_t Colour = cBlack;
    bool Capture = false;
    std::vector<int> Squares; // the square numbers visited, from the first to the last
    // The same colour is still to move: the next jump of the same piece extends this entry.
    bool SequenceOpen = false;

    std::string Text() const;
    bool operator==(const TRecordedMove&) const = default;
};

// One full move: Black's move and White's answer; either may be missing at the start and
// the end of a record.
struct TFullMove {
    int Number = 1;
    std::string Black;
    std::string White;
    bool operator==(const TFullMove&) const = default;
};

// How a game stands. PDN gives results from the first side to move's point of view, which in
// English draughts is Black: "1-0" is a win for Black, "0-1" for White.
enum TGameResult : uint8_t { grOpen = 0, grBlackWon = 1, grWhiteWon = 2, grDrawn = 3 };

// "*", "1-0", "0-1" or "1/2-1/2".
std::string_view PdnResult(TGameResult result);
// The result in which that colour has won.
constexpr TGameResult WinFor(uint8_t colour) {
    return colour == cBlack ? grBlackWon : grWhiteWon;
}

// The PDN tags of a saved record, besides the result, the FEN and the game type. Unknown
// values are written as PDN has it: "????.??.??" for the date, "?" for the others.
inline constexpr const char* PacketRadioEvent = "Packet radio game";
inline constexpr const char* PracticeEvent = "Practice game against the computer";

struct TPdnTags {
    std::string Event = PacketRadioEvent;
    std::string Site;
    std::string Date;  // "YYYY.MM.DD"
    std::string Round; // "-" when the game belongs to no round
    std::string White;
    std::string Black;
    bool operator==(const TPdnTags&) const = default;
};

// What a reader or a reviewer says about one entry of a record: a glyph ("$2") and a comment
// written after the move ("-1.20 best 11-16"), either empty.
struct TMoveNote {
    std::string Nag;
    std::string Comment;
    bool operator==(const TMoveNote&) const = default;
};

class TGameRecord {
  public:
    // A new record from this position, dated by Today. One that is not the starting position
    // with Black to move keeps the position as a FEN tag; one in which the side to move has
    // nothing left is already lost for that side.
    void Start(const TGame& game);
    // A move of the colour that was to move, applied by the rules: game is the position after
    // it, with the move as its LastMove.
    void AddMove(const TGame& game, uint8_t colour);
    // A position shared anew over a link. When it is one the record has passed through, with
    // the same colours, the record is cut back to there; when one whole move of the side to
    // move leads to it from the end (made while the link was down), that move is added; any
    // other position starts a new record.
    enum class TContinued : uint8_t { CutBack, MoveAdded, Started };
    TContinued Continue(const TGame& game);

    const std::vector<TRecordedMove>& Moves() const { return Entries; }
    // The position the record started from, as given to Start: replaying Moves from it
    // through the rules gives every position of the record.
    const TGame& StartGame() const { return First; }
    // The FEN of the first position, empty when the record starts from the starting position.
    const std::string& Fen() const { return StartFen; }
    TGameResult Outcome() const { return GameResult; }
    // The PDN text of the outcome: "1-0" when Black won, "0-1" when White won, "1/2-1/2" for
    // a draw, "*" while the game is open.
    std::string Result() const { return std::string(PdnResult(GameResult)); }
    // The game ends by agreement or by a resignation rather than on the board. A move added
    // afterwards (the game played on from the same position) opens the result again.
    void AgreeDraw();
    void Resign(uint8_t colour);
    // Whether the result came about off the board: true after AgreeDraw or Resign, until a
    // move or a new record.
    bool EndedOffBoard() const { return OffBoard; }

    // The callsigns playing the game, kept while the game runs so that the record still
    // names them after the link has ended. A new record forgets them.
    void SetPlayers(const std::string& white, const std::string& black);
    // Where the game is played: this station's callsign and the radio port of the link, as
    // the engine numbers it from 0 ("N0ABC, port 1" for port 0). A new record forgets it.
    void SetSite(const std::string& callsign, uint8_t radioPort);
    // A practice game against the computer, where nothing goes on the air: its own event,
    // and the station's callsign "off the air" as the site ("N0ABC, off the air").
    void SetPracticeSite(const std::string& callsign);
    // The PDN date of the day the record started, empty when Today gave none.
    const std::string& StartDate() const { return Date; }
    // The tags for saving: event, site, start date and players of the game.
    TPdnTags Tags() const;
    // The tags of a record kept over a restart, as Tags gave them.
    void RestoreTags(const TPdnTags& tags);

    // The full moves of the record, numbered from 1.
    std::vector<TFullMove> FullMoves() const;
    // The same as numbered lines: "1. 11-15 22-18", "1... 22-18" when White opens the record.
    std::vector<std::string> MoveLines() const;
    // The whole PDN text of the record, ending with a blank line: the seven tags of the
    // roster and the game's own, then the whole moves, each with its note when notes has one
    // for its entry. A capture sequence still open at the end is no whole move: it is left
    // out of the moves and written in a comment ("{open capture: 16x23}"), so that strict
    // readers take the record, which then ends at the last whole move.
    std::string Pdn(const TPdnTags& tags, const std::vector<TMoveNote>& notes = {}) const;

    // Called after every change, for a window that shows the record.
    std::function<void()> Changed;
    // The PDN date of today in UTC, asked when a record starts; the system clock's by default.
    std::function<std::string()> Today = SystemPdnDate;

    static std::string SystemPdnDate();

  private:
    void Notify() const;
    // The position after each step, the start first, with the length of the entries then.
    struct TStepMark {
        TGame Position;
        size_t Entries = 0;
        size_t Squares = 0; // of the last entry
        bool SequenceOpen = false;
    };
    void Mark(const TGame& game);
    bool CutBackTo(const TGame& game);
    bool AddWholeMoveTo(const TGame& game);

    std::vector<TStepMark> Steps;
    std::vector<TRecordedMove> Entries;
    TGame First;
    std::string StartFen;
    TGameResult GameResult = grOpen;
    bool OffBoard = false;
    std::string Date;
    std::string Event = PacketRadioEvent;
    std::string Site;
    std::string WhitePlayer;
    std::string BlackPlayer;
};

// Plays one record entry on the game, jump by jump through the rules, each jump added to the
// record when one is given; false where the rules refuse a jump.
bool PlayRecordedMove(TGame& game, const TRecordedMove& move, TGameRecord* record = nullptr);

// The full moves of a list of entries, numbered from 1: Black moves first in a full move and
// White's answer closes it.
std::vector<TFullMove> FullMovesOf(const std::vector<TRecordedMove>& entries);

// The comment that holds a capture sequence a record ended in: "open capture: 16x23".
inline constexpr std::string_view OpenCaptureComment = "open capture: ";

// A PDN date: "2026.12.22".
std::string PdnDate(int year, int month, int day);

// The PDN FEN of a position: side to move, then White's and Black's squares, kings with "K".
// A colour with no pieces is left out, as the FEN grammar wants at least one square in a list
// ("W:W18").
std::string PdnFen(const TBoard& board, uint8_t sideToMove);
