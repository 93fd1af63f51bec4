// INI files: reading with defaults, Windows profile semantics of writing, atomic saves.
#include "base/ini_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class IniFolder : public testing::Test {
  protected:
    // Must stand before Folder, which is bound to its Path: members are initialised in the order
    // in which they are declared.
    TTempFolder Temp{"ini"};
    const fs::path& Folder = Temp.Path;
};

} // namespace

TEST(IniRead, IntegersFollowTheProfileRules) {
    struct Case {
        const char* value;
        int32_t expected;
    };
    // The rows expecting -7, the default passed below, are values refused as a whole: no leading
    // digits are taken from "12abc". Decimals must fit 32 signed bits, so 2147483648 is refused.
    // Hexadecimal, after 0x or $, may fill all 32 bits and wraps, so $FFFFFFFF is -1, while
    // $100000000 is one digit too long. A sign goes before the prefix, as in "-$10".
    const Case cases[] = {
        {"8000", 8000},
        {"  8000", 8000},
        {"+42", 42},
        {"-17", -17},
        {"0x1F40", 8000},
        {"0X1f40", 8000},
        {"$1F40", 8000},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", -7},
        {"99999999999", -7},
        {"yes", -7},
        {"", -7},
        {"12abc", -7},
        {"0x", -7},
        {"$", -7},
        {"-", -7},
        {"1 2", -7},
        {"0x1G", -7},
        {"$100000000", -7},
        {"007", 7},
    };
    for (const auto& c : cases) {
        TIniFile ini = TIniFile::FromText(std::string("[S]\r\nK=") + c.value + "\r\n");
        EXPECT_EQ(ini.ReadInteger("S", "K", -7), c.expected) << '"' << c.value << '"';
    }
}

TEST(IniRead, BooleansAreIntegersAndAnythingButZeroIsTrue) {
    struct Case {
        const char* value;
        bool defaultValue;
        bool expected;
    };
    // For values that are numbers the default is the opposite of the expected result, so returning
    // the default would fail. "yes" and "true" are not numbers and give back the default.
    const Case cases[] = {
        {"1", false, true},    {"0", true, false},  {"5", false, true},     {"-1", false, true},
        {"yes", false, false}, {"yes", true, true}, {"true", false, false}, {"$0", true, false},
    };
    for (const auto& c : cases) {
        TIniFile ini = TIniFile::FromText(std::string("[S]\nB=") + c.value + "\n");
        EXPECT_EQ(ini.ReadBool("S", "B", c.defaultValue), c.expected) << '"' << c.value << '"';
    }
}

