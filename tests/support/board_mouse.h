// The board driven through the station's mouse handlers, square by square: the pixel centre
// of a named square on a board turned by the reverse mask, and a drag from one square to
// another. Header-only, no Qt.
#pragma once

#include "app/station.h"
#include "position_builder.h"

#include <string>

// The pixel centre, across or down, of board column or row index on a board turned by mask
// (0 or 7): the 20-pixel frame, then squares of 49 pixels.
inline int SquareCentre(int index, int mask) {
    return 44 + 49 * (index ^ mask);
}

// The centre of a named square on the screen, for a board turned by mask.
inline int CentreX(const std::string& name, int mask) {
    return SquareCentre(Sq(name).Col, mask);
}
inline int CentreY(const std::string& name, int mask) {
    return SquareCentre(Sq(name).Row, mask);
}

// Drags with the station's mouse handlers from one square's centre to another's.
inline void Drag(TStation& s, const std::string& from, const std::string& to) {
    s.BoardImageMouseDown(true, CentreX(from, s.Settings.ReverseMask),
                          CentreY(from, s.Settings.ReverseMask));
    s.BoardImageMouseMove(true, CentreX(to, s.Settings.ReverseMask),
                          CentreY(to, s.Settings.ReverseMask));
    s.BoardImageMouseUp(false, CentreX(to, s.Settings.ReverseMask),
                        CentreY(to, s.Settings.ReverseMask));
}
