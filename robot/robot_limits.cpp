// The bounds the robot keeps against its callers.
#include "robot/robot_limits.h"

namespace {

// Year 2001, month 2, day 3 gives 20010203; TGameQuota only compares these for equality.
int DayOf(const TUtcTime& t) {
    return (t.Year * 100 + t.Month) * 100 + t.Day;
}

} // namespace

void TSilenceWatch::LinkUp(int64_t now) {
    Watching = true;
    HasTag = false;
    Last = now;
}

void TSilenceWatch::Tagged(int64_t now) {
    HasTag = true;
    // The idle time runs from the tag, not from the link's start.
    Last = now;
}

void TSilenceWatch::Heard(int64_t now) {
    // Before the tag only the tag counts.
    if (HasTag) Last = now;
}

TSilenceWatch::TDue TSilenceWatch::Tick(int64_t now) {
    if (!Watching) return TDue::Nothing;
    if (!HasTag && now - Last >= TagWaitMs) {
        // Watching ends before the answer is given, so the next Tick does not report it again.
        Watching = false;
        return TDue::NoTag;
    }
    if (HasTag && now - Last >= IdleMs) {
        Watching = false;
        return TDue::Idle;
    }
    return TDue::Nothing;
}

bool TRepeatLimit::Allow(int key, int64_t now) {
    const auto last = Last.find(key);
    // A refusal leaves the stored time alone, so steady repeats still get an answer: allowed at 0,
    // refused at 4999, allowed at 5000.
    if (last != Last.end() && now - last->second < IntervalMs) return false;
    Last[key] = now;
    return true;
}

TChatBound::TFit TChatBound::Fit(size_t queued, size_t line) {
    // With 4000 bytes queued, a line of 96 fits and one of 97 is dropped.
    if (queued + line <= LimitBytes) return TFit::Queue;
    return ++Dropped == 1 ? TFit::DropFirst : TFit::Drop;
}

TGameQuota::TRefusal TGameQuota::Check(const std::string& callsign, const TUtcTime& today) const {
    if (OnLink >= PerLink) return TRefusal::Link;
    // Counts of another day are ignored here and cleared only in Count, which keeps Check const.
    if (DayOf(today) != Day) return TRefusal::None;
    const auto count = Today.find(callsign);
    return count != Today.end() && count->second >= PerDay ? TRefusal::Day : TRefusal::None;
}

void TGameQuota::Count(const std::string& callsign, const TUtcTime& today) {
    if (DayOf(today) != Day) {
        // The callers of other days count no more.
        Today.clear();
        Day = DayOf(today);
    }
    ++OnLink;
    ++Today[callsign];
}
