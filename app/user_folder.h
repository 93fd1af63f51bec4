// The program's names on the desktop and the user's own folder for it.
#pragma once

#include <string>

// The name of the desktop entry, the icon and the user's folder for this program.
inline constexpr const char* DesktopName = "quorvelante";

// Names the application; called once after the application object is made. Window captions
// stay as they are (no display name is set).
void SetApplicationNames();

// The user's folder for this program (under the user's configuration folder), made when it
// is missing, ending with "/".
std::string UserFolder();
