/*
 * Turns a level record into canvas sprites: spheres with their rims and frozen marks, then bonus
 * pictures, then both sorts of obstacle. A style supplies base picture ids and layers, and
 * drawLevelPicture adds a size or kind offset to a base to reach the picture it needs. The record
 * is never repaired here; entries whose size, slot or bonus kind has no picture are passed over.
 */
#include "board/LevelPicture.h"

#include "board/BoardCanvas.h"
#include "content/ResourceIds.h"

#include <algorithm>
#include <vector>

namespace lv {

LevelPictureStyle LevelPictureStyle::preview() {
    LevelPictureStyle s;
    s.spheres = uint32_t(ResourceId::PreviewSpheres);
    s.goldRims = uint32_t(ResourceId::PreviewGold);
    s.silverRims = uint32_t(ResourceId::PreviewSilver);
    s.obstacles = uint32_t(ResourceId::PreviewObstacle);
    s.bonusIcons = uint32_t(ResourceId::PreviewBonuses);
    s.bonusSpheres = uint32_t(ResourceId::PreviewBonusSphere);
    s.frozenMarks = uint32_t(ResourceId::PreviewFreeze);
    // The marks go above the bonus icons and the obstacles share the spheres' layer,
    // unlike on the board.
    s.sphereLayer = 4;
    s.rimLayer = 5;
    s.bonusLayer = 7;
    s.frozenLayer = 8;
    s.obstacleLayer = 4;
    s.snapItems = true;
    return s;
}

namespace {

BoardSprite pictureSprite(int32_t resource, uint32_t frame, float x, float y, uint32_t layer, bool snap) {
    BoardSprite s;
    s.resource = resource;
    s.frame = frame;
    s.x = x;
    s.y = y;
    s.layer = layer;
    s.pixelSnap = snap;
    return s;
}

} // namespace

void drawLevelPicture(const LevelRecord& level, BoardCanvas& canvas, const LevelPictureStyle& style) {
    const size_t sphereCount = level.spheres.size();
    // One flag per sphere makes the lookup direct, and a slot listed twice still gives one mark.
    // Slots past the last sphere are ignored.
    std::vector<bool> frozen(sphereCount, false);
    for (uint32_t slot : level.frozen)
        if (slot < sphereCount)
            frozen[slot] = true;
    for (size_t i = 0; i < sphereCount; ++i) {
        const BallRecord& ball = level.spheres[i];
        // The size is added to a base id below, so one out of range would pick an unrelated
        // picture.
        if (ballRecordFaults(ball) & BallFaultSize) // no picture of its size
            continue;
        const int32_t size = int32_t(ball.size);
        canvas.sprite(pictureSprite(style.spheres + size, ball.colour, ball.x, ball.y, style.sphereLayer,
                                    style.snapItems));
        if (ball.rim != RimNone)
            canvas.sprite(pictureSprite((ball.rim == RimGold ? style.goldRims : style.silverRims) + size,
                                        ball.colour, ball.x, ball.y, style.rimLayer, style.snapItems));
        if (frozen[i])
            canvas.sprite(pictureSprite(style.frozenMarks + size, 0, ball.x, ball.y, style.frozenLayer,
                                        style.snapItems));
    }
    for (const BonusTag& tag : level.bonuses) {
        // Kinds above the last mean "no bonus" on the board, and so here.
        if (tag.kind() > BonusMagicSphere || tag.slot() >= sphereCount)
            continue;
        // A tag's ten bits can name slots up to 1023 whatever the sphere count, so the bound above
        // must hold before this access.
        const BallRecord& ball = level.spheres[tag.slot()];
        if (ballRecordFaults(ball) & BallFaultSize) // no picture of its size
            continue;
        // The magic sphere has a picture per size and uses frame 0; other kinds share one sheet,
        // where the time bonus is frame 2.
        const bool sphere = tag.kind() == BonusMagicSphere;
        canvas.sprite(pictureSprite(sphere ? style.bonusSpheres + int32_t(ball.size) : style.bonusIcons,
                                    sphere ? 0 : tag.kind(), ball.x, ball.y, style.bonusLayer, false));
    }
    for (const ObstacleRecord& obstacle : level.obstacles) {
        // Only two kinded pictures exist; the unbreakable kind shares the last one.
        const int32_t picture = int32_t(std::min<uint32_t>(obstacle.type() + 1, 2));
        canvas.sprite(pictureSprite(style.obstacles + picture, 0, obstacle.x, obstacle.y, style.obstacleLayer,
                                    style.snapItems));
    }
    for (const PointRecord& point : level.invObstacles)
        canvas.sprite(
            pictureSprite(style.obstacles, 0, point.x, point.y, style.obstacleLayer, style.snapItems));
}

} // namespace lv
