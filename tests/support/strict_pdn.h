// A strict PDN reader of the tests' own, apart from the program's reader and rules, as a
// careful reader elsewhere would take a record: the seven tags of the roster first and in
// order, every move a whole legal move (a capture sequence to its end), each move number on
// the line of the move it numbers, and the result in the moves equal to the Result tag.
// Header-only, no Qt.
#pragma once

#include <array>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace strict_pdn {

// The position on the 32 squares by number: '.', 'b' and 'B' for Black's man and king, 'w'
// and 'W' for White's.
struct TPosition {
    std::array<char, 33> Squares{};
    bool BlackToMove = true;
};

inline int RowOf(int n) {
    return (n - 1) / 4;
}
inline int ColOf(int n) {
    const int row = RowOf(n), k = (n - 1) % 4;
    return row % 2 == 0 ? 2 * k + 1 : 2 * k;
}
// The square number at a row and column, 0 off the board or on a light square.
inline int NumberAt(int row, int col) {
    if (row < 0 || row > 7 || col < 0 || col > 7 || (row + col) % 2 == 0) return 0;
    return row * 4 + col / 2 + 1;
}

inline TPosition Opening() {
    TPosition p;
    for (int n = 1; n <= 32; ++n)
        p.Squares[n] = n <= 12 ? 'b' : n >= 21 ? 'w' : '.';
    return p;
}

inline bool IsOwn(char piece, bool black) {
    return black ? (piece == 'b' || piece == 'B') : (piece == 'w' || piece == 'W');
}

// Every capture sequence of the piece on square n, each followed to its end: a man that is
// crowned stops there.
inline void Jumps(const TPosition& p, int n, std::vector<int>& path,
                  std::vector<std::vector<int>>& out) {
    const char piece = p.Squares[n];
    const bool black = IsOwn(piece, true);
    bool more = false;
    for (int dr : {-1, 1})
        for (int dc : {-1, 1}) {
            if (piece == 'b' && dr < 0) continue;
            if (piece == 'w' && dr > 0) continue;
            const int over = NumberAt(RowOf(n) + dr, ColOf(n) + dc);
            const int land = NumberAt(RowOf(n) + 2 * dr, ColOf(n) + 2 * dc);
            if (over == 0 || land == 0 || p.Squares[land] != '.') continue;
            if (p.Squares[over] == '.' || IsOwn(p.Squares[over], black)) continue;
            TPosition next = p;
            next.Squares[over] = '.';
            next.Squares[n] = '.';
            const bool crowned =
                (piece == 'b' && RowOf(land) == 7) || (piece == 'w' && RowOf(land) == 0);
            next.Squares[land] = crowned ? static_cast<char>(std::toupper(piece)) : piece;
            path.push_back(land);
            more = true;
            if (crowned)
                out.push_back(path);
            else
                Jumps(next, land, path, out);
            path.pop_back();
        }
    if (!more && path.size() > 1) out.push_back(path);
}

// Every whole move of the side to move: captures only when there is one.
inline std::vector<std::vector<int>> WholeMoves(const TPosition& p) {
    std::vector<std::vector<int>> moves;
    for (int n = 1; n <= 32; ++n) {
        if (!IsOwn(p.Squares[n], p.BlackToMove)) continue;
        std::vector<int> path{n};
        Jumps(p, n, path, moves);
    }
    if (!moves.empty()) return moves;
    for (int n = 1; n <= 32; ++n) {
        const char piece = p.Squares[n];
        if (!IsOwn(piece, p.BlackToMove)) continue;
        for (int dr : {-1, 1})
            for (int dc : {-1, 1}) {
                if ((piece == 'b' && dr < 0) || (piece == 'w' && dr > 0)) continue;
                const int to = NumberAt(RowOf(n) + dr, ColOf(n) + dc);
                if (to != 0 && p.Squares[to] == '.') moves.push_back({n, to});
            }
    }
    return moves;
}

inline void Play(TPosition& p, const std::vector<int>& path) {
    char piece = p.Squares[path.front()];
    p.Squares[path.front()] = '.';
    for (size_t i = 1; i < path.size(); ++i) {
        if (std::abs(RowOf(path[i]) - RowOf(path[i - 1])) == 2)
            p.Squares[NumberAt((RowOf(path[i]) + RowOf(path[i - 1])) / 2,
                               (ColOf(path[i]) + ColOf(path[i - 1])) / 2)] = '.';
    }
    if ((piece == 'b' && RowOf(path.back()) == 7) || (piece == 'w' && RowOf(path.back()) == 0))
        piece = static_cast<char>(std::toupper(piece));
    p.Squares[path.back()] = piece;
    p.BlackToMove = !p.BlackToMove;
}

inline std::string PathText(const std::vector<int>& path, bool capture) {
    std::string text;
    for (size_t i = 0; i < path.size(); ++i)
        text += (i ? (capture ? "x" : "-") : "") + std::to_string(path[i]);
    return text;
}

