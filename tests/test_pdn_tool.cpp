// The pdn tool as a script runs it: check's refusals with their files and lines, its last line
// and exit status; review's PDN on standard output with a note for every move.
#include "game/pdn_reader.h"
#include "review/game_review.h"
#include "support/strict_pdn.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both games read without a refusal. The second starts from a set-up where 20-24 lets White's man
// on 28 jump 24 and then 16, taking both Black men, which is why it ends 0-1.
const std::string Sound = "[Event \"One\"]\n\n1. 11-15 22-18 *\n\n"
                          "[Event \"Two\"]\n[FEN \"B:W5,28:B16,20\"]\n\n1. 20-24 28x19x12 0-1\n";
const std::string Faulty = "[Event \"A\"]\n\n1. 11-15 *\n\n"                 // lines 1-3
                           "[Event \"B\"]\n\n1. 11-15 22-18\n2. 10-19 *\n\n" // 5-8
                           "[Event \"C\n\n1. 9-13 *\n";                      // 10-12

TEST(PdnTool, CheckNamesEachRefusalWithItsFileAndLineAndCountsTheGames) {
    TTempFolder folder("pdn_tool");
    folder.Write("sound.pdn", Sound);
    folder.Write("faulty.pdn", Faulty);
    const std::string sound = folder.File("sound.pdn").string();
    const std::string faulty = folder.File("faulty.pdn").string();

    const TToolRun clean = RunTool("pdn", "check " + sound);
    EXPECT_EQ(clean.Status, 0);
    EXPECT_EQ(clean.Output, "2 games read, 0 refused\n");

    // Status 1 means the files were read but some game was refused. The totals run across both
    // files: two games from the first and one from the second are read, two are refused. The sound
    // file adds no line of its own.
    const TToolRun both = RunTool("pdn", "check " + sound + " " + faulty);
    EXPECT_EQ(both.Status, 1);
    EXPECT_EQ(both.Output, faulty + ":8: 10-19 is not a legal move for Black\n" + faulty +
                               ":10: a tag is written [Name \"value\"] on one line\n"
                               "3 games read, 2 refused\n");

    // Status 2 is kept for a run that could not do its work: an unreadable file, no file named or
    // an unknown command.
    const TToolRun missing = RunTool("pdn", "check " + folder.File("none.pdn").string());
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Output.find("cannot read the file"), std::string::npos);
    EXPECT_EQ(RunTool("pdn", "check").Status, 2);
    EXPECT_EQ(RunTool("pdn", "inspect " + sound).Status, 2);
}

TEST(PdnTool, ReviewWritesTheGamesWithANoteForEveryMove) {
    TTempFolder folder("pdn_tool");
    folder.Write("sound.pdn", Sound);
    const std::string sound = folder.File("sound.pdn").string();

    // Games are numbered from 1, so this picks the one with the set-up.
    const TToolRun second = RunTool("pdn", "review " + sound + " --ms 50 --game 2");
    ASSERT_EQ(second.Status, 0) << second.Output;
    // The added notes must leave text that the strict reader still accepts.
    EXPECT_EQ(strict_pdn::Read(second.Output).Fault, "") << second.Output;
    EXPECT_NE(second.Output.find("1. 20-24 $4 {loss best 16-19} 28x19x12 {win} 0-1"),
              std::string::npos)
        << second.Output;
    EXPECT_NE(second.Output.find("[Event \"Two\"]"), std::string::npos);

    // Without --game both games come out, and each note has to parse back into a review, so the
    // writer and ReadReviewNote must agree on the wording.
    const TToolRun all = RunTool("pdn", "review " + sound + " --ms 20");
    ASSERT_EQ(all.Status, 0) << all.Output;
    const TPdnGames read = ReadPdnGames(all.Output);
    ASSERT_EQ(read.Games.size(), 2u);
    for (const TPdnRecord& game : read.Games)
        for (const TMoveNote& note : game.Notes)
            EXPECT_TRUE(ReadReviewNote(note).has_value()) << note.Comment;

    // The file holds two games, so 3 is out of range. An --ms without a value, or with zero, is
    // refused with the same status.
    EXPECT_EQ(RunTool("pdn", "review " + sound + " --game 3").Status, 2);
    EXPECT_EQ(RunTool("pdn", "review " + sound + " --ms").Status, 2);
    EXPECT_EQ(RunTool("pdn", "review " + sound + " --ms 0").Status, 2);
}

} // namespace
