#pragma once
// Where the land draws and sounds. The land screen's canvas turns picture references
// into registry slots and sprites of the sprite renderer and plays the effects; tests
// and fast-forwarded days use a canvas that only records.
#include "content/SoundEffect.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lv {

// Which family of land pictures a sprite comes from; the index is the family's own.
enum class LandPicture : uint8_t {
    Animation,    // land animation j (ocean, flag, leaf, …)
    Structure,    // basic structure picture of a site
    Upgrade,      // upgrade structure picture of a site
    Overlay,      // hider picture of the overlay table
    Dweller,      // index = character kind, anim = animation kind
    Rocket,       // the final salute's rocket
    ResourceIcon, // index = resource kind
};

struct LandSprite {
    LandPicture picture = LandPicture::Animation;
    uint32_t index = 0;
    uint32_t anim = 0;
    uint32_t row = 0;
    uint32_t frame = 0;
    float x = 0.0f; // centre of the picture
    float y = 0.0f;
    float alpha = 1.0f;
    float scale = 1.0f;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t depth = 0;
    uint32_t layer = 0;
    bool topLeft = false; // x, y name the picture's top-left corner
};

class LandCanvas {
public:
    virtual ~LandCanvas() = default;
    virtual void sprite(const LandSprite& s) = 0;
    // A line of text (a titles key already resolved), centred on x, its top at y.
    virtual void text(int32_t font, std::u16string_view text, float x, float y, float alpha,
                      uint32_t layer) = 0;
    // The width of a line as text() draws it and the font's line height; false when the
    // font cannot lay the line out.
    virtual bool layoutText(int32_t font, std::u16string_view text, float& width, float& lineHeight) = 0;
    virtual void sound(SoundEffect effect, bool looping = false) = 0;
    virtual void stopSound(SoundEffect effect) = 0;
};

// Draws nothing; counts what it was asked to draw and play.
class NullLandCanvas : public LandCanvas {
public:
    void sprite(const LandSprite&) override { ++sprites; }
    void text(int32_t, std::u16string_view, float, float, float, uint32_t) override { ++texts; }
    // Every character glyphWidth wide; an empty line, or any line with layoutFails, has none.
    bool layoutText(int32_t, std::u16string_view text, float& width, float& height) override {
        if (layoutFails || text.empty())
            return false;
        width = glyphWidth * float(text.size());
        height = lineHeight;
        return true;
    }
    float glyphWidth = 8.0f;
    float lineHeight = 16.0f;
    bool layoutFails = false;
    void sound(SoundEffect e, bool) override { ++played[uint32_t(e) % kSoundEffectCount]; }
    void stopSound(SoundEffect e) override { ++stopped[uint32_t(e) % kSoundEffectCount]; }
    bool playedEffect(SoundEffect e) const { return played[uint32_t(e) % kSoundEffectCount] > 0; }
    uint32_t sprites = 0;
    uint32_t texts = 0;
    uint32_t played[kSoundEffectCount] = {};
    uint32_t stopped[kSoundEffectCount] = {};
};

} // namespace lv
