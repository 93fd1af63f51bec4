// The position and the shared game facts, with their 70-character text form.
#pragma once

#include "game/move_step.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum TPieceCode : uint8_t { pcEmpty = 0, BlackMan = 1, BlackKing = 2, WhiteMan = 3, WhiteKing = 4 };

constexpr uint8_t cWhite = 0;
constexpr uint8_t cBlack = 1;

using TBoard = std::array<uint8_t, 64>;

// Index of a square: row 0 is rank 8, column 0 is file A.
constexpr int SquareIndex(int row, int col) {
    return row * 8 + col;
}

// -1 for an empty square (or any unknown code), else cWhite or cBlack.
constexpr int PieceColour(uint8_t code) {
    if (code == BlackMan || code == BlackKing) return cBlack;
    if (code == WhiteMan || code == WhiteKing) return cWhite;
    return -1;
}

extern const TBoard InitialBoard;
inline constexpr std::string_view DefaultBoardText =
    "0p0p0p0pp0p0p0p00p0p0p0p0000000000000000P0P0P0P00P0P0P0PP0P0P0P0000000";

struct TGame {
    TBoard Board = InitialBoard;
    // The text form holds it row first: from-row, from-column, to-row, to-column.
    TMoveStep LastMove{};
    uint8_t SideToMove = cWhite;
    uint8_t ServerColour = cWhite;
    uint8_t LocalColour = cWhite;
    uint8_t IsServer = 1;
    uint8_t GameStarted = 0;

    void SetBoardText(std::string_view text);
    std::string GetBoardText() const;
    // The new game's position; the status display is the caller's business.
    void ResetPosition();
    void RecomputeLocalColour();
    // The stored default board text, White to move, whatever the server's colour: a position
    // kept for files, which no game opens with.
    bool IsStoredDefault() const;
    // Which side of the link this station is; LocalColour keeps its value.
    void SetIsServer(uint8_t isServer);

    bool operator==(const TGame&) const = default;
};

// Empty when the text is a board text as the program writes it, else what is wrong with it.
std::string BoardTextFault(std::string_view text);
