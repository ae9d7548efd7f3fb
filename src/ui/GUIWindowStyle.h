#pragma once
// The five dialog frames of the content pack and the sparkles that go with each.
#include "graphics/WindowShine.h"

#include <string_view>

namespace lv {

class GUIWindow;
class mGUIStaticSprite;
class mGUIStaticText;

enum class GUIWindowStyle { Tiny, Small, Medium, Big, Huge };

int windowStyleResource(GUIWindowStyle style);
WindowSize windowStyleShine(GUIWindowStyle style);
// The frame picture centred on (x, y), then its sparkles right after it, so the frame
// is the first thing the dialog draws. Returns the frame (null when its picture is
// missing).
mGUIStaticSprite* addWindowFrame(GUIWindow& window, GUIWindowStyle style, float x, float y);

// Every dialog's title in one style: the large outlined font, centred on x = 400 (all
// dialogs stand in the middle of the screen) at height y. Null when the font is missing.
mGUIStaticText* addDialogTitle(GUIWindow& window, float y, std::u16string_view text);

} // namespace lv
