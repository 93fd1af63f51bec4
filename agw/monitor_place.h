// Where the Monitor window stands, as the settings file keeps it in its [View] section under
// the keys below. Plain values: the station reads and writes them, the window takes them.
#pragma once

struct TMonitorPlace {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TMonitorPlace&) const = default;
};
inline constexpr const char* MonitorLeftKey = "MonitorLeft";
inline constexpr const char* MonitorTopKey = "MonitorTop";
inline constexpr const char* MonitorWidthKey = "MonitorWidth";
inline constexpr const char* MonitorHeightKey = "MonitorHeight";
