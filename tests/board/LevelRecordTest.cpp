// The one range check of a sphere's record that the board, the levels file and the
// previews share.
#include "board/LevelRecord.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

TEST(BallRecordRange, OutOfRangeFieldsAreNamedAndBroughtIntoRange) {
    struct Case {
        uint32_t size, colour, rim;
        uint32_t faults;
        uint32_t wantSize, wantColour, wantRim;
    };
    const Case cases[] = {
        {BallBig, kRandomColour, RimNone, 0, BallBig, kRandomColour, RimNone}, // the last valid values
        {BallSmall, 0, RimSilver, 0, BallSmall, 0, RimSilver},
        {3, 2, RimGold, BallFaultSize, BallBig, 2, RimGold},
        {BallMedium, 8, RimGold, BallFaultColour, BallMedium, kRandomColour, RimGold},
        {BallMedium, 1, 3, BallFaultRim, BallMedium, 1, RimNone},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, BallFaultSize | BallFaultColour | BallFaultRim, BallBig,
         kRandomColour, RimNone},
    };
    for (const Case& c : cases) {
        BallRecord b{12.5f, 40.0f, c.size, 9, c.colour, c.rim};
        EXPECT_EQ(ballRecordFaults(b), c.faults);
        EXPECT_EQ(clampBallRecord(b), c.faults);
        EXPECT_EQ(b.size, c.wantSize);
        EXPECT_EQ(b.colour, c.wantColour);
        EXPECT_EQ(b.rim, c.wantRim);
        // Only the three fields change.
        EXPECT_EQ(b.x, 12.5f);
        EXPECT_EQ(b.y, 40.0f);
        EXPECT_EQ(b.reserved, 9u);
        EXPECT_EQ(ballRecordFaults(b), 0u);
    }
}

} // namespace
} // namespace lv::test
