#pragma once
// The adventure land as the main menu state shows it: the land view (start the day's
// level or go building), the build mode with its site markers, the resource panel, the
// build dialog, the structure and character windows, the day-over notice and the
// closing presentation after the last structure. The land scene itself is drawn behind
// every mode of the menu. The state owns this and lends it its windows; widgets live in
// the state's window stack, so the state's modality and deferred closing hold here too.
#include "contexts/ScreenHost.h"
#include "contexts/ScreenServices.h"
#include "land/BuildingManager.h"
#include "land/DwellerManager.h"
#include "tutorial/TutorialMenus.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lv {

class GameStateMainMenu;
class GUIWindow;
class mGUIButtonEx;
class TutorialWidgetView;

class LandScreen : public BuildingListener, public LandListener, public TutorialMenuScreen {
public:
    enum Mode : uint32_t { MainMenu = 0, LandView = 1, BuildMode = 2 };
    // Widget ids, as the click handler knows them.
    enum : int32_t {
        kIdModeBack = 1, // "Menu" in the land view, "button_back" in build mode
        kIdPlay = 12,
        kIdBuild = 13,
        kIdPanel = 14,
        kIdFirstCounter = 15, // Gold .. Diamond
        kIdDayLabel = 20,
        kIdDialogBuild = 21,
        kIdDialogBack = 22,
        kIdMessageOk = 37,
        kIdDragonCall = 38,
        kIdClickToContinue = 39,
        kIdClickToContinue2 = 40,
        kIdFirstBuildMarker = 43,
        kIdFirstUpgradeMarker = 53,
        kIdLastMarker = 62,
    };
    // How a marker looks now.
    enum class Look : uint8_t { None, Unaffordable, Affordable };
    // The closing presentation's steps.
    enum class Finale : uint8_t { None, Countdown, DragonCall, DragonTalk, ClickToContinue };

    // The centre of a site's build marker (upgrade: its upgrade marker).
    static void markerCentre(uint32_t site, bool upgrade, float& x, float& y);

    LandScreen(GameStateMainMenu& menu, ScreenHost& host, const ScreenServices& services);
    ~LandScreen() override;
    LandScreen(const LandScreen&) = delete;
    LandScreen& operator=(const LandScreen&) = delete;

    // The state became current / is left: the land's listeners are this screen's only
    // while it is shown.
    void activate();
    void deactivate();

    void enterLandView();
    void leaveLandView(bool toMainMenu);
    // The title screen's buttons stand: its one-time tip may point at quick play.
    void onMainMenuShown();
    void clearTip();
    void enterBuildMode();
    void leaveBuildMode();
    void refreshMarkers();
    void showBuildDialog(uint32_t site, bool upgrade);
    void showStructureInfo(const Building& structure);
    void showCharacterMessage(uint32_t kind, const std::u16string& textKey);

    // The frame: the land scene first (under the windows), then what the land draws
    // over the windows and checks once a frame.
    void drawScene(float dt);
    void afterWindows(float dt);

    // The click handler's share; false when the id is not the land's.
    bool onClick(int32_t id);
    // The developer keys; false when the land does not take the key. Enter and Escape are
    // the windows' own (their default and cancel actions).
    bool onKeyDown(uint32_t key);
    // A press on the land that no widget took.
    void onLandClick(float x, float y);
    // The pointer moved: the character or marker under it is highlighted and the pointer
    // shows that a click acts there; nothing is while a dialog covers the land.
    void onLandHover(float x, float y, bool overWidget, bool covered);

    // BuildingListener, LandListener.
    void onStructureBuilt(uint32_t site, bool upgraded) override;
    void onIncomePaid() override;
    void onDwellerMessage(uint32_t kind, const std::u16string& textKey) override;
    void onFinalCelebration() override;
    // TutorialMenuScreen: the mode buttons and the marker a building tip points at.
    bool buttonCentre(TutorialButton button, float& x, float& y) const override;
    void highlightButton(TutorialButton button, bool on) override;

    Mode mode() const { return mode_; }
    Look markerLook(uint32_t site, bool upgrade) const { return looks_[(upgrade ? 10 : 0) + site % 10]; }
    // The open build dialog's site, and its build button (null without the dialog).
    uint32_t dialogSite() const { return dialogSite_; }
    bool dialogUpgrade() const { return dialogUpgrade_; }
    mGUIButtonEx* dialogBuildButton() const { return buildButton_; }
    Finale finale() const { return finale_; }
    bool overlayShown() const { return overlay_; }
    bool dayOverShown() const { return dayOverShown_; }
    // The structure or character shown by the open info or message window.
    const std::u16string& messageKey() const { return messageKey_; }

private:
    ScreenHost& host_;
    ScreenServices services_;
    GUIWindow* base() const;
    BuildingManager* buildings() const;
    bool landDialogOpen() const;
    bool anyWindowOver() const;
    void addModeButton(int32_t id, float x, float y, const char16_t* captionKey);
    void addResourcePanel();
    void removeResourcePanel();
    void removeMarkers();
    void setMarker(uint32_t site, bool upgrade, bool wanted, bool affordable);
    void closeLandDialog();
    void drawAmounts();
    void drawOverlay();
    void checkBuildButton();
    void checkDayOver();
    void stepFinale(float dt);
    void buildFromDialog();
    void developerBuy(bool upgrade);
    void leaveToMainMenu();
    // A building tip at a marker, once per profile (the tutorial keeps the flag).
    void tipAtMarker(uint32_t tip, uint32_t site, bool upgrade);

    GameStateMainMenu& menu_;
    Mode mode_ = MainMenu;
    Look looks_[20] = {};
    uint32_t dialogSite_ = 0;
    bool dialogUpgrade_ = false;
    mGUIButtonEx* buildButton_ = nullptr;
    bool buildEnabledLate_ = false;
    bool dayOverShown_ = false;
    Finale finale_ = Finale::None;
    float finaleTimer_ = 0.0f;
    uint32_t messageKind_ = 0;
    std::u16string messageKey_;
    float counterX_[5] = {};
    float counterY_[5] = {};
    float textOffsetX_ = 0.0f;
    float textOffsetY_ = 0.0f;
    std::unique_ptr<TutorialWidgetView> hintView_;
    float slotX_ = 0.0f;
    float slotY_ = 0.0f;
    bool slotKnown_ = false;
    // The developer overlay: the land's activity timers over the frame.
    bool overlay_ = false;
    // The pointer shows that a click acts where it is (set through onLandHover).
    bool pointing_ = false;
    // Where the pointer last was over the land.
    struct Hover {
        float x = 0.0f, y = 0.0f;
        bool overWidget = false;
        bool known = false;
    } hover_;
};

} // namespace lv
