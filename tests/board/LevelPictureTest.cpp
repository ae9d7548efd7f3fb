// A still level drawn from its record through a scaled canvas, as the previews do: what
// each item becomes, where it lands, and which records draw nothing.
#include "board/LevelPicture.h"
#include "board/BoardCanvas.h"
#include "board/ScaledBoardCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lv::test {
namespace {

// Draws level records through a scaling canvas into one that only records, then compares the
// recorded calls with expected resources, frames, positions and layers. preview() runs that path
// for a whole level, and the last test drives the scaling canvas directly. The sprites are kept in
// drawing order, so the indexes used in the tests also check which item is drawn before which.
struct Recorded {
    int32_t resource;
    uint32_t frame;
    float x, y;
    uint32_t layer;
};

struct RecordingCanvas : BoardCanvas {
    // Scale and pixelSnap are not kept, so snapping shows only in the recorded position.
    void sprite(const BoardSprite& s) override {
        sprites.push_back({s.resource, s.frame, s.x, s.y, s.layer});
    }
    void line(int32_t, float x0, float y0, float x1, float y1, float, uint32_t) override {
        lines.push_back({x0, y0, x1, y1});
    }
    void text(int32_t, std::u16string_view, float x, float y, float, float, uint32_t) override {
        texts.push_back({x, y});
    }
    std::vector<Recorded> sprites;
    std::vector<std::vector<float>> lines;
    std::vector<std::vector<float>> texts;
};

constexpr float kScaleX = 0.19692308f;
constexpr float kScaleY = 0.2f;

// Returns the sprites alone; lines or texts drawn by the picture would go unnoticed here.
std::vector<Recorded> preview(const LevelRecord& level) {
    RecordingCanvas out;
    ScaledBoardCanvas scaled(out, kScaleX, kScaleY);
    drawLevelPicture(level, scaled, LevelPictureStyle::preview());
    return out.sprites;
}

// Positions are compared with a tolerance of a few float steps, since unsnapped ones are products
// of inexact scales.
void expectSprite(const Recorded& got, int32_t resource, uint32_t frame, float x, float y, uint32_t layer) {
    EXPECT_EQ(got.resource, resource);
    EXPECT_EQ(got.frame, frame);
    EXPECT_FLOAT_EQ(got.x, x);
    EXPECT_FLOAT_EQ(got.y, y);
    EXPECT_EQ(got.layer, layer);
}

TEST(LevelPicture, EachItemBecomesItsPreviewPictureOnWholePixels) {
    LevelRecord level;
    // The fields are x, y, size, reserved, colour and rim. This big sphere has colour 2, which
    // comes out as frame 2, and its position (325, 301) scales to (64.0, 60.2) and lands on (64,
    // 60).
    level.spheres = {{325.0f, 301.0f, BallBig, 0, 2, RimNone},
                     {101.0f, 99.0f, BallMedium, 0, 5, RimGold},
                     {500.0f, 450.0f, BallSmall, 0, 3, RimSilver}};
    // Frozen entries are slot numbers, so the mark belongs to the second sphere and follows its
    // rim.
    level.frozen = {1};
    // The low 16 bits hold the kind and the high 16 the hits taken: the second obstacle is kind 0
    // with two hits. Kinds 0 and 1 give pictures 100 and 101, and kind 2 stays at 101.
    level.obstacles = {{600.0f, 550.0f, 2}, {30.0f, 40.0f, 0 | (2u << 16)}, {60.0f, 70.0f, 1}};
    level.invObstacles = {{50.0f, 552.0f}};
    const std::vector<Recorded> s = preview(level);
    ASSERT_EQ(s.size(), 10u);
    // Sphere, rim (gold or silver, frame = colour) and frozen mark, sphere by sphere.
    expectSprite(s[0], 92, 2, 64.0f, 60.0f, 4);
    // Snapping rounds down, not to the nearest pixel: (101, 99) scales to about (19.89, 19.8) and
    // lands on (19, 19).
    expectSprite(s[1], 91, 5, 19.0f, 19.0f, 4);
    expectSprite(s[2], 94, 5, 19.0f, 19.0f, 5);
    expectSprite(s[3], 107, 0, 19.0f, 19.0f, 8);
    expectSprite(s[4], 90, 3, 98.0f, 90.0f, 4);
    expectSprite(s[5], 96, 3, 98.0f, 90.0f, 5);
    // Obstacles: kind + 1, the unbreakable kind sharing the last picture; the hits taken
    // do not show. Indestructible ones use the first picture.
    expectSprite(s[6], 101, 0, 118.0f, 110.0f, 4);
    expectSprite(s[7], 100, 0, 5.0f, 8.0f, 4);
    expectSprite(s[8], 101, 0, 11.0f, 14.0f, 4);
    expectSprite(s[9], 99, 0, 9.0f, 110.0f, 4);
}

TEST(LevelPicture, BonusIconsSitOnTheExactScaledPoint) {
    LevelRecord level;
    level.spheres = {{101.0f, 99.0f, BallMedium, 0, 5, RimNone}, {333.0f, 222.0f, BallBig, 0, 1, RimNone}};
    // The first argument is the slot of the sphere that carries the bonus. Both icons come after
    // the two spheres, hence the indexes 2 and 3 below.
    level.bonuses = {BonusTag::make(0, BonusTime, 0), BonusTag::make(1, BonusMagicSphere, 0)};
    const std::vector<Recorded> s = preview(level);
    ASSERT_EQ(s.size(), 4u);
    expectSprite(s[2], 102, BonusTime, 101.0f * kScaleX, 99.0f * kScaleY, 7);
    expectSprite(s[3], 105, 0, 333.0f * kScaleX, 222.0f * kScaleY, 7); // the bonus sphere of its size
}

TEST(LevelPicture, RecordsThatNameNothingDrawNothing) {
    struct Case {
        const char* what;
        LevelRecord level;
        size_t sprites;
    };
    LevelRecord oversize;
    // Size 3 is one past BallBig. Without a picture for the sphere, its rim, frozen mark and bonus
    // have to vanish with it.
    oversize.spheres = {{10.0f, 10.0f, 3, 0, 1, RimGold}};
    oversize.frozen = {0};
    oversize.bonuses = {BonusTag::make(0, BonusBoost, 0)};
    LevelRecord noBonus;
    noBonus.spheres = {{10.0f, 10.0f, BallSmall, 0, 1, RimNone}};
    // BonusKindCount is one past the last kind, and slot 4 does not exist with a single sphere.
    // Only the sphere itself is drawn.
    noBonus.bonuses = {BonusTag::make(0, BonusKindCount, 0), BonusTag::make(4, BonusTime, 0)};
    LevelRecord missingFrozen;
    missingFrozen.spheres = {{10.0f, 10.0f, BallSmall, 0, 1, RimNone}};
    // Slot 1 is the first one past the end, which catches an off-by-one check; 7 is well past it.
    missingFrozen.frozen = {1, 7};
    const Case cases[] = {{"a sphere of no known size, with its rim, mark and bonus", oversize, 0},
                          {"a bonus kind past the last, a bonus of a missing sphere", noBonus, 1},
                          {"frozen slots past the spheres", missingFrozen, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(preview(c.level).size(), c.sprites) << c.what;
}

TEST(ScaledBoardCanvas, PlacesPositionsAndSnapsOnlyWhatAsks) {
    RecordingCanvas out;
    ScaledBoardCanvas canvas(out, 0.5f, 0.25f, 10.0f, 20.0f);
    BoardSprite s;
    s.resource = 1;
    s.x = 3.0f;
    s.y = 7.0f;
    s.scale = 2.0f;
    canvas.sprite(s);
    // The same sprite again with only the snap flag changed, so any difference in position comes
    // from the flag.
    s.pixelSnap = true;
    canvas.sprite(s);
    canvas.line(1, 2.0f, 4.0f, 6.0f, 8.0f, 1.0f, 3);
    canvas.text(9, u"x", 4.0f, 8.0f, 1.0f, 1.0f, 13);
    ASSERT_EQ(out.sprites.size(), 2u);
    // Scale first, then offset: 3 * 0.5 + 10 = 11.5 and 7 * 0.25 + 20 = 21.75. The snapped copy
    // lands on (11, 21).
    EXPECT_FLOAT_EQ(out.sprites[0].x, 11.5f);
    EXPECT_FLOAT_EQ(out.sprites[0].y, 21.75f);
    EXPECT_FLOAT_EQ(out.sprites[1].x, 11.0f);
    EXPECT_FLOAT_EQ(out.sprites[1].y, 21.0f);
    // Both ends take the scale and the offset: (2, 4) goes to (11, 21) and (6, 8) to (13, 22).
    EXPECT_EQ(out.lines[0], (std::vector<float>{11.0f, 21.0f, 13.0f, 22.0f}));
    EXPECT_EQ(out.texts[0], (std::vector<float>{12.0f, 22.0f}));
}

} // namespace
} // namespace lv::test
