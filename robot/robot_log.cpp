// The log line formatter and the log that counts repeats.
#include "robot/robot_log.h"

#include <algorithm>
#include <cstdio>

namespace {

// "2026-12-24 21:30:05Z ".
constexpr size_t StampLength = 21;

// Zero padding gives the stamp of a four-digit year exactly StampLength characters, which is where
// Write splits a line.
std::string Stamp(const TUtcTime& t) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02dZ ", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return stamp;
}

// Works byte by byte: 0xE9 becomes 0xC3 0xA9, since 0xE9 >> 6 is 3 and 0xE9 & 0x3F is 0x29.
void AppendPrintable(std::string& line, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
            line += '.';
        } else if (byte < 0x80) {
            line += c;
        } else {
            // The link's text is Latin-1; the journal and the terminal read UTF-8.
            line += static_cast<char>(0xC0 | (byte >> 6));
            line += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
}

} // namespace

std::string RobotLogLine(const TUtcTime& t, std::string_view caller, std::string_view event) {
    std::string line = Stamp(t);
    AppendPrintable(line, caller.empty() ? std::string_view("-") : caller.substr(0, 20));
    line += ": ";
    // The length is judged on the Latin-1 bytes, before conversion, so the cut cannot split a
    // UTF-8 pair.
    const bool cut = event.size() > RobotLogEventLength;
    AppendPrintable(line, event.substr(0, RobotLogEventLength));
    if (cut) line += "...";
    return line;
}

// A single repeat goes out with its own time, a larger count under the given stamp. The entry
// stays in Recent, so a later repeat starts a new count.
void TRobotLog::WriteCount(TRecent& recent, const std::string& stamp) {
    if (recent.Repeats == 0) return;
    if (recent.Repeats == 1)
        Sink(recent.Last);
    else
        Sink(stamp + recent.Body + " (" + std::to_string(recent.Repeats) + " more times)");
    recent.Repeats = 0;
}

void TRobotLog::Write(const std::string& line, int64_t now) {
    const std::string stamp = line.substr(0, std::min(StampLength, line.size()));
    const std::string body = line.substr(stamp.size());
    const auto same = std::find_if(Recent.begin(), Recent.end(),
                                   [&](const TRecent& r) { return r.Body == body; });
    if (same != Recent.end()) {
        // FirstRepeat is set as the count leaves 0 and is not moved by later repeats, so a steady
        // stream cannot put off the summary in Tick.
        if (same->Repeats++ == 0) same->FirstRepeat = now;
        same->Last = line;
        return;
    }
    // Something new: the counts so far come first, so that the log keeps its order.
    for (TRecent& recent : Recent)
        WriteCount(recent, stamp);
    Sink(line);
    // The oldest entry can go without losing a count, as the loop above has just written them all.
    if (Recent.size() == Window) Recent.erase(Recent.begin());
    Recent.push_back({body, {}, 0, 0});
}

// now must come from the same clock as in Write; time serves just for the stamp.
void TRobotLog::Tick(const TUtcTime& time, int64_t now) {
    for (TRecent& recent : Recent)
        if (recent.Repeats > 0 && now - recent.FirstRepeat >= SummaryMs)
            WriteCount(recent, Stamp(time));
}

void TRobotLog::Flush(const TUtcTime& time) {
    for (TRecent& recent : Recent)
        WriteCount(recent, Stamp(time));
}
