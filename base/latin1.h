// Text that crosses the link or goes into frames is one byte per character (Latin-1): the
// core holds those bytes, and the windows convert here, in both directions.
#pragma once

#include <QList>
#include <QString>

#include <string>

// Every byte shows as the Latin-1 character of its value, 0x80 to 0xFF included.
inline QString FromLatin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// One byte per character; a character outside Latin-1 goes out as "?", one for each.
inline std::string ToLatin1(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (const char32_t c : text.toUcs4())
        bytes += c <= 0xFF ? static_cast<char>(c) : '?';
    return bytes;
}
