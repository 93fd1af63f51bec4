// The PDN reader: a lexer that drops comments, variations and glyphs, a game reader that
// resolves each written move against the legal moves of the position, and the appender.
#include "game/pdn_reader.h"
#include "game/rules.h"

#include <cctype>
#include <optional>

namespace {

struct TToken {
    enum TKind : uint8_t { tkWord, tkTag, tkComment, tkNag };
    TKind Kind = tkWord;
    std::string Name; // the tag's name
    std::string Text; // the tag's value, the word, the comment's text or the glyph ("$2")
    int Line = 1;
    size_t Offset = 0; // where it begins in the text
    bool Tag() const { return Kind == tkTag; }
};

// Cuts a PDN text into tag pairs and words, dropping what a reader may skip.
class TLexer {
  public:
    // The text's first line has that number: a game cut out of a longer text.
    explicit TLexer(std::string_view text, int firstLine = 1)
        : Text(text), Line(firstLine), FirstLine(firstLine) {}
    size_t Position() const { return Pos; }
    bool Next(TToken& token);
    // After a game it cannot read: on to the next line after that one that starts a block of
    // tags, where the next game begins.
    void SkipToNextGame(int line);

  private:
    char At(size_t i) const { return i < Text.size() ? Text[i] : '\0'; }
    void SkipToLineEnd();
    void SkipEnclosed(char open, char close, const char* what);
    void SkipSpace();
    TToken ReadTag();

