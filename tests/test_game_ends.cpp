// Draw offers and resignations as chat lines: the lines built for a callsign, what a received
// line means for the linked station's callsign (look-alikes stay chat), and a standing offer.
#include "link/game_ends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GameEnds, TheLinesAreBuiltForTheOperatorsCallsign) {
    EXPECT_EQ(GameEndLine(elDrawOffer, "N0ABC"), "*** N0ABC offers a draw");
    EXPECT_EQ(GameEndLine(elDrawAccept, "N0ABC"), "*** N0ABC accepts the draw");
    EXPECT_EQ(GameEndLine(elResign, "K1XYZ-7"), "*** K1XYZ-7 resigns");
    EXPECT_EQ(GameEndLine(elNone, "N0ABC"), "");
    EXPECT_EQ(DrawAgreedStatus(), "Draw agreed");
    EXPECT_EQ(ResignedStatus("N0ABC"), "N0ABC resigned");
}

TEST(GameEnds, OnlyTheExactLineOfTheLinkedCallsignCounts) {
    struct TCase {
        std::string Line;
        TGameEndLine Meaning;
    };
    const std::vector<TCase> cases{
        {"*** N0ABC offers a draw", elDrawOffer},
        {"*** N0ABC accepts the draw", elDrawAccept},
        {"*** N0ABC resigns", elResign},
        {"*** K1XYZ resigns", elNone},         // another callsign
        {"*** N0ABC-1 resigns", elNone},       // another station of the same operator
        {"*** N0AB resigns", elNone},          // a part of the callsign
        {"*** n0abc resigns", elNone},         // other case
        {"*** N0ABC resigns ", elNone},        // a space more
        {" *** N0ABC resigns", elNone},        // a space before
        {"*** N0ABC resigns!", elNone},        // a word more
        {"*** N0ABC resigns?", elNone},        // a question, not a resignation
        {"** N0ABC resigns", elNone},          // two stars
        {"***N0ABC resigns", elNone},          // no space after the stars
        {"*** N0ABC offers a draw?", elNone},  // asked, not offered
        {"*** N0ABC  offers a draw", elNone},  // two spaces
        {"*** N0ABC accepts a draw", elNone},  // other words
        {"*** N0ABC offers a draw\r", elNone}, // a line end left on it
        {"N0ABC resigns", elNone},
        {"I think N0ABC resigns", elNone},
        {"", elNone},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DecodeGameEndLine(c.Line, "N0ABC"), c.Meaning) << '"' << c.Line << '"';
    // A link without a callsign never takes a line as a game end.
    EXPECT_EQ(DecodeGameEndLine("***  resigns", ""), elNone);
}

TEST(GameEnds, AnOfferStandsUntilTheOtherSideAcceptsOrAMoveIsMade) {
    TDrawOffer offer;
    EXPECT_FALSE(offer.Standing());
    EXPECT_FALSE(offer.Accept("K1XYZ")); // nothing to accept

    offer.Make("N0ABC");
    EXPECT_TRUE(offer.Standing());
    EXPECT_EQ(offer.By(), "N0ABC");
    EXPECT_FALSE(offer.Accept("N0ABC")); // not one's own offer
    EXPECT_TRUE(offer.Standing());
    EXPECT_TRUE(offer.Accept("K1XYZ"));
    EXPECT_FALSE(offer.Standing());
    EXPECT_FALSE(offer.Accept("K1XYZ")); // used up

    offer.Make("N0ABC");
    offer.Lapse(); // a move was made
    EXPECT_FALSE(offer.Standing());
    EXPECT_EQ(offer.By(), "");
    EXPECT_FALSE(offer.Accept("K1XYZ"));
    // The lapsed offer is remembered for the game, until the game ends.
    EXPECT_TRUE(offer.LapsedFor("N0ABC"));
    EXPECT_FALSE(offer.LapsedFor("K1XYZ"));
    offer.Clear();
    EXPECT_FALSE(offer.LapsedFor("N0ABC"));

    // A new offer by the other side replaces a standing one.
    offer.Make("N0ABC");
    offer.Make("K1XYZ");
    EXPECT_EQ(offer.By(), "K1XYZ");
    EXPECT_TRUE(offer.Accept("N0ABC"));
}

} // namespace
