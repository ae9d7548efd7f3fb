#pragma once
// The land scene: every entity on the adventure land (characters among them), the day
// clock, the characters' incomes and conversations, clicks and news. It keeps the
// parsed "system\Dwellers.ini" for its whole life.
#include "board/BoardTypes.h"
#include "data/DataScriptParser.h"
#include "land/DwellerDefinition.h"
#include "land/DwellerRoute.h"
#include "land/LandServices.h"
#include "land/MenuEntity.h"
#include "platform/Singleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lv {

class Building_Karavella;
class BuildingManager;
class Dweller;
class Stream;

struct DwellerGlobals {
    int32_t talkPause = 100;
    int32_t talkMinDistance = 40;
    int32_t talkMaxDistance = 70;
    int32_t minPhrases = 3;
    int32_t maxPhrases = 5;
    int32_t minSentences = 3;
    int32_t maxSentences = 5;
    int32_t mageBadLuck = 50;
    int32_t elfSingDuration = 3;
    int32_t minWaveInterval = 5;
    int32_t salutePause = 1000;
    int32_t minStayIdleTime = 350;
    int32_t maxStayIdleTime = 2500;
    int32_t karavellaPortStayTime = 10;
    int32_t karavellaVoyageTime = 10;
    int32_t donkeyMinDistance = 40;
    int32_t donkeyMaxDistance = 65;
    int32_t butterflyStayFPS = 5;
    int32_t incomeKnightFrequency = 20;
    int32_t incomeCaptainLuck = 50;
    int32_t incomeDwarfLuck = 50;
    int32_t dayTime = 900;
    int32_t plotWavePeriod = 25;
    ResourceSet incomes[kIncomeKindCount];
};

// A character's portrait: one frame of one of its animations, or one row of it played
// over and over.
struct DwellerPortrait {
    uint32_t anim = kNoAnim; // kNoAnim: no portrait
    uint32_t row = 0;
    uint32_t frame = 0;
    bool animated = false;
    float period = 0.1f; // seconds per frame of an animated portrait

    bool valid() const { return anim < kAnimKindCount; }
};

// What the land tells the screen that shows it; every call may be ignored.
class LandListener {
public:
    virtual ~LandListener() = default;
    // An income was paid (the build dialog's button may have become affordable).
    virtual void onIncomePaid() {}
    // A character with news was clicked: show its message.
    virtual void onDwellerMessage(uint32_t kind, const std::u16string& textKey) { (void)kind, (void)textKey; }
    // The last upgrade was built and the characters celebrate.
    virtual void onFinalCelebration() {}
};

class DwellerManager : public Singleton<DwellerManager>, public DataScriptParser, public RouteWorld {
public:
    // Reads "system\Dwellers.ini", or the given text in its place. The sites are those
    // of the buildings manager that owns this land.
    DwellerManager(const LandServices& services, const BuildingManager& sites,
                   const std::u16string* iniText = nullptr);
    ~DwellerManager() override;

    const LandServices& services() const { return services_; }
    const GameSettings& settings() const { return services_.settings; }

    // Drawing and sound; without a canvas nothing is drawn or heard.
    void setCanvas(LandCanvas* canvas) { canvas_ = canvas; }
    LandCanvas* canvas() const { return simulating_ ? nullptr : canvas_; }
    void setListener(LandListener* l) { listener_ = l; }
    LandListener* listener() const { return listener_; }

    const DwellerGlobals& globals() const { return globals_; }
    DwellerGlobals& globals() { return globals_; }
    const DwellerDefinition& definition(uint32_t kind) const {
        return defs_[kind < kDwellerKindCount ? kind : 0];
    }
    // The picture grid of a character's animation, from the loaded pictures.
    void setAnimGrid(uint32_t kind, uint32_t anim, uint32_t rows, uint32_t columns);
    // The portrait from "Preview"; none (and a log line) when it is missing or wrong.
    DwellerPortrait portrait(uint32_t kind) const;
    // The animated portrait from "PreviewAnim"; none when the field is absent.
    DwellerPortrait animatedPortrait(uint32_t kind) const;
    // The animated portrait when there is one, else the still one.
    DwellerPortrait portraitFor(uint32_t kind) const;
    // The frame grid of a structure's land picture (the galley, the door and the caravel
    // animate theirs): frames in a row and one frame's size; zeros while the pictures have
    // not told.
    struct StructureGrid {
        uint32_t columns = 0;
        float width = 0.0f;
        float height = 0.0f;
    };
    StructureGrid structureGrid(uint32_t site, bool upgrade) const {
        return site < kSiteCount ? structureGrids_[upgrade ? 1 : 0][site] : StructureGrid{};
    }
    uint32_t structureFrames(uint32_t site, bool upgrade) const {
        return structureGrid(site, upgrade).columns;
    }
    void setStructureGrid(uint32_t site, bool upgrade, const StructureGrid& grid) {
        if (site < kSiteCount)
            structureGrids_[upgrade ? 1 : 0][site] = grid;
    }
    // Frame counts of the land animations (ocean, flag, leaf, …), index j.
    uint32_t landFrames(uint32_t j) const { return j < 24 ? landFrames_[j] : 1; }
    void setLandFrames(uint32_t j, uint32_t frames) {
        if (j < 24 && frames > 0)
            landFrames_[j] = frames;
    }