    std::string_view Text;
    size_t Pos = 0;
    int Line = 1;
    int FirstLine = 1;
};

void TLexer::SkipToLineEnd() {
    while (Pos < Text.size() && Text[Pos] != '\n')
        ++Pos;
}

// A comment in braces (they do not nest), or a variation in parentheses with whatever it
// holds, variations within it included.
void TLexer::SkipEnclosed(char open, char close, const char* what) {
    const int startLine = Line;
    int depth = 0;
    while (Pos < Text.size()) {
        const char c = Text[Pos];
        if (c == '\n') ++Line;
        if (c == '{' && open != '{') {
            SkipEnclosed('{', '}', "comment in braces");
            continue;
        }
        ++Pos;
        if (c == open) ++depth;
        if (c == close && (open == '{' || --depth == 0)) return;
    }
    throw TPdnError(startLine, std::string("the ") + what + " is not closed");
}

void TLexer::SkipSpace() {
    while (Pos < Text.size()) {
        const char c = Text[Pos];
        const bool lineStart = Pos == 0 || Text[Pos - 1] == '\n';
        if (c == '\n') {
            ++Line;
            ++Pos;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++Pos;
        } else if (c == ';' || (c == '%' && lineStart)) {
            SkipToLineEnd();
        } else if (c == '(') {
            SkipEnclosed('(', ')', "variation in parentheses");
        } else if (Pos == 0 && Text.starts_with("\xEF\xBB\xBF")) {
            Pos = 3; // a byte order mark some editors put first
        } else {
            return;
        }
    }
}

TToken TLexer::ReadTag() {
    TToken token;
    token.Kind = TToken::tkTag;
    token.Line = Line;
    const auto fail = [&] {
        throw TPdnError(token.Line, "a tag is written [Name \"value\"] on one line");
    };
    ++Pos;
    while (At(Pos) == ' ' || At(Pos) == '\t')
        ++Pos;
    while (Pos < Text.size() && !std::isspace(static_cast<unsigned char>(Text[Pos])) &&
           Text[Pos] != '"' && Text[Pos] != ']')
        token.Name += Text[Pos++];
    while (At(Pos) == ' ' || At(Pos) == '\t')
        ++Pos;
    if (token.Name.empty() || At(Pos) != '"') fail();
    for (++Pos; At(Pos) != '"'; ++Pos) {
        if (At(Pos) == '\\') ++Pos;
        if (Pos >= Text.size() || Text[Pos] == '\n') fail();
        token.Text += Text[Pos];
    }
    ++Pos;
    while (At(Pos) == ' ' || At(Pos) == '\t')
        ++Pos;
    if (At(Pos) != ']') fail();
    ++Pos;
    return token;
}

bool TLexer::Next(TToken& token) {
    SkipSpace();
    if (Pos >= Text.size()) return false;
    const char c = Text[Pos];
    const size_t start = Pos;
    if (c == '[') {
        token = ReadTag();
        token.Offset = start;
        return true;
    }
    if (c == ']' || c == '}' || c == ')')
        throw TPdnError(Line, std::string("\"") + c + "\" is not closing anything");
    if (c == '{') {
        token = TToken{TToken::tkComment, "", "", Line, start};
        SkipEnclosed('{', '}', "comment in braces");
        token.Text = std::string(Text.substr(start + 1, Pos - start - 2));
        return true;
    }
    if (c == '$') {
        token = TToken{TToken::tkNag, "", "$", Line, start};
        while (std::isdigit(static_cast<unsigned char>(At(++Pos))))
            token.Text += Text[Pos];
        return true;
    }
    token = TToken{TToken::tkWord, "", "", Line, start};
    while (Pos < Text.size() && !std::isspace(static_cast<unsigned char>(Text[Pos])) &&
           std::string_view("[]{}();").find(Text[Pos]) == std::string_view::npos)
        token.Text += Text[Pos++];
    return true;
}

void TLexer::SkipToNextGame(int line) {
    Pos = 0;
    Line = FirstLine;
    while (Line < line && Pos < Text.size())
        if (Text[Pos++] == '\n') ++Line;
    // The line of the fault counts as the one before: a tag there means the tags that follow
    // are still the same game's.
    bool afterTag = false;
    while (Pos < Text.size()) {
        size_t first = Pos;
        while (first < Text.size() && (Text[first] == ' ' || Text[first] == '\t'))
            ++first;
        const bool tag = At(first) == '[';
        const bool blank = At(first) == '\n' || At(first) == '\r' || first >= Text.size();
        if (tag && !afterTag && Line > line) {
            Pos = first;
            return;
        }
        if (!blank) afterTag = tag;
        SkipToLineEnd();
        if (Pos < Text.size()) {
            ++Pos;
            ++Line;
        }
    }
}

std::optional<TGameResult> ResultOf(std::string_view word) {
    // "2-0", "0-2" and "1-1" are the scores some draughts files give instead.
    if (word == "1-0" || word == "2-0") return grBlackWon;
    if (word == "0-1" || word == "0-2") return grWhiteWon;
    if (word == "1/2-1/2" || word == "1-1") return grDrawn;
    if (word == "*") return grOpen;
    return std::nullopt;
}

const char* ColourName(uint8_t colour) {
    return colour == cBlack ? "Black" : "White";
}

// The square numbers of a move written "11-15", "22x15x6" or "22x8"; empty when it is none.
std::vector<int> SquaresOf(std::string_view move) {
    std::vector<int> squares;
    size_t i = 0;
    while (true) {
        int number = 0;
        const size_t start = i;
        while (i < move.size() && std::isdigit(static_cast<unsigned char>(move[i])) &&
               i - start < 2)
            number = number * 10 + (move[i++] - '0');
        if (i == start || number < 1 || number > 32) return {};
        squares.push_back(number);
        if (i == move.size()) break;
        if (move[i] != '-' && move[i] != 'x' && move[i] != 'X') return {};
        ++i;
    }
    return squares.size() >= 2 ? squares : std::vector<int>{};
}

// A move of the side to move as the rules allow it: every square it visits, and whether the
// same side is still to move at its end (a capture sequence that goes on).
struct TPath {
    std::vector<int> Squares;
    bool Open = false;
};

// Every step and jump of the piece on (row, col), and what follows a jump that keeps the
// turn, each tried through the rules on a copy of the position.
void ExtendPaths(const TGame& game, int row, int col, bool jumpsOnly, std::vector<int>& path,
                 std::vector<TPath>& paths) {
    for (const TDelta& step : StepDeltas)
        for (int distance = jumpsOnly ? 2 : 1; distance <= 2; ++distance) {
            const int toRow = row + step.Row * distance, toCol = col + step.Col * distance;
            if (toRow < 0 || toRow > 7 || toCol < 0 || toCol > 7) continue;
            TGame next = game;
            if (!TryMove(next, static_cast<uint8_t>(col), static_cast<uint8_t>(row),
                         static_cast<uint8_t>(toCol), static_cast<uint8_t>(toRow)))
                continue;
            path.push_back(SquareNumber(toRow, toCol));
            const bool open = next.SideToMove == game.SideToMove;
            paths.push_back(TPath{path, open});
            if (open) ExtendPaths(next, toRow, toCol, true, path, paths);
            path.pop_back();
        }
}

std::vector<TPath> LegalPaths(const TGame& game) {
    std::vector<TPath> paths;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            if (PieceColour(game.Board[SquareIndex(row, col)]) != game.SideToMove) continue;
            std::vector<int> path{SquareNumber(row, col)};
            ExtendPaths(game, row, col, false, path, paths);
        }
    return paths;
}

