/*
 * Adds an edit field to the question box and passes typed characters to it while the box is open.
 */
#include "screens/mainmenu/NameEntryDialog.h"

#include "screens/dialogs/DialogLayout.h"
#include "ui/GUIWindow.h"
#include "ui/UiResources.h"
#include "ui/mGUIEditBox.h"

namespace lv {

GUIWindow& NameEntryDialog::open(GUIWindowStack& stack, uint32_t layerBase, std::u16string_view name,
                                 std::u16string_view promptKey) {
    GUIWindow& w = ask(stack, layerBase, promptKey, u"button_ok", u"button_cancel", false);
    // A taller first widget moves the field up by half its height.
    const float half = dialog::halfHeight(w.widgetCount() ? w.widget(0) : nullptr);
    editBox_ = w.accepted(
        w.add<mGUIEditBox>(dialog::kCentreX, 377.0f - half, uires::kButtonFont, uires::kEnterNamePlace));
    // Without a field the box still opens, and typedName then gives an empty name.
    if (!editBox_)
        return w;
    editBox_->setText(name);
    return w;
}

void NameEntryDialog::onChar(char16_t c) {
    if (mGUIEditBox* box = editBox())
        box->onChar(c);
}

std::u16string NameEntryDialog::typedName() const {
    const mGUIEditBox* box = editBox();
    return mGUIEditBox::trimmed(box ? box->text() : std::u16string());
}

} // namespace lv
