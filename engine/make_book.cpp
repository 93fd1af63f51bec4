// make-book FILE [--depth N] [--jobs N] [--done LOG] [--book EARLIER] [--minutes M]: the
// opening book. Every sequence of the first three moves from the starting position is searched
// once to the depth (21 by default); those after which a side is a man or more down are left
// out. --done takes the sequences that the progress lines of an earlier run (its standard
// error) already give, as searched. --book takes an earlier book: its lines searched to the
// depth are kept as they are; its shallower lines and then the sequences it lacks are searched.
// --minutes starts no search after so many minutes: what was not searched keeps its earlier
// result, or is left out without one. FILE gets the lines as a C++ string literal
// (engine/opening_book.inc), one line per sequence: the moves, "score S depth D" for the side
// to move after them. A progress line on standard error after each sequence.
#include "engine/evaluation.h"
#include "engine/game_adapter.h"
#include "engine/opening_book.h"
#include "engine/search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TSequence {
    std::vector<TWholeMove> Moves;
    TPosition After;
    TSearchResult Result;
    bool Known = false; // searched, in this run or an earlier one
};

void Enumerate(const TPosition& p, std::vector<TWholeMove>& line, int plies,
               std::vector<TSequence>& out) {
    if (plies == 0) {
        out.push_back({line, p, {}});
        return;
    }
    TWholeMoveList list;
    GenerateMoves(p, list);
    for (const TWholeMove& m : list) {
        line.push_back(m);
        Enumerate(MakeMove(p, m), line, plies - 1, out);
        line.pop_back();
    }
}

int Usage(const char* why) {
    std::fprintf(stderr,
                 "make-book: %s\nusage: make-book FILE [--depth N] [--jobs N] [--done LOG] "
                 "[--book EARLIER] [--minutes M]\n",
                 why);
    return 2;
}

std::string SequenceText(const std::vector<TWholeMove>& moves) {
    std::string text;
    for (const TWholeMove& m : moves)
        text += MoveText(m) + " ";
    return text;
}

// "12/302 B6-C5 C3-B4 A7-B6 score 2 depth 21 73 s ...": the sequence's text and its result.
std::map<std::string, TSearchResult> ReadProgress(const std::string& file) {
    std::map<std::string, TSearchResult> done;
    std::ifstream in(file);
    std::string row;
    while (std::getline(in, row)) {
        std::istringstream words(row);
        std::string count, a, b, c, score, depth;
        TSearchResult result;
        if (!(words >> count >> a >> b >> c >> score >> result.Score >> depth >> result.Depth) ||
            score != "score" || depth != "depth" || count.find('/') == std::string::npos)
            continue;
        done[a + " " + b + " " + c + " "] = result;
    }
    return done;
}

