// The bounds an unattended station keeps against callers it cannot trust: how long a silent
// caller may hold the only channel, how much of the caller's bytes it answers, and how many
// games one caller may start. Plain values; the robot hands them the time (milliseconds of its
// steady clock, or the UTC day) and acts on what they say.
#pragma once

#include "base/utc_clock.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// A caller who holds the link and says nothing keeps every other caller away. The link is
// ended after TagWaitMs without the game tag, and after the idle time without a message of
// the caller's (a move, a chat line, a command); empty lines, which a program sends to keep an
// idle link checked, are not the caller's.
class TSilenceWatch {
  public:
    static constexpr int64_t TagWaitMs = 60 * 1000;

    enum class TDue : uint8_t { Nothing, NoTag, Idle };

    explicit TSilenceWatch(int64_t idleMs) : IdleMs(idleMs) {}

    void LinkUp(int64_t now);
    void Tagged(int64_t now);
    void Heard(int64_t now);
    void LinkDown() { Watching = false; }
    // Once per link: what is due now. After NoTag or Idle it watches no more.
    TDue Tick(int64_t now);

  private:
    int64_t IdleMs;
    bool Watching = false;
    bool HasTag = false;
    int64_t Last = 0;
};

// A command answered again within IntervalMs of its last answer is dropped: ten thousand
// "help" lines get one answer per interval, not ten thousand.
class TRepeatLimit {
  public:
    static constexpr int64_t IntervalMs = 5000;

    // True when the thing of that key may be answered now; then it counts as answered.
    bool Allow(int key, int64_t now);
    // The next one of that key is answered whenever it comes.
    void Forget(int key) { Last.erase(key); }
    void Clear() { Last.clear(); }

  private:
    std::map<int, int64_t> Last;
};

// The chat the robot queues on a link stays below a bound of bytes: the game's own messages
// (tag, board, moves, commands) always go, but a chat line that would make the queue longer
// than LimitBytes is dropped, the newest first, so what is queued goes out whole and in order.
class TChatBound {
  public:
    static constexpr size_t LimitBytes = 4096;

    enum class TFit : uint8_t { Queue, Drop, DropFirst };

    // For a line of that length with the link's queue that long now. DropFirst for the first
    // line dropped on the link, which the robot logs; Drop for the later ones.
    TFit Fit(size_t queued, size_t line);
    void NewLink() { Dropped = 0; }
    size_t DroppedLines() const { return Dropped; }

  private:
    size_t Dropped = 0;
};

// At most PerLink games on one link and a number a day (UTC) for one callsign: a caller who
// starts games without playing them fills the records folder. A game taken up again after a
// call back is no new game.
class TGameQuota {
  public:
    static constexpr int PerLink = 20;
    static constexpr int DefaultPerDay = 50;

    enum class TRefusal : uint8_t { None, Link, Day };

    explicit TGameQuota(int perDay) : PerDay(perDay) {}

    void NewLink() { OnLink = 0; }
    // Whether that callsign may start a game today; None when it may.
    TRefusal Check(const std::string& callsign, const TUtcTime& today) const;
    // A game begins: it counts.
    void Count(const std::string& callsign, const TUtcTime& today);
    int PerDayLimit() const { return PerDay; }

  private:
    int PerDay;
    int OnLink = 0;
    int Day = 0; // year, month, day as one number; the counts are of that day
    std::map<std::string, int> Today;
};
