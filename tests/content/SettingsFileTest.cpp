// system/game.ini as shipped: read without a complaint, the keys the game cannot do
// without are written, the level lists fit the levels database and the land's prices
// and rewards make a game that can be finished.
#include "content/ContentPack.h"

#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "land/BuildingManager.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace lv::contenttest {
namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        LV_SKIP_WITHOUT_CONTENT();
        setGameFolder(gameDir());
        LogCapture capture;
        ASSERT_TRUE(settings.readFile(u"system\\game.ini"));
        log = capture.lines();
    }

    std::u16string text(const char* key) const {
        const std::u16string* v = settings.getText(fromUtf8(key));
        return v ? *v : std::u16string();
    }

    // Numeric keys written in the file (any case, as the game matches them).
    std::set<std::string> numericKeysWritten() const {
        std::set<std::string> keys;
        const std::string t = toUtf8(readText("system/game.ini"));
        for (size_t i = 0; i < t.size();) {
            if (t.compare(i, 2, "//") == 0) {
                i = t.find('\n', i);
                continue;
            }
            if (t[i] == '"') {
                i = t.find('"', i + 1);
                i = i == std::string::npos ? t.size() : i + 1;
                continue;
            }
            if (std::isalpha(static_cast<unsigned char>(t[i])) || t[i] == '_') {
                size_t s = i;
                while (i < t.size() && (std::isalnum(static_cast<unsigned char>(t[i])) || t[i] == '_'))
                    ++i;
                size_t j = t.find_first_not_of(" \t\r\n", i);
                if (j != std::string::npos && t[j] == '=') {
                    size_t k = t.find_first_not_of(" \t\r\n", j + 1);
                    if (k != std::string::npos && std::isdigit(static_cast<unsigned char>(t[k]))) {
                        std::string key = t.substr(s, i - s);
                        std::transform(key.begin(), key.end(), key.begin(), ::tolower);
                        keys.insert(key);
                    }
                }
                continue;
            }
            ++i;
        }
        return keys;
    }

    GameSettings settings{GameSettings::NoFile{}};
    std::vector<std::u16string> log;
};

TEST_F(SettingsFile, ReadsWithoutALogLine) {
    for (const auto& line : log)
        ADD_FAILURE() << toUtf8(line);
}

// Keys whose built-in default does not fit a real pack; the art ones are asked for only
// when the pictures they describe are part of this build.
// The land reads its prices from here and its incomes from "system\Dwellers.ini": every
// one of them names all five resources, so a start logs no complaint about either.
TEST_F(SettingsFile, TheLandReadsEveryPriceAndIncomeWithoutALogLine) {
    MoneyManager money(settings);
    Titles titles{Titles::NoFile{}};
    BonusKindFlags bonusKinds;
    RewardRegistry rewards(titles, money, bonusKinds);
    LevelsSequence sequence(settings);
    UnsavedLandPlayer player;
    LogCapture capture;
    BuildingManager land(LandServices{settings, money, rewards, sequence, player});
    for (const std::u16string& line : capture.lines())
        if (line.find(u"ParsePrice") != std::u16string::npos ||
            line.find(u"params") != std::u16string::npos) {
            ADD_FAILURE() << toUtf8(line);
        }
}

TEST_F(SettingsFile, WritesEveryKeyThePackMustSet) {
    std::vector<const char*> required = {"NumLevels", "HelpFromOuterSpace"};
    if (hasFilesUnder("gfx/elements"))
        required.insert(required.end(),
                        {"ShineAlwaysSmallSize", "ShineAlwaysMediumSize", "ShineAlwaysBigSize",
                         "ShineOnceSmallSize", "ShineOnceMediumSize", "ShineOnceBigSize", "AnimationTime",
                         "SmallSphereSize", "MediumSphereSize", "BigSphereSize", "Obstacle1Size",
                         "Obstacle2Size", "spheres_appear_FPS", "spheres_explode_FPS", "anim_disapp_frame",
                         "anim_app_frame", "anim_disapp_app_frame", "Freeze_Appear_Time",
                         "freeze_disappear_FPS"});
    if (hasFilesUnder("gfx/interface"))
        required.insert(required.end(), {"ResourceTable_TextXOffset", "ResourceTable_TextYOffset",
                                         "LevelResourceTable_TextXOffset", "LevelResourceTable_TextYOffset"});
    const std::set<std::string> written = numericKeysWritten();
    for (const char* key : required) {
        std::string k = key;
        std::transform(k.begin(), k.end(), k.begin(), ::tolower);
        EXPECT_TRUE(written.count(k)) << key << " is not set";
    }
}

