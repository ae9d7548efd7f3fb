#pragma once
// A short line over the picture that confirms something the player did outside the
// game's screens (a screenshot taken), on a dark plate at the bottom of the picture. It
// fades out by itself; its vertices are prepared once per notice.
#include "content/ResourceIds.h"
#include "graphics/Vertex.h"

#include <string>
#include <vector>

namespace lv {

class GameContentProvider;
class Renderer;

class ScreenNotice {
public:
    static constexpr float kSeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr ResourceId kFontId = ResourceId::InGameFont;

    void show(std::u16string text);
    void update(float dt);
    bool shown() const { return left_ > 0.0f; }
    const std::u16string& text() const { return text_; }
    // Inside the scene, after the screen's own drawing.
    void draw(Renderer& renderer, const GameContentProvider* provider);

private:
    std::u16string text_;
    float left_ = 0.0f;
    std::vector<Vertex> glyphs_;
    float width_ = 0.0f;
    bool built_ = false;
};

} // namespace lv
