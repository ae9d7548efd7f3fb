/*
 * Forwards the land's completion and save requests to the profile manager, keeping no state here.
 */
#include "land/LandServices.h"

#include "players/UserProfileManager.h"

namespace lv {

bool ProfileLandPlayer::gameCompleted() const {
    return profiles_.isGameCompleted();
}

void ProfileLandPlayer::markGameCompleted() {
    profiles_.markGameCompleted();
}

void ProfileLandPlayer::saveProgress() {
    profiles_.saveProfileList(true);
}

} // namespace lv
