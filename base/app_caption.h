// The program's name and version as every window and box shows it in its title.
#pragma once

inline constexpr const char* AppCaption = "QUORVELANTE - Ver 0.06b";
