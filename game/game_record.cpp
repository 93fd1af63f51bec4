// The game record: entries in square numbers, numbered per full move, and the PDN writer.
#include "game/game_record.h"
#include "game/rules.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace {

constexpr size_t PdnLineWidth = 79;

// The side to move has lost when nothing is left to it.
TGameResult ResultFor(const TBoard& board, uint8_t sideToMove) {
    // The winner is found as 1 - sideToMove, which relies on the two colours being 0 and 1.
    if (!NoMovesLeft(board, sideToMove)) return grOpen;
    return WinFor(static_cast<uint8_t>(1 - sideToMove));
}

std::string OrUnknown(const std::string& value) {
    return value.empty() ? "?" : value;
}

void AddTag(std::string& text, const char* name, const std::string& value) {
    text += "[";
    text += name;
    text += " \"";
    // A quote or a backslash inside a value would end the tag early for a reader.
    for (char c : value) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    text += "\"]\n";
}

// A full move as its words: "1." "11-15" "22-18", or "1..." "22-18" when Black's move is
// missing.
std::vector<std::string> MoveWords(const TFullMove& move) {
    const std::string number = std::to_string(move.Number);
    std::vector<std::string> words;
    if (move.Black.empty()) {
        words.push_back(number + "...");
    } else {
        words.push_back(number + ".");
        words.push_back(move.Black);
    }
    if (!move.White.empty()) words.push_back(move.White);
    return words;
}

// A comment in braces; a closing brace inside would end it early, so none is kept.
std::string PdnComment(const std::string& text) {
    std::string comment = "{";
    for (char c : text)
        if (c != '}' && c != '{') comment += c;
    return comment + "}";
}

} // namespace

std::string TRecordedMove::Text() const {
    std::string text;
    for (size_t i = 0; i < Squares.size(); ++i) {
        if (i > 0) text += Capture ? 'x' : '-';
        text += std::to_string(Squares[i]);
    }
    return text;
}

std::string_view PdnResult(TGameResult result) {
    switch (result) {
    case grBlackWon:
        return "1-0";
    case grWhiteWon:
        return "0-1";
    case grDrawn:
        return "1/2-1/2";
    default:
        return "*";
    }
}

std::string PdnDate(int year, int month, int day) {
    // Three ints of at most 11 characters, two dots and the closing null come to 36, so no value
    // is cut short.
    char text[48];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", year, month, day);
    return text;
}

std::string PdnFen(const TBoard& board, uint8_t sideToMove) {
    std::string text(1, sideToMove == cWhite ? 'W' : 'B');
    for (uint8_t colour : {cWhite, cBlack}) {
        std::string squares;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const uint8_t code = board[SquareIndex(row, col)];
                // SquareNumber gives 0 for a light square, which has no place in a FEN list.
                if (PieceColour(code) != colour || SquareNumber(row, col) == 0) continue;
                if (!squares.empty()) squares += ',';
                if (code == BlackKing || code == WhiteKing) squares += 'K';
                squares += std::to_string(SquareNumber(row, col));
            }
        if (squares.empty()) continue;
        text += ':';
        text += colour == cWhite ? 'W' : 'B';
        text += squares;
    }
    return text;
}

