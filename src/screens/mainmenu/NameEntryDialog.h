#pragma once
// The question box with a name field: a prompt, the field with the name typed so far,
// OK and Cancel. Typed characters reach the field through onChar.
#include "screens/dialogs/QuestionBox.h"

namespace lv {

class mGUIEditBox;

class NameEntryDialog final : public QuestionBox {
public:
    explicit NameEntryDialog(Style style) : QuestionBox(style) {}

    // name: what the field starts with; promptKey: the question's text key.
    GUIWindow& open(GUIWindowStack& stack, uint32_t layerBase, std::u16string_view name,
                    std::u16string_view promptKey = u"EnterName");
    void onChar(char16_t c);
    // The field of the open box, or null.
    mGUIEditBox* editBox() const { return isOpen() ? editBox_ : nullptr; }
    // The name typed, without the spaces around it.
    std::u16string typedName() const;

private:
    mGUIEditBox* editBox_ = nullptr;
};

} // namespace lv
