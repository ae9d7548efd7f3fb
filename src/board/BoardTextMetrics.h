#pragma once
// How big a text is drawn, for the rules that place texts on the board (popups kept
// apart and inside the board). The game answers from its fonts; without one the rules
// use a fixed estimate of the popup font, so tools and tests place texts the same way
// every run.
#include <cstdint>
#include <string_view>

namespace lv {

class BoardTextMetrics {
public:
    virtual ~BoardTextMetrics() = default;
    // Width in pixels of one line of text in a font (a registry slot) at a scale.
    virtual float width(int32_t font, std::u16string_view text, float scale) const = 0;
    // Height of one line of the font's cells at a scale.
    virtual float lineHeight(int32_t font, float scale) const = 0;
};

// The estimate: every character as wide as the popup font's average letter.
class EstimatedTextMetrics final : public BoardTextMetrics {
public:
    float width(int32_t, std::u16string_view text, float scale) const override {
        return float(text.size()) * 17.0f * scale;
    }
    float lineHeight(int32_t, float scale) const override { return 36.0f * scale; }
};

} // namespace lv
