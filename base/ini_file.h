// An INI file with Windows profile semantics, kept as its lines so that a save changes
// only the keys written and leaves every other line as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TIniFile {
  public:
    TIniFile() = default;
    // Reads the file; a missing or unreadable file is an empty one.
    explicit TIniFile(std::string fileName);

    // The file's text, as Save would write it (CRLF line ends).
    static TIniFile FromText(std::string_view text, std::string fileName = {});
    std::string Text() const;
    const std::string& FileName() const { return Name; }

    // Section and key names match without regard to letter case.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // Decimal with blanks before and a sign, or hexadecimal after "$", "0x" or "0X";
    // anything else, or a missing key, gives the default.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // Read as an integer: any value other than 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // A present key is rewritten in place; a new key goes to the end of its section, a new
    // section to the end of the file.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Writes the whole file to a temporary file beside it and renames that over the old one,
    // so a failed save leaves the old file as it was. Throws std::runtime_error naming the file.
    void Save() const;
    void SaveAs(const std::string& fileName) const;

    // Parses an integer the way ReadInteger does; false when the text is not a number.
    static bool ParseInteger(std::string_view text, int32_t& value);
    // The value as WriteString stores it: without line breaks, which would split it into
    // lines that read back as other keys or sections.
    static std::string OneLine(std::string_view value);

  private:
    // Index of the section's header line, or -1.
    int FindSection(std::string_view section) const;
    // Index of the key's line within the section starting after header, or -1.
    int FindKey(int header, std::string_view key) const;
    // One past the last line of the section that holds something.
    size_t SectionEnd(int header) const;

    std::string Name;
    std::vector<std::string> Lines;
};
