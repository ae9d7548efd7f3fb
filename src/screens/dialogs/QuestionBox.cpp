/*
 * Builds the small box with one or two buttons and decides, when one is pressed, whether the box
 * closes. ask and tell share begin, which opens the window, moves the serial on and clears both
 * handlers, so handlers have to be set after the box is opened. clicked runs the pressed button's
 * handler and closes the box if the answer allows it.
 */
#include "screens/dialogs/QuestionBox.h"

#include "data/Titles.h"
#include "screens/dialogs/DialogLayout.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticTextML.h"

namespace lv {

using namespace dialog;

QuestionBox::Style QuestionBox::menuStyle() {
    return Style{uires::kBuildMenuTextFont, 26, 290.0f, 285.0f};
}

QuestionBox::Style QuestionBox::levelStyle() {
    return Style{uires::kInGameFont, 34, 280.0f, 280.0f};
}

GUIWindow& QuestionBox::begin(GUIWindowStack& stack, uint32_t layerBase, std::u16string_view textKey,
                              std::u16string_view text) {
    GUIWindow& w = openWindow(stack, layerBase);
    ++serial_;
    textKey_ = std::u16string(textKey);
    // An empty text means the key's own words, so a blank text cannot be asked for this way.
    shown_ = text.empty() ? title(textKey) : std::u16string(text);
    first_ = second_ = nullptr;
    return w;
}

GUIWindow& QuestionBox::ask(GUIWindowStack& stack, uint32_t layerBase, std::u16string_view textKey,
                            std::u16string_view firstKey, std::u16string_view secondKey, bool centred,
                            std::u16string_view text) {
    GUIWindow& w = begin(stack, layerBase, textKey, text);
    const mGUIWidget* frame = addWindowFrame(w, GUIWindowStyle::Small, kCentreX, kCentreY);
    const uint32_t flags =
        mGUIStaticTextML::CentreLines | (centred ? mGUIStaticTextML::CentreVertically : 0u);
    // Text at the top starts 28 pixels below the frame: a top of 190 gives 218.
    const float y = centred ? style_.questionY : frameTop(frame, 0.0f) + 28.0f;
    w.add<mGUIStaticTextML>(kCentreX, y, style_.font, shown_, style_.wrap, flags);
    addDialogButton(w, kFirst, u"WindowSmallButton2_1", firstKey);
    addDialogButton(w, kSecond, u"WindowSmallButton2_2", secondKey);
    setKeys(kFirst, kSecond);
    return w;
}

GUIWindow& QuestionBox::tell(GUIWindowStack& stack, uint32_t layerBase, std::u16string_view textKey,
                             std::u16string_view captionKey, std::u16string_view text) {
    GUIWindow& w = begin(stack, layerBase, textKey, text);
    addWindowFrame(w, GUIWindowStyle::Small, kCentreX, kCentreY);
    w.add<mGUIStaticTextML>(kCentreX, style_.messageY, style_.font, shown_, style_.wrap,
                            mGUIStaticTextML::CentreLines | mGUIStaticTextML::CentreVertically);
    addDialogButton(w, kFirst, u"WindowSmallButton1", captionKey);
    setKeys(kFirst, kFirst);
    first_ = [] { return true; };
    return w;
}

void QuestionBox::clicked(int32_t id) {
    if (id != kFirst && id != kSecond)
        return;
    // If the serial is 7 before the handler and 8 after it, a box was opened meanwhile and finish
    // is skipped; it would otherwise close the new window when this same object shows it.
    const uint32_t box = serial_;
    // A copy: the handler may open another box, which replaces the handlers.
    Handler handler = id == kFirst ? first_ : second_;
    const bool close = handler ? handler() : true;
    if (close && serial_ == box)
        finish();
}

} // namespace lv
