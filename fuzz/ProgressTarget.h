#pragma once
// A player's progress file as the game loads it: one profile "Ann" whose "progress"
// file holds the input, loaded through the profile into every section's owner (wallet,
// level sequence, bonus kinds; the land and the tutorials keep their bytes), in play or
// in the editor. What a load saves loads again and saves to the same bytes.
#include "FuzzSupport.h"

#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "levels/LevelsSequence.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "players/UserProfileManager.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace lv::fuzz {

struct ProgressWorld {
    GameSettings settings{GameSettings::NoFile{}};
    Titles titles{Titles::NoFile{}};
    MoneyManager money;
    LevelsSequence sequence;
    BonusKindFlags flags;
    std::unique_ptr<UserProfileManager> profiles;

    explicit ProgressWorld(bool editorMode) {
        const std::filesystem::path root = scratchFolder();
        std::filesystem::create_directories(root / "game" / "system");
        setGameFolder(root / "game");
        settings.set(Setting::NumLevels, 4);
        settings.readText(u"TutorialLevels=\"0\" GeneralLevels=\"1-3\"");
        const std::filesystem::path list = root / "data" / "profiles" / "profiles.txt";
        std::filesystem::create_directories(list.parent_path());
        const std::u16string text = u"globals { selectedProfile \"0\" } Profile0 { name \"Ann\" }";
        std::ofstream(list, std::ios::binary) << std::string("\xFF\xFE", 2) + encodeUtf16LE(text);
        profiles = std::make_unique<UserProfileManager>(root / "data", editorMode, false);
        if (!profiles->currentProfile())
            std::abort();
    }
};

inline std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline int runProgress(const uint8_t* data, size_t size, bool editorMode) {
    static ProgressWorld* world = new ProgressWorld(editorMode);
    UserProfile& profile = *world->profiles->currentProfile();
    const std::filesystem::path file = profile.progressPath();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    seedRandom(1);
    profile.loadProfile();
    const std::optional<int32_t> level = world->sequence.currentLevel();
    if (level && (*level < 0 || *level >= 4))
        std::abort();
    if (!profile.saveProfile())
        std::abort();
    const std::string first = fileBytes(file);
    seedRandom(1);
    profile.loadProfile();
    if (!profile.saveProfile() || fileBytes(file) != first)
        std::abort();
    return 0;
}

} // namespace lv::fuzz