std::string TGameRecord::SystemPdnDate() {
    // The system clock counts UTC, so the day it falls in is the UTC date.
    const std::chrono::year_month_day day{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return PdnDate(static_cast<int>(day.year()), static_cast<int>(unsigned(day.month())),
                   static_cast<int>(unsigned(day.day())));
}

// Entries must be emptied before Mark, so that the first step stands for a record with no entries.
// Players, site and event are reset here, so SetPlayers, SetSite, SetPracticeSite and RestoreTags
// have to come after Start.
void TGameRecord::Start(const TGame& game) {
    Entries.clear();
    First = game;
    Steps.clear();
    Mark(game);
    // Both conditions count: the initial board with White to move still needs a FEN, since a
    // reader would otherwise let Black begin.
    const bool opening = game.Board == InitialBoard && game.SideToMove == cBlack;
    StartFen = opening ? std::string() : PdnFen(game.Board, game.SideToMove);
    GameResult = ResultFor(game.Board, game.SideToMove);
    OffBoard = false;
    Date = Today ? Today() : std::string();
    Event = PacketRadioEvent;
    Site.clear();
    WhitePlayer.clear();
    BlackPlayer.clear();
    Notify();
}

void TGameRecord::AgreeDraw() {
    // No step is marked, as the position hasn't changed. Continue with this same position keeps
    // the draw; the next AddMove works out the result anew.
    GameResult = grDrawn;
    OffBoard = true;
    Notify();
}

void TGameRecord::Resign(uint8_t colour) {
    GameResult = WinFor(static_cast<uint8_t>(1 - colour));
    OffBoard = true;
    Notify();
}

void TGameRecord::SetSite(const std::string& callsign, uint8_t radioPort) {
    Event = PacketRadioEvent;
    Site = callsign + ", port " + std::to_string(radioPort + 1);
}

void TGameRecord::SetPracticeSite(const std::string& callsign) {
    Event = PracticeEvent;
    Site = callsign + ", off the air";
}

void TGameRecord::SetPlayers(const std::string& white, const std::string& black) {
    WhitePlayer = white;
    BlackPlayer = black;
}

TPdnTags TGameRecord::Tags() const {
    TPdnTags tags;
    tags.Event = Event;
    tags.Site = Site;
    tags.Date = Date;
    tags.White = WhitePlayer;
    tags.Black = BlackPlayer;
    return tags;
}

void TGameRecord::RestoreTags(const TPdnTags& tags) {
    Event = tags.Event;
    Site = tags.Site;
    Date = tags.Date;
    WhitePlayer = tags.White;
    BlackPlayer = tags.Black;
    Notify();
}

void TGameRecord::AddMove(const TGame& game, uint8_t colour) {
    const auto& lastMove = game.LastMove;
    // The turn stays with the mover while its capture sequence goes on.
    const bool turnPassed = game.SideToMove != colour;
    // The mask keeps each coordinate within 0 to 7, so the number is that of a board square or 0.
    const int from = SquareNumber(lastMove.FromRow & 7, lastMove.FromCol & 7);
    const int to = SquareNumber(lastMove.ToRow & 7, lastMove.ToCol & 7);
    const bool capture = lastMove.IsJump();
    // A capture sequence arrives one jump at a time; the next jump of the same piece
    // belongs to the entry of the jump before it.
    const bool continues = capture && !Entries.empty() && Entries.back().SequenceOpen &&
                           Entries.back().Colour == colour && Entries.back().Squares.back() == from;
    if (continues) {
        Entries.back().Squares.push_back(to);
    } else {
        // A move that extends nothing closes the entry before it, so at most the last entry of a
        // record is open.
        if (!Entries.empty()) Entries.back().SequenceOpen = false;
        Entries.push_back(TRecordedMove{colour, capture, {from, to}, false});
    }
    // With 22x15x6, the first jump leaves the entry {22, 15} open because the turn hasn't passed.
    // The second starts from 15, the last square held, so it makes {22, 15, 6} and closes the
    // entry.
    Entries.back().SequenceOpen = capture && !turnPassed;
    // In the middle of a capture sequence the mover is still to move, so the position isn't judged
    // until the turn passes.
    GameResult = turnPassed ? ResultFor(game.Board, game.SideToMove) : grOpen;
    OffBoard = false;
    Mark(game);
    Notify();
}

// Runs after the entries are updated, so a mark describes the record including that step. Steps
// therefore holds one element more than the steps played. The square count of the last entry lets
// CutBackTo stop between two jumps.
void TGameRecord::Mark(const TGame& game) {
    TStepMark mark{game, Entries.size(), 0, false};
    if (!Entries.empty()) {
        mark.Squares = Entries.back().Squares.size();
        mark.SequenceOpen = Entries.back().SequenceOpen;
    }
    Steps.push_back(mark);
}

namespace {

// The last move is left out, so it doesn't matter how a position was reached. ServerColour is
// compared, so the same board with the colours exchanged between the stations is another game.
bool SamePosition(const TGame& a, const TGame& b) {
    return a.Board == b.Board && a.SideToMove == b.SideToMove && a.ServerColour == b.ServerColour;
}

// The steps of one whole move of the side to move that lead from the game to the target, a
// capture sequence followed to its end; false when none does.
bool FindWholeMove(const TGame& game, const TGame& target, std::vector<TGame>& steps) {
    // A depth-first search on copies, so the given game stays as it was. Each step is pushed
    // before going deeper and popped when it leads nowhere: on success steps holds the path in
    // playing order, on failure it is as it came. The target is compared only once the turn has
    // passed, so a position in mid capture is never matched here.
    for (const TMoveStep& move : LegalMoves(game)) {
        TGame next = game;
        if (!ApplyMove(next, move).Applied) continue;
        steps.push_back(next);
        if (next.SideToMove != game.SideToMove ? SamePosition(next, target)
                                               : FindWholeMove(next, target, steps))
            return true;
        steps.pop_back();
    }
    return false;
}

} // namespace

bool TGameRecord::CutBackTo(const TGame& game) {
    // Searched from the end, so a position that occurred twice is found at its latest occurrence
    // and as few moves as possible are dropped.
    for (size_t i = Steps.size(); i-- > 0;) {
        if (!SamePosition(Steps[i].Position, game)) continue;
        if (i + 1 == Steps.size()) return true; // the end: the record goes on as it is
        const TStepMark mark = Steps[i];
        Steps.resize(i + 1);
        // If the record ends in 22x15x6 and the position is the one after the first jump, the mark
        // holds 1 entry, 2 squares and an open sequence. The entry shrinks to 22x15 and is open
        // again, so the next jump from 15 extends it.
        Entries.resize(mark.Entries);
        if (!Entries.empty()) {
            Entries.back().Squares.resize(mark.Squares);
            Entries.back().SequenceOpen = mark.SequenceOpen;
        }
        // The result is worked out from the position, since the one held belonged to the moves now
        // dropped. An open sequence leaves the game open, as in AddMove.
        GameResult = mark.SequenceOpen ? grOpen : ResultFor(game.Board, game.SideToMove);
        OffBoard = false;
        return true;
    }
    return false;
}

bool TGameRecord::AddWholeMoveTo(const TGame& game) {
    if (Steps.empty()) return false;
    // A copy: AddMove grows Steps, which moves the element a reference would point into.
    const TGame end = Steps.back().Position;
    std::vector<TGame> steps;
    // The path is complete before the first AddMove, so a position that can't be reached leaves
    // the record untouched.
    if (!FindWholeMove(end, game, steps)) return false;
    // The steps found carry their own LastMove, which AddMove reads. The colour is taken from the
    // end position, the same for each jump of the move.
    for (const TGame& step : steps)
        AddMove(step, end.SideToMove);
    return true;
}

// The order matters: a position already in the record must win over a new move, and Start comes
// last because it discards the moves, players and site. CutBackTo doesn't notify, so it is done
// here; AddMove and Start do it themselves.
TGameRecord::TContinued TGameRecord::Continue(const TGame& game) {
    if (CutBackTo(game)) {
        Notify();
        return TContinued::CutBack;
    }
    if (AddWholeMoveTo(game)) return TContinued::MoveAdded;
    Start(game);
    return TContinued::Started;
}

// Jumps are played one at a time and not taken back: if the second is refused, the first stays in
// the game and in the record. A caller that needs all or nothing must work on a copy. An entry
// with fewer than two squares plays nothing and returns true.
bool PlayRecordedMove(TGame& game, const TRecordedMove& move, TGameRecord* record) {
    for (size_t i = 1; i < move.Squares.size(); ++i) {
        const auto [fromRow, fromCol] = SquareAt(move.Squares[i - 1]);
        const auto [toRow, toCol] = SquareAt(move.Squares[i]);
        // Taken before the jump, because afterwards the turn may have passed to the other side.
        const uint8_t mover = game.SideToMove;
        // TryMove takes the column before the row, the reverse of TSquareAt.
        if (!TryMove(game, static_cast<uint8_t>(fromCol), static_cast<uint8_t>(fromRow),
                     static_cast<uint8_t>(toCol), static_cast<uint8_t>(toRow)))
            return false;
        if (record != nullptr) record->AddMove(game, mover);
    }
    return true;
}

std::vector<TFullMove> FullMovesOf(const std::vector<TRecordedMove>& entries) {
    std::vector<TFullMove> moves;
    int number = 1;
    bool waitingForWhite = false;
    for (const TRecordedMove& move : entries) {
        if (move.Colour == cBlack) {
            // Two Black entries in a row leave the first without an answer, and the second gets
            // the next number.
            if (waitingForWhite) ++number;
            moves.push_back(TFullMove{number, move.Text(), ""});
            waitingForWhite = true;
        } else {
            // White without a Black move before it gets a row of its own: a record opened by White
            // gives number 1 with Black empty, and Black's reply is number 2. The push also
            // ensures that back() has a row to fill.
            if (!waitingForWhite) moves.push_back(TFullMove{number, "", ""});
            moves.back().White = move.Text();
            waitingForWhite = false;
            ++number;
        }
    }
    return moves;
}

std::vector<TFullMove> TGameRecord::FullMoves() const {
    return FullMovesOf(Entries);
}

std::vector<std::string> TGameRecord::MoveLines() const {
    std::vector<std::string> lines;
    for (const TFullMove& move : FullMoves()) {
        std::string line;
        for (const std::string& word : MoveWords(move)) {
            if (!line.empty()) line += ' ';
            line += word;
        }
        lines.push_back(line);
    }
    return lines;
}

std::string TGameRecord::Pdn(const TPdnTags& tags, const std::vector<TMoveNote>& notes) const {
    std::string text;
    const std::string result = Result();
    AddTag(text, "Event", tags.Event);
    AddTag(text, "Site", OrUnknown(tags.Site));
    AddTag(text, "Date", tags.Date.empty() ? "????.??.??" : tags.Date);
    AddTag(text, "Round", tags.Round.empty() ? "-" : tags.Round);
    AddTag(text, "White", OrUnknown(tags.White));
    AddTag(text, "Black", OrUnknown(tags.Black));
    AddTag(text, "Result", result);
    AddTag(text, "GameType", "21");
    if (!StartFen.empty()) {
        // Readers that follow PGN practice take a FEN only with SetUp beside it.
        AddTag(text, "SetUp", "1");
        AddTag(text, "FEN", StartFen);
    }
    text += "\n";

    // A copy, so that an open capture can be taken off the end without changing the record.
    std::vector<TRecordedMove> whole = Entries;
    std::string open;
    if (!whole.empty() && whole.back().SequenceOpen) {
        open = whole.back().Text();
        whole.pop_back();
    }
    // Units a line is never broken inside: a move number stays with the move it numbers, a
    // glyph with its move.
    std::vector<std::string> units;
    // Counts entries, not full moves. FullMovesOf keeps their order and Black is added before
    // White, so the count matches the index in notes. Notes may be shorter than the record; a note
    // for an open capture isn't reached.
    size_t entry = 0;
    const auto addMove = [&](std::string unit) {
        if (entry < notes.size() && !notes[entry].Nag.empty()) unit += " " + notes[entry].Nag;
        units.push_back(std::move(unit));
        if (entry < notes.size() && !notes[entry].Comment.empty())
            units.push_back(PdnComment(notes[entry].Comment));
        ++entry;
    };
    for (const TFullMove& move : FullMovesOf(whole)) {
        const std::string number = std::to_string(move.Number);
        if (!move.Black.empty()) addMove(number + ". " + move.Black);
        if (!move.White.empty())
            addMove(move.Black.empty() ? number + "... " + move.White : move.White);
    }
    if (!open.empty()) units.push_back(PdnComment(std::string(OpenCaptureComment) + open));
    // The result closes the move text even when there are no moves, so the last line is never
    // empty.
    units.push_back(result);
    std::string line;
    for (const std::string& unit : units) {
        // The 1 is the joining space: a line of 70 takes a unit of 8 and is full at 79, but a unit
        // of 9 starts a new line. A unit longer than 79, such as a long comment, stands unbroken
        // on its own line.
        if (!line.empty() && line.size() + 1 + unit.size() > PdnLineWidth) {
            text += line + "\n";
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += unit;
    }
    text += line + "\n\n";
    return text;
}

void TGameRecord::Notify() const {
    if (Changed) Changed();
}
