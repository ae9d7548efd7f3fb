#pragma once
// Every long-lived service of a run, built in one fixed order and torn down in the
// reverse one. The game, the tools, the benchmarks and the tests all build them here,
// saying what they want instead of relying on what happens to exist already.
#include "contexts/BackgroundBag.h"
#include "contexts/ScreenServices.h"
#include "graphics/DeviceBackend.h"
#include "platform/AppDataFolder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace lv {

class BonusKindFlags;
class BuildingManager;
class Clock;
class GameContentProvider;
class GameSettings;
class GUISoundAdapter;
class HighScoresManager;
class LandSpriteCanvas;
class LevelsDatabase;
class LevelsSequence;
class MoneyManager;
class ProfileLandPlayer;
class Profiler;
class Renderer;
class RewardRegistry;
class SoundManager;
class SpriteRenderer;
class Titles;
class TutorialManager;
class UserProfileManager;

// How much is built. A tool that only draws (a level, the land, the widgets) needs the
// settings, the text table, the device, the content and the sprite batches, and the
// levels when it asks; it has no data folder, players, sound, land or wallet, and asks
// for none of them. Reading the levels draws from the shared generator, so a picture
// made without them stays the same only without them.
enum class ServicesScope { Game, Drawing };

struct ServicesConfig {
    ServicesScope scope = ServicesScope::Game;
    // The editor: windowed, every bonus kind, no land and no rewards.
    bool editorMode = false;
    // The data folder as the program has already prepared it; absent: prepared here
    // (never for Drawing).
    std::optional<AppDataFolder> dataFolder{};
    // Null: the SDL device.
    std::unique_ptr<DeviceBackend> device{};
    // The levels database and the content's land characters (Dwellers.ini); always
    // there for Game.
    bool levels = false;
    bool dwellerPictures = false;
};

// A Drawing build has only settings(), titles(), renderer(), contentProvider() and
// spriteRenderer(), and levelsDatabase() when it asked for the levels; the pointer
// accessors answer null there.
class Services {
public:
    Services(Clock& clock, ServicesConfig config);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    bool editorMode() const { return editorMode_; }
    // Empty when the data folder is unusable: files then go to the game folder.
    const std::filesystem::path& appDataFolder() const { return appDataFolder_; }

    Profiler& profiler() { return *profiler_; }
    GameSettings& settings() { return *settings_; }
    Titles& titles() { return *titles_; }
    LevelsDatabase& levelsDatabase() { return *levelsDatabase_; }
    LevelsSequence& levelsSequence() { return *levelsSequence_; }
    LevelBackgrounds& backgrounds() { return *backgrounds_; }
    BonusKindFlags& bonusKinds() { return *bonusKinds_; }
    // The wallet the rewards, the land and the level screen share; null in a Drawing build.
    MoneyManager* money() { return money_.get(); }
    // The rewards structures grant and the land with its canvas; null in the editor.
    RewardRegistry* rewards() { return rewards_.get(); }
    BuildingManager* buildings() { return buildings_.get(); }
    LandSpriteCanvas* landCanvas() { return landCanvas_.get(); }
    Renderer& renderer() { return *renderer_; }
    GameContentProvider& contentProvider() { return *contentProvider_; }
    SpriteRenderer& spriteRenderer() { return *spriteRenderer_; }
    SoundManager& sound() { return *soundManager_; }
    UserProfileManager& profiles() { return *profiles_; }
    TutorialManager& tutorials() { return *tutorialManager_; }
    // Null until the bulk load has finished: the records are sized by the database.
    HighScoresManager* highScores() { return highScores_.get(); }
    void startHighScores();
    // What the screens draw with.
    ScreenServices screens();
    // Board items copied in the level editor; kept across its test plays.
    std::vector<uint8_t>& editorClipboard() { return editorClipboard_; }

    // Teardown steps the frame loop's owner calls in its own order around the screens:
    // the sprite batches before the last screen leaves, the land before the sound and
    // the pictures it uses, then the sound and the device.
    void releaseSprites();
    void releaseLand();
    void releaseSoundAndDevice();

private:
    bool editorMode_;
    std::filesystem::path appDataFolder_;
    std::unique_ptr<Profiler> profiler_;
    std::unique_ptr<GameSettings> settings_;
    std::unique_ptr<Titles> titles_;
    std::unique_ptr<LevelsDatabase> levelsDatabase_;
    std::unique_ptr<LevelsSequence> levelsSequence_;
    std::unique_ptr<LevelBackgrounds> backgrounds_;
    std::unique_ptr<BonusKindFlags> bonusKinds_;
    std::unique_ptr<MoneyManager> money_;
    std::unique_ptr<RewardRegistry> rewards_;
    std::unique_ptr<ProfileLandPlayer> landPlayer_;
    std::unique_ptr<BuildingManager> buildings_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<GameContentProvider> contentProvider_;
    std::unique_ptr<SoundManager> soundManager_;
    std::unique_ptr<GUISoundAdapter> guiSound_;
    std::unique_ptr<UserProfileManager> profiles_;
    std::unique_ptr<TutorialManager> tutorialManager_;
    std::unique_ptr<SpriteRenderer> spriteRenderer_;
    std::unique_ptr<LandSpriteCanvas> landCanvas_;
    std::unique_ptr<HighScoresManager> highScores_;
    std::vector<uint8_t> editorClipboard_;
};

} // namespace lv
