// The log line formatter.
#include "robot/robot_log.h"

#include <cstdio>

namespace {

// Formats one log line: RobotLogLine puts the UTC stamp first and passes caller and event through
// AppendPrintable, which tests bytes as unsigned so that those from 128 up are kept as they are.
void AppendPrintable(std::string& line, std::string_view text) {
    for (char c : text)
        line += (static_cast<unsigned char>(c) < 32 || c == 127) ? '?' : c;
}

} // namespace

std::string RobotLogLine(const TUtcTime& t, std::string_view caller, std::string_view event) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02dZ ", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    std::string line = stamp;
    AppendPrintable(line, caller.empty() ? std::string_view("-") : caller);
    line += ": ";
    AppendPrintable(line, event);
    return line;
}
