#pragma once
// A profile's options applied to the running game when it loads (music and sound
// volumes, fullscreen outside the editor, quick cursor) and read back before it is
// saved, so the options dialog's choices come back at the next start.
#include "players/UserProfileManager.h"

namespace lv {

class GameManager;

class GameProfileOptions : public ProfileOptionsHost {
public:
    explicit GameProfileOptions(GameManager& manager) : manager_(manager) {}
    void applyProfileOptions(const UserProfile& profile, bool editorMode) override;
    void collectProfileOptions(UserProfile& profile) override;

private:
    GameManager& manager_;
};

} // namespace lv
