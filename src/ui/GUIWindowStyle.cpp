#include "ui/GUIWindowStyle.h"

#include "ui/GUIWindow.h"
#include "ui/UiResources.h"
#include "ui/mGUIParticleSystem.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"

namespace lv {

int windowStyleResource(GUIWindowStyle style) {
    switch (style) {
    case GUIWindowStyle::Tiny:
        return uires::kWindowTiny;
    case GUIWindowStyle::Small:
        return uires::kWindowSmall;
    case GUIWindowStyle::Medium:
        return uires::kWindowMedium;
    case GUIWindowStyle::Big:
        return uires::kWindowBig;
    case GUIWindowStyle::Huge:
        return uires::kWindowHuge;
    }
    return uires::kWindowSmall;
}

WindowSize windowStyleShine(GUIWindowStyle style) {
    return WindowSize(int(style));
}

mGUIStaticSprite* addWindowFrame(GUIWindow& window, GUIWindowStyle style, float x, float y) {
    mGUIStaticSprite* frame = mGUIStaticSprite::centred(&window, windowStyleResource(style), x, y);
    if (!window.addWidget(frame))
        return nullptr;
    window.addWidget(mGUIParticleSystem::windowShine(&window, x, y, windowStyleShine(style)));
    return frame;
}

mGUIStaticText* addDialogTitle(GUIWindow& window, float y, std::u16string_view text) {
    auto* title = new mGUIStaticText(&window, 400.0f, y, uires::kInGameFontBig, text);
    return window.addWidget(title) ? title : nullptr;
}

} // namespace lv
