#pragma once
// The five dialog frames of the content pack and the sparkles that go with each.
#include "graphics/WindowShine.h"

namespace lv {

class GUIWindow;
class mGUIStaticSprite;

enum class GUIWindowStyle { Tiny, Small, Medium, Big, Huge };

int windowStyleResource(GUIWindowStyle style);
WindowSize windowStyleShine(GUIWindowStyle style);
// The frame picture centred on (x, y), then its sparkles right after it, so the frame
// is the first thing the dialog draws. Returns the frame (null when its picture is
// missing).
mGUIStaticSprite* addWindowFrame(GUIWindow& window, GUIWindowStyle style, float x, float y);

} // namespace lv
