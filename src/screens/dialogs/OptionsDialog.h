#pragma once
// The options: display mode, quick cursor, sharp pixels, the two volumes and the
// language, with a way on to the credits. The title screen and the level show the same
// dialog; the choices take effect at once and are kept in the current player's profile
// (the language is read at start, so a new choice is saved for the next start).
#include "screens/dialogs/ModalDialog.h"

#include <filesystem>
#include <functional>
#include <string>

namespace lv {

class mGUICheckbox;

class OptionsDialog final : public ModalDialog {
public:
    enum WidgetId : int32_t {
        kSharpPixels = 23,
        kFullscreen = 24,
        kQuickCursor = 25,
        kMusicVolume = 26,
        kSoundVolume = 27,
        kCredits = 28,
        kClose = 29,
        kLanguage = 64,
    };
    struct Variant {
        // The game draws its own cursor over this dialog (not so in a level, where it
        // is hidden while the board is away): turning the quick cursor off brings it back.
        bool gameCursorShown = true;
        // The title's height on the screen; 0 puts it 39 pixels below the frame's top.
        float titleY = 0.0f;
    };

    // What the options change: the game's display and pointer, and where the language
    // choice is kept.
    class Host {
    public:
        virtual bool isFullscreen() const = 0;
        // The mode the game ends up in is isFullscreen() afterwards (a switch may be refused).
        virtual void switchDisplayMode(bool fullscreen) = 0;
        virtual bool quickCursor() const = 0;
        virtual void setQuickCursor(bool quick) = 0;
        virtual void showGameCursor() = 0;
        virtual bool sharpPixels() const = 0;
        virtual void setSharpPixels(bool on) = 0;
        // Empty when there is nowhere to keep it.
        virtual std::filesystem::path languageFolder() const = 0;

    protected:
        ~Host() = default;
    };

    OptionsDialog(Host& host, Variant variant) : host_(host), variant_(variant) {}

    GUIWindow& open(GUIWindowStack& stack, uint32_t layerBase);
    // The credits button; the dialog closes before the handler runs.
    void setCreditsHandler(std::function<void()> handler) { credits_ = std::move(handler); }
    // The display mode changed (from a key, a refused switch): the box shows it.
    void showDisplayMode();

private:
    void clicked(int32_t id) override;
    void valueChanged(int32_t id, float value) override;
    void checkboxClicked(int32_t id);
    // Saves the next language as the player's choice and shows it on the button.
    void nextLanguage();

    // The language the texts will be in at the next start.
    std::u16string chosenLanguage() const;

    Host& host_;
    Variant variant_;
    std::function<void()> credits_;
};

} // namespace lv
