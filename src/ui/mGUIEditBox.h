#pragma once
#include "graphics/Sprite2D.h"
#include "graphics/TextMesh.h"
#include "ui/mGUIWidget.h"

#include <memory>
#include <string>

namespace lv {

// A name entry: at most 12 characters typed on the keyboard, centred on the box, with a
// blinking caret 5 pixels after the text.
class mGUIEditBox : public mGUIWidget {
public:
    static constexpr uint32_t kMaxLength = 12;
    static constexpr float kCaretGap = 5.0f;
    static constexpr float kBlinkPeriod = 0.5f;

    mGUIEditBox(GUIWindow* window, float x, float y, int fontId, int backgroundId);

    bool isValid() const override { return background_ && font_; }
    void draw(float dt) override;

    // A typed character (backspace removes the last one); false when it was ignored. A
    // character refused, or one past the limit, flashes the caret red for a moment.
    bool onChar(char16_t c);
    bool refusing() const { return refusedLeft_ > 0.0f; }
    bool full() const { return text_.size() >= kMaxLength; }
    static constexpr float kRefusedSeconds = 0.4f;
    static constexpr uint32_t kRefusedColour = 0xFFD02020u;
    void setText(std::u16string_view text);
    const std::u16string& text() const { return text_; }
    bool caretShown() const { return caretShown_; }
    const TextMesh& textMesh() const { return mesh_; }
    const TextMesh& caretMesh() const { return caret_; }

    // Whether a character may be typed into a name (backspace aside): one the fonts'
    // code page can draw and the files a name ends up in can hold.
    static bool accepts(char16_t c, bool first);
    // The name as it is kept: without leading or trailing spaces.
    static std::u16string trimmed(std::u16string_view name);

private:
    void rebuild();

    const Font* font_;
    std::unique_ptr<Sprite2D> background_;
    float x_, y_;
    std::u16string text_;
    TextMesh mesh_;
    TextMesh caret_;
    float blink_ = 0.0f;
    float refusedLeft_ = 0.0f;
    bool caretShown_ = true;
};

} // namespace lv
