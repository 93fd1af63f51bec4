/*
 * Turns the embedded book text into moves to play from a position. The text is parsed into lines
 * once, each line is replayed from the start with Black to move, and each position's hash collects
 * the moves that follow it. A lookup then needs only the hash, so a position reached by another
 * order of moves is found too.
 */
#include "engine/opening_book.h"

#include "engine/game_adapter.h"

#include <map>
#include <sstream>

namespace {

const char* const BookText =
#include "engine/opening_book.inc"
    ;

// The position's moves that lead on along the book's lines, one entry per line.
struct TBookIndex {
    std::map<uint64_t, std::vector<TWholeMove>> Next;

    explicit TBookIndex(const std::vector<TBookLine>& lines) {
        for (const TBookLine& line : lines) {
            TPosition p = StartingPosition(cEngineBlack);
            for (const TWholeMove& m : LineMoves(line)) {
                // Repeats are kept: a move that five lines share here is five times as likely to
                // be drawn as a move of one line.
                Next[p.Hash].push_back(m);
                p = MakeMove(p, m);
            }
        }
    }
};

} // namespace

std::vector<TWholeMove> LineMoves(const TBookLine& line) {
    std::vector<TWholeMove> moves;
    TPosition p = StartingPosition(cEngineBlack);
    for (const std::string& text : line.Moves) {
        TWholeMoveList list;
        GenerateMoves(p, list);
        const TWholeMove* found = nullptr;
        for (const TWholeMove& m : list)
            if (MoveText(m) == text) found = &m;
        if (found == nullptr) break; // a line the rules do not allow ends there
        // Copied now, since found points into list, which ends with this pass.
        moves.push_back(*found);
        p = MakeMove(p, *found);
    }
    return moves;
}

std::vector<TBookLine> ReadBookText(const std::string& text) {
    std::vector<TBookLine> lines;
    std::istringstream in(text);
    std::string row;
    while (std::getline(in, row)) {
        std::istringstream words(row);
        TBookLine line;
        std::string word;
        while (words >> word && word != "score")
            line.Moves.push_back(word);
        // A row without "score" leaves its last word here and is skipped; the label before the
        // depth is read but not compared.
        if (word != "score" || !(words >> line.Score >> word >> line.Depth) || line.Moves.empty())
            continue;
        lines.push_back(std::move(line));
    }
    return lines;
}

const std::vector<TBookLine>& BookLines() {
    static const std::vector<TBookLine> lines = ReadBookText(BookText);
    return lines;
}

std::optional<TWholeMove> BookMove(const TPosition& position, uint64_t random) {
    static const TBookIndex index(BookLines());
    if (position.Lock != NoLock) return std::nullopt;
    const auto it = index.Next.find(position.Hash);
    if (it == index.Next.end() || it->second.empty()) return std::nullopt;
    // With 7 entries, random 16 takes entry 2.
    return it->second[random % it->second.size()];
}
