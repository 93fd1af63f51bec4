// The input of the AT-SPI probes: their checks write one command a line on standard input,
// such as "key up" or "receive B6 A5", and "quit" at the end.
#pragma once

#include <Qt>

#include <iostream>
#include <optional>
#include <string>

// A line cut at its first space: "receive" and "B6 A5".
struct TProbeCommand {
    std::string Command;
    std::string Rest;
};

// The next command on standard input; none at its end or on "quit".
inline std::optional<TProbeCommand> ReadProbeCommand() {
    std::string line;
    if (!std::getline(std::cin, line) || line == "quit") return std::nullopt;
    const auto space = line.find(' ');
    return TProbeCommand{line.substr(0, space),
                         space == std::string::npos ? "" : line.substr(space + 1)};
}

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
