#pragma once
// One player: a name, a folder of its own and the options and completion flag kept in
// the head of its progress file. Only the current profile's full progress is in memory
// (held by the subsystems that own each section).
#include "players/ProfileName.h"
#include "players/ProgressSections.h"

#include <filesystem>
#include <string>

namespace lv {

class UserProfileManager;

class UserProfile {
public:
    // `folder` is in the profiles folder, named after `name` (the name, or "_" and the
    // name). Creates the folder when missing, else reads the head of its progress file.
    UserProfile(UserProfileManager& manager, std::u16string name, std::filesystem::path folder,
                bool fullscreenDefault);

    const std::u16string& name() const { return name_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path progressPath() const { return folder_ / "progress"; }

    const ProgressHeader& header() const { return header_; }
    float musicVolume() const { return header_.musicVolume; }
    float soundVolume() const { return header_.soundVolume; }
    bool fullscreen() const { return header_.fullscreen; }
    bool quickCursor() const { return header_.quickCursor; }
    bool sharpPixels() const { return header_.sharpPixels; }
    bool gameCompleted() const { return gameCompleted_; }

    // The options are kept here for whoever applies them (sound, window, cursor).
    void setMusicVolume(float v) { header_.musicVolume = repairVolume(v); }
    void setSoundVolume(float v) { header_.soundVolume = repairVolume(v); }
    void setFullscreen(bool on) { header_.fullscreen = on; }
    void setQuickCursor(bool on) { header_.quickCursor = on; }
    void setSharpPixels(bool on) { header_.sharpPixels = on; }

    // Makes this profile's progress the game's state (every section to its owner);
    // without a progress file every owner starts a new game.
    bool loadProfile();
    // Writes the progress file atomically from the sections' owners.
    bool saveProfile();

private:
    friend class UserProfileManager;
    void readHead();

    UserProfileManager& manager_;
    std::u16string name_;
    std::filesystem::path folder_;
    // The name the folder was made from; it differs from name_ after a failed rename.
    std::u16string folderName_;
    ProgressHeader header_;
    bool gameCompleted_ = false;
};

} // namespace lv
