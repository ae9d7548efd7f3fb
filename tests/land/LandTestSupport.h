#pragma once
// A small land: settings with defaults, a wallet, the rewards, the sequence, a player kept
// in memory, a Dwellers.ini of a few characters whose animations are all eight frames at
// 0.1 s, and route scripts held in memory.
#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "land/BuildingManager.h"
#include "land/Dweller.h"
#include "land/DwellerManager.h"
#include "land/LandServices.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace lv::test {

// The shift of -30 is half the frame height of 60, so the sprite's lower edge stands at the
// character's position. The block ends in a newline, so blocks can simply be appended.
inline std::u16string characterBlock(const std::u16string& name, const std::u16string& anims,
                                     const std::u16string& talkAnim = u"Stay") {
    return name + u" { Speed 50 CoordShiftX 0 CoordShiftY -30 TalkAnim " + talkAnim +
           u" Anim { FrameWidth 40 FrameHeight 60 " + anims + u" } }\n";
}

// The extra globals go inside the Globals block, before its closing brace, for example
// "MageBadLuck 100".
inline std::u16string landIni(const std::u16string& globals = u"") {
    std::u16string walkers = u"Walk { FPS 10 } Stay { FPS 10 } Talk { FPS 10 } Wave { FPS 10 } ";
    std::u16string ini = u"Globals { DayTime 100 IncomeKnightFrequency 20 IncomeKnight \"10, 0, 0, 0, 0\" "
                         u"IncomeElfSing \"3, 0, 0, 0, 0\" IncomeMage \"0, 2, 0, 0, 0\" "
                         u"IncomeDwarfDoor \"50, 3, 0, 0, 0\" IncomeMerchantField \"7, 0, 0, 0, 0\" " +
                         globals + u" }\n";
    ini += characterBlock(u"Merchant", walkers + u"Farm { FPS 10 }");
    ini += characterBlock(u"Troll", walkers);
    ini += characterBlock(u"Knight", walkers);
    ini += characterBlock(
        u"Elf", u"Walk { FPS 10 } Stay { FPS 10 } Sing { FPS 10 } Wave { FPS 10 } Dance { FPS 10 }");
    ini += characterBlock(u"Dwarf", walkers);
    ini += characterBlock(u"Mage", walkers + u"Position { FPS 10 } Cast { FPS 10 } Teleport { FPS 10 } "
                                             u"Fall { FPS 10 } WaterTeleport { FPS 10 }");
    ini += characterBlock(u"Donkey", u"Walk { FPS 10 } Stay { FPS 10 }");
    ini += characterBlock(u"butterfly1", u"Walk { FPS 10 } Stay { FPS 10 }", u"Walk");
    ini += characterBlock(u"butterfly2", u"Walk { FPS 10 } Stay { FPS 10 }", u"Walk");
    ini += characterBlock(u"butterfly3", u"Walk { FPS 10 } Stay { FPS 10 }", u"Walk");
    return ini;
}

class LandTest : public ::testing::Test {
protected:
    explicit LandTest(const std::u16string& globals = u"")
        : settings_(GameSettings::NoFile{}), ini_(landIni(globals)) {
        seedRandom(4242);
    }

    // The land of a new game: its permanent inhabitants, no structures.
    void makeLand() {
        makeBuildings();
        install();
        buildings_->loadLand(nullptr);
    }
    // The buildings over ini_, before anything is placed on the land.
    void makeBuildings() {
        if (!sequence_)
            sequence_ = std::make_unique<LevelsSequence>(settings_);
        buildings_ = std::make_unique<BuildingManager>(
            LandServices{settings_, money_, rewards_, *sequence_, player_}, &ini_);
    }
    // Routes by kind name: "system\waypoints\<Kind>_waypoints.txt".
    void route(const std::u16string& kind, const std::u16string& text) {
        routes_[u"system\\waypoints\\" + kind + u"_waypoints.txt"] = text;
    }
    void install() {
        buildings_->setRouteSource([this](const std::u16string& name, std::u16string& text) {
            auto it = routes_.find(name);
            if (it == routes_.end())
                return false;
            text = it->second;
            return true;
        });
    }
    DwellerManager& land() { return buildings_->dwellers(); }
    void run(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += step)
            land().update(step);
    }

    GameSettings settings_;
    Titles titles_{Titles::NoFile{}};
    BonusKindFlags bonusKinds_;
    MoneyManager money_{settings_};
    RewardRegistry rewards_{titles_, money_, bonusKinds_};
    // Made with the land unless a test made its own first (after its settings).
    std::unique_ptr<LevelsSequence> sequence_;
    UnsavedLandPlayer player_;
    std::u16string ini_;
    std::map<std::u16string, std::u16string> routes_;
    // Declared last and so destroyed first, while the settings, wallet and routes it works with
    // still exist.
    std::unique_ptr<BuildingManager> buildings_;
};

} // namespace lv::test
