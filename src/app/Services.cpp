#include "app/Services.h"

#include "app/FullscreenDefault.h"
#include "audio/SoundManager.h"
#include "audio/sdl/SdlMixerBackend.h"
#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "contexts/Profiler.h"
#include "data/GameSettings.h"
#include "data/Language.h"
#include "data/Titles.h"
#include "graphics/CodePageTable.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/sdl/SdlDeviceBackend.h"
#include "land/AdventureDay.h"
#include "land/BuildingManager.h"
#include "land/DwellerPictures.h"
#include "land/LandServices.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/CrashHandler.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "players/HighScoresManager.h"
#include "players/PlayerServices.h"
#include "players/UserProfileManager.h"
#include "screens/mainmenu/LandSpriteCanvas.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialServices.h"
#include "ui/GUISoundAdapter.h"

namespace lv {

Services::Services(Clock& clock, ServicesConfig config) : editorMode_(config.editorMode) {
    const bool game = config.scope == ServicesScope::Game;
    if (game) {
        const AppDataFolder folder = config.dataFolder ? *config.dataFolder : prepareAppDataFolder();
        appDataFolder_ = folder.path;
        if (folder.status == AppDataFolderStatus::NoBaseFolder)
            logLine(u"GameManager ctr - SHGetSpecialFolderPath failed");
        else if (folder.status == AppDataFolderStatus::CreateFailed)
            logLine(u"GameManager ctr - CreateDirectory for game app data failed, trying to use game folder "
                    u"instead");
        profiler_ = std::make_unique<Profiler>(clock);
    }
    settings_ = std::make_unique<GameSettings>();
    if (game) {
        setGenerateCrashDumps(setting(Setting::GenerateCrashDumps));
        // Before the text table: the language decides which table, code page and fonts are read.
        selectLanguage(appDataFolder_.empty() ? appDataFolder_ : appDataFolder_ / "profiles");
    }
    titles_ = std::make_unique<Titles>();
    // The language's code page, before any font draws: which glyph cell each character shows.
    loadCodePageTable();

    if (game || config.levels)
        levelsDatabase_ = std::make_unique<LevelsDatabase>(u"system\\levels", editorMode_);
    if (game) {
        levelsSequence_ = std::make_unique<LevelsSequence>(*settings_);
        backgrounds_ = std::make_unique<LevelBackgrounds>();

        // The wallet, after the settings it reads; the rewards, the land and the level
        // screen reach it, and it outlives every screen, whose shutdown may still leave a
        // running level through it.
        money_ = std::make_unique<MoneyManager>(*settings_);
        // The bonus kinds the player has unlocked (every kind in the editor's test play).
        bonusKinds_ = std::make_unique<BonusKindFlags>();
        // The rewards structures grant (not in the editor, which has no land).
        if (!editorMode_)
            rewards_ = std::make_unique<RewardRegistry>(*titles_, *money_, *bonusKinds_);
    }

    renderer_ =
        std::make_unique<Renderer>(config.device ? std::move(config.device) : createSdlDeviceBackend());
    contentProvider_ = std::make_unique<GameContentProvider>(editorMode_, renderer_.get());
    // Which pictures the land's characters have; without the file they have none.
    DwellerPictures dwellerPictures{};
    if ((game || config.dwellerPictures) && readDwellerPictures(u"system\\Dwellers.ini", dwellerPictures))
        contentProvider_->setDwellerPictures(dwellerPictures);
    if (!game) {
        spriteRenderer_ = std::make_unique<SpriteRenderer>(renderer_.get());
        return;
    }
    // Silent until the loading thread has initialised it.
    soundManager_ = std::make_unique<SoundManager>(std::make_unique<SdlMixerBackend>());
    guiSound_ = std::make_unique<GUISoundAdapter>(soundManager_.get());
    setGUISoundSink(guiSound_.get());

    backgrounds_->fix(levelsDatabase_->count());

    // Without the application-data folder the players' files go to the game folder.
    const PlayerServices players{*titles_, money_.get(), levelsSequence_.get(), bonusKinds_.get()};
    profiles_ =
        std::make_unique<UserProfileManager>(players, appDataFolder_.empty() ? gameFolder() : appDataFolder_,
                                             editorMode_, editorMode_ ? false : fullscreenDefault());
    tutorialManager_ = std::make_unique<TutorialManager>(TutorialServices{*settings_, *titles_});
    spriteRenderer_ = std::make_unique<SpriteRenderer>(renderer_.get());
    if (!editorMode_) {
        // The land plays for the current profile, so it comes after the profiles.
        landPlayer_ = std::make_unique<ProfileLandPlayer>(*profiles_);
        buildings_ = std::make_unique<BuildingManager>(
            LandServices{*settings_, *money_, *rewards_, *levelsSequence_, *landPlayer_});
        // The land section of every profile belongs to the buildings; the characters a
        // structure grants reach whichever land is current.
        buildings_->registerWith(*profiles_);
        AdventureDay::connectRewards(*buildings_);
        landCanvas_ = std::make_unique<LandSpriteCanvas>(contentProvider_.get(), spriteRenderer_.get(),
                                                         soundManager_.get());
        buildings_->setCanvas(landCanvas_.get());
    }
}

Services::~Services() {
    // Whatever the owner has not released yet, in the same order it would.
    releaseSprites();
    releaseLand();
    releaseSoundAndDevice();
    profiler_.reset();
    backgrounds_.reset();
    highScores_.reset();
    profiles_.reset();
    money_.reset();
    levelsSequence_.reset();
    levelsDatabase_.reset();
    titles_.reset();
    bonusKinds_.reset();
    settings_.reset();
}

ScreenServices Services::screens() {
    return ScreenServices{*renderer_,       *contentProvider_, *spriteRenderer_, *profiler_,
                          *levelsDatabase_, *levelsSequence_,  *settings_,       *titles_,
                          *money_,          *backgrounds_,     buildings_.get(), landCanvas_.get(),
                          editorClipboard_, appDataFolder_};
}

void Services::startHighScores() {
    highScores_ = std::make_unique<HighScoresManager>(*profiles_, profiles_->profilesFolder() / "highscores",
                                                      levelsDatabase_->count());
}

void Services::releaseSprites() {
    spriteRenderer_.reset();
}

void Services::releaseLand() {
    buildings_.reset();
    landPlayer_.reset();
    rewards_.reset();
    landCanvas_.reset();
}

void Services::releaseSoundAndDevice() {
    if (guiSound_ && guiSoundSink() == guiSound_.get())
        setGUISoundSink(nullptr);
    guiSound_.reset();
    if (soundManager_)
        soundManager_->shutdown();
    soundManager_.reset();
    tutorialManager_.reset();
    contentProvider_.reset();
    renderer_.reset();
}

} // namespace lv
