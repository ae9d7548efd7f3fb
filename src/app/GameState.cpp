/*
 * Default behaviour of a screen: input handlers that do nothing, leave to switch the display mode,
 * and a pause cycle. onPause draws its notice once and lowers the frame rate cap, updatePaused
 * presents the finished picture again, and onResume restores the default cap.
 */
#include "app/GameState.h"

#include "app/GameManager.h"
#include "data/Titles.h"
#include "graphics/DeviceBackend.h"
#include "graphics/Font.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/TextOutput.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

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

void GameState::onPause() {
    // A window stays visible while paused, so it says so; fullscreen is out of sight.
    GameManager* manager = GameManager::instance();
    Renderer* renderer = Renderer::instance();
    GameContentProvider* content = GameContentProvider::instance();
    const Font* font = content ? content->font(ResourceId::InGameFontBig) : nullptr;
    // beginScene is tested last, so a scene opens only when there is something to draw, and
    // endScene runs only after a successful begin.
    if (manager && renderer && font && !manager->isFullscreen() && renderer->beginScene(false)) {
        const std::u16string text = title(u"Paused");
        const int width = measureText(0, text, *font);
        const int lineHeight = int(font->cellHeight()) + font->lineGap();
        // Centred on (400, 300): a text 120 wide and 40 high starts at (340, 280).
        drawText(*font, nullptr, float(400 - width / 2), float(300 - lineHeight / 2), text);
        renderer->endScene(true);
    }
    // Outside the condition, so the cap drops in fullscreen or without a font too.
    setMaxFps(kPausedMaxFps);
}

void GameState::updatePaused(float) {
    // The last frame again, without drawing anything new.
    Renderer* renderer = Renderer::instance();
    if (renderer && renderer->present() == DeviceResult::SurfaceLost)
        renderer->setDeviceLost(true);
}

void GameState::onResume() {
    setMaxFps(kDefaultMaxFps);
}

} // namespace lv
