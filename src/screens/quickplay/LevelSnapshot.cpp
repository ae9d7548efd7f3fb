/*
 * Draws one level small into a render target: the background first, then the level over it.
 * takeLevelSnapshot looks up the record and background number and makes a LevelSnapshot for a
 * single take. take borrows the shared renderer, so once the target is switched, each way out of
 * it puts the screen and its view back.
 */
#include "screens/quickplay/LevelSnapshot.h"

#include "content/ResourceIds.h"

#include "board/LevelPicture.h"
#include "board/ScaledBoardCanvas.h"
#include "contexts/BackgroundBag.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "screens/level/BoardSpriteCanvas.h"

namespace lv {

namespace {
// The board is 650 x 600; the preview 128 x 120.
constexpr float kScaleX = 0.19692308f;
// 120 / 600 gives 0.2, while 128 / 650 gives the slightly smaller factor above, so a 50 x 50
// square on the board comes out about 9.85 x 10.
constexpr float kScaleY = 0.2f;
} // namespace

LevelSnapshot::LevelSnapshot(Renderer& renderer, SpriteRenderer& sprites, GameContentProvider& content)
    : renderer_(renderer), sprites_(sprites), content_(content) {}

bool LevelSnapshot::take(uint32_t level, const LevelRecord& record, int background, Surface& target) {
    if (!renderer_.setRenderTarget(&target))
        return false;
    if (!renderer_.beginScene(false)) {
        logFormat(u"Renderer failed to start frame to take snaphot of level %u", level);
        // The target is already switched at this point, so it has to be undone here too. endScene
        // is left out because no scene was begun.
        renderer_.setRenderTarget(nullptr);
        renderer_.restoreView();
        return false;
    }
    renderer_.setFrameSize();
    // One drawing unit is now one pixel of the preview, which is what the two scale factors aim
    // at.
    renderer_.setProjectionSize(128.0f, 120.0f);
    sprites_.beginFrame();

    drawBackground(background);
    drawLevel(record);

    // The flush has to come while the scene is open and the target still set, so that the sprites
    // gathered above land in the preview.
    sprites_.flush();
    renderer_.endScene(false);
    renderer_.setRenderTarget(nullptr);
    renderer_.restoreView();
    return true;
}

// With no frame for the background nothing is drawn here, and take still goes on to draw the
// level.
void LevelSnapshot::drawBackground(int background) {
    // Background b is the b-th level background: the first is preloaded, the rest follow.
    if (const TextureFrame* frame = content_.frame(lv::background(background))) {
        Sprite2D sprite(*frame, 0, 157.0f, 120.0f);
        sprite.setHalfSize(157.538f, 120.0f);
        sprite.submit();
    }
}

void LevelSnapshot::drawLevel(const LevelRecord& record) {
    BoardSpriteCanvas sprites(&content_, &sprites_);
    sprites.setExactFrames(true);
    // The picture is described in board coordinates; this canvas applies the two scales and hands
    // the result on to sprites, which must therefore outlive it.
    ScaledBoardCanvas preview(sprites, kScaleX, kScaleY);
    drawLevelPicture(record, preview, LevelPictureStyle::preview());
}

bool takeLevelSnapshot(const LevelsDatabase& levels, const LevelBackgrounds& backgrounds, Renderer& renderer,
                       SpriteRenderer& sprites, GameContentProvider& content, uint32_t level,
                       Surface* target) {
    const LevelRecord* record = levels.record(level);
    // Both checks come before the renderer is touched, so a refusal leaves the current render
    // target as it was.
    if (!record || !target)
        return false;
    return LevelSnapshot(renderer, sprites, content).take(level, *record, backgrounds.of(level), *target);
}

} // namespace lv
