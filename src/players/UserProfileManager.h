#pragma once
// The players: the list of profiles ("profiles.txt"), which one is current, the player
// folders, the player numbers of the high-score tables and the built-in players.
#include "platform/Singleton.h"
#include "players/PlayerServices.h"
#include "players/ProgressSections.h"
#include "players/UserProfile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

class HighScoresManager;
class Stream;

// Applies a profile's options to the running program and reads them back before a save
// (sound volumes, fullscreen, quick cursor). Implemented by the game; without one the
// options simply stay on the profile.
class ProfileOptionsHost {
public:
    virtual ~ProfileOptionsHost() = default;
    virtual void applyProfileOptions(const UserProfile& profile, bool editorMode) = 0;
    virtual void collectProfileOptions(UserProfile& profile) = 0;
};

// A built-in high-score player: days, then Gold to Diamond.
struct BuiltInPlayer {
    uint32_t days = 0;
    uint32_t resources[5] = {};
};

class UserProfileManager : public Singleton<UserProfileManager> {
public:
    static constexpr uint32_t kNoProfile = 0xFFFF;
    static constexpr uint32_t kFirstProfilePlayer = 101;

    // Creates "<dataFolder>/profiles", reads the built-in players and "profiles.txt".
    UserProfileManager(const PlayerServices& services, const std::filesystem::path& dataFolder,
                       bool editorMode, bool fullscreenDefault);
    ~UserProfileManager();

    // Loads the current profile's progress once every owner of a section exists.
    void postInitialize();

    std::u16string getPlayerName(uint32_t player) const;
    static uint32_t playerNumber(uint32_t index) { return index + kFirstProfilePlayer; }
    // The current profile's player number, 0 with none.
    uint32_t currentPlayer() const;

    bool createProfile(std::u16string_view name);
    bool renameProfile(uint32_t index, std::u16string_view name);
    // False when the index is outside the list or the folder could not be removed (the
    // profile is removed from the list all the same).
    bool deleteProfile(uint32_t index);
    bool selectProfile(uint32_t index);
    void resetProgress(uint32_t index);
    void markGameCompleted();
    bool isGameCompleted() const;
    // Writes "profiles.txt", first the current profile's progress when asked. False when
    // nothing was written (editor mode, no current profile) or a write failed.
    bool saveProfileList(bool withProgress);

    uint32_t count() const { return uint32_t(profiles_.size()); }
    UserProfile* profile(uint32_t index) const {
        return index < profiles_.size() ? profiles_[index].get() : nullptr;
    }
    uint32_t currentIndex() const { return current_; }
    UserProfile* currentProfile() const { return profile(current_); }
    const std::filesystem::path& profilesFolder() const { return profilesFolder_; }
    std::filesystem::path listPath() const { return profilesFolder_ / "profiles.txt"; }
    bool isEditorMode() const { return editorMode_; }
    // Set while a profile's progress is being loaded or reset.
    bool isLoading() const { return loading_; }

    const std::vector<BuiltInPlayer>& builtInPlayers() const { return builtIn_; }
    // "profiles.txt" as the manager reads it: the names after their repairs and the
    // selected index (kNoProfile when none), with the same log lines. Empty names when
    // the file holds no profile.
    struct ProfileList {
        std::vector<std::u16string> names;
        uint32_t selected = kNoProfile;
    };
    static ProfileList parseProfileList(Stream& in);

    // The built-in players file; `count` is the number of "player%u" texts.
    static std::vector<BuiltInPlayer> parseBuiltInPlayers(std::u16string_view text, uint32_t count);

    // The owner of a progress section (null unregisters it).
    void registerSection(ProgressSectionId id, ProgressSection* owner) { sections_.setOwner(id, owner); }
    ProgressSections& sections() { return sections_; }
    void setOptionsHost(ProfileOptionsHost* host) { optionsHost_ = host; }
    ProfileOptionsHost* optionsHost() const { return optionsHost_; }

    const PlayerServices& services() const { return services_; }
    // The high scores come after the profiles (once loading has finished) and attach
    // themselves here; a deleted or renumbered player and a finished game reach them.
    void attachHighScores(HighScoresManager* scores) { scores_ = scores; }
    HighScoresManager* highScores() const { return scores_; }

    // Profiles dropped while the list was read moved the later players' numbers; the
    // high scores, created later, catch up here.
    void applyStartupRenumbering(HighScoresManager& scores);

private:
    friend class UserProfile;

    struct FolderChoice {
        std::filesystem::path folder;
        bool fellBack = false; // the bare name's folder belongs to another profile
        bool ok = false;
    };
    // The folder for `name` among the other profiles' names and chosen folders.
    FolderChoice chooseFolder(const std::u16string& name, const std::vector<std::u16string>& otherNames,
                              const std::vector<std::filesystem::path>& otherFolders) const;
    std::vector<std::u16string> namesExcept(size_t skip) const;
    std::vector<std::filesystem::path> foldersExcept(size_t skip) const;
    bool nameTaken(std::u16string_view name, size_t skip) const;

    void readProfileList();
    void readBuiltInPlayers();
    // Takes profile `index` out of the list and renumbers the players after it.
    void removeFromList(uint32_t index);
    // Removes a player folder and everything in it, never outside the profiles folder.
    bool removeFolder(const UserProfile& profile) const;
    void setLoading(bool on);
    void markAllLevelsDone();

    PlayerServices services_;
    std::filesystem::path profilesFolder_;
    bool editorMode_;
    bool fullscreenDefault_;
    std::vector<std::unique_ptr<UserProfile>> profiles_;
    std::vector<BuiltInPlayer> builtIn_;
    uint32_t current_ = kNoProfile;
    bool loading_ = false;
    ProgressSections sections_;
    ProfileOptionsHost* optionsHost_ = nullptr;
    HighScoresManager* scores_ = nullptr;
    // Player numbers to clear, then renumberings, in the order they happened.
    struct Renumbering {
        uint32_t cleared;
        std::vector<std::pair<uint32_t, uint32_t>> moves;
    };
    std::vector<Renumbering> startupRenumbering_;
};

} // namespace lv
