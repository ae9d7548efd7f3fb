// Every language's texts in the boxes that show them, wrapped and measured the way the game
// wraps and measures them with the pack's own code page and font images: no line wider
// than its box, no more lines than the box holds, no caption wider than its button. Also
// the whole pack as "lvtool content check" checks it.
#include "content/ContentPack.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "data/Language.h"
#include "data/Titles.h"
#include "graphics/CodePageTable.h"
#include "graphics/LanguageCheck.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/TextWrap.h"
#include "tutorial/HintLayout.h"

namespace lv::contenttest {
namespace {

// What the placeholders become at their longest in play.
std::u16string filled(std::u16string text) {
    for (auto [mark, value] : {std::pair<std::u16string_view, std::u16string_view>{u"$Player", u"Maximilian"},
                               {u"$Count", u"10"},
                               {u"$length", u"20"}})
        for (size_t at; (at = text.find(mark)) != std::u16string::npos;)
            text.replace(at, mark.size(), value);
    return text;
}

struct Box {
    const char* what;
    std::vector<const char*> keys;
    uint32_t wrap;     // characters per line, as the widget wraps
    int width;         // pixels the lines may take
    uint32_t maxLines; // lines the box holds
};

// The small window is 394 pixels wide; its carved frame takes about 24 on each side. The
// question sits centred above the buttons, with room for four lines of the text font.
const Box kBoxes[] = {
    {"the main menu's question and message box",
     {"DayOver", "DeleteProfileConfirmation", "ExitConfirmation", "NewGame", "NewStructures", "NoSlots",
      "QuickplayLocked", "QuickplayLockedOne", "QuickplayNewGame", "UniqueName"},
     26,
     346,
     4},
    {"the level's small dialog", {"RestartConfirmation", "TryAgain"}, 34, 346, 4},
    // The build dialog (the medium window, about 350 pixels of parchment): the structure's
    // description across it, the reward beside its 36-pixel picture.
    {"the build dialog's description",
     {"bmenu_Village", "bmenu_WoodenBridge", "bmenu_Fort",      "bmenu_Forest",     "bmenu_Galera",
      "bmenu_Lake",    "bmenu_Mine",         "bmenu_GoldPot",   "bmenu_MageHouse",  "bmenu_DragonRock",
      "bmenu_Market",  "bmenu_StoneBridge",  "bmenu_Castle",    "bmenu_BigTree",    "bmenu_Karavella",
      "bmenu_Lily",    "bmenu_Door",         "bmenu_SkyCastle", "bmenu_MageTowers", "bmenu_DragonCave"},
     40,
     350,
     2},
    // A character's message: under the portrait, above the OK button of the medium window.
    {"a character's message",
     {"MerchantTalk", "TrollTalk", "KnightTalk", "ElfTalk", "FairyTalk", "DwarfTalk", "FisherTalk",
      "CaptainTalk", "MageTalk", "DragonTalk", "MageTalk_Day1"},
     40,
     350,
     7},
    {"the build dialog's reward",
     {"Ruby_desc",      "Sapphire_desc", "Emerald_desc", "Diamond_desc",  "ColorSpread_desc",
      "Explosion_desc", "Time_desc",     "Boost_desc",   "Unfreeze_desc", "MagicSphere_desc",
      "Merchant_desc",  "Troll_desc",    "Knight_desc",  "Elf_desc",      "Captain_desc",
      "Fairy_desc",     "Dwarf_desc",    "Fisher_desc",  "Mage_desc",     "Dragon_desc"},
     38,
     320,
     2},
};

// Each button picture's width, less the rounded ends (and the main menu's stars), is the
// room its captions have.
struct Buttons {
    const char* picture;
    int room;
    std::vector<const char*> keys;
};
const Buttons kButtons[] = {
    {"button.png (dialogs)",
     130 - 16,
     {"button_ok", "button_yes", "button_no", "button_close", "button_credits", "button_cancel",
      "button_back", "button_tryAgain", "button_backToValley", "button_backToLevels", "button_backToEditor",
      "button_next", "button_new", "button_continue", "button_play", "button_build", "button_add",
      "button_rename", "button_delete"}},
    {"gmenu_buts.png (the level's menu, quick play)",
     114 - 16,
     {"Resume", "Options", "Help", "Restart", "MainMenu", "quickplay_mainmenu", "quickplay_play"}},
    {"ingame_but.png", 120 - 16, {"Menu"}},
    {"but_big.png (quick play's pages)", 140 - 16, {"quickplay_previous", "quickplay_next"}},
    {"mmenu_options.png, mmenu_exit.png", 124 - 16, {"mmenu_options", "mmenu_exit"}},
    {"mmenu_quickplay.png", 178 - 16, {"mmenu_quickplay"}},
    {"mmenu_adventure.png", 190 - 56, {"mmenu_adventure"}},
    {"chplayer_but.png", 170 - 16, {"ChangePlayer"}},
};

class TextFit : public ::testing::TestWithParam<std::u16string> {
protected:
    void SetUp() override {
        LV_SKIP_WITHOUT_CONTENT();
        setGameFolder(gameDir());
        settings.readFile(u"system\\game.ini");
        {
            LogCapture quiet;
            english.loadFile(Titles::filePath());
        }
        pack = packOf(GetParam());
        setCurrentLanguage(pack);
        {
            LogCapture quiet;
            titles.loadFile(Titles::filePath());
        }
        CodePageTable page;
        ASSERT_TRUE(page.load(pack.codePagePath()));
        setCodePageTable(page);
        font = measureFontFile(pack.fontImagePath(u"gfx\\interface\\font1.png"));
        ASSERT_NE(font, nullptr);
        titleFont = measureFontFile(pack.fontImagePath(u"gfx\\interface\\font0.png"));
        ASSERT_NE(titleFont, nullptr);
    }
    void TearDown() override {
        setCurrentLanguage(LanguagePack());
        setCodePageTable(CodePageTable());
    }
    std::u16string text(const char* key) {
        const std::u16string* t = titles.find(fromUtf8(key));
        return t ? filled(*t) : std::u16string();
    }
    GameSettings settings{GameSettings::NoFile{}};
    Titles english{Titles::NoFile{}};
    Titles titles{Titles::NoFile{}};
    LanguagePack pack;
    std::unique_ptr<Font> font;      // the text of dialogs, hints, results and tables
    std::unique_ptr<Font> titleFont; // dialog titles
    // Each of the keys measured in `f`, filled with `after` as the game shows it, at most
    // `room` wide.
    void expectFits(const Font& f, std::initializer_list<const char*> keys, int room, const char* where,
                    std::u16string_view after = {}) {
        for (const char* key : keys) {
            const std::u16string shown = text(key) + std::u16string(after);
            EXPECT_FALSE(text(key).empty()) << key;
            EXPECT_LE(measureText(0, shown, f), room)
                << key << " in " << where << ": \"" << toUtf8(shown) << "\"";
        }
    }
};

TEST_P(TextFit, QuestionsFitTheirBoxes) {
    for (const Box& box : kBoxes)
        for (const char* key : box.keys) {
            const std::vector<std::u16string> lines = wrapLines(text(key), box.wrap);
            EXPECT_LE(lines.size(), box.maxLines) << key << " in " << box.what;
            for (const std::u16string& line : lines)
                EXPECT_LE(measureText(0, line, *font), box.width)
                    << key << " in " << box.what << ": \"" << toUtf8(line) << "\"";
        }
}

// After an adventure level the big results window shows "Tip: " and one tip in two lines.
TEST_P(TextFit, TipsFitTheResults) {
    for (int i = 1; titles.find(formatU16(u"Tip%d", i)); ++i) {
        const std::string key = "Tip" + std::to_string(i);
        const std::vector<std::u16string> lines = wrapLines(text("Tip") + u" " + text(key.c_str()), 44);
        EXPECT_LE(lines.size(), 2u) << key;
        for (const std::u16string& line : lines)
            EXPECT_LE(measureText(0, line, *font), 510) << key << ": \"" << toUtf8(line) << "\"";
    }
}

TEST_P(TextFit, ButtonCaptionsFitTheirButtons) {
    for (const Buttons& buttons : kButtons)
        for (const char* key : buttons.keys)
            EXPECT_LE(measureText(0, text(key), *font), buttons.room)
                << key << " on " << buttons.picture << ": \"" << toUtf8(text(key)) << "\"";
    // The note under it is one line across the options' medium window.
    EXPECT_LE(measureText(0, text("optionsLanguageNote"), *font), 350) << toUtf8(text("optionsLanguageNote"));
    // The language button (button.png) shows each language by its own name.
    for (const LanguageInfo& info : languages())
        EXPECT_LE(measureText(0, info.name, *font), kButtons[0].room) << toUtf8(info.name);
}

// A hint takes the tiny window when its text wraps into the tiny window's lines, else the
// small one; each is wrapped by its own line length. The tiny window is 186 pixels wide and
// the small one 394, each with a carved frame of about 20 on each side.
TEST_P(TextFit, TutorialHintsFitTheirWindows) {
    for (const char* key :
         {"GatherGoldRims",  "GoldHint",          "Obstacle3Hint",   "TimeHint",      "SilverRimHint",
          "PanelRimHint",    "FrozenSpheresHint", "GradualFreeze",   "Obstacle5Hint", "InvObstacleHint",
          "Click1Hint",      "Click2Hint",        "Click3Hint",      "Click4Hint",    "DragHint",
          "BuildHint",       "BuildBasicHint",    "BuildCooperHint", "UpgradeHint",   "QuickPlayHint",
          "QuickPlayAllHint"}) {
        const std::u16string hint = text(key);
        ASSERT_FALSE(hint.empty()) << key;
        const HintWindowKind kind = chooseWindow(hint);
        const bool tiny = kind == HintWindowKind::Tiny;
        const std::vector<std::u16string> lines = wrapForWindow(hint, kind);
        EXPECT_LE(lines.size(),
                  uint32_t(setting(tiny ? Setting::WindowTinyMaxLines : Setting::WindowSmallMaxLines)))
            << key;
        for (const std::u16string& line : lines)
            EXPECT_LE(measureText(0, line, *font), tiny ? 186 - 40 : 394 - 40)
                << key << " in the " << (tiny ? "tiny" : "small") << " hint window: \"" << toUtf8(line)
                << "\"";
    }
}

// The results window: titles across it, each label left of the numbers of its line (right
// aligned at 545, starting at 185), the value rows' labels left of the first resource column
// (its numbers end at 272; a longer label moves left, into the window's margin from 130),
// the messages in at most two lines of 44 characters.
TEST_P(TextFit, ResultsLabelsLeaveRoomForTheirNumbers) {
    expectFits(*titleFont, {"levelResults", "LevelCompleted", "TestPlayComplete"}, 510, "the results' title");
    expectFits(*font, {"TimeSpent", "TimeRemaining", "TimeElapsed"}, 545 - 185 - 12, "a results line",
               u" 10:00");
    expectFits(*font, {"TimeBonus", "LongestChain"}, 545 - 185 - 12, "a results line", u" 99999");
    expectFits(*font, {"BestTime"}, 545 - 185 - 12, "a results line", u" 10:00 Maximilian");
    expectFits(*font, {"Best"}, 545 - 185 - 12, "a results line", u" 99 Maximilian");
    expectFits(*font, {"Overall", "Best"}, 272 - 130 - 8 - measureText(0, u"999", *font), "a value row");
    for (const char* key : {"ResourcesCollected", "IncomeMessage", "NoIncomeMessage",
                            "LevelResourcesCollected", "TimeUsed", "LevelMoneyZero"}) {
        const std::vector<std::u16string> lines = wrapLines(text(key) + u" 10:00", 44);
        EXPECT_LE(lines.size(), 2u) << key;
        for (const std::u16string& line : lines)
            EXPECT_LE(measureText(0, line, *font), 510) << key << ": \"" << toUtf8(line) << "\"";
    }
}

// The high-score table's headings centred over columns of 150, 60 and 95 pixels and its
// built-in names; the credits' lines across the medium window; the loading screen's prompt
// across the screen.
TEST_P(TextFit, TableHeadingsCreditsAndTheLoadingPromptFit) {
    expectFits(*titleFont, {"HighScoresTitle", "creditsTitle"}, 520, "a window's title");
    expectFits(*font, {"Players"}, 150 - 8, "the high scores' first column");
    // A built-in player's name is centred on the 150-pixel first column and may reach into
    // the 60-pixel days column up to its numbers (three digits, about 14 pixels either side
    // of its centre), with a gap of 6.
    expectFits(*font,
               {"player1", "player2", "player3", "player4", "player5", "player6", "player7", "player8",
                "player9", "player10", "player11", "player12"},
               2 * (150 / 2 + 60 / 2 - 14 - 6), "the high scores' names");
    expectFits(*font, {"Days"}, 60 - 4, "the high scores' days column");
    expectFits(
        *font,
        {"HighScoresGold", "HighScoresRuby", "HighScoresSapphire", "HighScoresEmerald", "HighScoresDiamond"},
        95 - 6, "a high scores' resource column");
    const std::u16string credits = text("credits");
    ASSERT_FALSE(credits.empty());
    for (size_t start = 0; start <= credits.size();) {
        const size_t end = std::min(credits.find(u'\n', start), credits.size());
        const std::u16string line = credits.substr(start, end - start);
        EXPECT_LE(measureText(0, line, *font), 350 - 30) << "credits: \"" << toUtf8(line) << "\"";
        start = end + 1;
    }
    expectFits(*font, {"LoadingText"}, 760, "the loading screen");
}

TEST_P(TextFit, ThePackIsWhole) {
    for (const std::u16string& problem : languagePackProblems(pack, english))
        ADD_FAILURE() << toUtf8(problem);
}

std::vector<std::u16string> shippedLanguages() {
    std::vector<std::u16string> codes;
    for (const LanguageInfo& info : languages())
        codes.push_back(info.code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::ValuesIn(shippedLanguages()),
                         [](const ::testing::TestParamInfo<std::u16string>& info) {
                             return toUtf8(info.param);
                         });

// Names are kept as typed, so one typed in one language may be shown under another's page:
// every letter either has its own cell there or shows the page's '?' mark, never another
// letter.
TEST(TypedNames, ShowTheirOwnLettersOrTheReplacementMarkUnderEveryPage) {
    LV_SKIP_WITHOUT_CONTENT();
    setGameFolder(gameDir());
    struct Name {
        std::u16string text;
        std::vector<const char16_t*> pagesHoldingAll;
    };
    const Name names[] = {
        {u"\u042E\u043B\u044F", {u"ru"}},          // typed under the Cyrillic page
        {u"J\u00FCrgen Zo\u00EB", {u"en", u"de"}}, // typed under the Latin page
        {u"Anna 7", {u"en", u"de", u"ru"}},
    };
    for (const std::u16string& code : shippedLanguages()) {
        SCOPED_TRACE(toUtf8(code));
        const LanguagePack pack = packOf(code);
        CodePageTable page;
        ASSERT_TRUE(page.load(pack.codePagePath()));
        std::unique_ptr<Font> font = measureFontFile(pack.fontImagePath(u"gfx\\interface\\font1.png"));
        ASSERT_NE(font, nullptr);
        ASSERT_EQ(page.characterOf(page.replacementGlyph()), u'?');
        EXPECT_GT(font->glyph(page.replacementGlyph()).width, 0);
        for (const Name& name : names) {
            SCOPED_TRACE(toUtf8(name.text));
            bool holdsAll = true;
            for (char16_t c : name.text) {
                const char16_t shown = page.characterOf(page.glyphOf(c));
                EXPECT_TRUE(shown == c || shown == u'?');
                holdsAll = holdsAll && shown == c;
            }
            const bool expected = std::any_of(name.pagesHoldingAll.begin(), name.pagesHoldingAll.end(),
                                              [&](const char16_t* p) { return code == p; });
            EXPECT_EQ(holdsAll, expected);
        }
    }
}

} // namespace
} // namespace lv::contenttest
