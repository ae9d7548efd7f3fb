/*
 * Runs a trial of one database level and hands control back to the level editor afterwards. The
 * constructor takes the record, its full time and the level's fixed background; levelCompleted
 * turns the seconds left into a bonus, and createResultsDialog reports the totals, so it must run
 * after levelCompleted. The wallet and saved games are not touched here.
 */
#include "contexts/EditorLevelContext.h"

#include "contexts/BackgroundBag.h"
#include "contexts/LevelContextFeedback.h"
#include "contexts/LevelResultsDialog.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/GUIWindow.h"

namespace lv {

EditorLevelContext::EditorLevelContext(ScreenHost& host, const ScreenServices& services, int32_t level)
    : host_(host), services_(services) {
    const LevelsDatabase* database = LevelsDatabase::instance();
    // A missing database or an index out of range ends construction early, with no title, record
    // or time set here.
    if (!database || level < 0 || uint32_t(level) >= database->count())
        return;
    levelIndex_ = level;
    setTitle(formatU16(u"Level %u (Test)", uint32_t(level) + 1));
    useRecord(database->record(uint32_t(level)));
    timeLeft_ = float(levelRecord_->time);
    background_ = services_.backgrounds.of(uint32_t(level));
}

void EditorLevelContext::onClick(int32_t /*id*/) {
    if (feedback_)
        feedback_->closeDialogAndContinue();
}

void EditorLevelContext::restartLevel() {
    const int32_t level = levelIndex_;
    // The lambda carries copies and the host reference rather than this, so it does not need the
    // old context to be alive when it runs.
    host_.startFreshLevel([&host = host_, services = services_, level] {
        return std::make_unique<EditorLevelContext>(host, services, level);
    });
}

void EditorLevelContext::leaveLevel(bool keepState) {
    if (!keepState)
        host_.switchState(GameStateId::GameStateLevelEditor);
}

void EditorLevelContext::leaveLostLevel() {
    host_.switchState(GameStateId::GameStateLevelEditor);
}

void EditorLevelContext::levelCompleted() {
    // A negative setting counts as 0, because converted to unsigned it would become a huge bonus.
    // With 42 whole seconds left and a setting of 10, the bonus is 420.
    timeBonus_ = wholeSeconds(timeLeft_) * uint32_t(std::max(0, setting(Setting::TimeBonusGold)));
    levelTotals_[0] += timeBonus_;
}

std::unique_ptr<GUIWindow> EditorLevelContext::createResultsDialog() {
    LevelResultsDialog dialog(this);
    dialog.title(lv::title(u"TestPlayComplete"));
    // The designer wants to know how long the level took.
    const uint32_t record = levelRecord_ ? levelRecord_->time : 0;
    const uint32_t left = wholeSeconds(timeLeft_);
    // A record of 120 with 45 seconds left shows 75 used; the comparison gives 0 where the
    // unsigned subtraction would wrap.
    dialog.text(formatU16(u"%s %s", lv::title(u"TimeUsed").c_str(),
                          minutesSeconds(record > left ? record - left : 0).c_str()));
    dialog.text(formatU16(u"%s %u", lv::title(u"TimeBonus").c_str(), timeBonus_));
    bool any = false;
    for (uint32_t v : levelTotals_.v)
        any = any || v != 0;
    if (any) {
        dialog.resourceRow(levelTotals_);
    } else {
        logLine(u"GameStateLevel - level money is 0");
        dialog.text(lv::title(u"LevelMoneyZero"));
    }
    dialog.button(0, lv::title(u"button_ok"), u"WindowBigButton1");
    return dialog.finish();
}

void EditorLevelContext::continueAfterResults() {
    host_.switchState(GameStateId::GameStateLevelEditor);
}

} // namespace lv
