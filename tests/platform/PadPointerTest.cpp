// The controller's pointer rules: the stick's dead zone and acceleration, and which
// target the d-pad steps to.
#include "platform/PadPointer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lv {
namespace {

float glide(PadStick& stick, float seconds, float dt = 1.0f / 60.0f) {
    float total = 0.0f;
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
        float dx = 0.0f, dy = 0.0f;
        stick.advance(dt, dx, dy);
        total += dx;
    }
    return total;
}

TEST(PadStick, RestsInsideTheDeadZoneAndAcceleratesWhileHeld) {
    PadStick stick;
    stick.setAxis(0, PadStick::kDeadZone - 1);
    EXPECT_TRUE(stick.centred());
    EXPECT_EQ(glide(stick, 1.0f), 0.0f);

    stick.setAxis(0, 32767);
    EXPECT_FALSE(stick.centred());
    const float first = glide(stick, 0.1f);
    glide(stick, 1.0f);
    const float later = glide(stick, 0.1f);
    // Slow enough to aim at first, several times faster once held, never beyond the top.
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, PadStick::kStartSpeed * 0.1f * 1.5f);
    EXPECT_GT(later, first * 3.0f);
    EXPECT_NEAR(later, PadStick::kTopSpeed * 0.1f, PadStick::kTopSpeed * 0.01f);

    // Let go and pushed again: slow again.
    stick.setAxis(0, 0);
    EXPECT_EQ(glide(stick, 0.1f), 0.0f);
    stick.setAxis(0, -32768);
    EXPECT_NEAR(glide(stick, 0.1f), -first, 1.0f);
}

TEST(PadStick, HalfAPushMovesFarSlowerThanAFullOne) {
    PadStick full, half;
    full.setAxis(1, 32767);
    half.setAxis(1, 16384);
    float fx, fy, hx, hy;
    full.advance(0.05f, fx, fy);
    half.advance(0.05f, hx, hy);
    EXPECT_EQ(fx, 0.0f);
    EXPECT_GT(hy, 0.0f);
    EXPECT_LT(hy, fy * 0.3f);
}

TEST(PadStep, NearestTargetInThePressedDirection) {
    const std::vector<PointerPoint> targets = {
        {400, 300}, // under the pointer
        {500, 300}, // straight right
        {470, 360}, // right and down, nearer than straight right but sideways
        {400, 100}, // far up
        {380, 250}, // up, a little left
        {100, 300}, // far left
        {400, 520}, // straight down
    };
    struct Case {
        int dx, dy;
        bool found;
        PointerPoint to;
    } cases[] = {
        {1, 0, true, {500, 300}},  // sideways distance counts double
        {0, -1, true, {380, 250}}, // within the cone, nearer than straight up
        {-1, 0, true, {100, 300}},
        {0, 1, true, {470, 360}}, // 60 ahead and 70 aside scores 200, below 220 straight down
    };
    for (const Case& c : cases) {
        PointerPoint to{-1, -1};
        const bool found = stepTarget({400, 300}, c.dx, c.dy, targets, to);
        const std::string at = std::to_string(c.dx) + "," + std::to_string(c.dy);
        EXPECT_EQ(found, c.found) << at;
        EXPECT_EQ(to.x, c.to.x) << at;
        EXPECT_EQ(to.y, c.to.y) << at;
    }
}

TEST(PadStep, NothingAheadOrOnlyBesideLeavesThePointer) {
    PointerPoint to{-1, -1};
    EXPECT_FALSE(stepTarget({400, 300}, 1, 0, {}, to));
    // Behind, under the pointer, and more than 60 degrees off to the side.
    EXPECT_FALSE(stepTarget({400, 300}, 1, 0, {{300, 300}, {400, 300}, {420, 340}}, to));
    EXPECT_EQ(to.x, -1);
    // Just inside the cone is taken.
    EXPECT_TRUE(stepTarget({400, 300}, 1, 0, {{420, 334}}, to));
    EXPECT_EQ(to.x, 420);
}

} // namespace
} // namespace lv
