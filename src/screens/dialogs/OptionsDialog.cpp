/*
 * Builds the options window from what the host, the sound manager and the language choice report
 * at that moment, then applies each change as its widget reports it. Boxes go through clicked to
 * checkboxClicked and slider moves through valueChanged; both act on the game first and then write
 * the current player's profile, if there is one. Nothing waits for the close button, so there is
 * nothing to cancel and Enter and Escape both press it.
 */
#include "screens/dialogs/OptionsDialog.h"

#include "audio/SoundManager.h"
#include "data/Language.h"
#include "data/Titles.h"
#include "players/UserProfile.h"
#include "players/UserProfileManager.h"
#include "screens/dialogs/DialogLayout.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUICheckbox.h"
#include "ui/mGUISlider.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"

namespace lv {

using namespace dialog;

namespace {

// May be null, so callers test it before they write a setting; the change still takes effect in
// the running game.
UserProfile* currentProfile() {
    UserProfileManager* players = UserProfileManager::instance();
    return players ? players->currentProfile() : nullptr;
}

void addCheckbox(GUIWindow& w, int32_t id, const char16_t* positionKey, const char16_t* captionKey,
                 bool checked) {
    const Point caption = offsetOf(u"CheckboxCaptionOffset");
    const Point at = centred(positionKey);
    w.add<mGUICheckbox>(at.x, at.y, checked, uires::kButtonFont, title(captionKey), caption.x, caption.y)
        .setId(id);
}

void addSlider(GUIWindow& w, int32_t id, const char16_t* positionKey, const char16_t* captionKey,
               float value) {
    const Point caption = offsetOf(u"SliderCaptionOffset");
    const Point at = centred(positionKey);
    w.add<mGUISlider>(at.x, at.y, value, uires::kButtonFont, title(captionKey), caption.x, caption.y)
        .setId(id);
}

} // namespace

// A saved choice wins over the running language, since the two differ from the moment another one
// is picked until the next start.
std::u16string OptionsDialog::chosenLanguage() const {
    std::u16string chosen = readLanguageChoice(host_.languageFolder());
    return chosen.empty() ? currentLanguage().code() : chosen;
}

GUIWindow& OptionsDialog::open(GUIWindowStack& stack, uint32_t layerBase) {
    GUIWindow& w = openWindow(stack, layerBase);
    const mGUIWidget* frame = addWindowFrame(w, GUIWindowStyle::Medium, kCentreX, kCentreY);
    // With no height given and no frame, frameTop falls back to the centre and the title stands at
    // 300 + 39 = 339.
    addTitle(w, variant_.titleY > 0.0f ? variant_.titleY : frameTop(frame, 0.0f) + 39.0f, u"optionsTitle");
    addCheckbox(w, kFullscreen, u"FullscreenBox", u"fullscreen_checkbox", host_.isFullscreen());
    addCheckbox(w, kQuickCursor, u"QuickCursorBox", u"quickcursor_checkbox", host_.quickCursor());
    addCheckbox(w, kSharpPixels, u"SharpPixelsBox", u"sharppixels_checkbox", host_.sharpPixels());
    // The sliders start at the volumes that sound now.
    const SoundManager* sound = SoundManager::instance();
    // The manager's volume is divided by 100 for the slider, so 70 becomes 0.7; without sound the
    // slider stands in the middle.
    addSlider(w, kMusicVolume, u"MusicBar", u"slider_musicVolume",
              sound ? float(sound->musicVolume()) / 100.0f : 0.5f);
    addSlider(w, kSoundVolume, u"SoundBar", u"slider_soundVolume",
              sound ? float(sound->soundVolume()) / 100.0f : 0.5f);
    // A code that findLanguage does not know leaves the button reading English.
    const LanguageInfo* info = findLanguage(chosenLanguage());
    const Point at = centred(u"LanguageButton");
    const Point caption = offsetOf(u"ButtonCaptionOffset");
    w.add<mGUIButtonEx>(uires::kButton, 0, at.x, at.y, uires::kButtonFont, info ? info->name : u"English",
                        caption.x, caption.y)
        .setId(kLanguage);
    const Point note = centred(u"LanguageNote");
    w.add<mGUIStaticText>(note.x, note.y, uires::kBuildMenuTextFont, title(u"optionsLanguageNote"));
    addDialogButton(w, kClose, u"WindowMediumButton2_1", u"button_close");
    addDialogButton(w, kCredits, u"WindowMediumButton2_2", u"button_credits");
    setKeys(kClose, kClose);
    return w;
}

void OptionsDialog::showDisplayMode() {
    // Does nothing while the dialog is closed, so the owner may call it on any change of mode.
    GUIWindow* w = window();
    if (auto* box = w ? dynamic_cast<mGUICheckbox*>(w->findWidget(kFullscreen)) : nullptr)
        box->setChecked(host_.isFullscreen());
}

void OptionsDialog::clicked(int32_t id) {
    switch (id) {
    case kFullscreen:
    case kQuickCursor:
    case kSharpPixels:
        checkboxClicked(id);
        break;
    case kSoundVolume:
        // Released: the player hears the new effect volume.
        if (SoundManager* sound = SoundManager::instance())
            sound->playEffect(SoundEffect::TestVolume);
        break;
    case kLanguage:
        nextLanguage();
        break;
    case kCredits:
        // close and not finish: the owner's closed handler must not run on the way to the credits.
        // The handler is then called through a copy, as it may set another one.
        close();
        if (std::function<void()> credits = credits_)
            credits();
        break;
    case kClose:
        finish();
        break;
    default:
        break;
    }
}

// The box's own state is read as the wanted setting, so the widget has to flip before it reports
// its click.
void OptionsDialog::checkboxClicked(int32_t id) {
    GUIWindow* w = window();
    auto* box = w ? dynamic_cast<mGUICheckbox*>(w->findWidget(id)) : nullptr;
    if (!box)
        return;
    UserProfile* current = currentProfile();
    if (id == kFullscreen) {
        host_.switchDisplayMode(box->checked());
        // The box shows the mode the game is really in (a refused switch changes none).
        box->setChecked(host_.isFullscreen());
        // The profile gets the mode read back from the host, so a refused switch is not stored as
        // if it had worked.
        if (current)
            current->setFullscreen(host_.isFullscreen());
    } else if (id == kQuickCursor) {
        host_.setQuickCursor(box->checked());
        if (variant_.gameCursorShown)
            host_.showGameCursor();
        if (current)
            current->setQuickCursor(box->checked());
    } else if (id == kSharpPixels) {
        host_.setSharpPixels(box->checked());
        if (current)
            current->setSharpPixels(box->checked());
    }
}

void OptionsDialog::valueChanged(int32_t id, float value) {
    // The sound manager hears the new volume at once, the player's profile keeps it.
    SoundManager* sound = SoundManager::instance();
    UserProfile* current = currentProfile();
    if (id == kMusicVolume) {
        if (sound)
            sound->setMusicVolume(value);
        if (current)
            current->setMusicVolume(value);
    } else if (id == kSoundVolume) {
        if (sound)
            sound->setSoundVolume(value);
        if (current)
            current->setSoundVolume(value);
    }
}

// Steps through the list and wraps round: with three languages, index 2 goes to (2 + 1) % 3 = 0. A
// chosen code that is not in the list leaves at equal to the size, and the first language is
// taken. languages() has to give at least one entry.
void OptionsDialog::nextLanguage() {
    const std::filesystem::path folder = host_.languageFolder();
    const std::u16string chosen = chosenLanguage();
    const auto all = languages();
    size_t at = 0;
    while (at < all.size() && all[at].code != chosen)
        ++at;
    const std::u16string next = at < all.size() ? all[(at + 1) % all.size()].code : all[0].code;
    // Saved before the dialog is opened again, because open takes the button's name from
    // chosenLanguage, which reads the folder afresh.
    if (!folder.empty())
        saveLanguageChoice(folder, next);
    // The dialog again, with the new choice on its button.
    if (GUIWindowStack* s = stack(); s && isOpen())
        open(*s, layerBase());
}

} // namespace lv