// An earlier book's lines by their sequence's text.
bool ReadBook(const std::string& file, std::map<std::string, TSearchResult>& lines) {
    std::ifstream in(file);
    if (!in) return false;
    std::stringstream read;
    read << in.rdbuf();
    // The lines stand inside the file's string literal, R"( ... )".
    std::string text = read.str();
    const size_t open = text.find("R\"(");
    if (open != std::string::npos) text = text.substr(open + 3);
    const size_t close = text.rfind(")\"");
    if (close != std::string::npos) text.resize(close);
    for (const TBookLine& line : ReadBookText(text)) {
        std::string key;
        for (const std::string& move : line.Moves)
            key += move + " ";
        TSearchResult& result = lines[key];
        result.Score = line.Score;
        result.Depth = line.Depth;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("the file to write is needed");
    const std::string file = argv[1];
    long depth = 21, jobs = 1, minutes = 0;
    std::map<std::string, TSearchResult> done, earlier;
    for (int i = 2; i < argc; i += 2) {
        if (i + 1 >= argc) return Usage("an option lacks its value");
        if (std::strcmp(argv[i], "--done") == 0) {
            done = ReadProgress(argv[i + 1]);
            continue;
        }
        if (std::strcmp(argv[i], "--book") == 0) {
            if (!ReadBook(argv[i + 1], earlier)) return Usage("the earlier book cannot be read");
            continue;
        }
        long* target = std::strcmp(argv[i], "--depth") == 0     ? &depth
                       : std::strcmp(argv[i], "--jobs") == 0    ? &jobs
                       : std::strcmp(argv[i], "--minutes") == 0 ? &minutes
                                                                : nullptr;
        if (target == nullptr) return Usage("unknown option");
        const long high = target == &depth ? 60 : target == &jobs ? 64 : 100000;
        if (!ReadStrictNumber(argv[i + 1], 1, high, *target))
            return Usage("the depth must be 1 to 60, the jobs 1 to 64, the minutes 1 or more");
    }
    std::vector<TSequence> sequences;
    std::vector<TWholeMove> line;
    Enumerate(StartingPosition(cEngineBlack), line, 3, sequences);
    std::fprintf(stderr, "make-book: %zu sequences of three moves, depth %ld, %ld jobs\n",
                 sequences.size(), depth, jobs);

    const auto start = std::chrono::steady_clock::now();
    // The earlier book's lines first, then the sequences it left out (or all, without one).
    std::vector<size_t> todo, unknown;
    for (size_t i = 0; i < sequences.size(); ++i) {
        TSequence& s = sequences[i];
        const std::string key = SequenceText(s.Moves);
        const auto it = done.find(key);
        const auto before = earlier.find(key);
        if (it != done.end()) {
            s.Result = it->second;
            s.Known = true;
        } else if (before != earlier.end()) {
            s.Result = before->second;
            s.Known = true;
            if (s.Result.Depth < depth) todo.push_back(i);
        } else {
            unknown.push_back(i);
        }
    }
    todo.insert(todo.end(), unknown.begin(), unknown.end());
    std::fprintf(stderr, "make-book: %zu searched before, %zu to search\n",
                 sequences.size() - todo.size(), todo.size());
    std::atomic<size_t> next{0}, finished{0};
    std::mutex print;
    std::vector<std::thread> workers;
    for (long j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            TSearch search(22);
            const auto since = [](std::chrono::steady_clock::time_point from) {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - from)
                    .count();
            };
            for (size_t k = next++; k < todo.size(); k = next++) {
                if (minutes > 0 && since(start) >= minutes * 60.0) break;
                search.Forget();
                TSequence& s = sequences[todo[k]];
                const auto begun = std::chrono::steady_clock::now();
                s.Result = search.Think(s.After, TSearchLimits{0, static_cast<int>(depth)});
                s.Known = true;
                const std::lock_guard<std::mutex> lock(print);
                std::fprintf(stderr, "%zu/%zu %s %s %s score %d depth %d %.0f s, this one %.0f s\n",
                             ++finished, todo.size(), MoveText(s.Moves[0]).c_str(),
                             MoveText(s.Moves[1]).c_str(), MoveText(s.Moves[2]).c_str(),
                             s.Result.Score, s.Result.Depth, since(start), since(begun));
            }
        });
    for (std::thread& w : workers)
        w.join();

    std::string text = "// Made by make-book: the first three moves, the score after them for "
                       "the side to move.\nR\"(";
    size_t kept = 0, deep = 0;
    for (const TSequence& s : sequences) {
        if (!s.Known || std::abs(s.Result.Score) >= ManValue) continue;
        ++kept;
        deep += s.Result.Depth >= depth;
        text += SequenceText(s.Moves) + "score " + std::to_string(s.Result.Score) + " depth " +
                std::to_string(s.Result.Depth) + "\n";
    }
    text += ")\"\n";
    const std::string temporary = file + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return Usage("the file cannot be written");
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0)
        return Usage("the file cannot be written");
    size_t searched = 0;
    for (const TSequence& s : sequences)
        searched += s.Known && s.Result.Depth >= depth;
    std::fprintf(stderr,
                 "make-book: %zu of %zu sequences kept in %s, %zu of them to depth %ld; %zu of "
                 "the %zu searched to depth %ld\n",
                 kept, sequences.size(), file.c_str(), deep, depth, searched, sequences.size(),
                 depth);
    return 0;
}
