#pragma once
// The quick play level chooser: six level previews a page, the records of the selected
// level in the middle, award icons under each preview for the records the current
// player holds, locks on levels not yet won in the adventure.
#include "contexts/GameState.h"
#include "contexts/ScreenHost.h"
#include "contexts/ScreenServices.h"
#include "ui/GUIWindowStack.h"
#include "ui/mGUIWidgetEventListener.h"

#include <functional>
#include <memory>
#include <string>

namespace lv {

class GUIWindow;
class mGUIButtonEx;
class mGUIStaticSprite;
class mGUIStaticText;
class mGUIWidget;

class GameStateQuickPlay final : public GameState, public mGUIWidgetEventListener {
public:
    enum WidgetId : int32_t {
        kMainMenuButton = 6,
        kPreviousButton = 7,
        kNextButton = 8,
        kPlayButton = 9,
        kLockIcon = 10,
        kFirstSlotArea = 20, // the keyboard's way to the six pictures, 20 .. 25
    };
    static constexpr uint32_t kSlots = 6;
    static constexpr uint32_t kAwardRows = 9;
    static constexpr float kSlotX[kSlots] = {108.0f, 108.0f, 108.0f, 692.0f, 692.0f, 692.0f};
    static constexpr float kSlotY[kSlots] = {141.0f, 296.0f, 451.0f, 141.0f, 296.0f, 451.0f};

    // How a level is started from here; by default a quick play level context handed
    // to the game manager. Tools and tests replace it.
    using LevelStarter = std::function<void(uint32_t level)>;

    GameStateQuickPlay(ScreenHost& host, const ScreenServices& services);
    ~GameStateQuickPlay() override;

    void onResourcesLoaded() override {}
    void activate(GameState* previous) override;
    void deactivate(GameState* next) override;
    void update(float dt) override;
    bool canSwitchDisplayMode() override { return true; }
    void onDisplayModeChanged() override {}

    void onMouseMove(int x, int y) override;
    void onLButtonDown(int x, int y) override;
    void onLButtonUp(int x, int y) override;
    void onDoubleClick(int x, int y) override;
    void onKeyDown(uint32_t virtualKey) override;
    void pointerTargets(std::vector<PointerPoint>& out) const override;

    void onClick(int32_t id) override;

    void setLevelStarter(LevelStarter starter) { starter_ = std::move(starter); }

    // For tests and tools.
    uint32_t page() const { return page_; }
    uint32_t pageCount() const { return pageCount_; }
    uint32_t selectedSlot() const { return selected_; }
    GUIWindow* window() const { return window_; }
    bool slotHasPreview(uint32_t slot) const { return captions_[slot] == nullptr; }
    bool slotLocked(uint32_t slot) const;
    const std::u16string& pageText() const;
    const std::u16string& rowText(uint32_t row) const;
    bool playableLookShown() const;
    // Whether the previous (or next) page button would turn the page.
    bool pageButtonEnabled(int32_t id) const;
    // The level a page's slot shows.
    uint32_t levelAt(uint32_t slot) const { return page_ * kSlots + slot; }
    // Whole page count for a number of level records: trailing levels of an incomplete
    // page are not offered.
    static uint32_t pagesFor(uint32_t records) { return records / kSlots; }

    // Adventure levels a player must have won before quick play opens.
    static constexpr uint32_t kUnlockLevels = 10;
    // The main menu's answer to a player who has won `won` adventure levels so far:
    // how many more open quick play.
    static std::u16string lockedMessage(uint32_t won);

private:
    ScreenHost& host_;
    ScreenServices services_;
    struct AwardRow {
        mGUIStaticSprite* icon = nullptr;
        mGUIStaticText* text = nullptr;
        float carried = 0.0f;
        float width = 0.0f;
    };
    struct PreviewAward {
        mGUIWidget* medal = nullptr;
        mGUIWidget* mres[5] = {};
        mGUIWidget* longestChain = nullptr;
    };

    void buildPanel();
    float addAwardRow(uint32_t row, std::unique_ptr<mGUIStaticSprite> icon, float y);
    void showPicture(uint32_t slot, bool fresh);
    void showFallback(uint32_t slot);
    void buildAwards(uint32_t slot);
    void destroyAwards(uint32_t slot);
    void addLock(uint32_t slot);
    void addButtons();
    // Chooses the picture in slot s; play starts its level when it has been won.
    void selectSlot(uint32_t s, bool play);
    void onEnter(int32_t id) override;
    void refreshDetails();
    void setRowText(uint32_t row, const std::u16string& text);
    void showPage();
    // Page buttons are enabled only where they turn the page.
    void refreshPaging();
    void selectAt(int x, int y, bool play);
    void startSelected(uint32_t level);
    bool isDone(uint32_t level) const;

    // The screen's one window, held by a stack so that it is deleted only once no event
    // of it is running.
    GUIWindowStack windows_;
    GUIWindow* window_ = nullptr;
    mGUIStaticText* pageText_ = nullptr;
    mGUIStaticText* levelText_ = nullptr;
    mGUIStaticText* bestTimeTitle_ = nullptr;
    AwardRow rows_[kAwardRows];
    PreviewAward awards_[kSlots];
    mGUIStaticSprite* pictures_[kSlots] = {};
    mGUIStaticText* captions_[kSlots] = {};
    float captionYs_[kSlots] = {};
    mGUIStaticSprite* glow_ = nullptr;
    mGUIButtonEx* previous_ = nullptr;
    mGUIButtonEx* next_ = nullptr;
    mGUIButtonEx* playLook_ = nullptr;
    mGUIButtonEx* lockedLook_ = nullptr;
    uint32_t selected_ = 0;
    uint32_t page_ = 0;
    uint32_t pageCount_ = 0;
    LevelStarter starter_;
};

} // namespace lv
