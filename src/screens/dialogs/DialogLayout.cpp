/*
 * Turns layout keys and widget edges into screen positions, and adds captioned buttons and titles
 * there. centred reads a key's pair through offsetOf and adds it to the screen's centre, so a pair
 * of -50, 120 lands at 350, 420. The settings are asked again on each call, so a dialog opened
 * later follows the values they hold then.
 */
#include "screens/dialogs/DialogLayout.h"

#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/Font.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUIWidget.h"

#include <string>

namespace lv::dialog {

Point centred(const char16_t* key) {
    const Point offset = offsetOf(key);
    return {kCentreX + offset.x, kCentreY + offset.y};
}

Point offsetOf(const char16_t* key) {
    const GameSettings* settings = GameSettings::instance();
    if (!settings)
        return {0.0f, 0.0f};
    const auto offset = settings->getFloatPair(key);
    return {offset.first, offset.second};
}

float halfHeight(const mGUIWidget* frame) {
    return frame ? float(frame->bottom() - frame->top()) * 0.5f : 0.0f;
}

// Without a frame the dialog is taken as centred: a fallback half of 100 gives 300 - 100 = 200.
float frameTop(const mGUIWidget* frame, float fallbackHalf) {
    return frame ? float(frame->top()) : kCentreY - fallbackHalf;
}

// A cell of 20 with a gap of 4 gives 24; a missing font gives 0.
float linePitch(int fontId) {
    const Font* f = gui::font(fontId);
    return f ? float(f->cellHeight()) + float(f->lineGap()) : 0.0f;
}

mGUIButtonEx* addButton(GUIWindow& w, int32_t id, int sheet, Point at, std::u16string_view captionKey,
                        Point captionOffset) {
    mGUIButtonEx& b = w.add<mGUIButtonEx>(sheet, 0, at.x, at.y, uires::kButtonFont,
                                          captionKey.empty() ? std::u16string() : title(captionKey),
                                          captionOffset.x, captionOffset.y);
    b.setId(id);
    return w.accepted(b);
}

mGUIButtonEx* addDialogButton(GUIWindow& w, int32_t id, const char16_t* positionKey,
                              std::u16string_view captionKey) {
    return addButton(w, id, uires::kButton, centred(positionKey), captionKey,
                     offsetOf(u"ButtonCaptionOffset"));
}

void addTitle(GUIWindow& w, float y, std::u16string_view key) {
    addDialogTitle(w, y, title(key));
}

} // namespace lv::dialog
