/*
 * Runs the adventure land on top of the title screen. One mode value (title, land view, build
 * mode) decides which buttons, counters and markers stand in the menu's base window and which
 * clicks and keys count. Clicks lead to dialogs and purchases in the BuildingManager, whose
 * reports come back through the listener methods at the end. Per frame, drawScene moves and draws
 * the characters, while afterWindows draws amounts and polls for changes. activate has to run
 * before a mode is entered, as it registers the listeners and reads the counter positions. The
 * ending is a second chain of states, kept in finale_.
 */
#include "screens/mainmenu/LandScreen.h"

// Sections: helpers; life cycle; modes and the resource panel; markers; dialogs; the
// frame; clicks and keys; what the land reports.

#include "board/MoneyManager.h"
#include "board/Reward.h"
#include "board/RewardRegistry.h"
#include "content/ResourceIds.h"
#include "contexts/DebugResources.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "graphics/AnimatedSprite2D.h"
#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/TextOutput.h"
#include "graphics/TextureFrame.h"
#include "land/Dweller.h"
#include "land/LandTypes.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/VirtualKeys.h"
#include "players/StatsManager.h"
#include "players/UserProfileManager.h"
#include "screens/level/TutorialWidgetView.h"
#include "screens/mainmenu/GameStateMainMenu.h"
#include "screens/mainmenu/LandSpriteCanvas.h"
#include "tutorial/TutorialManager.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStyle.h"
#include "ui/UiResources.h"
#include "ui/mGUIButton.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUIClickAnywhereLabel.h"
#include "ui/mGUIClickableLabel.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"
#include "ui/mGUIStaticTextML.h"

#include <algorithm>

