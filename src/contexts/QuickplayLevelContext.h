#pragma once
// A quick play level: a level already won, on its fixed background, with a saved game
// of its own and the high-score records.
#include "contexts/LevelContext.h"
#include "contexts/ScreenHost.h"
#include "contexts/ScreenServices.h"
#include "ui/mGUIWidgetEventListener.h"

namespace lv {

class QuickplayLevelContext final : public LevelContext, public mGUIWidgetEventListener {
public:
    static constexpr const char16_t* kSavedGame = u"quickplay_level";
    static constexpr int32_t kResume = -1;
    enum : int32_t { kReplayButton = 0, kOkButton = 1 };

    // A level index, or kResume for the saved game.
    QuickplayLevelContext(ScreenHost& host, const ScreenServices& services, int32_t level);

    static bool savedGameExists();
    // The level the quick play screen shows selected when it is entered next.
    static int32_t selection();
    static void setSelection(int32_t level);

    void onClick(int32_t id) override;
    void restartLevel() override;
    void leaveLevel(bool keepState) override;
    void levelCompleted() override;
    std::unique_ptr<GUIWindow> createResultsDialog() override;
    void continueAfterResults() override;
    void leaveLostLevel() override;
    const char16_t* lostLevelLeaveKey() const override { return u"button_backToLevels"; }

    uint32_t timeBonus() const { return timeBonus_; }

private:
    ScreenHost& host_;
    ScreenServices services_;
    uint32_t timeBonus_ = 0;
};

} // namespace lv
