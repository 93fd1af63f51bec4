// The heard list: the stations whose beacons were picked up from the engine's monitor,
// newest first, one entry per callsign and port, at most the newest 10,000. Plain values, no
// clock of its own.
#pragma once

#include "base/utc_clock.h"

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct HeardEntry {
    std::string Callsign;
    std::string Digipeaters; // as the monitor line names them, "*" marks included
    std::string Port;        // 1-based, in decimal
    std::string HeardTime;   // UTC, made by FormatHeardTime
    std::string ViaMark;     // "*" while every beacon on this port came through a repeater
    std::string Version;     // the beacon text: the other program's tag
    bool operator==(const HeardEntry&) const = default;
};

// "05.01.2026 07:03:09": day, month, year, then the time of day, all but the year two digits.
std::string FormatHeardTime(const TUtcTime& time);

// The entry a monitored frame makes, without its time, or nothing when the frame is not a
// beacon of this program from a valid callsign. The monitor text is the engine's monitor
// line, a carriage return, then the frame's own text.
std::optional<HeardEntry> ReadHeardBeacon(const std::string& portText, const std::string& fromCall,
                                          std::string_view monitorText);

class THeardList {
  public:
    // Anyone on the air can send beacons under ever new callsigns: beyond this many entries the
    // oldest one goes.
    static constexpr size_t MaxEntries = 10000;

    // Puts the entry at the front in place of the older one of its callsign and port; the mark
    // stays only while none of those was heard without it. Takes the same time however long
    // the list is.
    void Add(HeardEntry entry);
    // Newest first.
    const std::list<HeardEntry>& Entries() const { return List; }
    size_t Count() const { return List.size(); }

    // "List of players (N stns)".
    std::string Caption() const;
    // The list as plain text with CR LF line ends; empty for an empty list.
    std::string ClipboardText() const;

  private:
    using TKey = std::pair<std::string, std::string>; // callsign, port
    struct TKeyHash {
        size_t operator()(const TKey& key) const;
    };
    std::list<HeardEntry> List;
    // Where each callsign and port stands in the list.
    std::unordered_map<TKey, std::list<HeardEntry>::iterator, TKeyHash> Index;
};
