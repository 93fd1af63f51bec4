// A board that faces its operator: when the colour this station plays changes, the board
// turns so that the own pieces are at the bottom (Black's player sees it turned by 180
// degrees). A turn by hand stays until the colour changes again.
#pragma once

#include "game/board.h"

struct TBoardFacing {
    // The colour the board was last turned for, or found at start-up.
    uint8_t FacedColour = cWhite;

    // Takes the colour as it is now, without turning: at start-up the saved turn holds.
    void Settle(uint8_t localColour) { FacedColour = localColour; }
    // Turns the mask towards a colour that changed; true when the mask changed.
    bool Face(uint8_t localColour, uint8_t& reverseMask) {
        if (localColour == FacedColour) return false;
        FacedColour = localColour;
        const uint8_t facing = localColour == cBlack ? 7 : 0;
        const bool turned = reverseMask != facing;
        reverseMask = facing;
        return turned;
    }
};
