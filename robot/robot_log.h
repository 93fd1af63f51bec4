// The robot station's log: one line per event on standard output, so that it can run as a
// service whose journal tells who called and what happened.
#pragma once

#include "base/utc_clock.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// "2026-12-24 21:30:05Z N0ABC-7: link on port 1". The caller is "-" while nobody is linked.
// What a caller sent is shown, not obeyed: bytes that do not print (0x00 to 0x1F, 0x7F, 0x80
// to 0x9F, among them the terminal's 8-bit CSI 0x9B) are shown as ".", the other bytes of
// Latin-1 as their characters in UTF-8, and an event longer than RobotLogEventLength bytes
// is cut there and ends with "...". So every event stays one short line.
inline constexpr size_t RobotLogEventLength = 200;
std::string RobotLogLine(const TUtcTime& time, std::string_view caller, std::string_view event);

// The log as it is written: a line that repeats one of the last few (its time aside) is
// counted instead of written, and the count is written once, when another line comes or at
// the latest SummaryMs after the first repeat; a line repeated once is written as it was. A callsign the engine refuses every second, or
// a caller who sends the same line ten thousand times, writes a few lines an hour, not a few
// hundred a minute.
class TRobotLog {
  public:
    using TSink = std::function<void(const std::string& line)>;
    static constexpr size_t Window = 10;
    static constexpr int64_t SummaryMs = 10 * 60 * 1000;

    explicit TRobotLog(TSink sink) : Sink(std::move(sink)) {}

    // A line of RobotLogLine's form, at that time of a steady clock.
    void Write(const std::string& line, int64_t now);
    // The counts that are due; a few times a minute at least.
    void Tick(const TUtcTime& time, int64_t now);
    // Every count now, as the program ends.
    void Flush(const TUtcTime& time);

  private:
    struct TRecent {
        std::string Body; // the line without its time
        std::string Last; // the last repeat, time and all
        int Repeats = 0;
        int64_t FirstRepeat = 0;
    };
    void WriteCount(TRecent& recent, const std::string& stamp);

    TSink Sink;
    std::vector<TRecent> Recent; // oldest first
};
