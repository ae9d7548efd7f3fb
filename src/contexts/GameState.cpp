/*
 * Gives screens their default behaviour: input handlers that ignore the event, and a pause cycle.
 * onPause draws the notice once and lowers the frame cap, updatePaused keeps presenting that
 * picture, and onResume restores the cap. A screen that overrides onPause or onResume without
 * calling the base version has to deal with the cap itself.
 */
#include "contexts/GameState.h"

#include "data/Titles.h"
#include "graphics/DeviceBackend.h"
#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/TextOutput.h"
#include "graphics/Vertex.h"

#include "platform/VirtualKeys.h"
#include "platform/Window.h"
#include <algorithm>
#include <vector>

namespace lv {

void GameState::onMouseMove(int, int) {}
void GameState::onDoubleClick(int, int) {}
void GameState::onLButtonDown(int, int) {}
void GameState::onLButtonUp(int, int) {}
void GameState::onRButtonDown(int, int) {}
void GameState::onRButtonUp(int, int) {}
void GameState::onKeyDown(uint32_t) {}

bool GameState::shiftHeld() {
    return isKeyDown(VK_SHIFT);
}
void GameState::onKeyUp(uint32_t) {}
void GameState::onChar(char16_t) {}
bool GameState::canSwitchDisplayMode() {
    return true;
}
void GameState::onDisplayModeChanged() {}

namespace {

void fillRect(Renderer& renderer, float x0, float y0, float x1, float y1, uint32_t argb) {
    // Two separate triangles sharing the diagonal from top left to bottom right.
    const Vertex quad[6] = {
        {x0, y0, 0.5f, argb, 0.0f, 0.0f}, {x0, y1, 0.5f, argb, 0.0f, 1.0f}, {x1, y1, 0.5f, argb, 1.0f, 1.0f},
        {x0, y0, 0.5f, argb, 0.0f, 0.0f}, {x1, y1, 0.5f, argb, 1.0f, 1.0f}, {x1, y0, 0.5f, argb, 1.0f, 0.0f},
    };
    // Without a texture the fill does not depend on whatever was bound by the previous draw.
    renderer.setTexture(nullptr);
    renderer.drawTriangles(quad, 6);
}

// The veil over the whole picture and the word on a framed plate, so it reads on any
// screen beneath.
void drawPausedNotice(Renderer& renderer, const Font& font) {
    // The top byte is the alpha: the veil's 0xA0 is 160 of 255, so the picture beneath still shows
    // through.
    constexpr uint32_t kVeil = 0xA0000000u, kFrame = 0xFFD8B060u, kPlate = 0xF0141A3Au, kWord = 0xFFFFF3C4u;
    fillRect(renderer, 0.0f, 0.0f, 800.0f, 600.0f, kVeil);
    std::vector<Vertex> glyphs;
    float width = 0.0f;
    buildTextMesh(font, 1.0f, title(u"Paused"), 0, glyphs, width);
    // Centred on the cells' own extent: a cell is wider than its ink.
    float x0 = 0.0f, x1 = 0.0f;
    // The first vertex sets both bounds, otherwise the initial 0 would count as part of the word.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        x0 = i ? std::min(x0, glyphs[i].x) : glyphs[i].x;
        x1 = i ? std::max(x1, glyphs[i].x) : glyphs[i].x;
    }
    // For a word spanning x 10 to 110, shift is -60 and halfW 82: the glyphs land on 350 to 450,
    // inside a plate from 318 to 482.
    const float shift = -(x0 + x1) / 2.0f;
    const float halfW = (x1 - x0) / 2.0f + 32.0f, halfH = float(font.cellHeight()) / 2.0f + 16.0f;
    const float cx = 400.0f, cy = 300.0f;
    // The frame goes first and is 2 pixels larger on each side, so the plate drawn over it leaves
    // a thin border.
    fillRect(renderer, cx - halfW - 2.0f, cy - halfH - 2.0f, cx + halfW + 2.0f, cy + halfH + 2.0f, kFrame);
    fillRect(renderer, cx - halfW, cy - halfH, cx + halfW, cy + halfH, kPlate);
    if (glyphs.empty())
        return;
    for (Vertex& g : glyphs) {
        g.x += cx + shift;
        g.y += cy;
        g.colour = kWord;
    }
    renderer.setTexture(font.texture());
    renderer.drawTriangles(glyphs.data(), uint32_t(glyphs.size()));
}

} // namespace

void GameState::onPause(bool fullscreen) {
    // A window stays visible while paused, so it says so; fullscreen is out of sight.
    Renderer* renderer = Renderer::instance();
    GameContentProvider* content = GameContentProvider::instance();
    const Font* font = content ? content->font(ResourceId::InGameFontBig) : nullptr;
    // beginScene comes last in the condition, so a scene is opened only when it will also be drawn
    // and ended.
    if (renderer && font && !fullscreen && renderer->beginScene(false)) {
        // The screen's own picture has to precede the notice, or it would cover the veil and the
        // word.
        drawPausedPicture();
        drawPausedNotice(*renderer, *font);
        renderer->endScene(true);
    }
    // Outside the condition, so the cap also drops in fullscreen or when no font is loaded.
    setMaxFps(kPausedMaxFps);
}

void GameState::updatePaused(float) {
    // The last frame again, without drawing anything new.
    Renderer* renderer = Renderer::instance();
    // Only a lost surface is passed on to the renderer as a lost device; other results are ignored
    // here.
    if (renderer && renderer->present() == DeviceResult::SurfaceLost)
        renderer->setDeviceLost(true);
}

void GameState::onResume() {
    setMaxFps(kDefaultMaxFps);
}

} // namespace lv
