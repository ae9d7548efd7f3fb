#include "contexts/ProfileServices.h"

#include "audio/SoundManager.h"
#include "contexts/ScreenHost.h"
#include "tutorial/TutorialManager.h"

namespace lv {

ProfileServices::ProfileServices(UserProfileManager& profiles, ScreenHost& game, SoundManager* sound,
                                 TutorialManager* tutorials)
    : profiles_(profiles), game_(game), sound_(sound) {
    if (tutorials) {
        tutorialSection_ = std::make_unique<ProfileBlockSection<TutorialManager>>(
            *tutorials, [tutorials] { tutorials->resetProfile(); });
        profiles_.registerSection(ProgressSectionId::Tutorials, tutorialSection_.get());
    }
    profiles_.setOptionsHost(this);
}

ProfileServices::~ProfileServices() {
    if (profiles_.optionsHost() == this)
        profiles_.setOptionsHost(nullptr);
    if (tutorialSection_)
        profiles_.registerSection(ProgressSectionId::Tutorials, nullptr);
}

void ProfileServices::applyProfileOptions(const UserProfile& profile, bool editorMode) {
    // Without sound the setters only remember the volumes.
    if (sound_) {
        sound_->setMusicVolume(profile.musicVolume());
        sound_->setSoundVolume(profile.soundVolume());
    }
    // The editor always runs in a window.
    if (!editorMode && profile.fullscreen() != game_.isFullscreen())
        game_.switchDisplayMode(profile.fullscreen());
    game_.setSharpPixels(profile.sharpPixels());
    // The screen's choice of cursor stays; only who draws it changes.
    ScreenCursor& cursor = game_.cursor();
    const bool gameCursor = cursor.isShown();
    cursor.setQuick(profile.quickCursor());
    if (gameCursor)
        cursor.show();
}

void ProfileServices::collectProfileOptions(UserProfile& profile) {
    // Without sound the volumes the player chose stay as they were.
    if (sound_ && sound_->enabled()) {
        profile.setMusicVolume(float(sound_->musicVolume()) * 0.01f);
        profile.setSoundVolume(float(sound_->soundVolume()) * 0.01f);
    }
    if (!game_.isEditorMode())
        profile.setFullscreen(game_.isFullscreen());
    profile.setQuickCursor(game_.cursor().isQuick());
    profile.setSharpPixels(game_.sharpPixels());
}

} // namespace lv