// "B:W21,22:BK1,2" with lists as the writer writes them (no ranges).
inline bool ReadFen(const std::string& fen, TPosition& p) {
    p = TPosition{};
    for (int n = 1; n <= 32; ++n)
        p.Squares[n] = '.';
    if (fen.empty() || (fen[0] != 'B' && fen[0] != 'W')) return false;
    p.BlackToMove = fen[0] == 'B';
    std::stringstream parts(fen.substr(1));
    std::string part;
    while (std::getline(parts, part, ':')) {
        if (part.empty()) continue;
        const bool black = part[0] == 'B';
        if (!black && part[0] != 'W') return false;
        std::stringstream items(part.substr(1));
        std::string item;
        while (std::getline(items, item, ',')) {
            const bool king = !item.empty() && item[0] == 'K';
            const int n = std::stoi(king ? item.substr(1) : item);
            if (n < 1 || n > 32 || p.Squares[n] != '.') return false;
            p.Squares[n] = black ? (king ? 'B' : 'b') : (king ? 'W' : 'w');
        }
    }
    return true;
}

struct TGame {
    std::vector<std::pair<std::string, std::string>> Tags;
    std::vector<std::string> Moves; // as written
    std::string Result;
    TPosition End;
    std::string Fault; // empty when the record is taken
};

// Reads one game. The first fault found ends the reading and is named in Fault.
inline TGame Read(const std::string& text) {
    TGame game;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    const auto fail = [&](const std::string& why) {
        game.Fault = "line " + std::to_string(lineNumber) + ": " + why;
        return game;
    };
    // The tags, up to the blank line.
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty()) break;
        if (line.size() < 6 || line.front() != '[' || line.back() != ']') return fail("not a tag");
        const size_t space = line.find(" \"");
        if (space == std::string::npos || line[line.size() - 2] != '"') return fail("not a tag");
        std::string value;
        for (size_t i = space + 2; i + 2 < line.size(); ++i) {
            if (line[i] == '\\') ++i;
            value += line[i];
        }
        game.Tags.emplace_back(line.substr(1, space - 1), value);
    }
    static const char* const Roster[] = {"Event", "Site",  "Date",  "Round",
                                         "White", "Black", "Result"};
    for (size_t i = 0; i < 7; ++i)
        if (i >= game.Tags.size() || game.Tags[i].first != Roster[i])
            return fail(std::string("tag ") + std::to_string(i + 1) + " is not " + Roster[i]);
    std::string fen;
    for (const auto& [name, value] : game.Tags)
        if (name == "FEN") fen = value;
    game.End = Opening();
    if (!fen.empty() && !ReadFen(fen, game.End)) return fail("the FEN is not a position");

    // The move text: words with their lines, comments and glyphs left out.
    struct TWord {
        std::string Text;
        int Line;
    };
    std::vector<TWord> words;
    bool inComment = false;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.size() > 79) return fail("a line is longer than 79 characters");
        std::string word;
        const auto flush = [&] {
            if (!word.empty() && word[0] != '$') words.push_back({word, lineNumber});
            word.clear();
        };
        for (char c : line) {
            if (inComment) {
                inComment = c != '}';
            } else if (c == '{') {
                flush();
                inComment = true;
            } else if (c == '(' || c == ')' || c == ';') {
                return fail("a variation or a line comment");
            } else if (c == ' ') {
                flush();
            } else {
                word += c;
            }
        }
        flush();
    }
    if (inComment) return fail("a comment is not closed");
    if (words.empty()) return fail("no result");

    int number = 1;
    bool numbered = false; // the next move has its number before it
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string& w = words[i].Text;
        lineNumber = words[i].Line;
        if (std::isdigit(static_cast<unsigned char>(w[0])) && w.back() == '.') {
            const bool ellipsis = w.ends_with("...");
            if (std::stoi(w) != number) return fail(w + " is not move " + std::to_string(number));
            if (ellipsis == game.End.BlackToMove) return fail(w + " numbers the wrong side");
            if (words[i + 1].Line != words[i].Line) return fail(w + " is apart from its move");
            numbered = true;
            continue;
        }
        if (game.End.BlackToMove && !numbered) return fail(w + " has no move number");
        if (!game.End.BlackToMove && !numbered && (game.Moves.empty()))
            return fail(w + " opens with White and has no number");
        numbered = false;
        const bool capture = w.find('x') != std::string::npos;
        const std::vector<std::vector<int>> moves = WholeMoves(game.End);
        const std::vector<int>* played = nullptr;
        for (const auto& path : moves)
            if (PathText(path, path.size() > 2 || std::abs(RowOf(path[0]) - RowOf(path[1])) == 2) ==
                w)
                played = &path;
        if (played == nullptr)
            return fail(w + " is not a whole legal move" + (capture ? " (an open capture?)" : ""));
        Play(game.End, *played);
        game.Moves.push_back(w);
        if (!game.End.BlackToMove) continue;
        ++number;
    }
    lineNumber = words.back().Line;
    game.Result = words.back().Text;
    if (game.Result != "1-0" && game.Result != "0-1" && game.Result != "1/2-1/2" &&
        game.Result != "*")
        return fail(game.Result + " is not a result");
    if (game.Result != game.Tags[6].second) return fail("the Result tag says otherwise");
    return game;
}

// A collection, games split at the blank line before a tag.
inline std::vector<std::string> SplitGames(const std::string& text) {
    std::vector<std::string> games;
    size_t start = 0;
    while (start < text.size()) {
        size_t next = text.find("\n\n[", start);
        const size_t end = next == std::string::npos ? text.size() : next + 2;
        games.push_back(text.substr(start, end - start));
        start = end;
    }
    return games;
}

} // namespace strict_pdn
