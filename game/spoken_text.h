// What a screen reader says about the board: the moves, the game's events and the squares.
// The words are the ones a sighted operator reads off the board: square names with the file
// letter in capitals and the rank digit, as on the board's edge and on the link.
//
// A move: "<Colour> <from> to <to>", then ", takes <jumped>" for a jump and ", crowned" after a
// move that made a king:
//   "Black B6 to A5", "White C3 to E5, takes D4", "White D6 to B8, takes C7, crowned".
// Every move starts the same way, so the listener hears where the piece went first and then
// what it cost the other side.
#pragma once

#include "game/board.h"

#include <cstdint>
#include <string>

// "C3" for column 2, row 5.
std::string SquareName(int col, int row);
// "White" or "Black".
std::string ColourName(uint8_t colour);
// "white man", "black king", "empty".
std::string PieceName(uint8_t code);

// One step or jump of a colour; crowned when a man became a king by it.
std::string SpokenMove(uint8_t colour, int fromCol, int fromRow, int toCol, int toRow,
                       bool crowned);
// The last move applied to the game, told from the game after it: the colour and whether it
// crowned come from the piece now on the to-square, so call it right after the move.
std::string SpokenLastMove(const TGame& after, uint8_t pieceBefore);

// A board cell as a table cell names it: "C3, white man", "D4, empty",
// "F6, black king, last move"; "picked up" for the piece in hand, "target" for a square it
// may go to.
struct TCellFacts {
    bool LastMove = false; // the from- or to-square of the last move
    bool PickedUp = false;
    bool Target = false;
};
std::string SpokenCell(int col, int row, uint8_t code, const TCellFacts& facts);

// Whose move it is after a move that passed the turn: "White to move".
std::string SpokenTurn(uint8_t colour);

// The game's events as said once: "Game started", "Game stopped", "Game over, White wins",
// "Link with N0ABC", "Link closed", "Picked up C3", "Put back on C3".
std::string SpokenGameStarted();
std::string SpokenGameStopped();
std::string SpokenGameOver(uint8_t winner);
std::string SpokenLinkUp(const std::string& remoteCall);
std::string SpokenLinkDown();
std::string SpokenPickedUp(int col, int row);
std::string SpokenPutBack(int col, int row);
// The piece in hand after a jump that can go on cannot be put back, nor another one played:
// "The capture goes on from F4".
std::string SpokenCaptureGoesOn(int col, int row);
// An event line of the chat as said: "*** N0ABC started the game" is "N0ABC started the game".
std::string SpokenEvent(const std::string& eventLine);
// A chat line from the other station: "N0ABC says: hello", or the text alone without a call.
std::string SpokenChat(const std::string& fromCall, const std::string& text);