// The written squares are the path's first and last, and the ones between appear on the path
// in their order: a full path, or a short one that leaves landing squares out.
bool Fits(const std::vector<int>& written, const std::vector<int>& path) {
    if (written.front() != path.front() || written.back() != path.back()) return false;
    size_t j = 1;
    for (size_t i = 1; i + 1 < written.size(); ++i, ++j) {
        while (j + 1 < path.size() && path[j] != written[i])
            ++j;
        if (j + 1 >= path.size()) return false;
    }
    return true;
}

std::string PathText(const std::vector<int>& squares) {
    return TRecordedMove{cBlack, true, squares, false}.Text();
}

// One game: its tags, then its move text replayed from the set-up position.
class TGameReader {
  public:
    explicit TGameReader(int line) { Game.FirstLine = line; }
    bool MovesBegun() const { return Begun; }
    void AddTag(const TToken& tag);
    // A word, a comment or a glyph of the move text. A move it cannot take ends the moves
    // there: the game keeps the error, and the rest of its move text is passed over.
    void Read(const TToken& token);
    TPdnRecord Finish(std::optional<TGameResult> result);

  private:
    void BeginMoves();
    void ReadWord(const std::string& word, int line);
    void ReadComment(const std::string& comment, int line);
    // The path of a move written without its separator ("1118", "915"): the ways of cutting
    // it into two square numbers, of which the legal moves must take exactly one.
    const TPath& ResolveRun(const std::string& word, const std::vector<TPath>& paths,
                            int line) const;
    const TPath& Resolve(const std::string& word, const std::vector<int>& written,
                         const std::vector<TPath>& paths, int line) const;
    void Apply(const TPath& path);

    TPdnRecord Game;
    int FenLine = 0;
    bool Begun = false;
    TGame Position;
    TGameRecord Record;
};

void TGameReader::AddTag(const TToken& tag) {
    if (tag.Name == "FEN") FenLine = tag.Line;
    // "21" or its long form "21,B,8,8,N1,0"; the squares of other draughts games would
    // only give puzzling errors about their moves.
    const std::string type = tag.Text.substr(0, tag.Text.find(','));
    if (tag.Name == "GameType" && type != "21")
        throw TPdnError(tag.Line, "GameType " + type + " is not English draughts (21)");
    Game.Tags.emplace_back(tag.Name, tag.Text);
}

void TGameReader::BeginMoves() {
    Begun = true;
    Position = TGame{};
    Position.ResetPosition();
    const std::string fen = Game.Tag("FEN");
    if (FenLine != 0 && !ReadPdnFen(fen, Position))
        throw TPdnError(FenLine, "the FEN \"" + fen + "\" is not a position");
    Game.Start = Position;
    Record.Today = nullptr;
    Record.Start(Position);
    Game.Positions.push_back(Position.GetBoardText());
}

void TGameReader::Read(const TToken& token) {
    if (!Begun) BeginMoves();
    if (!Game.Error.empty()) return;
    try {
        if (token.Kind == TToken::tkComment) {
            ReadComment(token.Text, token.Line);
        } else if (token.Kind == TToken::tkNag) {
            if (!Game.Notes.empty()) Game.Notes.back().Nag = token.Text;
        } else {
            ReadWord(token.Text, token.Line);
        }
    } catch (const TPdnError& error) {
        Game.Error = error.Reason();
        Game.ErrorLine = error.Line;
    }
}

void TGameReader::ReadComment(const std::string& comment, int line) {
    if (comment.starts_with(OpenCaptureComment)) {
        // The open end of a capture sequence, which strict readers must not see as a move.
        ReadWord(comment.substr(OpenCaptureComment.size()), line);
        return;
    }
    if (Game.Notes.empty()) return; // a comment before the first move says nothing of one
    std::string& note = Game.Notes.back().Comment;
    if (!note.empty()) note += ' ';
    note += comment;
}

