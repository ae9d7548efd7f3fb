#pragma once
// The game's own pointer: a picture with up to four characters beside it, drawn over
// every screen while the system cursor is hidden. The quick cursor option keeps the
// system cursor instead. Main thread only.
#include "content/ResourceIds.h"
#include "contexts/ScreenHost.h"

#include <cstddef>
#include <string_view>

namespace lv {

class GameContentProvider;
class GameSettings;
class Renderer;
class ShellWindow;

class GameCursor final : public ScreenCursor {
public:
    static constexpr size_t kMaxText = 4;
    static constexpr ResourceId kPictureId = ResourceId::Cursor;
    static constexpr ResourceId kFontId = ResourceId::InGameFont;

    // provider may be null (no text is measured or drawn). Starts at the pointer's
    // client position until the first frame reads it.
    GameCursor(ShellWindow& window, const GameContentProvider* provider);

    // Once the early pictures exist: where the picture and the text sit around the pointer.
    void configure(const GameSettings& settings);

    void show() override;
    void hide() override;
    void setQuick(bool on) override;
    bool isQuick() const override { return quick_; }
    // While a controller moves the pointer the game draws its cursor even with the quick
    // cursor option: the system pointer may be hidden (a handheld, a living-room
    // session) and a warped one is easily lost.
    void setControllerInUse(bool inUse) override;
    bool controllerInUse() const { return controller_; }
    bool isShown() const override { return shown_; }

    // Over something a click acts on (a character, a marker on the land): the pointer is
    // drawn larger, grown from its tip, so that the player sees the click will do something.
    static constexpr float kPointingScale = 1.25f;
    void setPointing(bool on) override { pointing_ = on; }
    bool isPointing() const { return pointing_; }

    // At most kMaxText characters; empty clears it.
    void setText(std::u16string_view text) override;
    std::u16string_view text() const { return {text_, textLength_}; }
    int textWidth() const { return textWidth_; }

    // The pointer in virtual pixels, once per frame. Above the picture (the title bar)
    // the player needs the system cursor back while the game draws its own.
    void moveTo(int x, int y);
    int x() const override { return x_; }
    int y() const override { return y_; }

    // Pointer to the picture's centre, and to the text's centre.
    void offset(int& x, int& y) const {
        x = offset_[0];
        y = offset_[1];
    }
    void textOffset(int& x, int& y) const {
        x = textOffset_[0];
        y = textOffset_[1];
    }

    // Inside the scene, after everything else.
    void draw(Renderer& renderer) const;

private:
    ShellWindow& window_;
    const GameContentProvider* provider_;
    // Shown: the game draws its cursor and has the system one hidden. Wanted: the
    // screen asked for it (show), whether or not the quick cursor keeps it off.
    bool shown_ = false;
    bool wanted_ = false;
    bool quick_ = false;
    bool pointing_ = false;
    bool controller_ = false;
    // The pointer left the picture and the system cursor was shown for it.
    bool pointerInside_ = true;
    bool systemCursorShownByGame_ = false;
    int x_ = 0;
    int y_ = 0;
    char16_t text_[kMaxText + 1] = {};
    size_t textLength_ = 0;
    int textWidth_ = 0;
    int offset_[2] = {0, 0};
    int textOffset_[2] = {0, 0};
};

} // namespace lv
