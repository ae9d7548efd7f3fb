#pragma once
// A level's preview: its background and its record drawn small into a 128 x 120
// render-target texture, the picture quick play saves and shows. The level itself is
// drawn the one way a still level is drawn (drawLevelPicture), scaled into the frame.
#include <cstdint>

namespace lv {

class GameContentProvider;
class LevelBackgrounds;
class LevelsDatabase;
class Renderer;
class SpriteRenderer;
class Surface;
struct LevelRecord;

class LevelSnapshot {
public:
    LevelSnapshot(Renderer& renderer, SpriteRenderer& sprites, GameContentProvider& content);
    // background: the level's background number; level only names it in the log. The
    // screen is the render target again afterwards, with its own view.
    bool take(uint32_t level, const LevelRecord& record, int background, Surface& target);

private:
    void drawBackground(int background);
    void drawLevel(const LevelRecord& record);

    Renderer& renderer_;
    SpriteRenderer& sprites_;
    GameContentProvider& content_;
};

// A level of the database on its fixed background into a 128 x 120 render-target
// texture; false for a level out of range or no target.
bool takeLevelSnapshot(const LevelsDatabase& levels, const LevelBackgrounds& backgrounds, Renderer& renderer,
                       SpriteRenderer& sprites, GameContentProvider& content, uint32_t level,
                       Surface* target);

} // namespace lv
