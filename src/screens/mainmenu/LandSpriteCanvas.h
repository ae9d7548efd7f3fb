#pragma once
// The game's land canvas: each land picture becomes a frame of its registry slot. The
// land is one painting whose pieces must overlap in depth order, but the sprite renderer
// groups a layer's sprites by texture, which would reorder them; so the land's own
// pictures are kept in submission order here and drawn by drawLand, under everything
// the sprite renderer draws. Popups (layer 1 and up) and texts go to sprite layer 1.
// Main thread only.
#include "graphics/Vertex.h"
#include "land/LandCanvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lv {

class BuildingManager;
class DwellerManager;
class GameContentProvider;
class Renderer;
class SoundManager;
class SpriteRenderer;
class Surface;
struct TextureFrame;

class LandSpriteCanvas : public LandCanvas {
public:
    // The land's pictures of one frame; more are dropped (and counted).
    static constexpr uint32_t kMaxSprites = 2048;
    // The layer of the sprite renderer the land's popups and texts go to.
    static constexpr uint32_t kPopupLayer = 1;
    // The font of the land's own texts (income popups, character lines).
    static constexpr int32_t kDefaultFont = 10;

    // Null: the registered instances at drawing time.
    explicit LandSpriteCanvas(GameContentProvider* registry = nullptr, SpriteRenderer* sprites = nullptr,
                              SoundManager* sound = nullptr);

    void sprite(const LandSprite& s) override;
    void text(int32_t font, std::u16string_view text, float x, float y, float alpha, uint32_t layer) override;
    bool layoutText(int32_t font, std::u16string_view text, float& width, float& lineHeight) override;
    void sound(SoundEffect effect, bool looping) override;
    void stopSound(SoundEffect effect) override;

    // Draws the land's pictures submitted since the last call and forgets them; inside the
    // scene, before the sprite renderer's flush. One draw call per texture where the order
    // allows: a picture joins the last earlier batch of its texture when none of the
    // pictures drawn between them overlaps it (so every pixel comes out as in submission
    // order, since only overlapping pictures blend with each other).
    void drawLand(Renderer& renderer);
    // Pictures and draw calls of the last drawLand.
    uint32_t lastPictures() const { return lastPictures_; }
    uint32_t lastDrawCalls() const { return lastDrawCalls_; }
    // Forgets the submitted pictures without drawing them.
    void clear() { count_ = 0; }

    // The registry slot and frame a land picture names; false when it names none.
    static bool resolve(const GameContentProvider& registry, const LandSprite& s, int32_t& resource,
                        uint32_t& frame);
    // Pictures asked for that the registry did not hold, and pictures over the limit.
    uint32_t missing() const { return missing_; }
    uint32_t dropped() const { return dropped_; }
    uint32_t pending() const { return count_; }

private:
    GameContentProvider* registry() const;
    GameContentProvider* registry_;
    SpriteRenderer* sprites_;
    SoundManager* sound_;
    struct Box {
        float left, top, right, bottom;
    };
    std::vector<Vertex> vertices_;
    std::vector<Surface*> textures_;
    // Per frame, sized once: each batch's texture and the bounds of its pictures, the
    // batch each picture joined, and the batches as runs of picture indices.
    std::vector<Box> boxes_;
    std::vector<Surface*> batchTexture_;
    std::vector<uint32_t> batchOf_;
    std::vector<uint32_t> batchFirst_, batchSize_, order_;
    std::vector<Vertex> batched_;
    uint32_t count_ = 0;
    uint32_t lastPictures_ = 0;
    uint32_t lastDrawCalls_ = 0;
    uint32_t missing_ = 0;
    uint32_t dropped_ = 0;
    std::u16string textBuffer_;
};

// Gives the land the sizes of the loaded pictures: every character animation's grid and
// the frame count of every land animation. Kept by the buildings manager, so that every
// land it rebuilds gets them too.
void applyLandArt(const GameContentProvider& registry, DwellerManager& land);
void installLandArt(const GameContentProvider& registry, BuildingManager& buildings);

} // namespace lv
