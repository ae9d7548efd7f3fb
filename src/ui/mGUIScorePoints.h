#pragma once
#include "graphics/Vertex.h"
#include "ui/mGUIWidget.h"

#include <cstdint>

namespace lv {

// A number that counts up to its target after a start delay, rebuilding its digits in
// place as it goes, with a glow that fades ("LevResults_FontGlow": start / 100, falling
// at 500 / second value per second).
class mGUIScorePoints : public mGUIWidget {
public:
    static constexpr uint32_t kMaxDigits = 10;

    // Centred on (x, y); counts for duration seconds.
    mGUIScorePoints(GUIWindow* window, float x, float y, int fontId, int glowFontId, uint32_t target,
                    float duration, float startDelay);

    bool isValid() const override { return font_ != nullptr; }
    void draw(float dt) override;

    uint32_t shown() const { return shown_; }
    uint32_t target() const { return target_; }
    bool finished() const { return shown_ == target_ && delay_ <= 0.0f; }
    float glow() const { return glow_; }
    // Jumps to the target.
    void finish();
    // The number ends on x instead of being centred on it, so that its right edge stays
    // put while it counts and lines up with the numbers above and below.
    void setRightAligned(bool right);

private:
    void rebuild();

    const Font* font_;
    const Font* glowFont_;
    float x_, y_;
    bool rightAligned_ = false;
    uint32_t target_;
    float rate_;
    float delay_;
    double count_ = 0.0;
    uint32_t shown_ = 0;
    float glow_ = 0.0f;
    float glowFall_ = 0.0f;
    Vertex digits_[kMaxDigits * 6];
    Vertex glowDigits_[kMaxDigits * 6];
    uint32_t used_ = 0;
    uint32_t glowUsed_ = 0;
};

} // namespace lv