const TPath& TGameReader::ResolveRun(const std::string& word, const std::vector<TPath>& paths,
                                     int line) const {
    const TPath* found = nullptr;
    for (size_t cut = 1; cut < word.size(); ++cut) {
        const std::vector<int> written = SquaresOf(word.substr(0, cut) + "-" + word.substr(cut));
        if (written.empty()) continue;
        for (const TPath& path : paths) {
            if (path.Open || !Fits(written, path.Squares)) continue;
            if (found != nullptr && found != &path)
                throw TPdnError(
                    line, word + " can be played more than one way: " + PathText(found->Squares) +
                              " or " + PathText(path.Squares));
            found = &path;
        }
    }
    if (found == nullptr)
        throw TPdnError(line, word + " is not a legal move for " + ColourName(Position.SideToMove));
    return *found;
}

void TGameReader::ReadWord(const std::string& word, int line) {
    // A move number, alone ("12.", "12...") or stuck to its move ("12.11-15").
    size_t start = 0;
    while (start < word.size() && std::isdigit(static_cast<unsigned char>(word[start])))
        ++start;
    if (start == word.size() || word[start] != '.') start = 0;
    while (start < word.size() && word[start] == '.')
        ++start;
    // Annotations stuck to a move: "11-15!", "22x8?!".
    size_t end = word.size();
    while (end > start && (word[end - 1] == '!' || word[end - 1] == '?'))
        --end;
    if (start == end) return;
    const std::string move = word.substr(start, end - start);
    if ((move.size() == 3 || move.size() == 4) &&
        move.find_first_not_of("0123456789") == std::string::npos) {
        Apply(ResolveRun(move, LegalPaths(Position), line));
        return;
    }
    const std::vector<int> written = SquaresOf(std::string_view(word).substr(start, end - start));
    if (written.empty()) throw TPdnError(line, "\"" + word + "\" is not a move");
    Apply(Resolve(word, written, LegalPaths(Position), line));
}

const TPath& TGameReader::Resolve(const std::string& word, const std::vector<int>& written,
                                  const std::vector<TPath>& paths, int line) const {
    // A whole move first; a capture sequence left unfinished only where no whole move fits,
    // as at the end of a record saved in the middle of one.
    for (bool open : {false, true}) {
        std::vector<const TPath*> fitting;
        for (const TPath& path : paths)
            if (path.Open == open && Fits(written, path.Squares)) fitting.push_back(&path);
        if (fitting.size() == 1) return *fitting.front();
        if (fitting.size() > 1) {
            std::string ways;
            for (const TPath* path : fitting)
                ways += (ways.empty() ? "" : " or ") + PathText(path->Squares);
            throw TPdnError(line, word + " can be played more than one way: " + ways);
        }
    }
    std::string why = word + " is not a legal move for " + ColourName(Position.SideToMove);
    const auto& moves = Record.Moves();
    if (!moves.empty() && moves.back().SequenceOpen)
        why += ", whose capture " + moves.back().Text() + " goes on";
    throw TPdnError(line, why);
}

void TGameReader::Apply(const TPath& path) {
    for (size_t i = 1; i < path.Squares.size(); ++i) {
        const uint8_t colour = Position.SideToMove;
        const auto [fromRow, fromCol] = SquareAt(path.Squares[i - 1]);
        const auto [toRow, toCol] = SquareAt(path.Squares[i]);
        TryMove(Position, static_cast<uint8_t>(fromCol), static_cast<uint8_t>(fromRow),
                static_cast<uint8_t>(toCol), static_cast<uint8_t>(toRow));
        Record.AddMove(Position, colour);
    }
    // A move that goes on with an unfinished capture sequence extends its entry.
    if (Record.Moves().size() + 1 > Game.Positions.size()) {
        Game.Positions.push_back(Position.GetBoardText());
        Game.Notes.emplace_back();
    } else {
        Game.Positions.back() = Position.GetBoardText();
    }
}

