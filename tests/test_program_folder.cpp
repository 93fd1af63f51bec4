// The folder for the settings, the call list and saved games: beside the program when files
// can be created there, else the user's own folder for the program.
#include "app/program_folder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

TEST(ProgramFolder, IsBesideTheProgramWhenItTakesFilesElseTheUsersFolder) {
    struct Case {
        bool writable;
        const char* expected;
        int userFolderAsked;
    };
    const Case cases[] = {{true, "/opt/q/bin/", 0}, {false, "/home/op/.config/quorvelante/", 1}};
    for (const Case& c : cases) {
        std::vector<std::string> probed;
        int asked = 0;
        const std::string folder = ChooseProgramFolder(
            "/opt/q/bin/",
            [&] {
                ++asked;
                return std::string("/home/op/.config/quorvelante/");
            },
            [&](const std::string& f) {
                probed.push_back(f);
                return c.writable;
            });
        EXPECT_EQ(folder, c.expected);
        EXPECT_EQ(probed, std::vector<std::string>{"/opt/q/bin/"});
        EXPECT_EQ(asked, c.userFolderAsked) << "the user's folder is made only when it is used";
    }
}

TEST(ProgramFolder, ProbeCreatesAFileAndLeavesNothingBehind) {
    TTempFolder dir("probe");
    EXPECT_TRUE(CanCreateFileIn(dir.Folder()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path));
    EXPECT_FALSE(CanCreateFileIn(dir.Folder() + "missing/"));
}

TEST(ProgramFolder, ProbeLeftByAKilledRunIsTakenAway) {
    TTempFolder dir("probe");
    dir.Write(".quorvelante-probe-" + std::to_string(::getpid()), "");
    EXPECT_TRUE(CanCreateFileIn(dir.Folder()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path));
}
