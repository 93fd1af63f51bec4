// Appending game records to a PDN file: a new file, earlier games kept, and a failed write
// that leaves the file as it was.
#include "app/pdn_file.h"
#include "game/pdn_reader.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

const std::string First = "[Event \"First\"]\n\n1. 11-15 22-18 *\n\n";
const std::string Second = "[Event \"Second\"]\n\n1. 9-13 *\n\n";

TEST(PdnFile, AppendingCreatesTheFileAndKeepsTheEarlierGames) {
    TTempFolder folder("pdn_file");
    const std::string file = folder.File(KeptRecordsFileName).string();
    AppendRecordFile(file, First);
    EXPECT_EQ(folder.Read(KeptRecordsFileName), First);
    AppendRecordFile(file, Second);
    EXPECT_EQ(folder.Read(KeptRecordsFileName), First + Second);
    const auto games = ReadPdnGames(folder.Read(KeptRecordsFileName)).Games;
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].Tag("Event"), "First");
    EXPECT_EQ(games[1].Tag("Event"), "Second");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

TEST(PdnFile, AFailedAppendNamesTheFileAndLeavesItAsItWas) {
    TTempFolder folder("pdn_file");
    const std::string file = folder.File("club.pdn").string();
    folder.Write("club.pdn", First);
    try {
        // The disk is full: the whole new file cannot be written.
        const TFileSizeLimit fullDisk(4);
        AppendRecordFile(file, Second);
        ADD_FAILURE() << "the append should fail";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
    EXPECT_EQ(folder.Read("club.pdn"), First);
}

} // namespace