namespace lv {

namespace {

// ---- Helpers ------------------------------------------------------------------------

constexpr int kTextFont = uires::kBuildMenuTextFont;
constexpr int kButtonFont = uires::kButtonFont;
constexpr int kAmountFont = resourceIndex(ResourceId::BuildMenuResourcesFont);
constexpr int kShortFont = resourceIndex(ResourceId::BuildMenuInsufResourcesFont);
constexpr int kBuyCooper = resourceIndex(ResourceId::BuyCooper);
constexpr int kBuyGold = resourceIndex(ResourceId::BuyGold);
constexpr int kBuySilver = resourceIndex(ResourceId::BuySilver);
constexpr int kPanel = resourceIndex(ResourceId::WindowResources);
constexpr int kBorder = resourceIndex(ResourceId::StructureBorder);
constexpr int kQuestSign = resourceIndex(ResourceId::QuestSign);
constexpr uint32_t kKindDragon = KindDragon;
constexpr uint32_t kDescriptionWrap = 40;
constexpr uint32_t kRewardWrap = 38;
// Keys of the developer cheats. F11 is the window's (full screen), so the upgrade is on F7.
constexpr uint32_t kF3 = 0x72, kF7 = 0x76, kF8 = 0x77, kF9 = 0x78;
constexpr uint32_t kOverlayColour = 0xFFFFFF00u;
// Above the highest window base, the question box's 6, so the overlay is not hidden by a dialog.
constexpr uint32_t kOverlayLayer = 15;

// A marker's centre on the screen. Both marker tables are indexed by site, in the same order as
// kBasicKeys and kUpgradeKeys, so an entry cannot be moved in one table alone.
struct BuildSite {
    float x, y;
};
constexpr BuildSite kBuildMarkers[kSiteCount] = {
    {196.5f, 486.5f}, {368.5f, 443.5f}, {618.5f, 460.5f}, {415.5f, 308.5f}, {740.5f, 305.5f},
    {148.5f, 387.5f}, {417.5f, 63.5f},  {131.5f, 255.5f}, {318.5f, 211.5f}, {665.5f, 206.5f}};
// A marker under the pointer grows a little: a click there opens its build dialog.
constexpr float kMarkerHoverScale = 1.15f;
// Beside the structure they upgrade, not over it, and clear of every other structure.
constexpr BuildSite kUpgradeMarkers[kSiteCount] = {
    {137.5f, 528.5f}, {392.5f, 498.5f}, {623.5f, 400.5f}, {425.5f, 239.5f}, {723.5f, 363.5f},
    {136.5f, 328.5f}, {491.5f, 117.5f}, {77.5f, 177.5f},  {300.5f, 145.5f}, {591.5f, 88.5f}};

struct Point {
    float x, y;
};

// Reads a position or an offset, depending on the key. Without settings it gives 0, 0, so widgets
// are misplaced but callers need no check of their own.
Point pairOf(const char16_t* key) {
    const GameSettings* s = GameSettings::instance();
    if (!s)
        return {0.0f, 0.0f};
    const auto p = s->getFloatPair(key);
    return {p.first, p.second};
}

// The setting holds an offset from the middle of the screen at 400, 300: a pair of -100 and 150
// gives 300, 450.
Point centred(const char16_t* key) {
    const Point p = pairOf(key);
    return {400.0f + p.x, 300.0f + p.y};
}

MoneyManager* money() {
    return MoneyManager::instance();
}

// Without a MoneyManager the player counts as owning nothing, so prices show in the short-of-money
// font instead of failing.
uint32_t held(uint32_t kind) {
    return money() ? money()->wallet()[kind] : 0;
}

// The remainder keeps the index inside the key tables: site 12 would read the entry of site 2.
const char16_t* structureKey(uint32_t site, bool upgrade) {
    return upgrade ? kUpgradeKeys[site % kSiteCount] : kBasicKeys[site % kSiteCount];
}

int menuPicture(uint32_t site, bool upgrade) {
    return resourceIndex(resourceAt(upgrade ? ResourceId::UpgradeInMenu : ResourceId::StructureInMenu, site));
}

// The id matters for a text that is taken away on its own, as the day label is; a dialog's texts
// go with their window and keep 0.
void addText(GUIWindow& w, float x, float y, int font, std::u16string_view text, int32_t id = 0) {
    auto* t = new mGUIStaticText(&w, x, y, font, text);
    t->setId(id);
    w.addWidget(t);
}

void addLines(GUIWindow& w, float x, float y, std::u16string_view text, uint32_t wrap) {
    w.addWidget(new mGUIStaticTextML(&w, x, y, kTextFont, text, wrap, mGUIStaticTextML::CentreLines));
}

void addPicture(GUIWindow& w, int resource, float x, float y, float scale = 1.0f) {
    if (mGUIStaticSprite* s = mGUIStaticSprite::centred(&w, resource, x, y)) {
        // Sprites are made at full size, so the default scale needs no call; a picture without a
        // sprite is added as it is.
        if (scale != 1.0f && s->sprite())
            s->sprite()->scale(scale);
        w.addWidget(s);
    }
}

// A character's portrait as its Dwellers.ini block names it: a row of an animation
// played over and over, or one still frame.
void addPortrait(GUIWindow& w, uint32_t kind, float x, float y) {
    BuildingManager* b = BuildingManager::instance();
    const GameContentProvider* registry = GameContentProvider::instance();
    if (!b || !registry || kind >= kDwellerKindCount)
        return;
    const DwellerPortrait p = b->dwellers().portraitFor(kind);
    if (!p.valid())
        return;
    // Each kind has its own run of animations, so the sheet depends on both the kind and the
    // animation its settings name.
    const int resource = resourceIndex(dweller(kind, p.anim));
    const FrameGrid* grid = registry->grid(resource);
    // Animation needs a sheet cut into frames, a row that exists in it and a period above zero,
    // which also keeps the division below defined. If one is missing the portrait falls back to a
    // still frame.
    if (p.animated && grid && p.row < grid->rows && p.period > 0.0f) {
        const float hw = float(grid->frameWidth) * 0.5f, hh = float(grid->frameHeight) * 0.5f;
        // The animation takes a rate where the settings give a period, hence the reciprocal: 0.1
        // becomes 10. The sprite carries the window's own layer base, so it belongs to the dialog
        // rather than to the land.
        auto sprite =
            std::make_unique<AnimatedSprite2D>(gui::snapCentre(x, hw), gui::snapCentre(y, hh), int32_t(p.row),
                                               w.layerBase(), *grid, 1.0f / p.period, SequenceOrder::Forward);
        w.addWidget(mGUIStaticSprite::adopt(&w, std::move(sprite)));
        return;
    }
    // Frames are numbered row by row: with 8 columns, row 2 and frame 3 give 19. A sheet without a
    // grid is one picture, frame 0.
    const uint32_t frame = grid ? p.row * grid->columns + p.frame : 0;
    w.addWidget(mGUIStaticSprite::centred(&w, resource, x, y, frame));
}

// The structure's picture in its frame, smaller than the art so that the description,
// the reward and the price fit above the buttons.
constexpr float kPictureScale = 0.7f;

mGUIButtonEx* addButton(GUIWindow& w, int32_t id, int sheet, Point at, std::u16string_view captionKey,
                        Point captionOffset) {
    auto* b = new mGUIButtonEx(&w, sheet, 0, at.x, at.y, kButtonFont, title(captionKey), captionOffset.x,
                               captionOffset.y);
    b->setId(id);
    // A button the window did not take comes back as null, so callers do not keep a pointer to it.
    return w.addWidget(b) ? b : nullptr;
}

// A reward's picture and its description, the picture left of the text.
void addReward(GUIWindow& w, const char16_t* structure, float y, float pictureShift, float textShift) {
    const GameSettings* s = GameSettings::instance();
    // The structure's own key leads to the reward's name through "<structure>_reward". A missing
    // or empty text means the structure has no reward to show, and the dialog leaves the space
    // blank.
    const std::u16string* name = s ? s->getText(formatU16(u"%s_reward", structure)) : nullptr;
    if (!name || name->empty())
        return;
    const RewardRegistry* registry = RewardRegistry::instance();
    const Reward* reward = registry ? registry->findReward(*name) : nullptr;
    if (!reward) {
        // A name that the registry does not know is shown as a plain notice in the dialog, so that
        // a gap in the data is noticed.
        addText(w, 400.0f, y, kTextFont, u"MISSING reward info");
        return;
    }
    // The shifts move picture and text apart from each other: the cave's picture shift of -10 puts
    // the picture at 230 and leaves the text at 428.
    const float px = 240.0f + pictureShift, tx = 428.0f + textShift;
    // A negative resource marks a reward without an icon of its own. It is then looked for by name
    // among the first ten character kinds, and no match leaves the picture out.
    const RewardIcon& icon = reward->icon();
    if (icon.resource < 0) {
        // A character: its portrait.
        for (uint32_t kind = 0; kind < 10; ++kind)
            if (*name == kDwellerKindNames[kind])
                addPortrait(w, kind, px, y);
    } else if (icon.fps > 0.0f) {
        // The same icon.frame is read in two ways: as the sheet's row when the icon is animated,
        // and as the frame number when it stands still.
        if (mGUIStaticSprite* a =
                mGUIStaticSprite::animated(&w, icon.resource, int32_t(icon.frame), px, y, icon.fps))
            w.addWidget(a);
    } else if (mGUIStaticSprite* p = mGUIStaticSprite::centred(&w, icon.resource, px, y, icon.frame)) {
        w.addWidget(p);
    }
    // The description is looked up by the reward's name, not the structure's, so structures with
    // the same reward share one text.
    addLines(w, tx, y - 22.0f, title(formatU16(u"%s_desc", name->c_str())), kRewardWrap);
}

} // namespace

// ---- Life cycle -----------------------------------------------------------------------

void LandScreen::markerCentre(uint32_t site, bool upgrade, float& x, float& y) {
    // Out-of-range sites wrap round, as in structureKey, so the tables are not read past their
    // end.
    const BuildSite at = upgrade ? kUpgradeMarkers[site % kSiteCount] : kBuildMarkers[site % kSiteCount];
    x = at.x;
    y = at.y;
}

// The tip view is made here but handed to the tutorial in activate, because the tutorial holds one
// view at a time and another screen may be using it.
LandScreen::LandScreen(GameStateMainMenu& menu, ScreenHost& host, const ScreenServices& services)
    : host_(host), services_(services), menu_(menu), hintView_(std::make_unique<TutorialWidgetView>()) {}

LandScreen::~LandScreen() {
    // Takes this object out of the managers that outlive it. deactivate may have run before, so it
    // has to bear a second call.
    deactivate();
}

// Ends the running tip. Mode changes and new windows call this first, since a tip points at a
// widget that is about to vanish or be covered.
void LandScreen::clearTip() {
    if (TutorialManager* tm = TutorialManager::instance())
        tm->onLeaveMenu();
}

void LandScreen::onMainMenuShown() {
    TutorialManager* tm = TutorialManager::instance();
    if (!tm)
        return;
    // The facts are counted afresh on each visit. Without the sequence or the database levelsDone
    // stays 0, and the tutorial sees a player who has done no level.
    MainMenuFacts facts;
    if (const UserProfileManager* players = UserProfileManager::instance())
        facts.gameCompleted = players->isGameCompleted();
    const LevelsSequence* sequence = LevelsSequence::instance();
    if (const LevelsDatabase* database = LevelsDatabase::instance(); sequence && database)
        for (uint32_t i = 0; i < database->count(); ++i)
            facts.levelsDone += sequence->isDone(i) ? 1u : 0u;
    tm->onEnterMainMenu(facts, *this);
}

// Answers the tutorial's question where a tip should point. A button that does not belong to the
// current mode keeps the id -1 and gives false, with x and y left untouched, so the caller must
// test the result before using them.
bool LandScreen::buttonCentre(TutorialButton button, float& x, float& y) const {
    const GUIWindow* w = base();
    int32_t id = -1;
    switch (button) {
    case TutorialButton::Build:
        id = mode_ == LandView ? kIdBuild : -1;
        break;
    case TutorialButton::Play:
        id = mode_ == LandView ? kIdPlay : -1;
        break;
    case TutorialButton::Back:
        id = mode_ == BuildMode ? kIdModeBack : -1;
        break;
    case TutorialButton::StructureSlot:
        // A marker's place is not looked up among the widgets but was noted by tipAtMarker; until
        // that has happened in this stay in build mode there is nothing to point at.
        if (!slotKnown_)
            return false;
        x = slotX_;
        y = slotY_;
        return true;
    case TutorialButton::QuickPlay:
        id = mode_ == MainMenu ? int32_t(GameStateMainMenu::kIdQuickPlay) : -1;
        break;
    }
    const mGUIWidget* widget = w && id >= 0 ? w->findWidget(id) : nullptr;
    if (!widget)
        return false;
    x = float(widget->left() + widget->right()) * 0.5f;
    y = float(widget->top() + widget->bottom()) * 0.5f;
    // The Adventure button stands right above quick play's centre: an arrow from above
    // would land on it, so the tip points at quick play's left end instead.
    if (button == TutorialButton::QuickPlay)
        x = float(widget->left()) + float(widget->bottom() - widget->top()) * 0.5f;
    return true;
}

void LandScreen::highlightButton(TutorialButton, bool) {
    // The tip's window and arrow already point at the button; the buttons have no glow.
}

// Notes the marker's place before asking for the tip, because the tutorial may call buttonCentre
// for StructureSlot in return. The site is used as an index without wrapping and must be below
// kSiteCount. With a window open no tip is asked for.
void LandScreen::tipAtMarker(uint32_t tip, uint32_t site, bool upgrade) {
    TutorialManager* tm = TutorialManager::instance();
    if (!tm || anyWindowOver())
        return;
    const BuildSite at = upgrade ? kUpgradeMarkers[site] : kBuildMarkers[site];
    slotX_ = at.x;
    slotY_ = at.y;
    slotKnown_ = true;
    tm->requestBuildMenuTip(tip, TutorialButton::StructureSlot, *this);
}

// The window belongs to the menu and may be null, so methods ask for it each time and check it
// instead of keeping a pointer.
GUIWindow* LandScreen::base() const {
    return menu_.base_;
}

BuildingManager* LandScreen::buildings() const {
    return BuildingManager::instance();
}

// Connects the land to the tutorial and the building managers and puts the state back to the title
// screen. No widget is made here: that is left to enterLandView and enterBuildMode.
void LandScreen::activate() {
    if (TutorialManager* tm = TutorialManager::instance())
        tm->setView(hintView_.get());
    if (BuildingManager* b = buildings()) {
        b->setListener(this);
        b->setLandListener(this);
    }
    mode_ = MainMenu;
    std::fill(std::begin(looks_), std::end(looks_), Look::None);
    buildButton_ = nullptr;
    dayOverShown_ = false;
    finale_ = Finale::None;
    for (uint32_t k = 0; k < 5; ++k) {
        // Read once per activation and kept, so that the counter icons of addResourcePanel and the
        // numbers of drawAmounts share the same positions.
        const Point p = pairOf(formatU16(u"%sPos", kResourceNames[k]).c_str());
        counterX_[k] = p.x;
        counterY_[k] = p.y;
    }
    textOffsetX_ = float(setting(Setting::ResourceTable_TextXOffset));
    textOffsetY_ = float(setting(Setting::ResourceTable_TextYOffset));
}

void LandScreen::deactivate() {
    // Passing "covered" drops the character under the pointer and puts the cursor back to normal.
    // This call also marks the hover as known, which is why hover_ is emptied after it and not
    // before.
    onLandHover(0.0f, 0.0f, false, true);
    hover_ = {};
    // The view is taken back only while it is still this screen's; another screen may have set its
    // own by now, and that one must stay.
    if (TutorialManager* tm = TutorialManager::instance(); tm && &tm->view() == hintView_.get()) {
        tm->onLeaveMenu();
        tm->setView(nullptr);
    }
    // Has to come before mode_ is reset below, as the mode tells whether the characters still need
    // to hear that the land is being left.
    if (mode_ != MainMenu)
        if (BuildingManager* b = buildings())
            b->dwellers().onLeaveLandView(true);
    if (BuildingManager* b = buildings()) {
        // As with the tutorial's view, the land listener is cleared only if it is still this
        // object.
        if (b->dwellers().listener() == this)
            b->setLandListener(nullptr);
        b->setListener(nullptr);
    }
    mode_ = MainMenu;
    buildButton_ = nullptr;
    finale_ = Finale::None;
    if (LandSpriteCanvas* c = services_.landCanvas)
        c->clear();
}

// ---- Modes and the resource panel --------------------------------------------------------

void LandScreen::addModeButton(int32_t id, float x, float y, const char16_t* captionKey) {
    if (GUIWindow* w = base())
        addButton(*w, id, uires::kGameMenuButtons, {x, y}, captionKey, pairOf(u"gmenuButCaptionOffset"));
}

void LandScreen::addResourcePanel() {
    GUIWindow* w = base();
    if (!w)
        return;
    // Makes a repeated call harmless: without it a second set of counters and a second day label
    // would lie over the first.
    removeResourcePanel();
    const Point panel = pairOf(u"ResourcesWindowPos");
    if (mGUIStaticSprite* p = mGUIStaticSprite::centred(w, kPanel, panel.x, panel.y)) {
        p->setId(kIdPanel);
        w->addWidget(p);
    }
    const float fps = float(setting(Setting::Resources_Animation_FPS));
    for (uint32_t k = 0; k < 5; ++k) {
        // Gold has a sheet of its own, row 0. The four gems share the other sheet, so kind k takes
        // row k - 1 and kind 4 takes row 3.
        const int sheet = k == 0 ? uires::kCoin : uires::kGems;
        const int32_t row = k == 0 ? 0 : int32_t(k - 1);
        if (mGUIStaticSprite* c =
                mGUIStaticSprite::animated(w, sheet, row, counterX_[k], counterY_[k], fps)) {
            // The counter ids run on from kIdFirstCounter and have to stay between kIdPanel and
            // kIdDayLabel, the range that removeResourcePanel clears. The amounts are not widgets;
            // drawAmounts writes them each frame.
            c->setId(kIdFirstCounter + int32_t(k));
            w->addWidget(c);
        }
    }
    const LevelsSequence* sequence = LevelsSequence::instance();
    const Point day = pairOf(u"DayLabelPos");
    // Without a level sequence the label shows day 1.
    addText(*w, day.x, day.y, kTextFont,
            formatU16(u"%s %u", title(u"Day").c_str(), unsigned(sequence ? sequence->day() : 1)),
            kIdDayLabel);
}

void LandScreen::removeResourcePanel() {
    if (GUIWindow* w = base())
        for (int32_t id = kIdPanel; id <= kIdDayLabel; ++id)
            w->removeWidgetsWithId(id);
}

void LandScreen::enterLandView() {
    if (!base())
        return;
    // The mode is set before the tutorial is told, because buttonCentre finds the build and play
    // buttons in LandView only.
    mode_ = LandView;
    addModeButton(kIdModeBack, 57.5f, 573.0f, u"Menu");
    addModeButton(kIdBuild, 400.5f, 573.0f, u"button_build");
    addModeButton(kIdPlay, 726.5f, 573.0f, u"button_play");
    // Escape goes back to the title screen, as "Menu" does.
    base()->setKeyActions(GUIWindow::kNoAction, kIdModeBack);
    addResourcePanel();
    if (BuildingManager* b = buildings()) {
        // The characters enter first; the tutorial then learns whether anything can be bought and
        // may place its tip on the buttons added above.
        b->dwellers().onEnterLandView();
        if (TutorialManager* tm = TutorialManager::instance())
            tm->onEnterAdventureLand(b->anythingToBuy(), *this);
    }
}

// toMainMenu tells the characters whether the stay ends or the player only changes to build mode.
void LandScreen::leaveLandView(bool toMainMenu) {
    clearTip();
    if (GUIWindow* w = base()) {
        w->removeWidgetsWithId(kIdModeBack);
        w->removeWidgetsWithId(kIdBuild);
        w->removeWidgetsWithId(kIdPlay);
    }
    removeResourcePanel();
    closeLandDialog();
    if (BuildingManager* b = buildings())
        b->dwellers().onLeaveLandView(toMainMenu);
    // A state in between when build mode follows: enterBuildMode sets its own mode straight
    // afterwards.
    mode_ = MainMenu;
}

void LandScreen::enterBuildMode() {
    if (!base())
        return;
    mode_ = BuildMode;
    addModeButton(kIdModeBack, 726.5f, 573.0f, u"button_back");
    base()->setKeyActions(GUIWindow::kNoAction, kIdModeBack);
    addResourcePanel();
    // Forgetting the looks makes refreshMarkers see a difference for each wanted marker and build
    // it anew.
    std::fill(std::begin(looks_), std::end(looks_), Look::None);
    // Cleared before refreshMarkers, which may set it again through tipAtMarker. The tutorial is
    // told of the build menu last, when the markers stand and the slot's place is known.
    slotKnown_ = false;
    refreshMarkers();
    if (BuildingManager* b = buildings())
        if (TutorialManager* tm = TutorialManager::instance()) {
            BuildMenuFacts facts;
            facts.canAffordSomething = b->anythingToBuy();
            facts.slotShowsAffordable = facts.canAffordSomething;
            tm->onEnterBuildMenu(facts, *this);
        }
}

void LandScreen::leaveBuildMode() {
    clearTip();
    if (GUIWindow* w = base())
        w->removeWidgetsWithId(kIdModeBack);
    removeResourcePanel();
    // The markers live in the menu's base window, which stays open, so they have to be taken out
    // one by one.
    removeMarkers();
    closeLandDialog();
    mode_ = MainMenu;
}

void LandScreen::leaveToMainMenu() {
    // leaveBuildMode ends with mode_ at MainMenu, so the LandView test after it fails and the else
    // branch tells the characters. From the land view leaveLandView does that itself, so they hear
    // it once either way.
    if (mode_ == BuildMode)
        leaveBuildMode();
    if (mode_ == LandView)
        leaveLandView(true);
    else if (BuildingManager* b = buildings())
        b->dwellers().onLeaveLandView(true);
    // Whatever is still open over the land goes with it.
    menu_.closeQuestion();
    if (GUIWindow* w = base()) {
        w->removeWidgetsWithId(kIdDragonCall);
        w->removeWidgetsWithId(kIdClickToContinue);
        w->removeWidgetsWithId(kIdClickToContinue2);
    }
    finale_ = Finale::None;
    mode_ = MainMenu;
    // The stay is over: the next one may say again that the day has ended.
    dayOverShown_ = false;
    // Comes last, when the land's buttons, panel and ending widgets are out of the base window
    // that the title buttons go into.
    menu_.buildMainMenu();
}

// ---- Markers --------------------------------------------------------------------------

void LandScreen::removeMarkers() {
    // Marker ids and looks_ run in step: id minus kIdFirstBuildMarker is the slot. Slots with no
    // look have no widget and are skipped.
    if (GUIWindow* w = base())
        for (int32_t id = kIdFirstBuildMarker; id <= kIdLastMarker; ++id)
            if (looks_[id - kIdFirstBuildMarker] != Look::None)
                w->removeWidgetsWithId(id);
    std::fill(std::begin(looks_), std::end(looks_), Look::None);
}

// Brings one marker to the look it should have. It is called for both markers of a site in each
// refresh, so an unchanged look returns early; otherwise the button would be remade every frame
// and lose its state under the pointer.
void LandScreen::setMarker(uint32_t site, bool upgrade, bool wanted, bool affordable) {
    GUIWindow* w = base();
    if (!w)
        return;
    // Slots 0 to 9 are the build markers and 10 to 19 the upgrades: the upgrade of site 3 is slot
    // 13.
    const uint32_t slot = (upgrade ? 10 : 0) + site;
    const Look look = !wanted ? Look::None : affordable ? Look::Affordable : Look::Unaffordable;
    if (looks_[slot] == look)
        return;
    const int32_t id = int32_t(kIdFirstBuildMarker + slot);
    w->removeWidgetsWithId(id);
    looks_[slot] = look;
    if (look == Look::None)
        return;
    const BuildSite at = upgrade ? kUpgradeMarkers[site] : kBuildMarkers[site];
    // Copper stands for "cannot pay yet" for both kinds of marker; once the price is there, gold
    // means build and silver means upgrade.
    const int sheet = look == Look::Unaffordable ? kBuyCooper : upgrade ? kBuySilver : kBuyGold;
    if (mGUIButton* marker = mGUIButton::fromAnimation(w, sheet, at.x, at.y)) {
        marker->setId(id);
        marker->setHoverScale(kMarkerHoverScale);
        // If the window does not take the button, the slot goes back to None, so the next refresh
        // tries again instead of believing that the marker is there.
        if (!w->addWidget(marker))
            looks_[slot] = Look::None;
    }
    // The first building tips point at site 0's markers once they can be bought.
    if (site == 0 && look == Look::Affordable)
        tipAtMarker(upgrade ? menu_tip::Upgrade : menu_tip::BuildBasic, site, upgrade);
}

// Works from the site's state: 0 means nothing built yet, 1 the basic structure, and another value
// shows neither marker. It is cheap enough to run each frame in build mode, which catches changes
// in money without being told.
void LandScreen::refreshMarkers() {
    BuildingManager* b = buildings();
    if (mode_ != BuildMode || !b)
        return;
    const bool lastOpen = b->allUpgradedButLast();
    for (uint32_t site = 0; site < kSiteCount; ++site) {
        const uint32_t state = b->siteState(site);
        setMarker(site, false, state == 0 && b->isSiteOpen(site), b->isAffordable(site));
        // The DragonCave is the last thing to build: offered once everything else is.
        setMarker(site, true, state == 1 && (site < 9 || lastOpen), b->isUpgradeAffordable(site));
    }
}

// ---- Dialogs ------------------------------------------------------------------------------

bool LandScreen::landDialogOpen() const {
    using Kind = GameStateMainMenu::DialogKind;
    // The dialog slot is shared with the title screen's dialogs, so the kind tells which windows
    // the land may close.
    const Kind k = menu_.dialogKind_;
    return k == Kind::Build || k == Kind::StructureInfo || k == Kind::CharacterMessage;
}

bool LandScreen::anyWindowOver() const {
    return menu_.dialogWindow() != nullptr || menu_.questionWindow() != nullptr;
}

void LandScreen::closeLandDialog() {
    if (landDialogOpen())
        menu_.closeDialog();
    // The button belonged to the closed window, so the pointer is dropped even when there was no
    // dialog to close; checkBuildButton relies on null here.
    buildButton_ = nullptr;
}

void LandScreen::showBuildDialog(uint32_t site, bool upgrade) {
    site %= kSiteCount;
    clearTip();
    GUIWindow& w = *menu_.openDialog(GameStateMainMenu::DialogKind::Build);
    // Site and kind are kept in members because the purchase comes later, from a button click that
    // carries only its id.
    dialogSite_ = site;
    dialogUpgrade_ = upgrade;
    buildEnabledLate_ = false;
    const char16_t* key = structureKey(site, upgrade);
    messageKey_ = key;
    const mGUIWidget* frame = addWindowFrame(w, GUIWindowStyle::Medium, 400.0f, 300.0f);
    // Everything below hangs on the frame's top edge. Without a frame 75 is used, which puts the
    // picture at 187, the reward at 339, the gold at 405 and the gems at 430.
    const float top = frame ? float(frame->top()) : 75.0f;

    // 1. Title, picture in its frame, description.
    addDialogTitle(w, top + 29.0f, title(key));
    const Point shift = pairOf(u"StructureBorderShift");
    const float pictureY = top + 112.0f;
    addPicture(w, kBorder, 400.0f + shift.x, pictureY + shift.y, kPictureScale);
    addPicture(w, menuPicture(site, upgrade), 400.0f, pictureY, kPictureScale);
    addLines(w, 400.0f, pictureY + 66.0f, title(formatU16(u"bmenu_%s", key)), kDescriptionWrap);

    // 2. The reward; the DragonCave's picture sits a little further left. Its text stays
    // centred beside the picture: moved further left it would run into it.
    const bool cave = upgrade && site == 9;
    addReward(w, key, pictureY + 152.0f, cave ? -10.0f : 0.0f, 0.0f);

    // 3. The price: gems on one line, gold above them, short amounts in the warning font.
    const ResourceSet& price = buildings() ? buildings()->price(site, upgrade) : ResourceSet();
    const float goldY = pictureY + 218.0f, gemsY = goldY + 25.0f;
    addText(w, 290.0f, goldY, kTextFont, title(u"bmenu_resourcesNeeded"));
    // Draws one icon with its amount; kind 0 is gold from the coin sheet, and kind k is row k - 1
    // of the gems.
    auto counter = [&](uint32_t kind, float x, float y) {
        const int sheet = kind == 0 ? uires::kCoin : uires::kGems;
        if (mGUIStaticSprite* icon =
                mGUIStaticSprite::animated(&w, sheet, kind == 0 ? 0 : int32_t(kind - 1), x, y,
                                           float(setting(Setting::Resources_Animation_FPS))))
            w.addWidget(icon);
        // The number starts a little right of its icon, however many digits it has.
        const int font = held(kind) >= price[kind] ? kAmountFont : kShortFont;
        const std::u16string number = formatU16(u"%u", unsigned(price[kind]));
        const Font* f = gui::font(font);
        // The text is placed by its middle, so half its width is added to keep the left edge at x
        // + 26: a number 30 wide is centred at x + 41.
        const float half = f ? float(measureText(0, number, *f)) * 0.5f : 0.0f;
        w.addWidget(new mGUIStaticText(&w, x + 26.0f + half, y, font, number));
    };
    if (price[0] != 0)
        counter(0, 400.0f, goldY);
    uint32_t gems = 0;
    for (uint32_t k = 1; k < 5; ++k)
        gems += price[k] != 0 ? 1u : 0u;
    // Centres the gems on 400 with 90 between them: three stand at 310, 400 and 490. With no gems
    // the subtraction is skipped, as an unsigned 0 - 1 would wrap round.
    float x = 400.0f - float(gems - (gems ? 1 : 0)) * 45.0f;
    for (uint32_t k = 1; k < 5; ++k)
        if (price[k] != 0) {
            counter(k, x, gemsY);
            x += 90.0f;
        }

    // 4. The buttons; "build" waits for the price.
    addButton(w, kIdDialogBack, uires::kButton, centred(u"WindowMediumButton2_1"), u"button_back",
              pairOf(u"ButtonCaptionOffset"));
    buildButton_ = addButton(w, kIdDialogBuild, uires::kButton, centred(u"WindowMediumButton2_2"),
                             u"button_build", pairOf(u"ButtonCaptionOffset"));
    // A price out of reach disables the button but keeps it in the window, so that
    // checkBuildButton can enable it when income arrives.
    const bool canPay = money() && money()->canAfford(price);
    if (buildButton_ && !canPay)
        buildButton_->setEnabled(false);
    // Enter builds (while the price can be paid), Escape goes back.
    w.setKeyActions(kIdDialogBuild, kIdDialogBack);
}

// Polled each frame and called again when income is paid. The tests go from the mode to the open
// dialog's kind, so the button pointer is used only while its window is the one in the slot.
void LandScreen::checkBuildButton() {
    // 5. Income may make the price affordable while the dialog is open: enabled once.
    if (mode_ != BuildMode || !buildButton_ || buildEnabledLate_ || buildButton_->enabled() ||
        menu_.dialogKind_ != GameStateMainMenu::DialogKind::Build || !buildings())
        return;
    if (money() && money()->canAfford(buildings()->price(dialogSite_, dialogUpgrade_))) {
        buildButton_->setEnabled(true);
        buildEnabledLate_ = true;
    }
}

void LandScreen::buildFromDialog() {
    BuildingManager* b = buildings();
    if (!b)
        return;
    // Copied to locals, because the reports of the purchase may open another dialog and overwrite
    // the members.
    const uint32_t site = dialogSite_;
    const bool upgrade = dialogUpgrade_;
    // Checked again here and not left to the button, as developerBuy comes this way without a
    // click.
    if (!money() || !money()->canAfford(b->price(site, upgrade)))
        return;
    // The dialog closes before the purchase, since onDwellerMessage drops a message while a window
    // is open, and a dialog opened by the purchase must not be the one that gets closed.
    closeLandDialog();
    if (upgrade)
        b->purchaseUpgrade(site);
    else
        b->purchaseStructure(site);
}

void LandScreen::showStructureInfo(const Building& structure) {
    clearTip();
    GUIWindow& w = *menu_.openDialog(GameStateMainMenu::DialogKind::StructureInfo);
    // Opening this dialog takes over the slot, so a build button from an earlier dialog must not
    // be used again.
    buildButton_ = nullptr;
    const uint32_t site = structure.site();
    const bool upgraded = structure.upgraded();
    messageKey_ = structure.key();
    const mGUIWidget* frame = addWindowFrame(w, GUIWindowStyle::Medium, 400.0f, 300.0f);
    const float top = frame ? float(frame->top()) : 75.0f;
    addDialogTitle(w, top + 29.0f, title(structure.key()));
    const Point shift = pairOf(u"StructureBorderShift");
    const float pictureY = top + 117.0f;
    addPicture(w, kBorder, 400.0f + shift.x, pictureY + shift.y, kPictureScale);
    addPicture(w, menuPicture(site, upgraded), 400.0f, pictureY, kPictureScale);
    addReward(w, kBasicKeys[site], pictureY + 110.0f, 0.0f, 0.0f);
    // An upgraded structure lists both rewards, the basic one first and the upgrade's 75 below it.
    if (upgraded) {
        const bool cave = site == 9;
        addReward(w, kUpgradeKeys[site], pictureY + 185.0f, cave ? -10.0f : 0.0f, 0.0f);
    }
    addButton(w, kIdDialogBack, uires::kButton, centred(u"WindowMediumButton1"), u"button_ok",
              pairOf(u"ButtonCaptionOffset"));
    w.setKeyActions(kIdDialogBack, kIdDialogBack);
}

void LandScreen::showCharacterMessage(uint32_t kind, const std::u16string& textKey) {
    clearTip();
    GUIWindow& w = *menu_.openDialog(GameStateMainMenu::DialogKind::CharacterMessage);
    buildButton_ = nullptr;
    messageKind_ = kind;
    // Kept for the OK click, which tells by the key whether this was a story message.
    messageKey_ = textKey;
    const mGUIWidget* frame = addWindowFrame(w, GUIWindowStyle::Medium, 400.0f, 300.0f);
    const float top = frame ? float(frame->top()) : 75.0f;
    // Who is speaking, over the portrait, as the structure window names its structure.
    if (kind < kDwellerKindCount)
        addText(w, 400.0f, top + 32.0f, kTextFont, title(kDwellerKindNames[kind]));
    addPortrait(w, kind, 400.0f, top + 100.0f);
    // The dragon's text starts 12 higher than the others: with the frame's top at 75 it stands at
    // 253 instead of 265.
    const float textY = top + 190.0f - (kind == kKindDragon ? 12.0f : 0.0f);
    addLines(w, 400.0f, textY, title(textKey), kDescriptionWrap);
    addButton(w, kIdMessageOk, uires::kButton, centred(u"WindowMediumButton1"), u"button_ok",
              pairOf(u"ButtonCaptionOffset"));
    w.setKeyActions(kIdMessageOk, kIdMessageOk);
}

// ---- The frame ------------------------------------------------------------------------------

void LandScreen::drawScene(float dt) {
    BuildingManager* b = buildings();
    LandSpriteCanvas* canvas = services_.landCanvas;
    // Without a manager or a canvas the whole step is skipped, so the characters do not move on
    // unseen either.
    if (!b || !canvas)
        return;
    // Characters walk under a still pointer: what it points at is found again each frame.
    if (hover_.known)
        onLandHover(hover_.x, hover_.y, hover_.overWidget,
                    menu_.dialogWindow() != nullptr || menu_.questionWindow() != nullptr);
    b->dwellers().update(dt);
    canvas->drawLand(services_.renderer);
}

void LandScreen::drawAmounts() {
    SpriteRenderer* sprites = SpriteRenderer::instance();
    const GameContentProvider* registry = GameContentProvider::instance();
    const Font* font = registry ? registry->font(kAmountFont) : nullptr;
    if (!sprites || !font || !base())
        return;
    // One layer above the base window, whose base is 2: the numbers lie over the panel on 3 but
    // stay under a dialog on 4.
    SpriteLayer* layer = &sprites->layer(base()->layerBase() + 1);
    for (uint32_t k = 0; k < 5; ++k)
        drawTextScaled(font->colour(), *font, layer, 1.0f, counterX_[k] + textOffsetX_,
                       counterY_[k] + textOffsetY_ - float(font->cellHeight()) * 0.5f, u"%u",
                       unsigned(held(k)));
}

void LandScreen::drawOverlay() {
    // 3. In yellow over everything; only a developer asks for it, so its lines may be
    // built every frame.
    SpriteRenderer* sprites = SpriteRenderer::instance();
    const GameContentProvider* registry = GameContentProvider::instance();
    const Font* font = registry ? registry->font(uires::kInGameFont) : nullptr;
    BuildingManager* b = buildings();
    if (!sprites || !font || !b)
        return;
    // The pitch adds the font's line gap to its cell height, so the activity lines stand one below
    // the other from 70 down without touching.
    const float pitch = float(font->cellHeight()) + float(font->lineGap());
    for (uint32_t a = 0; a < kActivityCount; ++a) {
        const std::u16string line = b->dwellers().activityLine(a);
        // The line goes in as an argument of "%s" and not as the format itself, so a percent sign
        // in it is printed as it is.
        drawTextScaled(kOverlayColour, *font, &sprites->layer(kOverlayLayer), 1.0f, 10.0f,
                       70.0f + pitch * float(a), u"%s", line.c_str());
    }
}

void LandScreen::checkDayOver() {
    // 6. Once per stay, never for a player who has finished the game.
    BuildingManager* b = buildings();
    // An open window or a running ending only puts the message off: the flag is still unset, so
    // the test is made again in the next frame.
    if (dayOverShown_ || !b || menu_.questionWindow() || menu_.dialogWindow() || finale_ != Finale::None)
        return;
    const UserProfileManager* players = UserProfileManager::instance();
    if (players && players->currentProfile() && players->isGameCompleted())
        return;
    if (b->dwellers().dayTimeLeft() > 0.0f)
        return;
    // Set before the message opens, so it appears once. Changing between the land view and build
    // mode keeps the flag; leaveToMainMenu and activate clear it.
    dayOverShown_ = true;
    clearTip();
    menu_.showMessage(u"DayOver", u"button_ok");
}

void LandScreen::stepFinale(float dt) {
    // 7. The dragon calls once the celebration has run a while with nothing open.
    if (finale_ != Finale::Countdown || anyWindowOver())
        return;
    // Time counts only while no window is open, so a message read during the countdown makes the
    // call come later by that long.
    finaleTimer_ -= dt;
    if (finaleTimer_ > 0.0f)
        return;
    finale_ = Finale::DragonCall;
    GUIWindow* w = base();
    if (!w)
        return;
    // A fixed place in case there is no dragon in the land. Otherwise the sign hangs 60 above it:
    // a dragon at 600, 300 gets its sign at 600, 240.
    float x = 667.0f, y = 142.0f;
    if (BuildingManager* b = buildings())
        if (const Dweller* dragon = b->dwellers().findCharacter(kKindDragon)) {
            x = dragon->x();
            y = dragon->y() - 60.0f;
        }
    if (mGUIButton* call = mGUIButton::fromAnimation(w, kQuestSign, x, y)) {
        call->setId(kIdDragonCall);
        w->addWidget(call);
    }
}

void LandScreen::afterWindows(float dt) {
    // 4. The tip runs while nothing covers the land.
    if (TutorialManager* tm = TutorialManager::instance(); tm && &tm->view() == hintView_.get()) {
        // A dialog stops the tip's clock, but the view below is still updated and drawn, so a tip
        // that is fading or closing can finish.
        if (!menu_.dialogWindow())
            tm->updateMenuTip(dt);
        hintView_->update(dt);
        hintView_->draw();
    }
    if (overlay_ && mode_ != MainMenu)
        drawOverlay();
    if (mode_ != MainMenu) {
        drawAmounts();
        refreshMarkers();
        checkBuildButton();
        checkDayOver();
    }
    // Runs in every mode and relies on finale_ alone; leaving for the title screen sets that to
    // None and so stops the countdown.
    stepFinale(dt);
}

// ---- Clicks and keys ---------------------------------------------------------------------------

bool LandScreen::onClick(int32_t id) {
    // A press on any of the land's widgets ends the tip first.
    const bool landId = id == kIdModeBack || id == kIdPlay || id == kIdBuild ||
                        (id >= kIdDialogBuild && id <= kIdDialogBack) ||
                        (id >= kIdMessageOk && id <= kIdClickToContinue2) ||
                        (id >= kIdFirstBuildMarker && id <= kIdLastMarker);
    if (landId)
        clearTip();
    // True means that the id is one of the land's, even when the current mode ignores the click;
    // false hands the id back to the caller.
    switch (id) {
    case kIdModeBack:
        // One id serves both back buttons, so the mode decides: from build mode to the land view,
        // from there to the title screen.
        if (mode_ == BuildMode) {
            leaveBuildMode();
            enterLandView();
        } else if (mode_ == LandView) {
            leaveToMainMenu();
        }
        return true;
    case kIdPlay:
        if (mode_ == LandView)
            host_.startAdventure();
        return true;
    case kIdBuild:
        if (mode_ == LandView) {
            // The land view has to be taken down first: its back button has the same id as the
            // build mode's, and removing by id afterwards would take the new one as well.
            leaveLandView(false);
            enterBuildMode();
        }
        return true;
    case kIdDialogBuild:
        if (menu_.dialogKind_ == GameStateMainMenu::DialogKind::Build)
            buildFromDialog();
        return true;
    case kIdDialogBack:
        closeLandDialog();
        return true;
    case kIdMessageOk: {
        // Read before the dialog closes, because the next message may replace messageKey_. The
        // underscore matters: "DragonTalk" does not contain "Talk_", so the dragon's last words do
        // not count as a story message.
        const bool story = messageKey_.find(u"Talk_") != std::u16string::npos;
        // Closed before the story goes on, since onStoryMessageClosed may bring the next message
        // and onDwellerMessage accepts one only with no window open.
        closeLandDialog();
        if (story)
            if (BuildingManager* b = buildings())
                b->dwellers().onStoryMessageClosed();
        if (finale_ == Finale::DragonTalk) {
            finale_ = Finale::ClickToContinue;
            // The label stands where the resource panel is; the panel has done its work.
            removeResourcePanel();
            if (GUIWindow* w = base()) {
                mGUIWidget* label = nullptr;
                // A setting other than 0 picks the label that answers a click anywhere; with 0 the
                // label itself has to be clicked.
                if (setting(Setting::ClickHere_FontType) != 0)
                    label = new mGUIClickAnywhereLabel(w, 300.0f, kTextFont, title(u"ClickToContinue"));
                else
                    label = new mGUIClickableLabel(w, kTextFont, title(u"ClickToContinue"));
                label->setId(kIdClickToContinue);
                w->addWidget(label);
                // Any key that answers goes on, as a click anywhere does.
                w->setKeyActions(kIdClickToContinue, kIdClickToContinue);
            }
        }
        return true;
    }
    case kIdDragonCall:
        // The state guards against a second press: the call is answered once, and its sign is
        // removed before the dragon speaks.
        if (finale_ == Finale::DragonCall) {
            if (GUIWindow* w = base())
                w->removeWidgetsWithId(kIdDragonCall);
            finale_ = Finale::DragonTalk;
            showCharacterMessage(kKindDragon, u"DragonTalk");
        }
        return true;
    case kIdClickToContinue:
    case kIdClickToContinue2:
        if (finale_ == Finale::ClickToContinue) {
            // The title screen is restored first, which also ends the ending's state; the high
            // scores then open over the finished menu.
            leaveToMainMenu();
            // The finished adventure ends on the high scores, the player's row marked.
            menu_.openHighScores(true);
        }
        return true;
    default:
        break;
    }
    if (id >= kIdFirstBuildMarker && id <= kIdLastMarker) {
        if (mode_ == BuildMode && !landDialogOpen()) {
            // Turns the id back into site and kind as setMarker made it: slot 13 is the upgrade
            // (13 >= 10) of site 3 (13 % 10).
            const uint32_t slot = uint32_t(id - kIdFirstBuildMarker);
            showBuildDialog(slot % 10, slot >= 10);
        } else if (landDialogOpen()) {
            logFormat(u"GameStateMainMenu::GUI_onClick() - unknown dlg button identifier (%u)", unsigned(id));
        }
        return true;
    }
    return false;
}

// Buys a structure for the developer by the normal road: it fills the wallet and lets
// buildFromDialog do the purchase, so the same reports follow as after a click.
void LandScreen::developerBuy(bool upgrade) {
    BuildingManager* b = buildings();
    MoneyManager* m = money();
    if (!b || !m)
        return;
    // An open build dialog names the site; otherwise the first one that can take it.
    uint32_t site = kSiteCount;
    if (menu_.dialogKind_ == GameStateMainMenu::DialogKind::Build && dialogUpgrade_ == upgrade) {
        site = dialogSite_;
    } else {
        // kSiteCount stands for "none found" and also ends the loop at the first match. The
        // conditions are those of refreshMarkers, without the price.
        for (uint32_t s = 0; s < kSiteCount && site == kSiteCount; ++s) {
            const uint32_t state = b->siteState(s);
            if (!upgrade && state == 0 && b->isSiteOpen(s))
                site = s;
            if (upgrade && state == 1 && (s < 9 || b->allUpgradedButLast()))
                site = s;
        }
        if (site == kSiteCount)
            return;
        closeLandDialog();
        // The dialog is opened even though it closes again at once, because buildFromDialog takes
        // the site and the kind from what showBuildDialog noted.
        showBuildDialog(site, upgrade);
    }
    m->setUnlockedKinds(5);
    // Adding the full price lets the test in buildFromDialog pass even from an empty wallet; all
    // five kinds are unlocked first, as the price may ask for a kind the player has not reached.
    m->addToWallet(b->price(site, upgrade));
    buildFromDialog();
}

// The cheats answer only in the land and only when the setting allows them. The overlay key works
// in both land modes, the others in build mode alone; false leaves the key to the caller.
bool LandScreen::onKeyDown(uint32_t key) {
    if (mode_ == MainMenu || setting(Setting::HelpFromOuterSpace) == 0)
        return false;
    if (key == kF3) {
        overlay_ = !overlay_;
        return true;
    }
    if (mode_ != BuildMode)
        return false;
    if (key == kF8) {
        if (MoneyManager* money = MoneyManager::instance())
            grantDebugResources(*money);
        refreshMarkers();
        return true;
    }
    if (key == kF9 || key == kF7) {
        developerBuy(key == kF7);
        return true;
    }
    return false;
}

void LandScreen::onLandClick(float x, float y) {
    BuildingManager* b = buildings();
    if (!b || anyWindowOver())
        return;
    // The order of the two tests matters: characters get the click in every mode, the title screen
    // included, and only then does the title screen stop it from opening a structure.
    if (b->dwellers().onClick(x, y, mode_ == MainMenu) || mode_ == MainMenu)
        return;
    if (const Building* structure = b->findStructureAt(x, y))
        showStructureInfo(*structure);
}

void LandScreen::onLandHover(float x, float y, bool overWidget, bool covered) {
    // Remembered so that drawScene can ask again each frame with the same point while the
    // characters move beneath it.
    hover_ = {x, y, overWidget, true};
    BuildingManager* b = buildings();
    bool pointing = false;
    if (b && (covered || overWidget)) {
        // A widget over the land takes the pointer first, as it takes the click.
        b->dwellers().clearHover();
        // Goes from the last widget to the first, so the one added last wins where two overlap,
        // and stops at the first hit. Only a marker gives the pointing cursor here; under a dialog
        // nothing does. The loop counts down without letting the unsigned index wrap: three
        // widgets give 2, 1, 0.
        if (!covered && base())
            for (size_t i = base()->widgetCount(); i-- > 0;) {
                const mGUIWidget* w = base()->widget(i);
                if (!w->contains(int(x), int(y)))
                    continue;
                pointing = w->id() >= kIdFirstBuildMarker && w->id() <= kIdLastMarker;
                break;
            }
    } else if (b) {
        pointing = b->dwellers().hoverAt(x, y) != nullptr;
    }
    // The cursor is touched only on a change: a screen torn down with the program may
    // outlive it.
    if (pointing == pointing_)
        return;
    pointing_ = pointing;
    host_.cursor().setPointing(pointing);
}

// ---- What the land reports --------------------------------------------------------------------

void LandScreen::onStructureBuilt(uint32_t site, bool upgraded) {
    BuildingManager* b = buildings();
    if (!b)
        return;
    if (!upgraded) {
        const uint32_t count = b->basicBuiltCount();
        // The message comes with the third and the sixth basic structure; upgrades do not count
        // towards it.
        if (count == 3 || count == 6) {
            clearTip();
            menu_.showMessage(u"NewStructures", u"button_ok");
        }
    }
    refreshMarkers();
    if (const UserProfileManager* players = UserProfileManager::instance())
        StatsManager::writeLine(*players, u"%s built", structureKey(site, upgraded));
}

// Answers the income at once rather than in the next frame; outside build mode both calls return
// without doing anything.
void LandScreen::onIncomePaid() {
    refreshMarkers();
    checkBuildButton();
}

void LandScreen::onDwellerMessage(uint32_t kind, const std::u16string& textKey) {
    // A message that comes on the title screen or while a window is open is dropped here and not
    // kept for later.
    if (mode_ != MainMenu && !anyWindowOver())
        showCharacterMessage(kind, textKey);
}

void LandScreen::onFinalCelebration() {
    // Starts the ending: Countdown, DragonCall, DragonTalk, ClickToContinue, then None again. Each
    // step checks the one before it, so a late or repeated click changes nothing.
    finale_ = Finale::Countdown;
    // The setting is in milliseconds and the timer in seconds: 5000 gives 5.
    finaleTimer_ = float(setting(Setting::DragonPause)) * 0.001f;
}

} // namespace lv
