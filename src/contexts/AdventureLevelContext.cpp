#include "contexts/AdventureLevelContext.h"

#include "board/MoneyManager.h"
#include "contexts/BackgroundBag.h"
#include "contexts/LevelContextFeedback.h"
#include "contexts/LevelResultsDialog.h"
#include "contexts/SavedGames.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "land/AdventureDay.h"
#include "land/BuildingManager.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/GUIWindow.h"

#include <filesystem>

namespace lv {

// The adventure is played on the game's land; the editor's game has none.
AdventureDay AdventureLevelContext::today() const {
    if (services_.buildings)
        return AdventureDay(services_.levels, *services_.buildings);
    return AdventureDay(services_.levels, services_.sequence, services_.money);
}

AdventureLevelContext::AdventureLevelContext(ScreenHost& host, const ScreenServices& services)
    : host_(host), services_(services) {
    const LevelsSequence* sequence = LevelsSequence::instance();
    const LevelsDatabase* database = LevelsDatabase::instance();
    const std::optional<int32_t> current = today().levelOfTheDay();
    if (!current)
        return;
    levelIndex_ = *current;
    const std::u16string day = lv::title(u"Day");
    const uint32_t dayNumber = uint32_t(sequence->day());
    setTitle(setting(Setting::RealLevelNumber) != 0
                 ? formatU16(u"%s %u N=%u", day.c_str(), dayNumber, uint32_t(levelIndex_) + 1)
                 : formatU16(u"%s %u", day.c_str(), dayNumber));
    background_ = services_.backgrounds.next();

    SavedLevelGame saved;
    if (readSavedGameFile(SavedGameKind::Adventure, savedGamePath(kSavedGame), database->count(), saved)) {
        timeLeft_ = saved.timeLeft;
        longestChain_ = saved.longestChain;
        lowTimeMark_ = saved.lowTimeMark;
        levelTotals_ = saved.levelTotals;
        restoreTutorialQueue(saved.tutorialIds);
        adoptRecord(std::make_unique<LevelRecord>(std::move(saved.record)));
    } else {
        useRecord(database->record(uint32_t(levelIndex_)));
        timeLeft_ = float(levelRecord_->time);
        restoreTutorialQueue({});
    }
    int error = 0;
    removeSavedGame(kSavedGame, error);
    if (error)
        logFormat(u"AdventureLevelContext() - failed to remove saved game, error code: %u", unsigned(error));
}

AdventureLevelContext::~AdventureLevelContext() {
    // A game closed on the results still leaves a fresh land day in the saved progress,
    // or the next level would find its day already over.
    if (dayEnded_ && !nextDayStarted_)
        today().startLandDay();
}

bool AdventureLevelContext::savedGameExists() {
    return lv::savedGameExists(kSavedGame);
}

void AdventureLevelContext::onClick(int32_t /*id*/) {
    if (feedback_)
        feedback_->closeDialogAndContinue();
}

void AdventureLevelContext::restartLevel() {
    // After the click: the level's deactivation writes the attempt's saved game, which
    // must not be resumed, and only then is the new context built.
    host_.startFreshLevel([&host = host_, services = services_] {
        int error = 0;
        removeSavedGame(kSavedGame, error);
        return std::make_unique<AdventureLevelContext>(host, services);
    });
}

void AdventureLevelContext::leaveLostLevel() {
    // A lost attempt is not a played day: the sequence stays on this level, the land's
    // day runs on, and nothing of the attempt is left to resume.
    int error = 0;
    removeSavedGame(kSavedGame, error);
    host_.returnToLand();
}

void AdventureLevelContext::leaveLevel(bool keepState) {
    SavedLevelGame game;
    std::error_code ec;
    std::filesystem::create_directories(savedGameFolder(), ec);
    const std::u16string path = savedGamePath(kSavedGame);
    if (!collectSavedGame(*this, SavedGameKind::Adventure, game) ||
        !writeSavedGameFile(SavedGameKind::Adventure, path, game))
        logFormat(u"AdventureLevelContext - failed to save to file %s", path.c_str());
    if (!keepState)
        host_.switchState(GameStateId::GameStateMainMenu);
}

uint32_t AdventureLevelContext::boardDwellers() const {
    return today().boardDwellers();
}

void AdventureLevelContext::levelCompleted() {
    restoreTutorialQueue({});
    // The time bonus, the won mark, the wallet and the next day of the sequence; the
    // high-score table reads only this context, so it may come after the sequence moved.
    timeBonus_ = today().levelWon(levelIndex_, timeLeft_, levelTotals_);
    lv::recordLevelResult(*this);
}

std::unique_ptr<GUIWindow> AdventureLevelContext::createResultsDialog() {
    // The land's day closes with the results: its incomes are listed below.
    dayEnded_ = true;
    const ResourceSet incomes = today().closeLandDay();
    LevelResultsDialog dialog(this);
    dialog.title(lv::title(u"levelResults"));
    const uint32_t record = levelRecord_ ? levelRecord_->time : 0;
    const uint32_t left = wholeSeconds(timeLeft_);
    dialog.line(lv::title(u"TimeSpent"), minutesSeconds(record > left ? record - left : 0));
    dialog.line(lv::title(u"TimeRemaining"), minutesSeconds(wholeSeconds(timeLeft_ + 0.5f)));
    dialog.countingLine(lv::title(u"TimeBonus"), timeBonus_, 113);
    dialog.text(lv::title(u"ResourcesCollected"));
    dialog.resourceRow(levelTotals_);
    bool anyIncome = false;
    for (uint32_t r = 0; r < ResourceKindCount; ++r)
        anyIncome = anyIncome || incomes[r] != 0;
    if (anyIncome) {
        dialog.text(lv::title(u"IncomeMessage"));
        dialog.valueRow(lv::title(u"Overall"), incomes);
    } else {
        dialog.text(lv::title(u"NoIncomeMessage"));
    }
    // One tip per results, in the order of the settings list.
    static uint32_t nextTip = 0;
    std::vector<uint32_t> tips;
    if (const GameSettings* s = GameSettings::instance())
        if (const std::u16string* list = s->getText(u"TipsSequence")) {
            uint32_t value = 0;
            bool digits = false;
            for (char16_t c : *list + u",") {
                if (c >= u'0' && c <= u'9') {
                    value = value * 10 + uint32_t(c - u'0');
                    digits = true;
                } else if (digits) {
                    tips.push_back(value);
                    value = 0;
                    digits = false;
                }
            }
        }
    const std::u16string* tipText = nullptr;
    if (!tips.empty() && Titles::instance())
        tipText = Titles::instance()->find(formatU16(u"Tip%u", unsigned(tips[nextTip++ % tips.size()])));
    if (!tipText)
        logLine(u"AdventureLevelResults::createLevelResults dialog - missing tips texts");
    else
        dialog.text(formatU16(u"%s %s", lv::title(u"Tip").c_str(), tipText->c_str()));
    dialog.button(0, lv::title(u"button_ok"), u"WindowBigButton1");
    return dialog.finish();
}

void AdventureLevelContext::continueAfterResults() {
    // A level ended without its results (a developer key) closes the land's day here;
    // either way the land starts its next day before the progress is saved.
    if (!dayEnded_)
        today().closeLandDay();
    dayEnded_ = true;
    today().startLandDay();
    nextDayStarted_ = true;
    saveProfiles();
    if (setting(Setting::MainMenuOnLC) != 0) {
        host_.returnToLand();
        return;
    }
    // The next level of the sequence, built once this one has been left.
    host_.startFreshLevel([&host = host_, services = services_] {
        return std::make_unique<AdventureLevelContext>(host, services);
    });
}

} // namespace lv
