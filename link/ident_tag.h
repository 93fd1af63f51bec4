// The identification tag: what two programs say first on a link, and what a beacon carries.
#pragma once

inline constexpr const char* IdentTag = "[QUORVELANTE-0.06b]";
// The start of the tag that every version of the program sends; the rest is not examined.
inline constexpr const char* TagPrefix = "[QUORVELANTE";
