#pragma once
// The ten building sites: their prices, the structures built on them, what each
// structure places on the land and grants, and the land section of the progress file.
#include "board/BoardTypes.h"
#include "land/DwellerManager.h"
#include "land/LandServices.h"
#include "land/LandTypes.h"
#include "platform/Singleton.h"
#include "players/ProgressSection.h"

#include <functional>
#include <memory>
#include <string>

namespace lv {

class DwellerManager;
class RewardRegistry;
class UserProfileManager;
class LandCanvas;
class LandListener;
class Stream;

struct LandRect {
    int32_t left, top, right, bottom;
    bool contains(float x, float y) const {
        return x >= float(left) && x <= float(right) && y >= float(top) && y <= float(bottom);
    }
};

// One structure on a site; what it placed on the land stays there until the land is rebuilt.
class Building {
public:
    Building(uint32_t site, bool upgraded);
    virtual ~Building() = default;
    uint32_t site() const { return site_; }
    bool upgraded() const { return upgraded_; }
    const LandRect& rect() const { return rect_; }
    const char16_t* key() const;

private:
    uint32_t site_;
    bool upgraded_;
    LandRect rect_;
};

// What the land screen does after a purchase (markers, statistics line, sound).
class BuildingListener {
public:
    virtual ~BuildingListener() = default;
    virtual void onStructureBuilt(uint32_t site, bool upgraded) = 0;
};

class BuildingManager : public Singleton<BuildingManager> {
public:
    // dwellersIni replaces "system\Dwellers.ini" (tests); every land load reads it again.
    explicit BuildingManager(const LandServices& services, const std::u16string* dwellersIni = nullptr);
    // Where a site's land picture (upgrade: its upgrade picture) has its top-left corner.
    static void picturePlace(uint32_t site, bool upgrade, float& left, float& top);
    ~BuildingManager();

    const LandServices& services() const { return services_; }
    DwellerManager& dwellers() { return *dwellers_; }
    const DwellerManager& dwellers() const { return *dwellers_; }
    void setCanvas(LandCanvas* c);
    void setListener(BuildingListener* l) { listener_ = l; }
    void setLandListener(LandListener* l);
    // Kept for every character manager the land is rebuilt with.
    void setRouteSource(DwellerManager::RouteSource source);
    // Gives a character manager the sizes of the loaded pictures; run on the current one
    // now and on every one the land is rebuilt with, before anything is placed on it.
    using ArtSource = std::function<void(DwellerManager&)>;
    void setArtSource(ArtSource source);

    const ResourceSet& price(uint32_t site, bool upgrade) const {
        return prices_[(upgrade ? 10 : 0) + site % 10];
    }
    uint32_t siteState(uint32_t site) const;
    const Building* structure(uint32_t site) const {
        return site < kSiteCount ? sites_[site].get() : nullptr;
    }
    uint32_t basicBuiltCount() const { return builtCount_; }

    void buildStructure(uint32_t site);
    void upgradeStructure(uint32_t site);
    bool purchaseStructure(uint32_t site);
    bool purchaseUpgrade(uint32_t site);
    const Building* findStructureAt(float x, float y) const;

    bool isSiteOpen(uint32_t site) const;
    bool isAffordable(uint32_t site) const;
    bool isUpgradeAffordable(uint32_t site) const;
    bool allUpgradedButLast() const;
    bool anythingToBuy() const;

    bool saveLand(Stream& out) const;
    // Null: no progress, the land is empty. False when the stream ended early.
    bool loadLand(Stream* in);

    ProgressSection& progressSection() { return *section_; }
    // Makes this manager the owner of the progress file's land section, until it is
    // destroyed.
    void registerWith(UserProfileManager& profiles);
    // Character rewards reach whichever character manager the land has now.
    void installRewardHooks(RewardRegistry& registry);
    // Bit k set while the land holds a character of kind k: the board's dweller perks
    // (BoardEnvironment::dwellers).
    uint32_t landDwellerMask() const { return dwellers_->dwellerMask(); }

private:
    void placeBasic(uint32_t site);
    void placeUpgrade(uint32_t site);
    void raiseDust(uint32_t site, bool upgrade);
    uint32_t grantReward(const char16_t* key);
    void recreateDwellers();
    std::unique_ptr<DwellerManager> makeDwellers() const;

    LandServices services_;
    UserProfileManager* registeredWith_ = nullptr;
    std::u16string dwellersIni_;
    bool haveIni_ = false;
    std::unique_ptr<DwellerManager> dwellers_;
    LandCanvas* canvas_ = nullptr;
    DwellerManager::RouteSource routeSource_;
    ArtSource artSource_;
    LandListener* landListener_ = nullptr;
    BuildingListener* listener_ = nullptr;
    ResourceSet prices_[20];
    std::unique_ptr<Building> sites_[kSiteCount];
    uint32_t builtCount_ = 0;
    std::unique_ptr<ProgressSection> section_;
};

} // namespace lv