TEST_F(SettingsFile, ShipsWithoutDeveloperSwitchesAndWithPerksThatHelp) {
    EXPECT_EQ(settings.get(Setting::HelpFromOuterSpace), 0);
    EXPECT_EQ(settings.get(Setting::EnableProfiler), 0);
    EXPECT_GT(settings.get(Setting::ExplosionRadiusBig), settings.get(Setting::ExplosionRadius));
    EXPECT_GT(settings.get(Setting::ColorSpreadRadiusBig), settings.get(Setting::ColorSpreadRadius));
    // The Dwarf finds emeralds and diamonds in shorter chains, and the gem rows keep their order.
    EXPECT_LT(settings.get(Setting::DwarfEmerald), settings.get(Setting::Emerald));
    EXPECT_LT(settings.get(Setting::DwarfDiamond), settings.get(Setting::Diamond));
    EXPECT_LT(settings.get(Setting::Saphire), settings.get(Setting::DwarfEmerald));
    EXPECT_LT(settings.get(Setting::DwarfEmerald), settings.get(Setting::DwarfDiamond));
    EXPECT_LT(settings.get(Setting::DwarfDiamond), settings.get(Setting::Diamond2));
    // The text table is looked up through a 64-character path.
    EXPECT_LT(text("TitlesFile").size(), 50u);
}

TEST_F(SettingsFile, LevelListsNameRecordsOfTheDatabase) {
    const int numLevels = settings.get(Setting::NumLevels);
    // Quick play shows whole pages of six, and the editor's export reads records 0-29.
    EXPECT_GE(numLevels, 30);
    EXPECT_EQ(numLevels % 6, 0);

    // Read with the game's own list reader: it reports and skips numbers past the table.
    LogCapture capture;
    const std::vector<int32_t> tutorial =
        LevelsSequence::parseLevelList(u"TutorialLevels", text("TutorialLevels"), numLevels);
    ASSERT_GE(tutorial.size(), 3u);
    EXPECT_EQ(std::vector<int32_t>(tutorial.begin(), tutorial.begin() + 3), (std::vector<int32_t>{0, 1, 2}));
    for (const char* key :
         {"GeneralLevels", "RubyLevels", "SapphireLevels", "EmeraldLevels", "DiamondLevels",
          "ColorSpreadLevels", "ExplosionLevels", "TimeLevels", "BoostLevels", "UnfreezeLevels",
          "MagicSphereLevels", "UpgradedExplosionLevels", "UpgradedColorSpreadLevels"})
        EXPECT_FALSE(LevelsSequence::parseLevelList(fromUtf8(key), text(key), numLevels).empty()) << key;
    for (const auto& line : capture.lines())
        ADD_FAILURE() << toUtf8(line);

    const std::vector<uint8_t> db = readBytes(gameDir() / "system" / "levels");
    if (db.size() >= 8) {
        const uint32_t count =
            uint32_t(db[4]) | uint32_t(db[5]) << 8 | uint32_t(db[6]) << 16 | uint32_t(db[7]) << 24;
        EXPECT_EQ(count, uint32_t(numLevels)) << "system/levels holds another number of records";
    }
}

TEST_F(SettingsFile, VolumeFiltersAreValidRamps) {
    for (const char* prefix : {"MusicVolumeFilter", "SoundVolumeFilter"}) {
        for (int i = 1;; ++i) {
            const std::u16string v = text((prefix + std::to_string(i)).c_str());
            if (v.empty())
                break;
            unsigned s0 = 0, s1 = 0, d0 = 0, d1 = 0;
            ASSERT_EQ(std::sscanf(toUtf8(v).c_str(), "%u;%u -> %u;%u", &s0, &s1, &d0, &d1), 4) << prefix << i;
            EXPECT_TRUE(s0 < s1 && s1 <= 100 && d0 < d1 && d1 <= 100) << prefix << i;
        }
    }
}

