// The keys the AT-SPI probes press by name, as their checks send them: "key up", "key space".
#pragma once

#include <Qt>

#include <string>

// The Qt key of a name the probes take, 0 for any other name.
inline int KeyOf(const std::string& name) {
    if (name == "up") return Qt::Key_Up;
    if (name == "down") return Qt::Key_Down;
    if (name == "left") return Qt::Key_Left;
    if (name == "right") return Qt::Key_Right;
    if (name == "space") return Qt::Key_Space;
    if (name == "escape") return Qt::Key_Escape;
    return 0;
}
