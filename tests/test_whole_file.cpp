// Files written whole: a temporary file of its own beside the target, never a name an operator
// may use, nothing left behind when the write fails, and symbolic links written through.
#include "base/whole_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Lists one level only, a subfolder counting as a name. Comparing the whole set shows up any
// leftover file without the test having to know its name, and a set makes the order of the
// directory listing irrelevant.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t ModeOf(const fs::path& path) {
    // Zeroed first, so a failed stat gives mode 0, which matches none of the modes tested.
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100640 becomes 0640.
    return st.st_mode & 07777;
}

} // namespace

TEST(WholeFile, LeavesTheOperatorsFilesOfAnyNameAloneAndNothingBehind) {
    TTempFolder dir("whole");
    // Names an operator or an editor might well give a file beside a.ini. Each must keep both its
    // place and its text.
    for (const char* own : {"a.ini.tmp", "a.ini~", ".a.ini"})
        dir.Write(own, "the operator's own");
    dir.Write("a.ini", "old");
    WriteWholeFile(dir.File("a.ini").string(), "new");
    EXPECT_EQ(dir.Read("a.ini"), "new");
    EXPECT_EQ(Names(dir.Path), (std::set<std::string>{"a.ini", "a.ini.tmp", "a.ini~", ".a.ini"}));
    for (const char* own : {"a.ini.tmp", "a.ini~", ".a.ini"})
        EXPECT_EQ(dir.Read(own), "the operator's own") << own;
}

TEST(WholeFile, WritesThroughSymbolicLinksAndReplacesTheirTarget) {
    TTempFolder dir("whole");
    fs::create_directory(dir.File("kept"));
    dir.Write("kept/a.ini", "old");
    struct Case {
        const char* link;
        fs::path to;
        const char* target; // the file that gets the text
    };
    // The order matters: chain points at the link called relative, which the first case has made
    // by then. Relative targets are resolved from the folder holding the link.
    const Case cases[] = {
        {"relative", "kept/a.ini", "kept/a.ini"},
        {"absolute", dir.File("kept/a.ini"), "kept/a.ini"},
        {"chain", "relative", "kept/a.ini"},
        {"dangling", "kept/new.ini", "kept/new.ini"}, // the target is made
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        fs::create_symlink(c.to, dir.File(c.link));
        // The text carries the link's name, so what an earlier case wrote to the same a.ini cannot
        // pass for this one's.
        WriteWholeFile(dir.File(c.link).string(), std::string("via ") + c.link);
        // symlink_status looks at the link itself, where status would follow it and report the
        // target.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.File(c.link))));
        EXPECT_EQ(fs::read_symlink(dir.File(c.link)), c.to);
        EXPECT_EQ(dir.Read(c.target), std::string("via ") + c.link);
    }
    // Just the two targets remain in the folder, so no temporary file was left beside them.
    EXPECT_EQ(Names(dir.File("kept")), (std::set<std::string>{"a.ini", "new.ini"}));
}

TEST(WholeFile, LinksInALoopAreRefusedNamingTheFile) {
    TTempFolder dir("whole");
    // a leads to b and b back to a, so following them never reaches a file.
    fs::create_symlink("b", dir.File("a"));
    fs::create_symlink("a", dir.File("b"));
    try {
        WriteWholeFile(dir.File("a").string(), "text");
        FAIL() << "the write should fail";
    } catch (const std::runtime_error& error) {
        // The message must hold the path the caller passed in.
        EXPECT_NE(std::string(error.what()).find(dir.File("a").string()), std::string::npos);
    }
    EXPECT_EQ(Names(dir.Path), (std::set<std::string>{"a", "b"}));
}

TEST(WholeFile, FailedWriteLeavesTheOldFileAndRemovesItsTemporaryFile) {
    TTempFolder dir("whole");
    dir.Write("a.ini", "old");
    {
        // The text has 27 characters against a limit of 4 bytes, so the write fails part way. The
        // block ends the limit before the checks below.
        const TFileSizeLimit fullDisk(4);
        EXPECT_THROW(WriteWholeFile(dir.File("a.ini").string(), "a text longer than the disk"),
                     std::runtime_error);
    }
    EXPECT_EQ(dir.Read("a.ini"), "old");
    EXPECT_EQ(Names(dir.Path), std::set<std::string>{"a.ini"});
}

TEST(WholeFile, ReplacedFileKeepsItsPermissions) {
    TTempFolder dir("whole");
    // 0664 is the telling mode: under a common umask of 022 a newly created file would come out as
    // 0644, so the mode has to be carried over explicitly. The trace prints it in decimal, 0640 as
    // 416.
    for (const mode_t mode : {0600, 0640, 0664}) {
        SCOPED_TRACE(mode);
        dir.Write("a.ini", "old");
        fs::permissions(dir.File("a.ini"), static_cast<fs::perms>(mode));
        WriteWholeFile(dir.File("a.ini").string(), "new");
        EXPECT_EQ(ModeOf(dir.File("a.ini")), mode);
    }
}

TEST(WholeFile, TemporaryFilesLeftByAKilledSaveGoAtTheNextSave) {
    TTempFolder dir("whole");
    // Read once, so all the ages count back from the same moment.
    const auto now = fs::file_time_type::clock::now();
    struct Case {
        const char* name;
        std::chrono::minutes age;
        bool stays;
    };
    // A leftover goes only if it is both old and named exactly for this target: .a.ini.save- and
    // eight lower-case letters or digits. At 11 minutes it goes and at 0 it stays; seven
    // characters, capitals or another file's name keep it at any age tried here.
    const Case cases[] = {
        {".a.ini.save-k3j4h5g6", std::chrono::minutes(60), false},
        {".a.ini.save-0a1b2c3d", std::chrono::minutes(11), false},
        {".a.ini.save-m4n5b6v7", std::chrono::minutes(0), true}, // a save going on now
        {".a.ini.save-k3j4h5g", std::chrono::minutes(60), true}, // not one of its names
        {".a.ini.save-K3J4H5G6", std::chrono::minutes(60), true},
        {".b.ini.save-k3j4h5g6", std::chrono::minutes(60), true}, // another file's
        {".a.ini.backup12", std::chrono::minutes(60), true},
    };
    for (const Case& c : cases) {
        dir.Write(c.name, "left");
        // Must follow the write, which would set the time to the present again.
        fs::last_write_time(dir.File(c.name), now - c.age);
    }
    WriteWholeFile(dir.File("a.ini").string(), "new");
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir.File(c.name)), c.stays) << c.name;
    EXPECT_EQ(dir.Read("a.ini"), "new");
}
