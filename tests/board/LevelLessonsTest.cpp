// The level set carries what the lessons point at.
#include "board/LevelGenerator.h"
#include "data/GameSettings.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lv {
namespace {

// Gives each test the same lesson coordinates from settings held in memory. The positions are
// written as "x y" text and parsed into points, which the tests then use both as input to
// designLevel and as the expected result.
struct LessonLevels : ::testing::Test {
    void SetUp() override {
        settings.readText(
            u"TrainingSphere1=\"190 300\" TrainingSphere2=\"325 250\" TrainingSphere3=\"460 300\" "
            u"Obstacle3=\"325 310\" Obstacle3Sphere1=\"235 250\" Obstacle3Sphere2=\"325 225\" "
            u"Obstacle3Sphere3=\"415 250\"");
        // Must come after readText, because the points are taken from the settings that text
        // fills.
        points = readLessonPoints(settings);
    }
    GameSettings settings{GameSettings::NoFile{}};
    LessonPoints points;
};

// Distance from a point to the segment a-b.
float segmentDistance(float px, float py, const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    // Projects the point onto the line as a fraction of a-b, then clamps it so that a point beyond
    // an end measures to that end. For (325, 300) against (190, 300)-(325, 250), t is 18225 /
    // 20725, about 0.88, and the distance about 46.9. If a and b coincide, 0 / 0 gives NaN, which
    // fmin drops in favour of 1.
    float t = ((px - a[0]) * dx + (py - a[1]) * dy) / (dx * dx + dy * dy);
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return std::hypot(a[0] + t * dx - px, a[1] + t * dy - py);
}

TEST_F(LessonLevels, ClickLessonHasItsSpheresAndClearLines) {
    ASSERT_TRUE(points.hasTraining);
    for (uint32_t seed : {1u, 5u, 77u}) {
        seedRandom(seed);
        LevelPlan plan;
        plan.kind = LevelPlan::Tutorial;
        const LevelRecord r = designLevel(plan, points);
        // The size is asserted first because the loop below indexes the first three spheres, which
        // must be the training spheres in order.
        ASSERT_GE(r.spheres.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(r.spheres[i].x, points.training[i][0]);
            EXPECT_EQ(r.spheres[i].y, points.training[i][1]);
            EXPECT_EQ(r.spheres[i].colour, r.spheres[0].colour) << "one fixed colour";
            // Three spheres that all held 7 would pass the equality check above, so that value is
            // ruled out separately.
            EXPECT_NE(r.spheres[i].colour, 7u);
        }
        for (size_t i = 0; i < r.spheres.size(); ++i)
            EXPECT_NE(r.spheres[i].rim, uint32_t(RimSilver)) << "no silver rims in the first lesson";
        EXPECT_TRUE(r.obstacles.empty() && r.invObstacles.empty() && r.frozen.empty() && r.bonuses.empty());
        EXPECT_EQ(r.bonusIntervalMin, r.bonusIntervalMax) << "no random bonuses";
        // Spheres 0 to 2 are the ends of the two segments, so only the later ones are measured.
        for (size_t i = 3; i < r.spheres.size(); ++i)
            for (int k = 0; k < 2; ++k)
                EXPECT_GT(segmentDistance(r.spheres[i].x, r.spheres[i].y, points.training[k],
                                          points.training[k + 1]),
                          18.5f + float(setting(Setting::LineWidth)) / 2.0f)
                    << "sphere " << i << " stands on the lesson's line (seed " << seed << ")";
    }
}

TEST_F(LessonLevels, FirstThreeHitObstacleComesWithItsDemonstration) {
    ASSERT_TRUE(points.hasObstacle3);
    const uint32_t steps = 45;
    const uint32_t first = firstObstacleStep(steps);
    // Without a step inside the range, the checks below would run on a level past the set.
    ASSERT_LT(first, steps);
    seedRandom(3);
    for (uint32_t step = 0; step < first; ++step) {
        LevelPlan before;
        before.step = step;
        before.steps = steps;
        EXPECT_TRUE(designLevel(before, points).obstacles.empty()) << "step " << step;
    }
    LevelPlan plan;
    plan.step = first;
    plan.steps = steps;
    const LevelRecord r = designLevel(plan, points);
    ASSERT_FALSE(r.obstacles.empty());
    EXPECT_EQ(r.obstacles[0].type(), 0u);
    // The obstacle may sit slightly off its point: an offset of (10, 10), about 14.1, passes,
    // while 15 along one axis does not.
    EXPECT_LT(std::hypot(r.obstacles[0].x - points.obstacle3[0], r.obstacles[0].y - points.obstacle3[1]),
              15.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.spheres[i].x, points.obstacle3Spheres[i][0]);
        EXPECT_EQ(r.spheres[i].colour, r.spheres[0].colour);
    }
}

} // namespace
} // namespace lv
