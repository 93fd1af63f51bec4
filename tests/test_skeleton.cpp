// The station can be built over a recording view and transport.
#include "tests/support/recording_view.h"

#include <gtest/gtest.h>

TEST(Station, StartsWithNoLinkAndServerRole) {
    TRecordedStation s;
    EXPECT_EQ(s.Station.Engine.State(), tncInactive);
    EXPECT_EQ(s.Station.Session.Game().IsServer, 1);
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 0);
}
