/*
 * Runs one quick play level from start to results. The constructor takes the level either from the
 * database or from the saved game, then deletes that saved game; leaving writes it anew, while
 * giving up a lost level removes it. On a win levelCompleted must run before createResultsDialog,
 * because the dialog shows the bonus, totals and records it leaves behind. The dialog's buttons
 * come back through onClick to the feedback, which restarts the level or continues to the quick
 * play screen.
 */
#include "contexts/QuickplayLevelContext.h"

#include "contexts/BackgroundBag.h"
#include "contexts/LevelContextFeedback.h"
#include "contexts/LevelResultsDialog.h"
#include "contexts/SavedGames.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "players/HighScoresManager.h"
#include "players/UserProfileManager.h"
#include "ui/GUIWindow.h"

#include <filesystem>

namespace lv {
namespace {

// Lives outside the contexts, so the choice survives the one that made it.
int32_t g_selection = 0;

} // namespace

QuickplayLevelContext::QuickplayLevelContext(ScreenHost& host, const ScreenServices& services, int32_t level)
    : host_(host), services_(services) {
    const LevelsDatabase* database = LevelsDatabase::instance();
    const uint32_t count = database ? database->count() : 0;
    if (level == kResume) {
        const std::u16string path = savedGamePath(kSavedGame);
        SavedLevelGame saved;
        // On failure levelRecord_ stays null, so isValid() is false and the context cannot be
        // played.
        if (!readSavedGameFile(SavedGameKind::Quickplay, path, count, saved)) {
            logFormat(u"QuickplayLevelContext - failed to load saved game: %s", path.c_str());
        } else {
            levelIndex_ = int32_t(saved.levelIndex);
            timeLeft_ = saved.timeLeft;
            longestChain_ = saved.longestChain;
            lowTimeMark_ = saved.lowTimeMark;
            levelTotals_ = saved.levelTotals;
            // This record exists only in the saved game, so the context must own it; saved is not
            // used after the move.
            adoptRecord(std::make_unique<LevelRecord>(std::move(saved.record)));
        }
    } else if (level >= 0 && uint32_t(level) < count) {
        levelIndex_ = level;
        // The database keeps this record and the context only points to it, so the database has to
        // outlive the context. A fresh level starts with the record's full time.
        useRecord(database->record(uint32_t(level)));
        timeLeft_ = float(levelRecord_->time);
    }
    if (levelRecord_) {
        background_ = services_.backgrounds.of(uint32_t(levelIndex_));
        // Indices count from 0 and titles from 1, so index 4 is shown as 5.
        setTitle(formatU16(u"%s %u", lv::title(u"Level").c_str(), uint32_t(levelIndex_) + 1));
    }
    // Runs for a fresh level as well as a resumed one, and has to follow the reading above. The
    // error code is dropped: a failed removal does not stop the level.
    int error = 0;
    removeSavedGame(kSavedGame, error);
}

bool QuickplayLevelContext::savedGameExists() {
    return lv::savedGameExists(kSavedGame);
}

int32_t QuickplayLevelContext::selection() {
    return g_selection;
}

void QuickplayLevelContext::setSelection(int32_t level) {
    g_selection = level;
}

void QuickplayLevelContext::onClick(int32_t id) {
    if (!feedback_)
        return;
    if (id == kReplayButton)
        feedback_->restartLevel();
    else if (id == kOkButton)
        feedback_->closeDialogAndContinue();
}

void QuickplayLevelContext::restartLevel() {
    // Built after the deactivation, which writes the saved game that the new context
    // then removes.
    const int32_t level = levelIndex_;
    // The lambda captures copies of the level and services and a reference to the host, but not
    // this, so it can run after this context is destroyed.
    host_.startFreshLevel([&host = host_, services = services_, level] {
        return std::make_unique<QuickplayLevelContext>(host, services, level);
    });
}

// A failed save is only logged and the player still leaves. The folder's error code is not checked
// here, since a missing folder makes the write fail anyway.
void QuickplayLevelContext::leaveLevel(bool keepState) {
    SavedLevelGame game;
    std::error_code ec;
    std::filesystem::create_directories(savedGameFolder(), ec);
    const std::u16string path = savedGamePath(kSavedGame);
    if (!collectSavedGame(*this, SavedGameKind::Quickplay, game) ||
        !writeSavedGameFile(SavedGameKind::Quickplay, path, game))
        logFormat(u"QuickplayLevelContext - failed to save to file %s", path.c_str());
    if (keepState)
        return;
    // Set before the switch, so the quick play screen finds it on entry.
    setSelection(levelIndex_);
    host_.switchState(GameStateId::GameStateQuickPlay);
}

void QuickplayLevelContext::leaveLostLevel() {
    int error = 0;
    removeSavedGame(kSavedGame, error);
    setSelection(levelIndex_);
    host_.switchState(GameStateId::GameStateQuickPlay);
}

// The bonus counts whole seconds: 75.9 left at a setting of 2 gives 150, and a negative setting
// gives none. It joins the totals before they are recorded, so the records include it. A second
// call would add it again.
void QuickplayLevelContext::levelCompleted() {
    timeBonus_ = wholeSeconds(timeLeft_) * uint32_t(std::max(0, setting(Setting::TimeBonusGold)));
    levelTotals_[0] += timeBonus_;
    saveProfiles();
    lv::recordLevelResult(*this);
    setSelection(levelIndex_);
}

std::unique_ptr<GUIWindow> QuickplayLevelContext::createResultsDialog() {
    LevelResultsDialog dialog(this);
    dialog.title(lv::title(u"LevelCompleted"));
    const uint32_t record = levelRecord_ ? levelRecord_->time : 0;
    const uint32_t left = wholeSeconds(timeLeft_);
    // With a limit of 180 and 45.7 left, 45 is subtracted and 2:15 is shown. The comparison keeps
    // the unsigned difference from wrapping when more time is left than the limit.
    dialog.line(lv::title(u"TimeElapsed"), minutesSeconds(record > left ? record - left : 0));
    dialog.countingLine(lv::title(u"TimeBonus"), timeBonus_, 113);
    // The records as levelCompleted left them (with this result when a player is current).
    const HighScoresManager* scores = HighScoresManager::instance();
    const LevelHighScores* best = scores && levelIndex_ >= 0 ? scores->level(uint32_t(levelIndex_)) : nullptr;
    const UserProfileManager* players = UserProfileManager::instance();
    auto holder = [&](const HighScoreEntry& e) {
        return players ? players->getPlayerName(e.player) : std::u16string();
    };
    // A player of 0 marks an entry nobody holds, so its line is left out.
    if (best && best->times[0].player)
        dialog.line(lv::title(u"BestTime"), formatU16(u"%s %s", minutesSeconds(best->times[0].value).c_str(),
                                                      holder(best->times[0]).c_str()));
    dialog.text(lv::title(u"LevelResourcesCollected"));
    dialog.resourceRow(levelTotals_);
    if (best) {
        ResourceSet values;
        for (uint32_t k = 0; k < ResourceKindCount; ++k)
            values[k] = best->resources[k].value;
        dialog.valueRow(lv::title(u"Best"), values);
    }
    dialog.countingLine(lv::title(u"LongestChain"), longestChain_);
    if (best && best->chain.player)
        dialog.line(lv::title(u"Best"), formatU16(u"%u %s", best->chain.value, holder(best->chain).c_str()));
    // The order matters: each button call takes over Enter and Escape, so OK comes last to keep
    // those keys from replaying the level.
    dialog.button(kReplayButton, lv::title(u"Replay"), u"WindowBigButton2_1");
    dialog.button(kOkButton, lv::title(u"button_ok"), u"WindowBigButton2_2");
    return dialog.finish();
}

void QuickplayLevelContext::continueAfterResults() {
    host_.switchState(GameStateId::GameStateQuickPlay);
}

} // namespace lv