// The land: twenty structures, each reward granted once, gems unlocked in their order,
// and no price asking for a gem the player cannot have yet.
TEST_F(SettingsFile, PricesAndRewardsMakeAGameThatCanBeFinished) {
    const char* const basics[10] = {"Village", "WoodenBridge", "Fort",    "Forest",    "Galera",
                                    "Lake",    "Mine",         "GoldPot", "MageHouse", "DragonRock"};
    const char* const upgrades[10] = {"Market", "StoneBridge", "Castle",    "BigTree",    "Karavella",
                                      "Lily",   "Door",        "SkyCastle", "MageTowers", "DragonCave"};
    const std::set<std::string> names = {"Ruby",      "Sapphire", "Emerald", "Diamond",  "ColorSpread",
                                         "Explosion", "Time",     "Boost",   "Unfreeze", "MagicSphere",
                                         "Merchant",  "Troll",    "Knight",  "Elf",      "Captain",
                                         "Fairy",     "Dwarf",    "Fisher",  "Mage",     "Dragon"};
    // Structure s (0-9 basic, 10-19 upgrade of site s - 10).
    auto key = [&](int s) { return std::string(s < 10 ? basics[s] : upgrades[s - 10]); };
    auto group = [](int site) { return site < 3 ? 0 : site < 6 ? 1 : 2; };
    auto forcedBefore = [&](int s) {
        std::set<int> f;
        const int site = s % 10;
        for (int t = 0; t < 10; ++t)
            if (group(t) < group(site))
                f.insert(t);
        if (s >= 10) {
            f.insert(site);
            if (site == 9) // the last upgrade waits for every other upgrade
                for (int t = 0; t < 19; ++t)
                    if (t != 9)
                        f.insert(t);
        }
        return f;
    };

    std::map<std::string, int> grantedBy;
    for (int s = 0; s < 20; ++s) {
        const std::string reward = toUtf8(text((key(s) + "_reward").c_str()));
        EXPECT_TRUE(names.count(reward)) << key(s) << "_reward '" << reward << "'";
        EXPECT_TRUE(grantedBy.emplace(reward, s).second) << reward << " is granted twice";
    }
    ASSERT_EQ(grantedBy.size(), 20u);
    const char* const gems[4] = {"Ruby", "Sapphire", "Emerald", "Diamond"};
    for (int g = 1; g < 4; ++g)
        EXPECT_TRUE(forcedBefore(grantedBy[gems[g]]).count(grantedBy[gems[g - 1]]))
            << gems[g] << " may be unlocked before " << gems[g - 1] << " and would then be lost";

    for (int s = 0; s < 20; ++s) {
        const std::string price = toUtf8(text((key(s) + "_price").c_str()));
        ASSERT_FALSE(price.empty()) << key(s) << "_price";
        unsigned v[6] = {0, 0, 0, 0, 0, 0};
        int got = std::sscanf(price.c_str(), "%u , %u , %u , %u , %u , %u", &v[0], &v[1], &v[2], &v[3], &v[4],
                              &v[5]);
        EXPECT_EQ(got, 5) << key(s) << "_price '" << price << "' names every resource";
        EXPECT_GT(v[0], 0u) << key(s);
        const std::set<int> before = forcedBefore(s);
        for (int g = 0; g < 4; ++g) {
            if (v[g + 1]) {
                EXPECT_TRUE(before.count(grantedBy[gems[g]]))
                    << key(s) << " asks for " << gems[g] << " too early";
            }
        }
    }
}

