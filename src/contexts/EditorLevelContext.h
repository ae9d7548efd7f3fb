/*
 * Declares a level context tied to one database index that also listens for clicks on its own
 * results dialog, passing them to the feedback object.
 */
#pragma once
// The editor's test play of the level being edited; it returns to the editor.
#include "contexts/LevelContext.h"
#include "contexts/ScreenHost.h"
#include "contexts/ScreenServices.h"
#include "ui/mGUIWidgetEventListener.h"

namespace lv {

class EditorLevelContext final : public LevelContext, public mGUIWidgetEventListener {
public:
    EditorLevelContext(ScreenHost& host, const ScreenServices& services, int32_t level);

    void onClick(int32_t id) override;
    void restartLevel() override;
    void leaveLevel(bool keepState) override;
    void levelCompleted() override;
    std::unique_ptr<GUIWindow> createResultsDialog() override;
    void continueAfterResults() override;
    void leaveLostLevel() override;
    const char16_t* lostLevelLeaveKey() const override { return u"button_backToEditor"; }

private:
    // Held by reference, so the host must outlive this context.
    ScreenHost& host_;
    ScreenServices services_;
    // Stays 0 until levelCompleted sets it; createResultsDialog only reads it.
    uint32_t timeBonus_ = 0;
};

} // namespace lv
