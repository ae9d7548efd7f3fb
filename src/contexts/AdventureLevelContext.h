#pragma once
// The adventure's level: the level the sequence names next, a new background each
// time, the day's title, the land's perks on the board, rewards into the wallet, the
// land's end of day with the results, a saved game with the tutorial queue.
#include "contexts/LevelContext.h"
#include "contexts/ScreenHost.h"
#include "contexts/ScreenServices.h"
#include "ui/mGUIWidgetEventListener.h"

namespace lv {

class AdventureDay;

class AdventureLevelContext final : public LevelContext, public mGUIWidgetEventListener {
public:
    static constexpr const char16_t* kSavedGame = u"adventure_level";

    AdventureLevelContext(ScreenHost& host, const ScreenServices& services);
    ~AdventureLevelContext() override;

    static bool savedGameExists();

    void onClick(int32_t id) override;
    void restartLevel() override;
    void leaveLevel(bool keepState) override;
    void levelCompleted() override;
    std::unique_ptr<GUIWindow> createResultsDialog() override;
    void continueAfterResults() override;
    void leaveLostLevel() override;
    const char16_t* lostLevelLeaveKey() const override { return u"button_backToValley"; }
    int32_t tutorialLevel() const override { return levelIndex_; }
    uint32_t boardDwellers() const override;

    bool dayEnded() const { return dayEnded_; }
    uint32_t timeBonus() const { return timeBonus_; }

private:
    AdventureDay today() const;
    ScreenHost& host_;
    ScreenServices services_;
    bool dayEnded_ = false;
    // The land's next day has begun (after the results, or when the game closes on them).
    bool nextDayStarted_ = false;
    uint32_t timeBonus_ = 0;
};

} // namespace lv
