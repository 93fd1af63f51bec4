// PDN for tests: a small reader of the tags and moves of a PDN game, the board squares of a
// square number, and a whole game with a multiple capture and a crowning. Header-only, no Qt.
#pragma once

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Board row and column of a square number 1 to 32.
inline std::pair<int, int> RowColOf(int number) {
    const int row = (number - 1) / 4, k = (number - 1) % 4;
    return {row, row % 2 == 0 ? 2 * k + 1 : 2 * k};
}

// The square numbers of a move written as in a record: "22-18" or "6x15x24".
inline std::vector<int> NumbersOf(const std::string& move) {
    std::vector<int> numbers;
    std::string digits;
    for (char c : move + "-") {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else {
            numbers.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    return numbers;
}

// Calls jump(fromCol, fromRow, toCol, toRow) for every step or single jump of the moves.
inline void ForEachJump(const std::vector<std::string>& moves,
                        const std::function<void(int, int, int, int)>& jump) {
    for (const std::string& move : moves) {
        const std::vector<int> squares = NumbersOf(move);
        for (size_t i = 1; i < squares.size(); ++i) {
            const auto [fromRow, fromCol] = RowColOf(squares[i - 1]);
            const auto [toRow, toCol] = RowColOf(squares[i]);
            jump(fromCol, fromRow, toCol, toRow);
        }
    }
}

// The tags, and the moves of the move text without numbers and result.
struct TPdnGame {
    std::map<std::string, std::string> Tags;
    std::vector<std::string> Moves;
};

inline TPdnGame ReadPdn(const std::string& text) {
    TPdnGame game;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("[")) {
            const size_t space = line.find(' ');
            std::string value;
            for (size_t i = line.find('"') + 1; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\') ++i;
                value += line[i];
            }
            game.Tags[line.substr(1, space - 1)] = value;
            continue;
        }
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            if (word.ends_with(".") || word == "1-0" || word == "0-1" || word == "1/2-1/2" ||
                word == "*")
                continue;
            game.Moves.push_back(word);
        }
    }
    return game;
}

// A whole game from the starting position with a double capture (6x15x24), Black crowned by
// 24x31 (the new king takes back on 31x24), and Black winning when White has nothing left to
// move. The crowning is the 23rd move.
inline const std::vector<std::string> WholeGame{
    "9-13",  "23-18", "11-15", "18x11", "8x15",  "27-23", "4-8",   "24-19",   "15x24",
    "28x19", "5-9",   "22-17", "13x22", "26x17", "10-14", "17x10", "6x15x24", "23-19",
    "12-16", "19x12", "7-10",  "31-27", "24x31", "32-27", "31x24", "25-22",   "2-6",
    "30-26", "9-14",  "26-23", "24-27", "23-18", "14x23", "22-17", "8-11",    "29-25",
    "11-15", "12-8",  "3x12",  "17-13", "27-32", "25-22", "12-16", "22-18",   "15x22",
    "13-9",  "6x13",  "21-17", "16-19", "17-14", "10x17"};
