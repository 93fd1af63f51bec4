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

// Folders laid out as an install, a package, a build and copies of their own leave, each with
// a bin folder the operator may write to.
TEST(ProgramFolder, InstalledCopyKeepsItsFilesInTheUsersFolderEvenWhereItsBinFolderTakesThem) {
    struct Case {
        const char* name;
        const char* program;           // the program's folder, under the temporary folder
        std::vector<std::string> made; // files, and folders (ending with "/"), made beside it
        bool installed;
    };
    const Case cases[] = {
        {"cmake --install --prefix ~/.local",
         "local/bin",
         {"local/share/applications/quorvelante.desktop"},
         true},
        {"a package's data folder", "usr/bin", {"usr/share/quorvelante/"}, true},
        {"the build folder", "build/bin", {"build/icons/hicolor/"}, false},
        {"a folder of its own", "games/quorvelante", {"games/share/quorvelante/"}, false},
        {"a bin folder of its own", "op/bin", {"op/share/applications/other.desktop"}, false},
        {"a folder named like the entry",
         "odd/bin",
         {"odd/share/applications/quorvelante.desktop/"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTempFolder dir("layout");
        const std::string program = dir.Folder() + c.program + "/";
        std::filesystem::create_directories(program);
        for (const std::string& made : c.made) {
            if (made.ends_with("/")) {
                std::filesystem::create_directories(dir.File(made));
                continue;
            }
            std::filesystem::create_directories(dir.File(made).parent_path());
            dir.Write(made, "[Desktop Entry]\n");
        }
        EXPECT_EQ(IsInstalledCopy(program), c.installed);
        const std::string chosen = ChooseProgramFolder(
            program, [] { return std::string("/home/op/.config/quorvelante/"); },
            [](const std::string&) { return true; });
        EXPECT_EQ(chosen, c.installed ? "/home/op/.config/quorvelante/" : program);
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