// The land can be finished inside the adventure's level sequence. The figures are those
// `lvtool play-adventure` measures (seeds 1-5, a bot that wins every level): a won level
// pays 800 gold in the tutorials, then about 2300-2900, and the newest unlocked gem; the
// land pays about 20 gold a day per structure and the caravel 6 sapphires a day. A day
// ends only with a won level, so a player who loses some levels needs more attempts but
// not more days. A greedy player buys the cheapest structure it can afford after each day.
TEST_F(SettingsFile, TheValleyIsFinishedBeforeTheLevelsRunOut) {
    const char* const keys[20] = {"Village", "WoodenBridge", "Fort",      "Forest",     "Galera",
                                  "Lake",    "Mine",         "GoldPot",   "MageHouse",  "DragonRock",
                                  "Market",  "StoneBridge",  "Castle",    "BigTree",    "Karavella",
                                  "Lily",    "Door",         "SkyCastle", "MageTowers", "DragonCave"};
    std::map<std::string, int> unlocks = {{"Ruby", 2}, {"Sapphire", 3}, {"Emerald", 4}, {"Diamond", 5}};
    // Gems per won level by the number of unlocked kinds (gold counts as one).
    const double rates[6][4] = {{0, 0, 0, 0},    {0, 0, 0, 0},      {27, 0, 0, 0},
                                {0.1, 19, 0, 0}, {0.2, 1.3, 15, 0}, {1.4, 3.2, 5.5, 3.5}};
    const int karavella = 14;
    double price[20][5] = {};
    int unlockOf[20] = {};
    for (int s = 0; s < 20; ++s) {
        unsigned v[5] = {0, 0, 0, 0, 0};
        std::sscanf(toUtf8(text((std::string(keys[s]) + "_price").c_str())).c_str(), "%u , %u , %u , %u , %u",
                    &v[0], &v[1], &v[2], &v[3], &v[4]);
        for (int k = 0; k < 5; ++k)
            price[s][k] = v[k];
        auto it = unlocks.find(toUtf8(text((std::string(keys[s]) + "_reward").c_str())));
        unlockOf[s] = it == unlocks.end() ? 0 : it->second;
    }
    const int numLevels = settings.get(Setting::NumLevels);
    int sequence = 0; // every list: the general and tutorial days and the reward lessons
    for (const char* key :
         {"TutorialLevels", "GeneralLevels", "RubyLevels", "SapphireLevels", "EmeraldLevels", "DiamondLevels",
          "ColorSpreadLevels", "ExplosionLevels", "TimeLevels", "BoostLevels", "UnfreezeLevels",
          "MagicSphereLevels", "UpgradedExplosionLevels", "UpgradedColorSpreadLevels"})
        sequence += int(LevelsSequence::parseLevelList(fromUtf8(key), text(key), numLevels).size());
    const int tutorials =
        int(LevelsSequence::parseLevelList(u"TutorialLevels", text("TutorialLevels"), numLevels).size());
    // The day a level-winning player finishes on (1000: never), for a level's gold.
    auto finish = [&](double goldPerLevel) {
        double wallet[5] = {};
        bool built[20] = {};
        int basics = 0, structures = 0, unlocked = 1;
        for (int day = 1; day <= 200; ++day) {
            wallet[0] += day <= tutorials ? 800 : goldPerLevel;
            for (int k = 0; k < 4; ++k)
                wallet[k + 1] += rates[unlocked][k];
            wallet[0] += 20.0 * structures;
            wallet[2] += built[karavella] ? 6 : 0;
            for (bool bought = true; bought;) {
                bought = false;
                int best = -1;
                for (int s = 0; s < 20; ++s) {
                    const int site = s % 10, group = site < 3 ? 0 : site < 6 ? 1 : 2;
                    const int open = basics < 3 ? 0 : basics < 6 ? 1 : 2;
                    if (built[s] || group > open || (s >= 10 && !built[site]))
                        continue;
                    if (s == 19)
                        for (int t = 10; t < 19; ++t)
                            if (!built[t])
                                goto next;
                    for (int k = 0; k < 5; ++k)
                        if (wallet[k] < price[s][k])
                            goto next;
                    if (best < 0 || price[s][0] < price[best][0])
                        best = s;
                next:;
                }
                if (best >= 0) {
                    for (int k = 0; k < 5; ++k)
                        wallet[k] -= price[best][k];
                    built[best] = bought = true;
                    basics += best < 10;
                    ++structures;
                    unlocked = std::max(unlocked, unlockOf[best]);
                }
            }
            if (built[19])
                return day;
        }
        return 1000;
    };
    // Levels that pay well or poorly: the valley is finished with a margin of new levels…
    const int rich = finish(2900), poor = finish(2300);
    EXPECT_LE(poor, sequence - 10) << "the level sequence runs dry before the last upgrade";
    // …and neither in a handful of days nor after most of the levels.
    EXPECT_GE(rich, 30);
    EXPECT_LE(poor, 45);
}

} // namespace
} // namespace lv::contenttest