TPdnRecord TGameReader::Finish(std::optional<TGameResult> result) {
    if (!Begun) BeginMoves();
    Game.Moves = Record.Moves();
    // Some writers end the moves with "*" whatever the game came to; the tag knows better.
    const TGameResult tag = ResultOf(Game.Tag("Result")).value_or(grOpen);
    Game.Result = result && *result != grOpen ? *result : tag;
    return std::move(Game);
}

// Reads games until limit of them are read or refused.
TPdnGames ReadGames(std::string_view text, size_t limit, int firstLine) {
    TPdnGames games;
    const auto count = [&] { return games.Games.size() + games.Refused.size(); };
    std::optional<TGameReader> game;
    TLexer lexer(text, firstLine);
    TToken token;
    while (count() < limit) {
        try {
            if (!lexer.Next(token)) break;
            // Tags after move text begin the next game, even where a result was left out.
            if (token.Tag() && game && game->MovesBegun()) {
                games.Games.push_back(game->Finish(std::nullopt));
                game.reset();
                if (count() == limit) break;
            }
            // A comment between games, or between the tags and the moves, belongs to no move;
            // only the open end of a capture sequence may come before any whole move.
            if (token.Kind == TToken::tkNag ||
                (token.Kind == TToken::tkComment && !token.Text.starts_with(OpenCaptureComment)))
                if (!game || !game->MovesBegun()) continue;
            if (!game) game.emplace(token.Line);
            if (token.Tag()) {
                game->AddTag(token);
            } else if (const auto result = ResultOf(token.Text);
                       result && token.Kind == TToken::tkWord) {
                games.Games.push_back(game->Finish(result));
                game.reset();
            } else {
                game->Read(token);
            }
        } catch (const TPdnError& error) {
            // Nothing of this game can be trusted; the next one may well be sound.
            games.Refused.push_back(error);
            game.reset();
            lexer.SkipToNextGame(error.Line);
        }
    }
    if (game && count() < limit) {
        try {
            games.Games.push_back(game->Finish(std::nullopt));
        } catch (const TPdnError& error) {
            games.Refused.push_back(error);
        }
    }
    return games;
}

// A square number "17" or a range "21-32" of a FEN list; false when it is neither.
bool ReadFenItem(std::string_view item, int& first, int& last) {
    if (item.find('-') != std::string_view::npos) {
        const std::vector<int> range = SquaresOf(item);
        if (range.size() != 2 || range[0] > range[1] || item.find_first_of("xX") != item.npos)
            return false;
        first = range[0];
        last = range[1];
        return true;
    }
    const std::vector<int> single = SquaresOf(std::string(item) + "-1");
    if (single.size() != 2) return false;
    first = last = single[0];
    return true;
}

// The pieces of one colour in a FEN: "K1,2,5-8".
bool ReadFenSquares(std::string_view list, uint8_t colour, TBoard& board) {
    const uint8_t man = colour == cBlack ? BlackMan : WhiteMan;
    const uint8_t king = colour == cBlack ? BlackKing : WhiteKing;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (item.empty()) continue; // "W21,22," as some writers leave it
        const bool isKing = !item.empty() && (item.front() == 'K' || item.front() == 'k');
        if (isKing) item.remove_prefix(1);
        int first = 0, last = 0;
        if (!ReadFenItem(item, first, last)) return false;
        for (int number = first; number <= last; ++number) {
            const auto [row, col] = SquareAt(number);
            uint8_t& square = board[SquareIndex(row, col)];
            if (square != pcEmpty) return false; // a square given twice
            square = isKing ? king : man;
        }
    }
    return true;
}

} // namespace

TPdnError::TPdnError(int line, const std::string& message)
    : std::runtime_error("Line " + std::to_string(line) + ": " + message), Line(line) {}

std::string TPdnError::Reason() const {
    const std::string_view text = what();
    return std::string(text.substr(text.find(": ") + 2));
}

namespace {

std::string TagOf(const std::vector<std::pair<std::string, std::string>>& tags,
                  std::string_view name) {
    for (const auto& [tag, value] : tags)
        if (tag == name) return value;
    return {};
}

} // namespace

std::string TPdnRecord::Tag(std::string_view name) const {
    return TagOf(Tags, name);
}

std::string TPdnSummary::Tag(std::string_view name) const {
    return TagOf(Tags, name);
}

