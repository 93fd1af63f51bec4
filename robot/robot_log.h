// The robot station's log: one line per event on standard output, so that it can run as a
// service whose journal tells who called and what happened.
#pragma once

#include "base/utc_clock.h"

#include <string>
#include <string_view>

// "2026-12-24 21:30:05Z N0ABC-7: link on port 1". The caller is "-" while nobody is linked;
// control characters in the caller or the event (from a caller's text) are shown as "?", so
// that every event stays one line.
std::string RobotLogLine(const TUtcTime& time, std::string_view caller, std::string_view event);
