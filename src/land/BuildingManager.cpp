/*
 * Keeps the state of the building sites and turns every change of it into pictures on the land,
 * rewards and saved progress. A purchase checks the price and the site, spends, places the
 * structure, grants its reward, saves and then tells the listener. Loading goes through
 * buildStructure and upgradeStructure instead, which place and reward without payment, dust or
 * saving. The character manager is replaced on each load, so the canvas, listener, route source
 * and art source are kept here and handed to the new one.
 */
#include "land/BuildingManager.h"

#include "board/BonusUnlocker.h"
#include "board/DwellerReward.h"
#include "board/GemUnlocker.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"
#include "data/Stream.h"
#include "land/BuildingPieces.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandEntities.h"
#include "land/LandLayout.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "players/UserProfileManager.h"

namespace lv {

namespace {

// The rectangles are the areas findStructureAt tests; the x and y pairs are the top-left corners
// of the pictures, which need not match the rectangles.
struct SiteLayout {
    LandRect basicRect, upgradeRect;
    float basicX, basicY;
    int32_t basicDepth;
    float upgradeX, upgradeY;
    int32_t upgradeDepth;
};

constexpr SiteLayout kSites[kSiteCount] = {
    {{135, 430, 340, 580}, {75, 440, 320, 580}, 140, 428, 2, 77, 430, 3},
    {{310, 410, 430, 462}, {310, 380, 420, 470}, 303, 403, 418, 309, 349, 415},
    {{460, 410, 685, 510}, {540, 365, 700, 500}, 559, 402, 4, 541, 316, 420},
    {{355, 240, 525, 370}, {365, 200, 500, 330}, 276, 197, 249, 370, 189, 320},
    {{685, 265, 790, 335}, {660, 260, 800, 390}, 676, 241, 10, 629, 255, 370},
    {{40, 360, 245, 425}, {45, 330, 245, 415}, 0, 270, -1, 90, 351, 0},
    {{340, 50, 480, 170}, {340, 20, 520, 175}, 339, 16, 0, 458, 52, 2},
    {{40, 160, 230, 315}, {50, 130, 200, 275}, 23, 155, 231, 23, 113, 230},
    {{285, 135, 355, 235}, {275, 105, 360, 240}, 281, 132, 150, 281, 93, 151},
    {{560, 45, 760, 275}, {560, 50, 777, 280}, 537, 34, 3, 554, 37, 5},
};

// Passed to celebrate when there is no particular reward to show: for a basic purchase, and when
// grantReward finds no reward or one without an index.
constexpr uint32_t kNoRewardIndex = 14;

// The land section of the progress file belongs to the buildings manager.
class LandProgressSection final : public ProgressSection {
public:
    explicit LandProgressSection(BuildingManager& owner) : owner_(owner) {}
    bool readProgress(Stream& in) override { return owner_.loadLand(&in); }
    bool writeProgress(Stream& out) const override { return owner_.saveLand(out); }
    void resetProgress() override { owner_.loadLand(nullptr); }

private:
    BuildingManager& owner_;
};

} // namespace

// The site number wraps round, so the tables are never read past their end. The rectangle is
// copied here, which is why an upgrade replaces the whole Building rather than changing a flag.
Building::Building(uint32_t site, bool upgraded)
    : site_(site % kSiteCount), upgraded_(upgraded),
      rect_(upgraded ? kSites[site % kSiteCount].upgradeRect : kSites[site % kSiteCount].basicRect) {}

const char16_t* Building::key() const {
    return upgraded_ ? kUpgradeKeys[site_] : kBasicKeys[site_];
}

BuildingManager::BuildingManager(const LandServices& services, const std::u16string* dwellersIni)
    : services_(services), section_(std::make_unique<LandProgressSection>(*this)) {
    if (dwellersIni) {
        dwellersIni_ = *dwellersIni;
        haveIni_ = true;
    }
    // Slots 0 to 9 hold basic prices and 10 to 19 upgrade prices, the layout price() relies on:
    // the upgrade of site 3 is slot 13.
    for (uint32_t i = 0; i < 20; ++i) {
        const char16_t* key = i < 10 ? kBasicKeys[i] : kUpgradeKeys[i - 10];
        std::u16string name = formatU16(u"%s_price", key);
        ResourceSet p;
        if (!MoneyManager::ParsePrice(services_.settings.getText(name), p, key)) {
            // A price that cannot be parsed becomes one unit of the first resource, so that no
            // structure is free by mistake.
            p = ResourceSet();
            p[0] = 1;
        }
        prices_[i] = p;
    }
    // Made last, because makeDwellers uses services_ and the ini text stored above.
    dwellers_ = makeDwellers();
}

std::unique_ptr<DwellerManager> BuildingManager::makeDwellers() const {
    return std::make_unique<DwellerManager>(services_, *this, haveIni_ ? &dwellersIni_ : nullptr);
}

void BuildingManager::registerWith(UserProfileManager& profiles) {
    // Moving to another profile manager withdraws the section from the old one first, as that one
    // would otherwise keep a pointer to a section it no longer owns a claim to.
    if (registeredWith_ && registeredWith_ != &profiles)
        registeredWith_->registerSection(ProgressSectionId::Land, nullptr);
    profiles.registerSection(ProgressSectionId::Land, section_.get());
    registeredWith_ = &profiles;
}

BuildingManager::~BuildingManager() {
    // The profile manager holds a bare pointer to section_, so it has to be withdrawn before the
    // members are destroyed.
    if (registeredWith_)
        registeredWith_->registerSection(ProgressSectionId::Land, nullptr);
    for (auto& s : sites_)
        s.reset();
    dwellers_.reset();
}

void BuildingManager::setCanvas(LandCanvas* c) {
    canvas_ = c;
    dwellers_->setCanvas(c);
}

void BuildingManager::setRouteSource(DwellerManager::RouteSource source) {
    routeSource_ = std::move(source);
    dwellers_->setRouteSource(routeSource_);
}

void BuildingManager::setArtSource(ArtSource source) {
    artSource_ = std::move(source);
    // An empty source is only stored. A real one runs at once on the current character manager,
    // and again in recreateDwellers on every later one.
    if (artSource_)
        artSource_(*dwellers_);
}

void BuildingManager::setLandListener(LandListener* l) {
    landListener_ = l;
    dwellers_->setListener(l);
}

// 0 is an empty or unknown site, 1 a basic structure and 2 an upgraded one. The progress file
// stores these same numbers, so changing them would change the meaning of saved lands.
uint32_t BuildingManager::siteState(uint32_t site) const {
    if (site >= kSiteCount || !sites_[site])
        return 0;
    return sites_[site]->upgraded() ? 2 : 1;
}

void BuildingManager::installRewardHooks(RewardRegistry& registry) {
    // The hook captures this and looks dwellers_ up when it is called, since a load replaces that
    // object. It must not be called after this manager is destroyed.
    registry.setDwellerHook([this](uint32_t kind) { dwellers_->addDweller(kind); });
}

// ---- Building -----------------------------------------------------------------------

uint32_t BuildingManager::grantReward(const char16_t* key) {
    // The setting named after the structure's key with "_reward" gives the name of the reward. The
    // reward is applied whatever its type; the type only decides which index goes back for the
    // celebration.
    const std::u16string* name = services_.settings.getText(formatU16(u"%s_reward", key));
    if (!name || name->empty())
        return kNoRewardIndex;
    Reward* reward = services_.rewards.findReward(*name);
    if (!reward)
        return kNoRewardIndex;
    reward->apply();
    if (auto* d = dynamic_cast<DwellerReward*>(reward))
        return d->kind();
    if (auto* g = dynamic_cast<GemUnlocker*>(reward))
        return g->gemIndex();
    if (auto* b = dynamic_cast<BonusUnlocker*>(reward))
        return b->kind();
    return kNoRewardIndex;
}

// Does not ask for money or an open site. The site must be empty, because builtCount_ grows on
// each call and decides which sites open; purchases check this and a load clears the sites first.
void BuildingManager::buildStructure(uint32_t site) {
    if (site >= kSiteCount)
        return;
    sites_[site] = std::make_unique<Building>(site, false);
    ++builtCount_;
    placeBasic(site);
    grantReward(kBasicKeys[site]);
}

// Leaves builtCount_ alone, as the basic structure has been counted already. It has to follow
// buildStructure, since placeUpgrade removes things that placeBasic put down.
void BuildingManager::upgradeStructure(uint32_t site) {
    if (site >= kSiteCount)
        return;
    sites_[site] = std::make_unique<Building>(site, true);
    placeUpgrade(site);
    grantReward(kUpgradeKeys[site]);
}

namespace {
void addOverlay(DwellerManager& land, uint32_t i, float alpha = 0.0f) {
    land.placeEntity(std::make_unique<StaticMenuEntity>(overlayId(i), kOverlays[i].depth,
                                                        LandPicture::Overlay, i, kOverlays[i].left,
                                                        kOverlays[i].top, alpha));
}
void removeAll(DwellerManager& land, LandEntityId id) {
    // Several entities can share one id, such as the six shines of site 7, so removal repeats
    // until none is found. Pending changes are applied before the caller places any replacement.
    while (land.removeEntity(id)) {
    }
    land.applyPendingChanges();
}
void addSparkles(DwellerManager& land, uint32_t kind, const float (*points)[2], size_t n,
                 bool transient = false) {
    for (size_t i = 0; i < n; ++i)
        land.placeEntity(std::make_unique<TreasureShine>(points[i][0], points[i][1], kind,
                                                         land.landFrames(AnimTreasureShine), transient));
}
} // namespace

void BuildingManager::placeBasic(uint32_t site) {
    DwellerManager& land = *dwellers_;
    const SiteLayout& l = kSites[site];
    // Site 4 gets no still picture, because its case below places the animated galley in that
    // spot.
    if (site != 4)
        land.placeEntity(std::make_unique<StaticMenuEntity>(LandEntityId::FirstStructure + site, l.basicDepth,
                                                            LandPicture::Structure, site, l.basicX, l.basicY,
                                                            0.0f));
    switch (site) {
    case 1:
        addOverlay(land, 13);
        break;
    case 2:
        land.placeEntity(std::make_unique<PersistentEntity>(AnimFlag, 637.5f, 418.5f, l.basicDepth + 1,
                                                            land.landFrames(AnimFlag)));
        break;
    case 3: {
        // Overlay 1 gives way to overlays 11 and 12 once this structure stands.
        removeAll(land, overlayId(1));
        addOverlay(land, 11);
        addOverlay(land, 12);
        static const float kLeaves[7][2] = {{553, 266.5f}, {527, 330.5f}, {482, 371.5f}, {363, 382.5f},
                                            {335, 347.5f}, {298, 317.5f}, {365, 294.5f}};
        for (const auto& p : kLeaves)
            land.placeEntity(std::make_unique<EntityEmitter>(EntityEmitter::Leaves, p[0], p[1]));
        break;
    }
    case 4:
        land.placeEntity(std::make_unique<Building_Galera>(l.basicX, l.basicY, l.basicDepth,
                                                           land.structureFrames(4, false)));
        break;
    case 5:
        removeAll(land, overlayId(2));
        land.placeEntity(std::make_unique<EntityEmitter>(EntityEmitter::Fishes, 74.5f, 394.0f));
        break;
    case 6: {
        // The wheel is a separate animated piece at the same corner as the still picture, one
        // depth step further on.
        land.placeEntity(std::make_unique<Building_MineWheel>(l.basicX, l.basicY, l.basicDepth + 1,
                                                              land.landFrames(AnimMineWheel)));
        static const float kShine[5][2] = {
            {367.5f, 32.5f}, {366.5f, 47.5f}, {354.5f, 55.5f}, {380.5f, 55.5f}, {372.5f, 59.5f}};
        addSparkles(land, 6, kShine, 5);
        break;
    }
    case 7: {
        static const float kShine[6][2] = {{99.5f, 221.5f},  {92.5f, 224.5f}, {110.5f, 223.5f},
                                           {103.5f, 225.5f}, {96.5f, 232.5f}, {106.5f, 231.5f}};
        addSparkles(land, 7, kShine, 6);
        break;
    }
    case 9:
        addOverlay(land, 14);
        break;
    default:
        break;
    }
}

void BuildingManager::placeUpgrade(uint32_t site) {
    DwellerManager& land = *dwellers_;
    const SiteLayout& l = kSites[site];
    // Sites 4 and 6 get a moving piece, the caravel and the mine door, in place of a still
    // picture. Sites 1, 2 and 7 take their basic picture away below; at the other sites with a
    // still upgrade picture the basic one stays and the upgrade is added to it.
    if (site != 4 && site != 6)
        land.placeEntity(std::make_unique<StaticMenuEntity>(LandEntityId::FirstUpgrade + site, l.upgradeDepth,
                                                            LandPicture::Upgrade, site, l.upgradeX,
                                                            l.upgradeY, 0.0f));
    switch (site) {
    case 0:
        addOverlay(land, 7);
        break;
    case 1:
        removeAll(land, LandEntityId::FirstStructure + 1);
        removeAll(land, overlayId(13));
        addOverlay(land, 9);
        break;
    case 2:
        removeAll(land, LandEntityId::FirstStructure + 2);
        // The old flag must go before the two new ones are placed. They are made from the same
        // animation, so a later removal by that id would take them as well.
        removeAll(land, LandEntityId::FirstAnimation + AnimFlag);
        land.placeEntity(std::make_unique<PersistentEntity>(AnimFlag, 643.5f, 308.5f, l.upgradeDepth + 1,
                                                            land.landFrames(AnimFlag)));
        land.placeEntity(std::make_unique<PersistentEntity>(AnimFlag, 642.5f, 376.5f, l.upgradeDepth + 1,
                                                            land.landFrames(AnimFlag)));
        break;
    case 3:
        addOverlay(land, 15);
        addOverlay(land, 8);
        break;
    case 4: {
        // The caravel replaces the galley: the galley went with the basic structure.
        removeAll(land, LandEntityId::Galley);
        // The caravel sails from the castle's harbour, so it is drawn at the castle's depth.
        auto ship = std::make_unique<Building_Karavella>(kSites[2].upgradeDepth);
        // The pointer is taken before the move, because ship is null once placeEntity has received
        // it. From then on the land owns the caravel.
        land.setCaravel(ship.get());
        land.placeEntity(std::move(ship));
        break;
    }
    case 6:
        land.placeEntity(std::make_unique<Building_Door>(l.upgradeX, l.upgradeY, l.upgradeDepth,
                                                         land.structureFrames(6, true)));
        break;
    case 7:
        removeAll(land, LandEntityId::FirstStructure + 7);
        // One call clears all the shines that placeBasic added for this site, since they were
        // placed under the same kind.
        removeAll(land, LandEntityId::FirstTreasureShine + 7);
        break;
    case 8:
        addOverlay(land, 6);
        break;
    case 9: {
        removeAll(land, overlayId(14));
        static const float kShine[12][2] = {{688.5f, 122.5f}, {673.5f, 129.5f}, {689.5f, 134.5f},
                                            {656.5f, 136.5f}, {668.5f, 137.5f}, {683.5f, 144.5f},
                                            {668.5f, 149.5f}, {651.5f, 154.5f}, {689.5f, 157.5f},
                                            {681.5f, 159.5f}, {663.5f, 160.5f}, {694.5f, 165.5f}};
        addSparkles(land, 9, kShine, 12, true);
        break;
    }
    default:
        break;
    }
}

void BuildingManager::picturePlace(uint32_t site, bool upgrade, float& left, float& top) {
    const SiteLayout& l = kSites[site % kSiteCount];
    left = upgrade ? l.upgradeX : l.basicX;
    top = upgrade ? l.upgradeY : l.basicY;
}

// ---- Purchases ----------------------------------------------------------------------

// A bought structure goes up with dust and sparkles; one rebuilt from the progress file
// simply stands there.
void BuildingManager::raiseDust(uint32_t site, bool upgrade) {
    // The site is used as an index without a check, so callers must have tested it. The dust
    // covers the same rectangle that a click on the structure is tested against.
    const LandRect& r = upgrade ? kSites[site].upgradeRect : kSites[site].basicRect;
    dwellers_->placeEntity(std::make_unique<ConstructionDust>(
        float(r.left), float(r.top), float(r.right), float(r.bottom), dwellers_->landFrames(AnimCastCloud),
        dwellers_->landFrames(AnimCastSalute)));
}

bool BuildingManager::purchaseStructure(uint32_t site) {
    // isAffordable also fails when something already stands on the site, so a second purchase of
    // the same structure is refused before any money is spent.
    if (site >= kSiteCount || !isAffordable(site) || !isSiteOpen(site))
        return false;
    services_.money.spend(price(site, false));
    buildStructure(site);
    raiseDust(site, false);
    dwellers_->celebrate(kNoRewardIndex);
    // Saving waits until the money is spent and the structure stands, so that the land section is
    // written with the new state. The listener comes after that.
    services_.player.saveProgress();
    if (listener_)
        listener_->onStructureBuilt(site, false);
    return true;
}

bool BuildingManager::purchaseUpgrade(uint32_t site) {
    if (site >= kSiteCount || !isUpgradeAffordable(site))
        return false;
    // The last site's upgrade ends the game, so it is held back until sites 0 to 8 are all
    // upgraded.
    if (site == 9 && !allUpgradedButLast())
        return false;
    services_.money.spend(price(site, true));
    // Repeats the steps of upgradeStructure, because here the dust goes in between and the
    // reward's index is needed for the celebration. A change to one must be made in the other too.
    sites_[site] = std::make_unique<Building>(site, true);
    placeUpgrade(site);
    raiseDust(site, true);
    uint32_t rewarded = grantReward(kUpgradeKeys[site]);
    dwellers_->celebrate(rewarded);
    if (site == 9) {
        dwellers_->finalCelebration();
        // Marked before saveProgress below, so that the completed game is part of what is saved.
        services_.player.markGameCompleted();
    }
    services_.player.saveProgress();
    if (listener_)
        listener_->onStructureBuilt(site, true);
    return true;
}

const Building* BuildingManager::findStructureAt(float x, float y) const {
    // Rectangles of neighbouring sites overlap and the lowest site number wins. With basic
    // structures on sites 0 and 1, the point (320, 440) lies in both and gives site 0.
    for (const auto& s : sites_)
        if (s && s->rect().contains(x, y))
            return s.get();
    return nullptr;
}

bool BuildingManager::isSiteOpen(uint32_t site) const {
    // Sites 0 to 2 are open from the start, 3 to 5 after three basic structures and the rest after
    // six. It does not matter which ones were built, and upgrades do not count.
    if (site < 3)
        return true;
    if (site < 6)
        return builtCount_ >= 3;
    return site < kSiteCount && builtCount_ >= 6;
}

bool BuildingManager::isAffordable(uint32_t site) const {
    return site < kSiteCount && !sites_[site] && services_.money.canAfford(price(site, false));
}

bool BuildingManager::isUpgradeAffordable(uint32_t site) const {
    // Asking for state 1 rules out both an empty site and one that is already upgraded.
    return site < kSiteCount && siteState(site) == 1 && services_.money.canAfford(price(site, true));
}

bool BuildingManager::allUpgradedButLast() const {
    for (uint32_t s = 0; s < 9; ++s)
        if (siteState(s) != 2)
            return false;
    // The last site needs only some structure here, as its own upgrade is what this test guards.
    return siteState(9) != 0;
}

bool BuildingManager::anythingToBuy() const {
    for (uint32_t s = 0; s < kSiteCount; ++s)
        if (isSiteOpen(s) && isAffordable(s))
            return true;
    bool allUpgraded = true;
    // Site 9 is left out of this loop: its upgrade counts only when the other nine are done,
    // however much money there is. This mirrors the test in purchaseUpgrade.
    for (uint32_t s = 0; s < 9; ++s) {
        if (isUpgradeAffordable(s))
            return true;
        allUpgraded = allUpgraded && siteState(s) == 2;
    }
    return allUpgraded && siteState(9) == 1 && isUpgradeAffordable(9);
}

// ---- Progress -----------------------------------------------------------------------

bool BuildingManager::saveLand(Stream& out) const {
    uint8_t states[kSiteCount];
    for (uint32_t s = 0; s < kSiteCount; ++s)
        states[s] = uint8_t(siteState(s));
    // One byte per site, then the characters' day. loadLand reads in this same order, and the day
    // is not written if the site bytes fall short.
    return out.write(states, kSiteCount) == kSiteCount && dwellers_->saveDay(out);
}

void BuildingManager::recreateDwellers() {
    for (auto& s : sites_)
        s.reset();
    builtCount_ = 0;
    // The old manager is destroyed before the new one is made; a plain assignment would have both
    // alive for a moment.
    dwellers_.reset();
    dwellers_ = makeDwellers();
    dwellers_->setCanvas(canvas_);
    dwellers_->setListener(landListener_);
    dwellers_->setRouteSource(routeSource_);
    // The picture sizes must be known before anything is placed, so this comes ahead of
    // addDweller, which puts the first character on the land.
    if (artSource_)
        artSource_(*dwellers_);
    dwellers_->addDweller();
}

bool BuildingManager::loadLand(Stream* in) {
    recreateDwellers();
    if (!in)
        return true;
    uint8_t states[kSiteCount] = {};
    // A short read leaves the fresh, empty land made above rather than half of a saved one.
    if (in->read(states, kSiteCount) != kSiteCount)
        return false;
    for (uint32_t s = 0; s < kSiteCount; ++s) {
        // An upgraded site is built first and then upgraded, so it is counted in builtCount_ and
        // both of its rewards are granted again. Any byte other than 1 or 2 leaves the site empty.
        if (states[s] == 1 || states[s] == 2)
            buildStructure(s);
        if (states[s] == 2)
            upgradeStructure(s);
    }
    // Read after the structures, whose rewards have been applied again by then.
    return dwellers_->loadDay(*in);
}

} // namespace lv
