#pragma once
// Placing the widgets of the menus' dialogs: positions come from layout keys of the
// interface settings, as offsets from the screen's centre where every dialog stands.
#include <cstdint>
#include <string_view>

namespace lv {

class GUIWindow;
class mGUIButtonEx;
class mGUIWidget;

namespace dialog {

struct Point {
    float x, y;
};

constexpr float kCentreX = 400.0f, kCentreY = 300.0f;

// A layout key (two numbers) as an offset from the screen's centre.
Point centred(const char16_t* key);
// A layout key as it stands (an offset; zero when missing).
Point offsetOf(const char16_t* key);
float halfHeight(const mGUIWidget* frame);
// The frame's top edge, or where it would be with that half height.
float frameTop(const mGUIWidget* frame, float fallbackHalf);
// The distance between two lines of text in that font.
float linePitch(int fontId);
// A button of the given sheet in the button font; the caption is a text key (none when
// empty). Null when the window refused it.
mGUIButtonEx* addButton(GUIWindow& w, int32_t id, int sheet, Point at, std::u16string_view captionKey,
                        Point captionOffset);
// A dialog's plain button at a layout key, captioned with the usual offset.
mGUIButtonEx* addDialogButton(GUIWindow& w, int32_t id, const char16_t* positionKey,
                              std::u16string_view captionKey);
// The title in the dialogs' style, from a text key.
void addTitle(GUIWindow& w, float y, std::u16string_view key);

} // namespace dialog
} // namespace lv
