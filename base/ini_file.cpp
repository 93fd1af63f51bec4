// INI files with Windows profile semantics, saved atomically.
#include "base/ini_file.h"
#include "base/text.h"
#include "base/whole_file.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds only A to Z; other bytes, such as accented letters, must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The name of a "[name]" line, or false when the line is no section header.
bool SectionName(std::string_view line, std::string_view& name) {
    // Text behind the first "]" is ignored, so "[Main] x" is the header of "Main". The name is a
    // view into the caller's line and is valid only as long as that line is.
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') return false;
    size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    // The name starts at index 1, so its length is close - 1: in "[Main]" close is 5 and four
    // characters are taken.
    name = Trim(line.substr(1, close - 1));
    return true;
}

// Splits "key=value"; false for a line without "=" or with an empty key.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
    // Splits at the first "=" only, so "a=b=c" is key "a" with value "b=c". An empty value is
    // accepted.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return !key.empty();
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::string TIniFile::OneLine(std::string_view value) {
    std::string out;
    for (char c : value)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

TIniFile::TIniFile(std::string fileName) : Name(std::move(fileName)) {
    std::ifstream in(Name, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    // Only the lines are taken over; Name keeps the path set above, which Save needs even when the
    // file could not be opened.
    Lines = FromText(text.str()).Lines;
}

TIniFile TIniFile::FromText(std::string_view text, std::string fileName) {
    TIniFile file;
    file.Name = std::move(fileName);
    // A line ends at CR LF, LF or a CR alone: a CR kept inside a value could not be written
    // back, so the value would not read back the same after a save.
    while (!text.empty()) {
        size_t end = text.find_first_of("\r\n");
        file.Lines.emplace_back(text.substr(0, end));
        // A last line without a line end is kept. When the text does end with one, the loop stops
        // on the empty rest, so no extra empty line appears and repeated saves do not make the
        // file grow.
        if (end == std::string_view::npos) break;
        const size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
    return file;
}

std::string TIniFile::Text() const {
    std::string out;
    for (const auto& line : Lines) {
        out += line;
        // Every line gets CR LF, the last one too, so a file read with bare LF ends is converted
        // when it is saved.
        out += "\r\n";
    }
    return out;
}

// With duplicate sections the first one is found, for reading and writing alike.
int TIniFile::FindSection(std::string_view section) const {
    std::string_view name;
    for (size_t i = 0; i < Lines.size(); ++i)
        if (SectionName(Lines[i], name) && SameName(name, Trim(section)))
            return static_cast<int>(i);
    return -1;
}

// The header must be a valid index from FindSection; callers handle -1 before calling. The search
// stops at the next header, so a key of the same name in a later section is not found, and of
// duplicate keys the first counts.
int TIniFile::FindKey(int header, std::string_view key) const {
    std::string_view name, k, v;
    for (size_t i = header + 1; i < Lines.size(); ++i) {
        if (SectionName(Lines[i], name)) break;
        if (KeyValue(Lines[i], k, v) && SameName(k, Trim(key))) return static_cast<int>(i);
    }
    return -1;
}

// Blank lines before the next header stay behind the inserted key. With the header at 0, keys at 1
// and 2, a blank line at 3 and a header at 4, the result is 3. A section without content gives
// header + 1.
size_t TIniFile::SectionEnd(int header) const {
    std::string_view name;
    size_t end = header + 1;
    for (size_t i = header + 1; i < Lines.size(); ++i) {
        if (SectionName(Lines[i], name)) break;
        if (!Trim(Lines[i]).empty()) end = i + 1;
    }
    return end;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
    int header = FindSection(section);
    if (header < 0) return std::string(defaultValue);
    int line = FindKey(header, key);
    if (line < 0) return std::string(defaultValue);
    std::string_view k, value;
    // The result needs no check, because FindKey returns only lines that KeyValue has split.
    KeyValue(Lines[line], k, value);
    // As the Windows profile functions do, one pair of enclosing quotes is taken off.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

bool TIniFile::ParseInteger(std::string_view text, int32_t& value) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return false;
    bool negative = false;
    // The index moves past the sign in the same step as the test, so the prefix check below also
    // sees signed hexadecimal such as "-$10", which is -16.
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or a prefix without digits, such as "-" or "0x", is not a number.
    if (i >= text.size()) return false;
    // Hexadecimal covers the full 32 bits ($FFFFFFFF is -1); decimal must fit a signed 32-bit.
    const uint64_t limit = base == 16 ? 0xFFFFFFFFull
                                      : static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) +
                                            (negative ? 1 : 0);
    // Checking the limit after each digit keeps the product below 2^37, well inside 64 bits, for
    // input of any length.
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int digit = base == 16 ? HexValue(text[i])
                               : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        // One foreign character rejects the whole text, a trailing blank included: "12 " fails
        // here, although ReadString has already trimmed an unquoted value.
        if (digit < 0) return false;
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return false;
    }
    uint32_t bits = static_cast<uint32_t>(magnitude);
    // Negating as unsigned avoids signed overflow: for "-2147483648" the bits 0x80000000 stay the
    // same and convert to the smallest int32_t.
    if (negative) bits = 0u - bits;
    // The output is written only on success; a failed parse leaves the caller's variable
    // untouched.
    value = static_cast<int32_t>(bits);
    return true;
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                              int32_t defaultValue) const {
    int32_t value = defaultValue;
    if (!ParseInteger(ReadString(section, key, ""), value)) return defaultValue;
    return value;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // A word such as "true" is no integer, so it gives the default rather than true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Line breaks go first, so that the quote test below sees the text exactly as it will be
    // stored.
    std::string text = OneLine(value);
    // Reading takes one pair of enclosing quotes off; a value that has its own pair gets one
    // more, so that it reads back as it was written.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        text = text.front() + text + text.back();
    std::string line = std::string(Trim(key)) + "=" + text;
    int header = FindSection(section);
    if (header < 0) {
        Lines.push_back("[" + std::string(Trim(section)) + "]");
        Lines.push_back(line);
        return;
    }
    // This is the lookup ReadString uses, so with duplicate keys the line rewritten is the one the
    // next read returns.
    int at = FindKey(header, key);
    if (at >= 0)
        Lines[at] = line;
    else
        Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)), line);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::Save() const {
    SaveAs(Name);
}

void TIniFile::SaveAs(const std::string& fileName) const {
    WriteWholeFile(fileName, Text());
}