    // Characters.
    void addDweller(); // the permanent inhabitants and decorations
    Dweller* addDweller(uint32_t kind, const std::u16string& routeName = {});
    Dweller* findCharacter(uint32_t kind) const;
    const std::vector<Dweller*>& characters() const { return characters_; }
    // The character a click at the point would reach (the first one, as onClick tries
    // them) is highlighted, every other one not; null when the point hits none.
    Dweller* hoverAt(float x, float y);
    void clearHover() { hoverAt(-1.0e6f, -1.0e6f); }
    // Bit k set while a character of kind k is on the land (the board's perks).
    uint32_t dwellerMask() const;

    // The scene.
    void update(float dt);
    void addEntity(std::unique_ptr<MenuEntity> e);
    // Adds at once, outside a frame (structures and the permanent inhabitants).
    MenuEntity* placeEntity(std::unique_ptr<MenuEntity> e);
    bool removeEntity(LandEntityId id);
    void removeEntity(MenuEntity* e);
    MenuEntity* findEntity(LandEntityId id) const;
    const std::vector<std::unique_ptr<MenuEntity>>& entities() const { return entities_; }
    size_t countEntities(LandEntityId id) const;
    // Applies queued removals and additions now (outside a frame).
    void applyPendingChanges() { applyPending(); }
    // Where route scripts come from: by default the files of "system\waypoints".
    using RouteSource = std::function<bool(const std::u16string& fileName, std::u16string& text)>;
    void setRouteSource(RouteSource source) { routeSource_ = std::move(source); }
    const RouteSource& routeSource() const { return routeSource_; }

    // Incomes.
    void payIncome(uint32_t income, Dweller* character);
    uint32_t incomesToday() const { return incomeCount_; }
    const ResourceSet& incomeRecord(uint32_t kind) const {
        return incomeRecords_[kind < kDwellerKindCount ? kind : 0];
    }
    // The caravel, for its income and its clicks; null when there is none.
    void setCaravel(Building_Karavella* caravel) { caravel_ = caravel; }

    // Day cycle.
    float dayTimeLeft() const { return dayLeft_; }
    void endDay();
    void resetDay();
    void restoreDayTime(float remaining);
    uint32_t storyDay() const { return storyDay_; }
    void setStoryDay(uint32_t d) { storyDay_ = d; }
    bool simulating() const { return simulating_; }
    bool restoring() const { return restoring_; }
    void setSimulating(bool s) { simulating_ = s; }

    // Story visitor and news, when the land view is entered and left.
    void onEnterLandView();
    void onLeaveLandView(bool toMainMenu);
    void onStoryMessageClosed();

    bool onClick(float x, float y, bool mainMenuShown);
    void celebrate(uint32_t rewardedIndex);
    void finalCelebration();

    // Activity timers (seconds since the activity).
    float activityTimer(uint32_t a) const override { return activity_[a < kActivityCount ? a : 0]; }
    void setActivityTimer(uint32_t a, float v) {
        if (a < kActivityCount)
            activity_[a] = v;
    }
    uint32_t siteState(uint32_t site) const override;

    // The developer overlay: one "name = value" line per activity timer.
    std::u16string activityLine(uint32_t activity) const;

    // The land section after the site states.
    bool saveDay(Stream& out) const;
    bool loadDay(Stream& in);

private:
    // One income as the rule reckons it: the amounts, where they appear, whose record
    // they join, and the message of a lucky one.
    struct IncomePayment {
        ResourceSet amounts;
        float x = 0.0f, y = 0.0f;
        uint32_t credited = kNoDwellerKind;
        const char16_t* note = nullptr; // a text key
    };
    bool incomeDue(uint32_t income) const;
    std::optional<IncomePayment> reckonIncome(uint32_t income, Dweller* character) const;
    void creditIncome(const IncomePayment& pay);
    void showIncome(const IncomePayment& pay);
    void readGlobals();
    DwellerPortrait readPortrait(uint32_t kind, bool animated) const;
    void conversations();
    bool canTalk(const Dweller& d) const;
    void startConversation(Dweller& a, Dweller& b);
    void forgetEntity(MenuEntity* e);
    void applyPending();

    LandServices services_;
    const BuildingManager& sites_;
    LandCanvas* canvas_ = nullptr;
    LandListener* listener_ = nullptr;
    DwellerGlobals globals_;
    DwellerDefinition defs_[kDwellerKindCount];
    uint32_t landFrames_[24];
    StructureGrid structureGrids_[2][kSiteCount] = {};
    std::vector<std::unique_ptr<MenuEntity>> entities_;
    std::vector<Dweller*> characters_;
    std::vector<std::unique_ptr<MenuEntity>> additions_;
    std::vector<MenuEntity*> removals_;
    Building_Karavella* caravel_ = nullptr;
    RouteSource routeSource_;
    float activity_[kActivityCount] = {1000.0f, 1000.0f, 1000.0f, 1000.0f, 1000.0f};
    float dayLeft_ = 900.0f;
    uint32_t storyDay_ = 0;
    uint32_t incomeCount_ = 0;
    ResourceSet incomeRecords_[kDwellerKindCount];
    bool simulating_ = false;
    bool restoring_ = false;
};

} // namespace lv
