/*
 * Turns a dialog style into a frame picture and a sparkle size, and adds the framed background and
 * the title to a window.
 */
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
    // Reached only by a value outside the enumerators, such as one cast from an int; it gets the
    // small frame.
    return uires::kWindowSmall;
}

WindowSize windowStyleShine(GUIWindowStyle style) {
    // Carries the bare number over, so both enums must list their sizes in the same order.
    return WindowSize(int(style));
}

mGUIStaticSprite* addWindowFrame(GUIWindow& window, GUIWindowStyle style, float x, float y) {
    mGUIStaticSprite* frame =
        window.accepted(window.add(mGUIStaticSprite::centred(window, windowStyleResource(style), x, y)));
    if (!frame)
        return nullptr;
    window.add(mGUIParticleSystem::windowShine(window, x, y, windowStyleShine(style)));
    return frame;
}

mGUIStaticText* addDialogTitle(GUIWindow& window, float y, std::u16string_view text) {
    return window.accepted(window.add<mGUIStaticText>(400.0f, y, uires::kInGameFontBig, text));
}

} // namespace lv
