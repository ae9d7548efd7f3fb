/*
 * Keeps a copy of the profiler's stages and draws it as an indented list on a translucent panel.
 * capture replaces the copy and draw only reads it, so the same figures can be drawn for several
 * frames. Without a font nothing is drawn, not even the panel.
 */
#include "app/ProfilerOverlay.h"

#include "contexts/Profiler.h"
#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/TextOutput.h"
#include "graphics/Vertex.h"

namespace lv {

void ProfilerOverlay::capture(const Profiler& profiler) {
    snapshot_ = profiler.stages();
}

void ProfilerOverlay::draw(Renderer& renderer, const GameContentProvider* provider, float frameTime) const {
    const Font* font = provider ? provider->font(kFontId) : nullptr;
    if (!font)
        return;
    constexpr uint32_t kPanel = 0x80FFFFFFu;
    constexpr uint32_t kInk = 0xFF000000u;
    constexpr float kScale = 0.47f;
    // 20 units for each stage and 30 for the FPS line and margins.
    const float h = 20.0f * float(snapshot_.size()) + 30.0f;
    const float left = 235.0f - 230.0f, right = 235.0f + 230.0f;
    // The halves of h cancel out: the top stays at 15 and the bottom is h + 15, so three stages (h
    // = 90) span 15 to 105.
    const float top = h / 2.0f + 15.0f - h / 2.0f, bottom = h / 2.0f + 15.0f + h / 2.0f;
    const Vertex panel[6] = {
        {left, top, 0.5f, kPanel, 0.0f, 0.0f},     {left, bottom, 0.5f, kPanel, 0.0f, 1.0f},
        {right, bottom, 0.5f, kPanel, 1.0f, 1.0f}, {left, top, 0.5f, kPanel, 0.0f, 0.0f},
        {right, bottom, 0.5f, kPanel, 1.0f, 1.0f}, {right, top, 0.5f, kPanel, 1.0f, 0.0f},
    };
    renderer.setTexture(nullptr);
    renderer.drawTriangles(panel, 6);

    // A zero duration (the very first frame) shows 0 rather than dividing by it.
    auto perSecond = [](float seconds) { return seconds > 0.0f ? int(1.0f / seconds) : 0; };
    drawTextScaled(kInk, *font, nullptr, kScale, 10.0f, 20.0f, u"FPS: %d", perSecond(frameTime));
    for (size_t i = 0; i < snapshot_.size(); ++i) {
        const ProfilerStage& stage = snapshot_[i];
        // Depth indents by 10: a stage at depth 0 starts at x 10, one at depth 2 at x 30.
        const float x = float(stage.depth + 1) * 10.0f;
        const float y = 40.0f + 20.0f * float(i);
        const double ms = double(stage.seconds) * 1000.0;
        // A stage without a parent has no share to show, so it gets a frame rate instead. For the
        // others, adding 0.5 rounds the percentage: 12.6 shows as 13.
        if (stage.parent < 0)
            drawTextScaled(kInk, *font, nullptr, kScale, x, y, u"%s (frame time: %3.2f ms, FPS: %d)",
                           stage.name, ms, perSecond(stage.seconds));
        else
            drawTextScaled(kInk, *font, nullptr, kScale, x, y, u"%s: %3.2f ms (%02d%%)", stage.name, ms,
                           int(stage.percentOfParent + 0.5f));
    }
}

} // namespace lv
