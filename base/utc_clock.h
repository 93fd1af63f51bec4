// The time in UTC as the system clock tells it, and the seam where tests put a fixed clock.
#pragma once

#include <functional>

struct TUtcTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    bool operator==(const TUtcTime&) const = default;
};
using TUtcClock = std::function<TUtcTime()>;
TUtcTime SystemUtcTime();
