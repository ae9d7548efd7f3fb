// Frames of a land where nothing is born or dies allocate nothing.
#include "LandTestSupport.h"
#include "support/AllocationCounter.h"

namespace lv::test {
namespace {

class LandIdleFrameTest : public LandTest {};

TEST_F(LandIdleFrameTest, StandingWalkingAndDrawingAllocateNothing) {
    // No leaf or fish in the minutes measured.
    settings_.set(Setting::MinLeafPause, 900000000);
    settings_.set(Setting::MaxLeafPause, 900000000);
    settings_.set(Setting::MinFishPause, 900000000);
    settings_.set(Setting::MaxFishPause, 900000000);
    NullLandCanvas canvas;
    makeLand();
    buildings_->setCanvas(&canvas);
    buildings_->buildStructure(1);
    buildings_->buildStructure(2);
    route(u"Troll", u"Bridge { 300 420 420 420 }\nRoute { SetPosition(300 420 2) Stay(3 1) Bridge ~Bridge }");
    route(u"Knight", u"Route { SetPosition(600 500 1) Stay(100 0) }");
    land().addDweller(KindTroll);
    land().addDweller(KindKnight);
    run(1.0f, 0.025f); // the fade-ins and the first task of each route
    AllocationCounter allocations;
    for (int i = 0; i < 400; ++i)
        land().update(0.025f);
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_GT(canvas.sprites, 400u);
}

} // namespace
} // namespace lv::test