size_t TPdnGames::WholeCount() const {
    size_t whole = 0;
    for (const TPdnRecord& game : Games)
        whole += game.ReadWhole();
    return whole;
}

TPdnGames ReadPdnGames(std::string_view text, int firstLine) {
    return ReadGames(text, static_cast<size_t>(-1), firstLine);
}

std::vector<TPdnSummary> ScanPdnGames(std::string_view text) {
    std::vector<TPdnSummary> games;
    std::optional<TPdnSummary> game;
    bool begun = false;
    const auto finish = [&](size_t end) {
        game->End = end;
        games.push_back(std::move(*game));
        game.reset();
        begun = false;
    };
    TLexer lexer(text);
    TToken token;
    while (true) {
        try {
            if (!lexer.Next(token)) break;
            if (token.Tag() && game && begun) finish(token.Offset);
            if (token.Kind == TToken::tkNag || token.Kind == TToken::tkComment) {
                if (game) begun = true;
                continue;
            }
            if (!game) {
                game.emplace();
                game->FirstLine = token.Line;
                game->Begin = token.Offset;
            }
            if (token.Tag()) {
                game->Tags.emplace_back(token.Name, token.Text);
                if (token.Name == "Result") game->Result = ResultOf(token.Text).value_or(grOpen);
                continue;
            }
            begun = true;
            if (const auto result = ResultOf(token.Text)) {
                if (*result != grOpen) game->Result = *result;
                finish(lexer.Position());
            } else if (!token.Text.ends_with('.')) {
                ++game->MoveCount; // a move, not its number alone
            }
        } catch (const TPdnError& error) {
            if (!game) {
                game.emplace();
                game->FirstLine = error.Line;
                game->Begin = lexer.Position();
            }
            game->Error = error.Reason();
            game->ErrorLine = error.Line;
            lexer.SkipToNextGame(error.Line);
            finish(lexer.Position());
        }
    }
    if (game) finish(text.size());
    return games;
}

TPdnRecord ReadPdnGame(std::string_view text) {
    TPdnGames games = ReadGames(text, 1, 1);
    if (!games.Refused.empty()) throw games.Refused.front();
    if (games.Games.empty()) throw TPdnError(1, "there is no game in the text");
    TPdnRecord& game = games.Games.front();
    if (!game.ReadWhole()) throw TPdnError(game.ErrorLine, game.Error);
    return std::move(game);
}

bool ReadPdnFen(std::string_view fen, TGame& game) {
    while (!fen.empty() && std::isspace(static_cast<unsigned char>(fen.front())))
        fen.remove_prefix(1);
    while (!fen.empty() &&
           (std::isspace(static_cast<unsigned char>(fen.back())) || fen.back() == '.'))
        fen.remove_suffix(1);
    if (fen.empty()) return false;
    const char side = static_cast<char>(std::toupper(static_cast<unsigned char>(fen.front())));
    if (side != 'B' && side != 'W') return false;
    fen.remove_prefix(1);
    TBoard board{};
    while (!fen.empty()) {
        if (fen.front() != ':') return false;
        fen.remove_prefix(1);
        const size_t next = fen.find(':');
        std::string_view part = fen.substr(0, next);
        fen = next == std::string_view::npos ? std::string_view() : fen.substr(next);
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        if (part.empty()) continue;
        const char colour =
            static_cast<char>(std::toupper(static_cast<unsigned char>(part.front())));
        if (colour != 'B' && colour != 'W') return false;
        if (!ReadFenSquares(part.substr(1), colour == 'B' ? cBlack : cWhite, board)) return false;
    }
    game.Board = board;
    game.SideToMove = side == 'B' ? cBlack : cWhite;
    game.LastMove = {};
    return true;
}

std::string AppendedPdn(std::string_view existing, std::string_view record) {
    size_t end = existing.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(existing[end - 1])))
        --end;
    // The earlier games stay byte for byte; only the blank line before the new one is made sure.
    std::string text(existing);
    if (end > 0) {
        const std::string_view tail = existing.substr(end);
        int lineEnds = 0;
        for (char c : tail)
            lineEnds += c == '\n';
        for (; lineEnds < 2; ++lineEnds)
            text += '\n';
    } else {
        text.clear();
    }
    text += record;
    return text;
}