TEST(IniRead, MissingSectionsAndKeysGiveTheDefaults) {
    TIniFile ini = TIniFile::FromText("[Game]\nBoardInfo=abc\n[Other]\nKey=1\n");
    EXPECT_EQ(ini.ReadString("Nope", "BoardInfo", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("Game", "Key", "dflt"), "dflt"); // Key lives in another section
    EXPECT_EQ(ini.ReadInteger("Game", "Missing", 10), 10);
    EXPECT_TRUE(ini.ReadBool("Game", "Missing", true));
}

TEST(IniRead, NamesMatchWithoutRegardToCaseAndBlanks) {
    // Blanks inside the brackets and around the key and the value are dropped, and section and key
    // are compared without case.
    TIniFile ini = TIniFile::FromText("[ tnc SETUP ]\r\n  agwport = 8001 \r\nAGWHost=host\r\n");
    EXPECT_EQ(ini.ReadInteger("TNC setup", "AGWPort", 0), 8001);
    EXPECT_EQ(ini.ReadString("TNC SETUP", "agwhost", ""), "host");
}

TEST(IniRead, ValuesAreTrimmedAndLoseOnePairOfQuotes) {
    // A line is split at its first "=", so "E==x" gives "=x". Quotes go only as a pair around the
    // value; the single one in C stays.
    TIniFile ini = TIniFile::FromText("[S]\nA=  two words  \nB=\"quoted\"\nC=\"open\nD=\nE==x\n");
    EXPECT_EQ(ini.ReadString("S", "A", "-"), "two words");
    EXPECT_EQ(ini.ReadString("S", "B", "-"), "quoted");
    EXPECT_EQ(ini.ReadString("S", "C", "-"), "\"open");
    EXPECT_EQ(ini.ReadString("S", "D", "-"), ""); // present but empty is not missing
    EXPECT_EQ(ini.ReadString("S", "E", "-"), "=x");
}

TEST(IniRead, FirstOccurrenceWins) {
    // [S] and [s] name the same section, and of its three K lines the topmost counts.
    TIniFile ini = TIniFile::FromText("[S]\nK=1\nK=2\n[s]\nK=3\n");
    EXPECT_EQ(ini.ReadInteger("S", "K", 0), 1);
}

TEST(IniRead, LfAndCrlfFilesReadTheSame) {
    TIniFile lf = TIniFile::FromText("[S]\nK=v\nL=w");
    TIniFile crlf = TIniFile::FromText("[S]\r\nK=v\r\nL=w\r\n");
    EXPECT_EQ(lf.ReadString("S", "K", ""), "v");
    EXPECT_EQ(lf.ReadString("S", "L", ""), "w");
    EXPECT_EQ(crlf.ReadString("S", "K", ""), "v");
    EXPECT_EQ(crlf.ReadString("S", "L", ""), "w");
    // The text comes out the same as well: line ends become CR LF, and the last line gets one even
    // where the input had none.
    EXPECT_EQ(lf.Text(), crlf.Text());
}

TEST(IniWrite, KeysAreRewrittenInPlaceAndNewOnesAppendedToTheirSection) {
    // The note and the line without "=" must come through unchanged, because a write touches just
    // its own key's line.
    TIniFile ini = TIniFile::FromText("; my notes\n[A]\nx=1\nkeep me\n\n[B]\ny=2\n");
    ini.WriteInteger("a", "X", 5);    // in place, with the name as written now
    ini.WriteString("A", "z", "new"); // end of [A], before its blank line
    ini.WriteBool("C", "flag", true); // new section at the end of the file
    ini.WriteString("B", "y", "two");
    EXPECT_EQ(ini.Text(), "; my notes\r\n[A]\r\nX=5\r\nkeep me\r\nz=new\r\n\r\n[B]\r\ny=two\r\n"
                          "[C]\r\nflag=1\r\n");
}

TEST(IniWrite, WrittenValuesReadBack) {
    TIniFile ini;
    ini.WriteInteger("S", "Neg", -12);
    ini.WriteBool("S", "No", false);
    ini.WriteString("S", "Text", "WIDE1-1, RELAY");
    // The defaults differ from the written values here and below, so a key that was not found
    // cannot pass as read back.
    EXPECT_EQ(ini.ReadInteger("S", "Neg", 0), -12);
    EXPECT_FALSE(ini.ReadBool("S", "No", true));
    EXPECT_EQ(ini.ReadString("S", "Text", ""), "WIDE1-1, RELAY");
}

// Reading takes off a pair of quotes around a value, so a value with quotes of its own has to be
// written in a form that survives this. Lone and unmatched quotes must come back unchanged too.
TEST(IniWrite, AValueInItsOwnQuotesReadsBackWithThem) {
    TIniFile ini;
    for (const char* value : {"'127.0.0.1'", "\"N0CALL\"", "'", "\"x'", "''"}) {
        ini.WriteString("S", "Host", value);
        // Goes through the text form, as a saved and reloaded file would, instead of asking the
        // object that was just written to.
        EXPECT_EQ(TIniFile::FromText(ini.Text()).ReadString("S", "Host", "none"), value) << value;
    }
}

TEST(IniWrite, LineBreaksInAValueCannotAddKeysOrSections) {
    TIniFile ini;
    // The line breaks are removed and the rest is joined, so the value stays on its one line and
    // "[Evil]" and "K=1" remain plain text within it.
    ini.WriteString("S", "Call", "N0CALL\r\n[Evil]\nK=1");
    TIniFile back = TIniFile::FromText(ini.Text());
    EXPECT_EQ(back.ReadString("Evil", "K", "none"), "none");
    EXPECT_EQ(back.ReadString("S", "Call", ""), "N0CALL[Evil]K=1");
}

TEST_F(IniFolder, MissingFileReadsAsEmpty) {
    TIniFile ini((Folder / "absent.ini").string());
    EXPECT_EQ(ini.Text(), "");
    EXPECT_EQ(ini.ReadString("S", "K", "d"), "d");
}

TEST_F(IniFolder, SaveWritesCrlfAndKeepsUnknownLines) {
    const fs::path path = Folder / "a.ini";
    Temp.Write("a.ini", "# comment\n[S]\nOld=1\ngarbage line\n");
    TIniFile ini(path.string());
    ini.WriteString("S", "New", "v");
    ini.Save();
    EXPECT_EQ(Temp.Read("a.ini"), "# comment\r\n[S]\r\nOld=1\r\ngarbage line\r\nNew=v\r\n");
    // One entry in the folder means that the save left no temporary file beside a.ini.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

TEST_F(IniFolder, FailedSaveLeavesTheOldFileAndNamesIt) {
    const fs::path path = Folder / "a.ini";
    Temp.Write("a.ini", "[S]\nK=old\n");
    TIniFile ini(path.string());
    ini.WriteString("S", "K", "new");
    try {
        // Lives inside the try block, so it is destroyed before the handler and the checks after
        // it run.
        const TFileSizeLimit fullDisk(4);
        ini.Save();
        FAIL() << "the save should fail";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
    // The old file must be the same to the byte, with its LF line ends: the failed save may not
    // have begun to rewrite it.
    EXPECT_EQ(Temp.Read("a.ini"), "[S]\nK=old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

TEST_F(IniFolder, FailedRenameRemovesTheTemporaryFile) {
    const fs::path path = Folder / "a.ini";
    fs::create_directory(path);
    fs::create_directory(path / "inside"); // a non-empty folder cannot be replaced by a file
    TIniFile ini;
    ini.WriteString("S", "K", "v");
    // Here the target is a folder that cannot be replaced, so the save fails at putting the new
    // file in place, a later step than in the test above.
    EXPECT_THROW(ini.SaveAs(path.string()), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    // Just the folder named a.ini may remain; a second entry would be the temporary file left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}
