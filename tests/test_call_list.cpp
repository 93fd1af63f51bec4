// The call list file: reading lines with or without their separators, writing the whole list
// so that a failed write leaves the old file, and finding a callsign whatever its letter case.
#include "dialogs/call_list.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Temp has to be declared before Folder and Path, because members are initialised in that order
// and both are taken from it.
struct CallListFile : ::testing::Test {
    TTempFolder Temp{"call_list"};
    const fs::path& Folder = Temp.Path;
    const std::string Path = Temp.File("callto.lst").string();
    void Write(const std::string& text) const { Temp.Write("callto.lst", text); }
    std::string Read() const { return Temp.Read("callto.lst"); }
};

struct TLineCase {
    const char* Line;
    std::vector<TCallListEntry> Entries;
};

// A line is a callsign and a path, each ended by a semicolon. Spaces around a field are cut but
// those inside it stay, anything after the second semicolon is ignored, and a line without a
// callsign gives no entry.
TEST_F(CallListFile, LinesAreReadAsFarAsTheirSeparatorsGo) {
    const std::vector<TLineCase> cases{
        {"NOCALL;WIDE1-1;\r\n", {{"NOCALL", "WIDE1-1"}}},
        {"NOCALL;;\r\n", {{"NOCALL", ""}}},
        {"  NOCALL  ;  WIDE1-1 , RELAY  ;\r\n", {{"NOCALL", "WIDE1-1 , RELAY"}}},
        {"NOCALL;WIDE1-1;extra;fields\r\n", {{"NOCALL", "WIDE1-1"}}},
        {"NOCALL\r\n", {{"NOCALL", ""}}},
        {"NOCALL;WIDE1-1\r\n", {{"NOCALL", "WIDE1-1"}}},
        {"NOCALL;WIDE1-1", {{"NOCALL", "WIDE1-1"}}},
        {"NOCALL;WIDE1-1;\n", {{"NOCALL", "WIDE1-1"}}},
        {";WIDE1-1;\r\n", {}},
        {"   \r\n", {}},
        {"\r\n\r\n", {}},
        {"", {}},
    };
    for (const TLineCase& c : cases) {
        Write(c.Line);
        EXPECT_EQ(LoadCallList(Path), c.Entries) << c.Line;
    }
}

TEST_F(CallListFile, MissingFileGivesAnEmptyList) {
    // The result is the same as for an empty file, so a caller cannot tell the two apart.
    EXPECT_TRUE(LoadCallList((Folder / "none.lst").string()).empty());
}

TEST_F(CallListFile, SavedListReadsBackInOrder) {
    // The lower-case callsign is written as given, and the comma in the last path is ordinary
    // text, not a separator.
    const TCallList list{{"NOCALL", "WIDE1-1"}, {"G0ABC-7", ""}, {"pa3xyz", "RELAY,WIDE2-2"}};
    ASSERT_TRUE(SaveCallList(Path, list));
    EXPECT_EQ(Read(), "NOCALL;WIDE1-1;\r\nG0ABC-7;;\r\npa3xyz;RELAY,WIDE2-2;\r\n");
    EXPECT_EQ(LoadCallList(Path), list);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

TEST_F(CallListFile, EmptyListEmptiesTheFile) {
    Write("NOCALL;;\r\n");
    // Saving nothing still counts as a successful write and must not leave the old lines in place.
    ASSERT_TRUE(SaveCallList(Path, {}));
    EXPECT_EQ(Read(), "");
}

TEST_F(CallListFile, FailedWriteLeavesTheOldFileWhole) {
    Write("NOCALL;WIDE1-1;\r\n");
    {
        // Four bytes cannot hold the line "G0ABC;;" with its line end, so the write breaks off
        // partway. The inner block lifts the limit again before the file is read back.
        const TFileSizeLimit fullDisk(4);
        EXPECT_FALSE(SaveCallList(Path, {{"G0ABC", ""}}));
    }
    EXPECT_EQ(Read(), "NOCALL;WIDE1-1;\r\n");
}

TEST_F(CallListFile, WriteIntoAMissingFolderFails) {
    // The save does not create the folder; it reports failure.
    EXPECT_FALSE(SaveCallList((Folder / "gone" / "callto.lst").string(), {{"G0ABC", ""}}));
}

// The result is the entry's index, or -1 when nothing matches. The whole callsign is compared, so
// "G0ABC" does not find "g0abc-7".
TEST(CallList, FindIgnoresLetterCase) {
    const TCallList list{{"NOCALL", ""}, {"g0abc-7", "WIDE1-1"}};
    EXPECT_EQ(FindCallListEntry(list, "nocall"), 0);
    EXPECT_EQ(FindCallListEntry(list, "G0ABC-7"), 1);
    EXPECT_EQ(FindCallListEntry(list, "G0ABC"), -1);
    EXPECT_EQ(FindCallListEntry({}, "NOCALL"), -1);
}

} // namespace
