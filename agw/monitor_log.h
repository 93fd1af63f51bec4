// The monitor log: one line per frame the engine's monitor reports, the newest 5,000 kept
// whether or not a window shows them, with the filter and the pause of the view that reads
// them. Plain bytes (Latin-1), no Qt; the clock is passed in.
#pragma once

#include "agw/ax25_agw.h"
#include "base/utc_clock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TMonitorLine {
    uint64_t Serial = 0; // counts every line ever added, from 1; a view remembers how far it got
    char Kind = 0;       // the engine's kind letter: 'U', 'I', 'S', 'T' or 'K'
    bool Own = false;    // sent by this station: kind 'T', or from one of its callsigns
    std::string Text;    // "03:14:18Z 1:Fm N0AAA To N0BBB <UA F=1 >[03:14:18] text"
};

// Kinds of frames the engine's monitor sends: unconnected ("U"), information ("I"),
// supervisory and other connected frames ("S"), what it transmitted itself ("T") and raw
// frames ("K").
bool IsMonitorKind(char kind);

// The line of one monitored frame, without the time: the engine's monitor line and the
// frame's text after it, control bytes as dots, cut to MonitorLineMax bytes.
std::string MonitorLineText(const TAGWFrame& frame);
inline constexpr size_t MonitorLineMax = 4096;

// Bytes below 32, 127 and 128 to 159 become "."; the other Latin-1 bytes stay.
std::string DottedText(std::string_view bytes);

// "03:14:18Z": the time of day in UTC; the line of the frame follows after a blank.
std::string MonitorStamp(const TUtcTime& time);

class TMonitorLog {
  public:
    static constexpr size_t MaxLines = 5000;

    explicit TMonitorLog(TUtcClock clock);

    // Frames sent under these callsigns (compared without case and without "-0") are marked
    // as this station's own, whatever kind the engine gives them.
    void SetOwnCallsigns(std::vector<std::string> calls);
    // Takes one frame as the engine reported it; false, and nothing kept, when it is not a
    // monitored frame. The oldest line goes when MaxLines are kept.
    bool Add(const TAGWFrame& frame);
    void Clear();

    // Oldest first; at most MaxLines.
    size_t Count() const { return Size; }
    const TMonitorLine& Line(size_t index) const;

    // The view's side. A filter (callsign or any text, without case) chooses the lines shown;
    // an empty one shows all.
    void SetFilter(std::string filter);
    const std::string& Filter() const { return FilterText; }
    bool Matches(const TMonitorLine& line) const;
    // While paused the view takes no new lines; they stay here (within the bound) until it
    // is resumed.
    void SetPaused(bool paused) { IsPaused = paused; }
    bool Paused() const { return IsPaused; }
    // The kept lines the view has already taken that match the filter, oldest first: what it
    // shows after the filter changed.
    std::vector<const TMonitorLine*> ShownLines() const;
    // The lines added since the view last took lines that match the filter, oldest first;
    // nothing while paused. They count as taken from now on.
    std::vector<const TMonitorLine*> TakeNewLines();
    // Whether lines wait to be taken.
    bool HasNewLines() const { return !IsPaused && Taken + 1 < NextSerial; }

    // Called after every line added and after Clear; the window batches its work from here.
    std::function<void()> Changed;

  private:
    const TMonitorLine& FromOldest(size_t index) const;
    // Index, from the oldest kept, of the first line with a serial above `serial`.
    size_t FirstAfter(uint64_t serial) const;
    bool IsOwnCall(const std::string& call) const;

    TUtcClock Clock;
    std::vector<std::string> OwnCalls; // upper case, without "-0"
    // A ring: Head is the oldest line once the ring is full.
    std::vector<TMonitorLine> Ring;
    size_t Head = 0;
    size_t Size = 0;
    uint64_t NextSerial = 1;
    uint64_t Taken = 0; // the serial of the last line the view took (or passed over)
    std::string FilterText;
    bool IsPaused = false;
};
