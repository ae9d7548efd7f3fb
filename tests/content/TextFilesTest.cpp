// The text table and the record tables as the game reads them: every key the game asks
// for has a text, the numbered families have no gaps, every character can be drawn, and
// the built-in players and first-run records name players and levels that exist.
#include "content/ContentPack.h"

#include "data/GameSettings.h"
#include "data/Language.h"
#include "data/Titles.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <set>

namespace lv::contenttest {
namespace {

// Runs one set of checks on the game's texts once for each shipped language, so a failure names
// the language it belongs to. The fixture's SetUp points the game at its content folder, selects
// the language under test, then loads the settings and that language's table; the test bodies only
// read the result. The game folder and current language are global state, so their order in SetUp
// matters, and TearDown puts the default language back. The last two tests join the tables: rows
// in the system files refer to players by number, and each language must supply that many names.
const char* const kKeys[] = {
    "AllSpheresText",
    "Best",
    "BestTime",
    "BigTree",
    "Boost",
    "Boost_desc",
    "BuildBasicHint",
    "BuildCooperHint",
    "BuildHint",
    "Captain",
    "Captain_desc",
    "Castle",
    "Chain1",
    "Chain11to20",
    "Chain234",
    "Chain567890",
    "ChangePlayer",
    "Click1Hint",
    "Click2Hint",
    "Click3Hint",
    "Click4Hint",
    "ClickToContinue",
    "ColorSpread",
    "ColorSpread_desc",
    "ConnectSpheresHelp",
    "Day",
    "DayOver",
    "Days",
    "DeleteProfileConfirmation",
    "Diamond",
    "Diamond1Text",
    "Diamond2Text",
    "Diamond3Text",
    "DiamondHelp",
    "Diamond_Mined",
    "Diamond_desc",
    "Donkey",
    "Door",
    "DragHint",
    "Dragon",
    "DragonCave",
    "DragonRock",
    "DragonTalk",
    "Dragon_desc",
    "Dwarf",
    "DwarfTalk",
    "Dwarf_desc",
    "Elf",
    "ElfTalk",
    "Elf_desc",
    "Emerald",
    "EmeraldHelp",
    "EmeraldText",
    "Emerald_desc",
    "EnterName",
    "ExitConfirmation",
    "Explosion",
    "Explosion_desc",
    "Fairy",
    "FairyTalk",
    "Fairy_desc",
    "Fisher",
    "FisherTalk",
    "Fisher_desc",
    "Forest",
    "Fort",
    "FrozenHelp",
    "FrozenSpheresHint",
    "Galera",
    "GatherGoldRims",
    "GoldHelp",
    "GoldHint",
    "GoldPot",
    "GoldenRimsHelp",
    "GradualFreeze",
    "Help",
    "HelpTitle",
    "HighScoresTitle",
    "IncomeMessage",
    "InvObstacleHint",
    "Karavella",
    "Knight",
    "KnightTalk",
    "Knight_desc",
    "Lake",
    "Level",
    "LevelCompleted",
    "Lily",
    "LoadingText",
    "LongestChain",
    "LotsOfDiamondText",
    "LotsOfEmeraldText",
    "LotsOfRubyText",
    "LotsOfSapphireText",
    "Lucky_Travel",
    "Mage",
    "MageHouse",
    "MageTalk",
    "MageTalk_Day1",
    "MageTowers",
    "Mage_desc",
    "MagicSphere",
    "MagicSphere_desc",
    "MainMenu",
    "Market",
    "Menu",
    "Merchant",
    "MerchantTalk",
    "Merchant_desc",
    "Mine",
    "NewGame",
    "NewStructures",
    "NoIncomeMessage",
    "NoSlots",
    "Obstacle3Help",
    "Obstacle3Hint",
    "Obstacle5Help",
    "Obstacle5Hint",
    "ObstaclesHelp",
    "Options",
    "Overall",
    "PanelRimHint",
    "Paused",
    "Players",
    "QuickPlayAllHint",
    "QuickPlayHint",
    "QuickplayLocked",
    "QuickplayNewGame",
    "Replay",
    "ResourcesCollected",
    "ResourcesHelp",
    "Restart",
    "RestartConfirmation",
    "Resume",
    "Ruby",
    "RubyHelp",
    "RubyText",
    "Ruby_desc",
    "Sapphire",
    "SapphireHelp",
    "SapphireText",
    "Sapphire_desc",
    "ShuffleText1",
    "ShuffleText2",
    "SilverRimHelp",
    "SilverRimHint",
    "SkyCastle",
    "StoneBridge",
    "Time",
    "TimeBarHelp",
    "TimeBonus",
    "TimeElapsed",
    "TimeHint",
    "TimeRemaining",
    "TimeSpent",
    "Time_desc",
    "Tip",
    "Tip1",
    "Tip2",
    "Troll",
    "TrollTalk",
    "Troll_desc",
    "TryAgain",
    "UnbreakableHelp",
    "Unfreeze",
    "Unfreeze_desc",
    "UniqueName",
    "UpgradeHint",
    "Village",
    "Welcome",
    "WoodenBridge",
    "bmenu_BigTree",
    "bmenu_Castle",
    "bmenu_Door",
    "bmenu_DragonCave",
    "bmenu_DragonRock",
    "bmenu_Forest",
    "bmenu_Fort",
    "bmenu_Galera",
    "bmenu_GoldPot",
    "bmenu_Karavella",
    "bmenu_Lake",
    "bmenu_Lily",
    "bmenu_MageHouse",
    "bmenu_MageTowers",
    "bmenu_Market",
    "bmenu_Mine",
    "bmenu_SkyCastle",
    "bmenu_StoneBridge",
    "bmenu_Village",
    "bmenu_WoodenBridge",
    "bmenu_resourcesNeeded",
    "butterfly1",
    "butterfly2",
    "butterfly3",
    "button_add",
    "button_back",
    "button_backToEditor",
    "button_backToLevels",
    "button_backToValley",
    "button_build",
    "button_cancel",
    "button_close",
    "button_continue",
    "button_credits",
    "button_delete",
    "button_new",
    "button_next",
    "button_no",
    "button_ok",
    "button_play",
    "button_rename",
    "button_tryAgain",
    "button_yes",
    "by",
    "credits",
    "creditsTitle",
    "fullscreen_checkbox",
    "levelResults",
    "mmenu_adventure",
    "mmenu_exit",
    "mmenu_options",
    "mmenu_quickplay",
    "optionsTitle",
    "page",
    "player1",
    "player2",
    "playersListTitle",
    "quickcursor_checkbox",
    "quickplay_mainmenu",
    "quickplay_next",
    "quickplay_play",
    "quickplay_previous",
    "slider_musicVolume",
    "slider_soundVolume",
    "editor_CaptionError",
    "editor_CaptionWarning",
    "editor_CaptionAutosave",
    "editor_CaptionContinue",
    "editor_CaptionLevelCheck",
    "editor_CaptionRandomize",
    "editor_ColourCountRefused",
    "editor_ColoursDropSpheres",
    "editor_AutosaveNewer",
    "editor_QuitUnsaved",
    "editor_LevelCheckResult",
    "editor_InvalidLevelIndex",
    "editor_ExpectedValue",
    "editor_ExpectedComma",
    "editor_ParsedRestIgnored",
    "editor_OnlySomeParams",
    "editor_NoSize",
    "editor_NoRimType",
    "editor_RandomizeDelete",
    "editor_OnlySomeBalls",
    "optionsLanguageNote",
};

// Every shipped language's table, read as the game reads it when that language is chosen.
class TextFiles : public ::testing::TestWithParam<std::u16string> {
protected:
    // The folder and language come first because Titles::filePath() takes no argument and follows
    // the current language. A failed ASSERT here keeps the test body from running, so no test
    // works on a half-loaded fixture.
    void SetUp() override {
        LV_SKIP_WITHOUT_CONTENT();
        setGameFolder(gameDir());
        setCurrentLanguage(packOf(GetParam()));
        // Without this check, a language that was not taken up would leave the tests reading
        // another language's table and passing under the wrong name.
        ASSERT_EQ(currentLanguage().code(), GetParam());
        ASSERT_EQ(toUtf8(currentLanguage().problem()), "");
        settings.readFile(u"system\\game.ini");
        // The capture starts after the settings are read, so log holds only what loading the
        // titles wrote. The lines are copied into the fixture because the capture ends with SetUp.
        LogCapture capture;
        loaded = titles.loadFile(Titles::filePath());
        log = capture.lines();
    }
    // gtest calls this even when SetUp failed or skipped, so a bad pack does not stay selected for
    // the tests that follow.
    void TearDown() override { setCurrentLanguage(LanguagePack()); }
    // Returns a reference into titles, or to one shared empty string when the key is absent. A
    // search for a placeholder then fails on a missing key, but a length limit passes;
    // EveryKeyTheGameAsksForHasAText is what reports the missing key.
    const std::u16string& get(const char* key) {
        static const std::u16string none;
        const std::u16string* text = titles.find(fromUtf8(key));
        return text ? *text : none;
    }
    // Probes prefix1, prefix2 and so on, and stops at the first key that is absent. With Tip1,
    // Tip2 and Tip4 the result is 2, so a text behind a gap counts as missing. An entry with an
    // empty text still counts.
    int countNumbered(const char* prefix) {
        int count = 0;
        while (titles.find(fromUtf8(prefix + std::to_string(count + 1))))
            ++count;
        return count;
    }
    // Members are built before SetUp runs, so both tables start without a file and are loaded once
    // the folder and language are set.
    GameSettings settings{GameSettings::NoFile{}};
    Titles titles{Titles::NoFile{}};
    bool loaded = false;
    std::vector<std::u16string> log;
};

// The reader stops at the first slip and every later text goes missing; it logs why.
TEST_P(TextFiles, TitlesReadToTheEndWithoutALogLine) {
    EXPECT_TRUE(loaded);
    for (const auto& line : log)
        ADD_FAILURE() << toUtf8(line);
}

TEST_P(TextFiles, EveryKeyTheGameAsksForHasAText) {
    // Asks only that the entry exists; an empty text passes. EXPECT rather than ASSERT lets one
    // run list all the missing keys.
    for (const char* key : kKeys)
        EXPECT_NE(titles.find(fromUtf8(key)), nullptr) << key;
}

TEST_P(TextFiles, NumberedFamiliesCoverTheirUses) {
    const int tips = countNumbered("Tip");
    const int players = countNumbered("player");
    EXPECT_GE(players, 10) << "the high-score list shows ten rows";
    EXPECT_LE(players, 100);
    std::vector<int> sequence;
    // The sequence comes from the settings, not from the language's table, so a translation with
    // fewer tips than the sequence names fails here. If it names 4 and the language has Tip1, Tip2
    // and Tip4, tips is 2 and the 4 is reported.
    const std::u16string* tipsSequence = settings.getText(u"TipsSequence");
    ASSERT_NE(tipsSequence, nullptr);
    ASSERT_TRUE(parseNumberList(*tipsSequence, sequence));
    for (int n : sequence)
        EXPECT_TRUE(n >= 1 && n <= tips) << "TipsSequence names Tip" << n;
}

TEST_P(TextFiles, TextsFitHowTheGameUsesThem) {
    // Any percent sign is refused, even in a plain phrase such as "100%" or when doubled.
    for (const auto& [key, text] : titles.entries())
        EXPECT_EQ(text.find(u'%'), std::u16string::npos) << toUtf8(key) << " would be read as a format";
    EXPECT_NE(get("by").find(u"$Player"), std::u16string::npos);
    EXPECT_NE(get("AllSpheresText").find(u'\n'), std::u16string::npos) << "it is split into two labels";
    for (const char* key : {"Chain1", "Chain234", "Chain11to20", "Chain567890"})
        EXPECT_NE(get(key).find(u"$length"), std::u16string::npos) << key;
    // The longest text that passes has 57 UTF-16 units: 57 + 5 is 62, below 63, while 58 + 5 is
    // not.
    for (const char* key : {"Day", "Level"})
        EXPECT_LT(get(key).size() + 5, 63u) << key << " titles a level in a 63-character buffer";
    for (int i = 1; i <= countNumbered("player"); ++i)
        EXPECT_LE(get(("player" + std::to_string(i)).c_str()).size(), 31u) << "player" << i;
}

// Characters outside the code page table are drawn as a stand-in glyph.
TEST_P(TextFiles, EveryCharacterHasAGlyph) {
    std::set<char16_t> drawable;
    std::string tablePath = toUtf8(currentLanguage().codePagePath());
    // The pack gives its path with backslashes, which only Windows treats as separators; with
    // forward slashes the path joins to gameDir() on other systems too.
    std::replace(tablePath.begin(), tablePath.end(), '\\', '/');
    const std::vector<uint8_t> table = readBytes(gameDir() / tablePath);
    // A table of 512 bytes holds 256 characters of two bytes each, low byte first: the bytes 2E 04
    // give 0x2E | 0x04 << 8, which is U+042E. With any other size, characters 0 to 255 stand for
    // themselves.
    if (table.size() == 512) {
        for (size_t k = 0; k < 256; ++k)
            drawable.insert(char16_t(table[2 * k] | table[2 * k + 1] << 8));
    } else {
        for (int k = 0; k < 256; ++k)
            drawable.insert(char16_t(k));
    }
    // The line feed is exempt because it breaks lines and needs no glyph.
    for (const auto& [key, text] : titles.entries())
        for (char16_t c : text)
            EXPECT_TRUE(c == u'\n' || drawable.count(c)) << toUtf8(key) << " uses U+" << std::hex << int(c);
}

// The built-in players finished the adventure, so each earned at least what all
// twenty structures cost.
TEST_P(TextFiles, BuiltInPlayersHaveNamesAndFinishedTheValley) {
    // Sums the prices by position, so cost[k] is the total of the k-th number over all twenty.
    // Prices of 5,0,0,0,0 and 10,0,3,0,0 would add up to 15,0,3,0,0.
    unsigned cost[5] = {0, 0, 0, 0, 0};
    for (const char* key :
         {"Village",   "WoodenBridge", "Fort",       "Forest",    "Galera",      "Lake",      "Mine",
          "GoldPot",   "MageHouse",    "DragonRock", "Market",    "StoneBridge", "Castle",    "BigTree",
          "Karavella", "Lily",         "Door",       "SkyCastle", "MageTowers",  "DragonCave"}) {
        const std::u16string* price = settings.getText(fromUtf8(std::string(key) + "_price"));
        ASSERT_NE(price, nullptr) << key;
        unsigned v[5] = {0, 0, 0, 0, 0};
        // The blanks in the format match any amount of white space, including none, so "5,0,0,0,0"
        // and "5 , 0 , 0 , 0 , 0" read alike.
        std::sscanf(toUtf8(*price).c_str(), "%u , %u , %u , %u , %u", &v[0], &v[1], &v[2], &v[3], &v[4]);
        for (int k = 0; k < 5; ++k)
            cost[k] += v[k];
    }
    const int players = countNumbered("player");
    const std::vector<std::u16string> rows = lines(readText("system/FPlayers.txt"));
    EXPECT_GE(rows.size(), 10u);
    for (const auto& row : rows) {
        // A row is seven numbers: the first is read but not checked, the next five are compared
        // with cost in the same order, and the last is a player number counted from 1. With a cost
        // of 15,0,3,0,0, a row "40, 14, 0, 3, 0, 0, 2" fails on its 14.
        unsigned v[7];
        ASSERT_EQ(std::sscanf(toUtf8(row).c_str(), "%u, %u, %u, %u, %u, %u, %u", &v[0], &v[1], &v[2], &v[3],
                              &v[4], &v[5], &v[6]),
                  7)
            << toUtf8(row);
        EXPECT_TRUE(v[6] >= 1 && int(v[6]) <= players) << toUtf8(row);
        for (int k = 0; k < 5; ++k)
            EXPECT_GE(v[1 + k], cost[k]) << toUtf8(row) << " earned less than the valley costs";
    }
}

TEST_P(TextFiles, FirstRunRecordsNameLevelsAndBuiltInPlayers) {
    const int players = countNumbered("player");
    const unsigned numLevels = unsigned(settings.get(Setting::NumLevels));
    const std::vector<std::u16string> rows = lines(readText("system/Layout.txt"));
    // Rows come in pairs, a level number and then that level's records. An odd count would make
    // rows[i + 1] read past the end in the last round, so the test stops here.
    ASSERT_EQ(rows.size() % 2, 0u);
    std::set<unsigned> seen;
    for (size_t i = 0; i < rows.size(); i += 2) {
        unsigned level = 0;
        ASSERT_EQ(std::sscanf(toUtf8(rows[i]).c_str(), "%u", &level), 1) << toUtf8(rows[i]);
        // insert().second is false for a level already seen, so a repeated level fails as well as
        // one out of range. Levels may come in any order, and one with no rows is not reported.
        EXPECT_TRUE(level >= 1 && level <= numLevels && seen.insert(level).second) << "level line " << level;
        unsigned v[18];
        ASSERT_EQ(std::sscanf(toUtf8(rows[i + 1]).c_str(),
                              "%u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u; %u,%u", &v[0], &v[1],
                              &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12],
                              &v[13], &v[14], &v[15], &v[16], &v[17]),
                  18)
            << "level " << level;
        // The second number of each pair is the player, at v[1], v[3] up to v[17]. Zero passes
        // here, unlike in the FPlayers rows, where the number must be at least 1.
        for (int k = 0; k < 9; ++k)
            EXPECT_LE(int(v[2 * k + 1]), players) << "level " << level << " pair " << k + 1;
    }
}

// gtest calls this while it registers the tests, before any SetUp, so the list cannot depend on
// the folder or language that SetUp selects.
std::vector<std::u16string> shippedLanguages() {
    std::vector<std::u16string> codes;
    for (const LanguageInfo& info : languages())
        codes.push_back(info.code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFiles, ::testing::ValuesIn(shippedLanguages()),
                         [](const ::testing::TestParamInfo<std::u16string>& info) {
                             // The language code becomes the end of the test's name, as in
                             // Languages/TextFiles.EveryCharacterHasAGlyph/de. gtest accepts only
                             // ASCII letters, digits and underscores there, and each name must be
                             // unique, so a code with a hyphen would need converting first.
                             return toUtf8(info.param);
                         });

} // namespace
} // namespace lv::contenttest
