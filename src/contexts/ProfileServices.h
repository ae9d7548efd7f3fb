#pragma once
// What a player's profile restores into the running game and reads back before a save:
// the options of its header (volumes, fullscreen, quick cursor) and the progress sections
// whose owners live in the game manager (the tutorials' flags).
#include "players/ProgressSection.h"
#include "players/UserProfileManager.h"

#include <memory>

namespace lv {

class ScreenHost;
class SoundManager;
class TutorialManager;

class ProfileServices final : public ProfileOptionsHost {
public:
    // Registers itself with the profiles; the destructor takes every registration back.
    ProfileServices(UserProfileManager& profiles, ScreenHost& game, SoundManager* sound,
                    TutorialManager* tutorials);
    ~ProfileServices() override;
    ProfileServices(const ProfileServices&) = delete;
    ProfileServices& operator=(const ProfileServices&) = delete;

    void applyProfileOptions(const UserProfile& profile, bool editorMode) override;
    void collectProfileOptions(UserProfile& profile) override;

private:
    UserProfileManager& profiles_;
    ScreenHost& game_;
    SoundManager* sound_;
    std::unique_ptr<ProgressSection> tutorialSection_;
};

} // namespace lv
