/*
 * Turns the land's picture requests into textured quads, and its text and sound requests into
 * calls on the shared services. A picture passes through resolve to a registry slot and frame,
 * then sprite copies its six vertices into arrays of fixed size, where pictures pile up until
 * drawLand or clear resets the count. drawLand groups them by texture as far as overlap allows and
 * draws the groups in order. Popups and texts skip those arrays and go to the sprite renderer. The
 * functions at the end work the other way: they read sheet sizes from the registry and hand them
 * to the land, whose animations depend on them.
 */
#include "screens/mainmenu/LandSpriteCanvas.h"

#include "audio/SoundManager.h"
#include "content/ResourceIds.h"
#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/Sprite2D.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/TextOutput.h"
#include "land/BuildingManager.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "land/LandTypes.h"

#include <algorithm>
#include <cstring>

namespace lv {

namespace {

// Multiplies the fade into the colour's own alpha and rounds: 0.5 with 0xFFFFFFFF gives 0.5 * 255
// + 0.5 = 128, so 0x80FFFFFF. Without the clamp, a fade above 1 would spill out of the top byte
// and wrap.
uint32_t argb(float alpha, uint32_t colour) {
    const float a = std::clamp(alpha, 0.0f, 1.0f) * float(colour >> 24) / 255.0f;
    return (uint32_t(a * 255.0f + 0.5f) << 24) | (colour & 0xFFFFFFu);
}

// The size of one frame of a picture, in pixels.
void frameSize(const TextureFrame& f, const FrameGrid* grid, float& w, float& h) {
    // A grid without a frame size falls through to the texture's share: 256 pixels wide with u
    // from 0.25 to 0.5 gives 64. With neither, the size is zero.
    if (grid && grid->frameWidth && grid->frameHeight) {
        w = float(grid->frameWidth);
        h = float(grid->frameHeight);
    } else if (f.texture) {
        w = float(f.texture->width()) * (f.u1 - f.u0);
        h = float(f.texture->height()) * (f.v1 - f.v0);
    } else {
        w = h = 0.0f;
    }
}

// The land animations whose pictures play their whole grid, row after row.
bool playsWholeGrid(uint32_t j) {
    return j == AnimSaluteRain || j == AnimSaluteSphereBig || j == AnimSaluteSphereSmall;
}

} // namespace

LandSpriteCanvas::LandSpriteCanvas(GameContentProvider* registry, SpriteRenderer* sprites,
                                   SoundManager* sound)
    : registry_(registry), sprites_(sprites), sound_(sound) {
    // Sized once: a frame of the land allocates nothing.
    vertices_.resize(size_t(kMaxSprites) * 6);
    textures_.resize(kMaxSprites);
    boxes_.resize(kMaxSprites);
    batchOf_.resize(kMaxSprites);
    // In the worst case no two pictures share a batch, so the batch arrays need as many entries as
    // there are pictures.
    batchTexture_.resize(kMaxSprites);
    batchFirst_.resize(kMaxSprites);
    batchSize_.resize(kMaxSprites);
    order_.resize(kMaxSprites);
    batched_.resize(size_t(kMaxSprites) * 6);
    textBuffer_.reserve(256);
}

// Looked up on every call when none was given, so the canvas can be made before the registry is
// registered.
GameContentProvider* LandSpriteCanvas::registry() const {
    return registry_ ? registry_ : GameContentProvider::instance();
}

// Each index is checked against its table's count before a resource id is formed from it, so a bad
// index gives false and not a neighbouring slot.
bool LandSpriteCanvas::resolve(const GameContentProvider& registry, const LandSprite& s, int32_t& resource,
                               uint32_t& frame) {
    ResourceId id = ResourceId::None;
    frame = s.frame;
    switch (s.picture) {
    case LandPicture::Animation:
        if (s.index >= kLandAnimationCount)
            return false;
        id = landAnimation(s.index);
        break;
    case LandPicture::Structure:
        if (s.index >= kStructureSites)
            return false;
        id = resourceAt(ResourceId::StructureOnLand, s.index);
        break;
    case LandPicture::Upgrade:
        if (s.index >= kStructureSites)
            return false;
        id = resourceAt(ResourceId::UpgradeOnLand, s.index);
        break;
    case LandPicture::Overlay:
        if (s.index >= kHiderCount)
            return false;
        id = resourceAt(ResourceId::Hider, s.index);
        break;
    case LandPicture::Dweller:
        if (s.index >= kDwellerKindCount || s.anim >= kDwellerAnimationCount)
            return false;
        id = dweller(s.index, s.anim);
        break;
    case LandPicture::Rocket:
        id = ResourceId::SaluteRocket;
        break;
    case LandPicture::ResourceIcon:
        // Gold is the coin; the gems are the rows of their sheet.
        if (s.index == 0) {
            id = ResourceId::Coin;
        } else if (s.index < 5) {
            id = ResourceId::Gems;
            // Here the index picks the row and the frame wraps within it: with 8 columns, index 3
            // and frame 10 give 2 * 8 + 2 = 18. The early return keeps the general row step below
            // from being applied as well.
            if (const FrameGrid* g = registry.grid(ResourceId::Gems); g && g->columns)
                frame = (s.index - 1) * g->columns + s.frame % g->columns;
            resource = resourceIndex(id);
            return true;
        } else {
            return false;
        }
        break;
    }
    resource = resourceIndex(id);
    // With 6 columns, row 2 and frame 3 give 15. Row 0 leaves the frame as it is, so an animation
    // that plays its whole grid can run on past the first row.
    if (const FrameGrid* g = registry.grid(resource); g && g->columns && s.row > 0)
        frame = s.row * g->columns + s.frame;
    return true;
}

void LandSpriteCanvas::sprite(const LandSprite& s) {
    // Tested before resolving, so a fully faded picture never counts as missing.
    if (s.alpha <= 0.0f)
        return;
    GameContentProvider* reg = registry();
    int32_t resource = 0;
    uint32_t frame = 0;
    if (!reg || !resolve(*reg, s, resource, frame)) {
        ++missing_;
        return;
    }
    const FrameGrid* grid = reg->grid(resource);
    const TextureFrame* f = nullptr;
    // The frame wraps at the grid's size, and the emptiness test guards that modulo against zero.
    // An empty grid leaves f null and is counted as missing below.
    if (grid) {
        if (!grid->frames.empty())
            f = &grid->frames[frame % grid->frames.size()];
    } else {
        f = reg->frame(resource);
    }
    if (!f || !f->texture) {
        ++missing_;
        return;
    }
    float x = s.x, y = s.y;
    // Sprite2D is given the centre here, so a position meant as the top left corner moves by half
    // a frame.
    if (s.topLeft) {
        float w = 0.0f, h = 0.0f;
        frameSize(*f, grid, w, h);
        x += w * 0.5f;
        y += h * 0.5f;
    }
    Sprite2D sp(*f, 0, x, y);
    if (s.scale != 1.0f)
        sp.scale(s.scale);
    sp.setColour(argb(s.alpha, s.colour));
    // Higher layers all fold into the popup layer. These sprites take no room in the arrays and do
    // not count towards kMaxSprites.
    if (s.layer >= kPopupLayer) {
        SpriteRenderer* r = sprites_ ? sprites_ : SpriteRenderer::instance();
        if (r)
            r->addSprite(sp, kPopupLayer);
        return;
    }
    // The arrays never grow after construction, so this test is what keeps the copy below inside
    // them.
    if (count_ >= kMaxSprites) {
        ++dropped_;
        return;
    }
    std::memcpy(vertices_.data() + size_t(count_) * 6, sp.vertices(), 6 * sizeof(Vertex));
    // Only the pointer is kept, so the texture must stay alive until drawLand has run or the
    // pictures are cleared.
    textures_[count_] = f->texture;
    ++count_;
}

// Works in three passes: give each picture a batch, lay the batches out as contiguous runs, then
// draw the runs. Textures A, B, A make two draw calls when the third picture is clear of the
// second, and three when it overlaps it.
void LandSpriteCanvas::drawLand(Renderer& renderer) {
    auto overlaps = [](const Box& a, const Box& b) {
        // Strict comparisons: pictures that merely share an edge do not overlap, so they do not
        // block a merge.
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    // Batches in draw order; picture i may move back to the last batch of its texture
    // over the batches after that one only when it overlaps none of their pictures (their
    // bounds together, to keep it cheap and on the safe side).
    uint32_t batches = 0;
    for (uint32_t i = 0; i < count_; ++i) {
        const Vertex* v = vertices_.data() + size_t(i) * 6;
        Box box{v[0].x, v[0].y, v[0].x, v[0].y};
        for (int k = 1; k < 6; ++k) {
            box.left = std::min(box.left, v[k].x);
            box.right = std::max(box.right, v[k].x);
            box.top = std::min(box.top, v[k].y);
            box.bottom = std::max(box.bottom, v[k].y);
        }
        uint32_t joined = batches;
        // Searches from the newest batch back. The texture is compared before the overlap because
        // a picture joining a batch is still drawn after those already in it, so overlapping them
        // does no harm.
        for (uint32_t b = batches; b-- > 0;) {
            if (batchTexture_[b] == textures_[i]) {
                joined = b;
                break;
            }
            if (overlaps(boxes_[b], box))
                break;
        }
        if (joined == batches) {
            batchTexture_[batches] = textures_[i];
            batchSize_[batches] = 0;
            boxes_[batches] = box;
            ++batches;
        }
        Box& all = boxes_[joined];
        all = Box{std::min(all.left, box.left), std::min(all.top, box.top), std::max(all.right, box.right),
                  std::max(all.bottom, box.bottom)};
        batchOf_[i] = joined;
        ++batchSize_[joined];
    }
    // The pictures of each batch side by side, in submission order within it.
    uint32_t at = 0;
    // Running sums give each batch its start: sizes 2, 1, 3 start at 0, 2, 5. The sizes are zeroed
    // to serve as fill cursors in the next loop, which counts them back up to the full values the
    // draw calls need.
    for (uint32_t b = 0; b < batches; ++b) {
        batchFirst_[b] = at;
        at += batchSize_[b];
        batchSize_[b] = 0;
    }
    for (uint32_t i = 0; i < count_; ++i) {
        const uint32_t b = batchOf_[i];
        order_[batchFirst_[b] + batchSize_[b]++] = i;
    }
    for (uint32_t n = 0; n < count_; ++n)
        std::memcpy(batched_.data() + size_t(n) * 6, vertices_.data() + size_t(order_[n]) * 6,
                    6 * sizeof(Vertex));
    for (uint32_t b = 0; b < batches; ++b) {
        renderer.setTexture(batchTexture_[b]);
        renderer.drawTriangles(batched_.data() + size_t(batchFirst_[b]) * 6, batchSize_[b] * 6);
    }
    lastPictures_ = count_;
    lastDrawCalls_ = batches;
    // Only the pending pictures are reset; the missing and dropped counters keep adding up over
    // frames.
    count_ = 0;
}

// x is the middle of the line. The layer argument is ignored, and a negative font means the
// default one.
void LandSpriteCanvas::text(int32_t font, std::u16string_view text, float x, float y, float alpha,
                            uint32_t /*layer*/) {
    GameContentProvider* reg = registry();
    SpriteRenderer* r = sprites_ ? sprites_ : SpriteRenderer::instance();
    const Font* f = reg ? reg->font(font < 0 ? kDefaultFont : font) : nullptr;
    if (!f || !r || alpha <= 0.0f) {
        if (!f || !r)
            ++missing_;
        return;
    }
    const float width = float(measureText(0, text, *f));
    // The view need not end in a null, which the formatted draw needs, so the text is copied into
    // a reused buffer. Passing it through "%s" keeps percent signs in the text from being read as
    // formats.
    textBuffer_.assign(text);
    drawTextScaled(argb(alpha, 0xFFFFFFFFu), *f, &r->layer(kPopupLayer), 1.0f, x - width / 2.0f, y, u"%s",
                   textBuffer_.c_str());
}

// On false, width and lineHeight are left untouched, so the caller must check the result first.
bool LandSpriteCanvas::layoutText(int32_t font, std::u16string_view text, float& width, float& lineHeight) {
    GameContentProvider* reg = registry();
    const Font* f = reg ? reg->font(font < 0 ? kDefaultFont : font) : nullptr;
    // A line with no glyph has no vertices to float up.
    if (!f || text.empty() || f->cellHeight() == 0)
        return false;
    width = float(measureText(0, text, *f));
    lineHeight = float(f->cellHeight());
    return true;
}

void LandSpriteCanvas::sound(SoundEffect effect, bool looping) {
    if (SoundManager* s = sound_ ? sound_ : SoundManager::instance())
        s->playEffect(effect, looping);
}

void LandSpriteCanvas::stopSound(SoundEffect effect) {
    if (SoundManager* s = sound_ ? sound_ : SoundManager::instance())
        s->stopEffect(effect);
}

// A picture without a loaded grid is skipped, leaving the land's existing value for it.
void applyLandArt(const GameContentProvider& registry, DwellerManager& land) {
    for (uint32_t kind = 0; kind < kDwellerKindCount; ++kind)
        for (uint32_t anim = 0; anim < kDwellerAnimationCount; ++anim)
            if (const FrameGrid* g = registry.grid(dweller(kind, anim)); g && g->rows && g->columns)
                land.setAnimGrid(kind, anim, g->rows, g->columns);
    // Most sheets count one row of frames, the columns; for those that play the whole grid, every
    // frame counts.
    for (uint32_t j = 0; j < kLandAnimationCount; ++j)
        if (const FrameGrid* g = registry.grid(landAnimation(j)); g && g->columns)
            land.setLandFrames(j, playsWholeGrid(j) ? g->frameCount() : g->columns);
    for (uint32_t site = 0; site < kStructureSites; ++site)
        for (bool upgrade : {false, true})
            if (const FrameGrid* g = registry.grid(
                    resourceAt(upgrade ? ResourceId::UpgradeOnLand : ResourceId::StructureOnLand, site));
                g && g->columns)
                land.setStructureGrid(site, upgrade,
                                      {g->columns, float(g->frameWidth), float(g->frameHeight)});
}

void installLandArt(const GameContentProvider& registry, BuildingManager& buildings) {
    // The callback keeps this pointer, so the registry must outlive the art source held by the
    // buildings manager.
    const GameContentProvider* reg = &registry;
    buildings.setArtSource([reg](DwellerManager& land) { applyLandArt(*reg, land); });
}

} // namespace lv
