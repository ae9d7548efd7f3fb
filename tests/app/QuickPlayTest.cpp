// The quick play chooser and its preview cache on the built game's content, with a
// device that records nothing: cached, missing, cut and oversized previews, a folder
// that cannot be made or written, pages and locks, the locked message, the results
// dialogs' columns and the help dialog's pages.
#include "AppFakes.h"
#include "audio/FakeMixer.h"
#include "support/AllocationCounter.h"

#include "app/FullscreenDefault.h"
#include "audio/SoundManager.h"
#include "contexts/EditorLevelContext.h"
#include "contexts/LevelResultsDialog.h"
#include "contexts/QuickplayLevelContext.h"
#include "contexts/SavedGames.h"
#include "graphics/GameContentProvider.h"
#include "graphics/TextureHandle.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/TextWrap.h"
#include "screens/quickplay/GameStateQuickPlay.h"
#include "screens/quickplay/LevelPreview.h"
#include "testing/FakeDeviceBackend.h"
#include "ui/GUIWindow.h"
#include "ui/GUIWindowStack.h"
#include "ui/HelpDialog.h"
#include "ui/SampleChainBuilder.h"
#include "ui/mGUIButtonEx.h"
#include "ui/mGUIScorePoints.h"
#include "ui/mGUIStaticText.h"
#include "ui/mGUIStaticTextML.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

// A missing or unreadable file gives an empty string, which pngSize then reports as 0 x 0.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so a following read sees all the
// bytes.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Width and height from a PNG's header; 0 x 0 when it is not one.
std::pair<uint32_t, uint32_t> pngSize(const std::string& bytes) {
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height. The comparison starts at 1 to pass over the signature's
    // first, non-letter byte.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    // PNG numbers are big-endian. Going through uint8_t first keeps bytes of 0x80 and above from
    // being sign-extended: 00 00 9c 40 gives 0x9c40, which is 40000.
    auto be = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {be(16), be(20)};
}

class QuickPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path game = LV_GAME_DIR;
        if (!fs::exists(game / "gfx" / "interface") || !fs::exists(game / "system" / "levels")) {
            GTEST_SKIP() << "the game content is not built";
        }
        setGameFolder(game);
        std::string pattern = (fs::temp_directory_path() / "lv-quickplay-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        setSavedGameFolder(scratch_);
        previews_ = scratch_ / "previews";
        setPreviewFolder(previews_);
        log = std::make_unique<LogCapture>();
        // Registered before the manager's own, so the screen's music goes to the fake.
        auto mixer = std::make_unique<FakeMixer>();
        this->mixer = mixer.get();
        sound = std::make_unique<SoundManager>(std::move(mixer));
        sound->init();
        auto backend = std::make_unique<FakeDeviceBackend>();
        backend->recording = false;
        manager = std::make_unique<GameManager>(window, clock, ServicesConfig{.device = std::move(backend)});
        const bool fullscreen = fullscreenDefault();
        setFullscreenDefault(false);
        ASSERT_TRUE(manager->setupRenderer());
        setFullscreenDefault(fullscreen);
        auto state = std::make_unique<GameStateQuickPlay>(*manager, manager->services().screens());
        quick = state.get();
        quick->setLevelStarter([this](uint32_t level) { started.push_back(level); });
        manager->addState(std::move(state));
        manager->addState(std::make_unique<FakeState>(GameStateId::GameStateMainMenu, journal));
        manager->postInitialize();
        manager->services().contentProvider().loadAll();
        QuickplayLevelContext::setSelection(0);
        log->clear();
    }
    void TearDown() override {
        manager.reset();
        sound.reset();
        log.reset();
        setPreviewFolder({});
        setSavedGameFolder({});
        setGameFolder({});
        QuickplayLevelContext::setSelection(0);
        std::error_code ec;
        if (!scratch_.empty())
            fs::remove_all(scratch_, ec);
    }
    void markDone(std::initializer_list<uint32_t> levels) {
        for (uint32_t l : levels)
            LevelsSequence::instance()->markDone(l);
    }
    size_t locks() const {
        size_t n = 0;
        for (size_t i = 0; i < quick->window()->widgetCount(); ++i)
            n += quick->window()->widget(i)->id() == GameStateQuickPlay::kLockIcon;
        return n;
    }
    uint32_t records() const { return LevelsDatabase::instance()->count(); }

    // The clock and the window are handed to the manager when it is built, so they are declared
    // ahead of it and outlive it.
    FakeClock clock;
    FakeShellWindow window;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<SoundManager> sound;
    FakeMixer* mixer = nullptr;
    std::unique_ptr<GameManager> manager;
    GameStateQuickPlay* quick = nullptr;
    std::vector<std::string> journal;
    std::vector<uint32_t> started;
    fs::path scratch_, previews_;
};

// What the cache finds before the first visit, and whether it must say it re-rendered.
TEST_F(QuickPlayTest, PreviewCacheRendersWhatItCannotUseAndKeepsWhatItCan) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        bool reportsBadFile;
    };
    // A header that claims a picture of 40000 x 40000 pixels in a file of 33 bytes.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x9c\x40\0\0\x9c\x40\x08\x06\0\0\0\0\0\0\0", 33);
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, false},
        {"truncated", [](const fs::path& p) { writeBytes(p, readBytes(p).substr(0, 60)); }, true},
        {"wrong size", [&](const fs::path& p) { writeBytes(p, huge); }, true},
        {"not a picture", [](const fs::path& p) { writeBytes(p, "hello"); }, true},
    };
    ASSERT_TRUE(LoadLevelPreview(manager->services().screens(), 0, 3)); // a good file to cut
    const fs::path file = previewPath(manager->services().appDataFolder(), 3);
    ASSERT_EQ(file.filename(), "level004.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "missing")
            fs::remove(file);
        else
            c.prepare(file);
        manager->services().contentProvider().loadTexture(kPreviewTextureBase + 1,
                                                          u"none"); // forget what slot 1 held
        log->clear();
        EXPECT_TRUE(LoadLevelPreview(manager->services().screens(), 1, 3));
        EXPECT_EQ(log->has(u"trying to render it and resave", LogCapture::Match::Part), c.reportsBadFile);
        EXPECT_EQ(pngSize(readBytes(file)), std::make_pair(kPreviewWidth, kPreviewHeight));
        const TextureHandle* t = manager->services().contentProvider().texture(kPreviewTextureBase + 1);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), fromUtf8(file.string()));
    }
    // The same file again in the same slot is neither read nor rendered.
    const auto stamp = fs::last_write_time(file);
    log->clear();
    EXPECT_TRUE(LoadLevelPreview(manager->services().screens(), 1, 3));
    EXPECT_TRUE(log->lines().empty());
    EXPECT_EQ(fs::last_write_time(file), stamp);
}

TEST_F(QuickPlayTest, AFolderThatCannotBeMadeLeavesEverySlotWithItsFallback) {
    writeBytes(previews_, "a file where the folder should be");
    markDone({0, 1, 2, 3, 4, 5});
    quick->activate(nullptr);
    EXPECT_TRUE(log->has(u"LoadLevelPreview() - failed to create folder", LogCapture::Match::Part));
    for (uint32_t s = 0; s < GameStateQuickPlay::kSlots; ++s) {
        EXPECT_FALSE(quick->slotHasPreview(s)) << s;
    }
    quick->update(0.1f);
    quick->deactivate(nullptr);
}

TEST_F(QuickPlayTest, AFailedSaveLeavesNoFileAndTheFallbackPicture) {
    fs::create_directories(previews_);
    // A folder in the file's place: the picture renders but cannot be written.
    fs::create_directories(previewPath(manager->services().appDataFolder(), 0));
    EXPECT_FALSE(LoadLevelPreview(manager->services().screens(), 0, 0));
    EXPECT_TRUE(log->has(u"saving render target texture to file", LogCapture::Match::Part));
    quick->activate(nullptr);
    EXPECT_FALSE(quick->slotHasPreview(0));
    EXPECT_TRUE(quick->slotHasPreview(1));
    quick->deactivate(nullptr);
    for (const auto& entry : fs::directory_iterator(previews_)) {
        EXPECT_TRUE(entry.path().extension() == ".png") << entry.path();
    }
}

// Whole pages only: a level past the last full page is never offered.
TEST_F(QuickPlayTest, PageCountIsRecordsOverSix) {
    // The division rounds down: 11 records give one page, and 100 give 16 pages covering levels 0
    // to 95, with the last four left out.
    const std::pair<uint32_t, uint32_t> table[] = {{0, 0},  {5, 0},   {6, 1},   {11, 1},
                                                   {12, 2}, {60, 10}, {100, 16}};
    for (auto [recordCount, pages] : table) {
        EXPECT_EQ(GameStateQuickPlay::pagesFor(recordCount), pages) << recordCount;
    }
    quick->activate(nullptr);
    EXPECT_EQ(quick->pageCount(), records() / 6);
    quick->deactivate(nullptr);
}

TEST_F(QuickPlayTest, LocksFollowTheLevelsWonOnEveryPage) {
    // Levels 0, 2 and 3 are slots of page 0, leaving slots 1, 4 and 5 locked. Level 7 is slot 1 of
    // page 1.
    markDone({0, 2, 3, 7});
    quick->activate(nullptr);
    const bool lockedPage0[] = {false, true, false, false, true, true};
    for (uint32_t s = 0; s < 6; ++s) {
        EXPECT_EQ(quick->slotLocked(s), lockedPage0[s]) << s;
    }
    quick->update(0.0f);
    EXPECT_EQ(locks(), 3u);
    // Slot 0 is selected after opening, and its level 0 is won.
    EXPECT_TRUE(quick->playableLookShown());
    quick->onClick(GameStateQuickPlay::kNextButton);
    quick->update(0.0f);
    EXPECT_EQ(quick->page(), 1u);
    EXPECT_EQ(locks(), 5u); // only level 7 of 6..11 is won
    // Slot 0 shows level 6, which is locked: play does nothing and the look says so.
    EXPECT_FALSE(quick->playableLookShown());
    quick->onClick(GameStateQuickPlay::kPlayButton);
    // Double clicks come as window coordinates, so the slot's own corner is used as the point to
    // hit.
    quick->onDoubleClick(int(GameStateQuickPlay::kSlotX[0]), int(GameStateQuickPlay::kSlotY[0]));
    EXPECT_TRUE(started.empty());
    // Slot 1 on page 1 is level 1 * 6 + 1 = 7, which is won: the double click both selects the
    // slot and starts the level.
    quick->onDoubleClick(int(GameStateQuickPlay::kSlotX[1]), int(GameStateQuickPlay::kSlotY[1]));
    EXPECT_EQ(quick->selectedSlot(), 1u);
    EXPECT_EQ(started, std::vector<uint32_t>{7});
    quick->deactivate(nullptr);
}

TEST_F(QuickPlayTest, ControllerStepsDownTheSlotsAndSelectsOne) {
    quick->activate(nullptr);
    std::vector<PointerPoint> targets;
    quick->pointerTargets(targets);
    for (uint32_t s = 0; s < GameStateQuickPlay::kSlots; ++s) {
        const PointerPoint slot{int(GameStateQuickPlay::kSlotX[s]), int(GameStateQuickPlay::kSlotY[s])};
        EXPECT_NE(std::find_if(targets.begin(), targets.end(),
                               [&](const PointerPoint& p) { return p.x == slot.x && p.y == slot.y; }),
                  targets.end())
            << "slot " << s;
    }
    // Down from the first slot is the second; pressed there, it is selected.
    PointerPoint to;
    ASSERT_TRUE(stepTarget({int(GameStateQuickPlay::kSlotX[0]), int(GameStateQuickPlay::kSlotY[0])}, 0, 1,
                           targets, to));
    EXPECT_EQ(to.x, int(GameStateQuickPlay::kSlotX[1]));
    EXPECT_EQ(to.y, int(GameStateQuickPlay::kSlotY[1]));
    quick->onLButtonDown(to.x, to.y);
    quick->onLButtonUp(to.x, to.y);
    EXPECT_EQ(quick->selectedSlot(), 1u);
    quick->deactivate(nullptr);
}

// The page buttons stop at the ends, and there they look disabled: the player sees
// that they would do nothing.
TEST_F(QuickPlayTest, PageButtonsStopAtBothEndsAndLookDisabledThere) {
    quick->activate(nullptr);
    const uint32_t last = quick->pageCount() - 1;
    ASSERT_GE(last, 2u);
    using Q = GameStateQuickPlay;
    const auto buttons = [&] {
        return std::pair{quick->pageButtonEnabled(Q::kPreviousButton),
                         quick->pageButtonEnabled(Q::kNextButton)};
    };
    struct Step {
        int32_t click;
        uint32_t page;
        bool previous, next;
    };
    const Step steps[] = {
        {0, 0, false, true},                  // first page as opened
        {Q::kPreviousButton, 0, false, true}, // nothing before the first page
        {Q::kNextButton, 1, true, true},      //
        {Q::kPreviousButton, 0, false, true}, //
    };
    for (const Step& step : steps) {
        if (step.click)
            quick->onClick(step.click);
        EXPECT_EQ(quick->page(), step.page) << step.click;
        EXPECT_EQ(buttons(), std::pair(step.previous, step.next)) << "page " << quick->page();
    }
    for (uint32_t i = 0; i < last + 3; ++i)
        quick->onClick(Q::kNextButton);
    EXPECT_EQ(quick->page(), last);
    EXPECT_EQ(buttons(), std::pair(true, false));
    const std::u16string text = quick->pageText();
    const std::u16string tail = formatU16(u"%u/%u", last + 1, last + 1);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // A disabled button is drawn faint and grey, not in its usual colours.
    const auto* next = dynamic_cast<const mGUIButtonEx*>(quick->window()->findWidget(Q::kNextButton));
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->enabled());
    const uint32_t dim = mGUIButtonEx::disabledColour(0xFFFFFFFFu);
    EXPECT_LE(dim >> 24, 0xA0u);
    EXPECT_LE(dim & 0xFFu, 0xA0u);
    quick->deactivate(nullptr);

    // Opened on the last page (the remembered level), Next is disabled at once.
    QuickplayLevelContext::setSelection(int32_t(last * 6));
    quick->activate(nullptr);
    EXPECT_EQ(buttons(), std::pair(true, false));
    quick->deactivate(nullptr);
}

// The locked quick play names how many adventure levels are still to win, and keeps
// "Quick Play" on one line of the message box.
TEST_F(QuickPlayTest, LockedMessageCountsTheLevelsStillToWin) {
    constexpr uint32_t kBoxWrap = 26; // the main menu's message box
    struct Case {
        uint32_t won;
        const char16_t* count;
    };
    const Case cases[] = {{0, u"Win 10 more"}, {3, u"Win 7 more"}, {8, u"Win 2 more"}, {9, u"Win one more"}};
    for (const Case& c : cases) {
        const std::u16string text = GameStateQuickPlay::lockedMessage(c.won);
        EXPECT_EQ(text.rfind(c.count, 0), 0u) << toUtf8(text);
        EXPECT_EQ(text.find(u'$'), std::u16string::npos) << toUtf8(text);
        bool whole = false;
        for (const std::u16string& line : wrapLines(text, kBoxWrap)) {
            EXPECT_LE(line.size(), kBoxWrap) << toUtf8(line);
            EXPECT_NE(line.size() >= 5 ? line.substr(line.size() - 5) : line, u"Quick") << toUtf8(text);
            whole = whole || line.find(u"Quick Play.") != std::u16string::npos;
        }
        EXPECT_TRUE(whole) << toUtf8(text);
    }
}

// A value row's label too long for the room before its first number (a word of another
// language) ends a gap left of that number instead of running into it.
TEST_F(QuickPlayTest, ALongValueRowLabelEndsBeforeItsFirstNumber) {
    LevelResultsDialog dialog(nullptr);
    dialog.valueRow(u"A label much longer than the room:", ResourceSet{{246, 0, 7, 1000, 3}});
    std::unique_ptr<GUIWindow> w = dialog.finish();
    const mGUIStaticText* label = nullptr;
    const mGUIStaticText* first = nullptr;
    for (size_t i = 0; i < w->widgetCount(); ++i)
        if (auto* t = dynamic_cast<mGUIStaticText*>(w->widget(i))) {
            if (t->text() == u"246")
                first = t;
            else if (t->text().size() > 20)
                label = t;
        }
    ASSERT_NE(label, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_LT(label->left(), int(LevelResultsDialog::kLabelLeft));
    EXPECT_LE(label->right() + 6, first->left());
    EXPECT_GE(label->right() + 10, first->left());
}

// The results dialogs' columns, by the widgets' boxes: every label starts on one x,
// every number of a line ends on one x (while it counts and when it is done), an icon
// follows its number, and the numbers under the resource icons and the "Best:" values
// below them end on the same per-resource column.
TEST_F(QuickPlayTest, ResultsNumbersEndOnOneColumnAndUnderTheirIcons) {
    using D = LevelResultsDialog;
    LevelResultsDialog dialog(nullptr);
    dialog.line(u"Your time:", u"0:26");
    dialog.countingLine(u"Time bonus:", 274, 113);
    dialog.countingLine(u"Longest chain:", 9);
    dialog.line(u"Best:", u"7 Tilly Marigold");
    const ResourceSet totals{{699, 1, 48, 0, 12345}};
    const ResourceSet best{{246, 0, 7, 1000, 3}};
    dialog.resourceRow(totals);
    dialog.valueRow(u"Best:", best);
    std::unique_ptr<GUIWindow> w = dialog.finish();

    std::vector<mGUIStaticText*> texts;
    std::vector<mGUIScorePoints*> numbers;
    std::vector<mGUIWidget*> all;
    for (size_t i = 0; i < w->widgetCount(); ++i) {
        mGUIWidget* widget = w->widget(i);
        all.push_back(widget);
        if (auto* t = dynamic_cast<mGUIStaticText*>(widget))
            texts.push_back(t);
        if (auto* n = dynamic_cast<mGUIScorePoints*>(widget))
            numbers.push_back(n);
    }
    auto text = [&](std::u16string_view s, size_t nth = 0) -> mGUIStaticText* {
        for (mGUIStaticText* t : texts)
            if (t->text() == s && nth-- == 0)
                return t;
        ADD_FAILURE() << "no text " << toUtf8(std::u16string(s));
        return texts.front();
    };
    const int labelLeft = int(D::kLabelLeft), numberRight = int(D::kNumberRight);
    for (const char16_t* label : {u"Your time:", u"Time bonus:", u"Longest chain:", u"Best:"})
        EXPECT_EQ(text(label)->left(), labelLeft) << toUtf8(label);
    EXPECT_EQ(text(u"Best:", 1)->left(), labelLeft) << "the resource row's Best: lines up with the labels";
    for (const char16_t* value : {u"0:26", u"7 Tilly Marigold"})
        EXPECT_EQ(text(value)->right(), numberRight) << toUtf8(value);
    ASSERT_EQ(numbers.size(), 2u + ResourceKindCount);
    // Counting from 0 and done: the right edge stays.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(numbers[0]->right(), numberRight) << "pass " << pass;
        EXPECT_EQ(numbers[1]->right(), numberRight) << "pass " << pass;
        for (uint32_t k = 0; k < ResourceKindCount; ++k)
            EXPECT_EQ(numbers[2 + k]->right(), int(std::lround(D::resourceColumnRight(k))))
                << "resource " << k << " pass " << pass;
        for (mGUIScorePoints* n : numbers)
            n->finish();
    }
    EXPECT_GT(numbers[0]->right() - numbers[0]->left(), 15) << "274 drawn at its full width";
    for (uint32_t k = 0; k < ResourceKindCount; ++k)
        EXPECT_EQ(text(formatU16(u"%u", best[k]))->right(), int(std::lround(D::resourceColumnRight(k)))) << k;
    // The bonus icon sits right after its number, clear of it.
    const mGUIWidget* icon = nullptr;
    for (size_t i = 0; i + 1 < all.size(); ++i)
        if (all[i + 1] == numbers[0])
            icon = all[i];
    ASSERT_NE(icon, nullptr);
    EXPECT_GE(icon->left(), numberRight);
    EXPECT_LE(icon->left(), numberRight + 10);
}

// The editor's test play reports the time it took, under its own title, and quick
// play's results do not speak of the adventure's day.
TEST_F(QuickPlayTest, TestPlayAndQuickPlayResultsSayWhatTheirNumbersAre) {
    const LevelRecord& record = *LevelsDatabase::instance()->record(0);
    ASSERT_GT(record.time, 17u);
    auto texts = [](GUIWindow& w) {
        std::vector<std::u16string> out;
        for (size_t i = 0; i < w.widgetCount(); ++i) {
            if (auto* t = dynamic_cast<mGUIStaticText*>(w.widget(i)))
                out.push_back(t->text());
            if (auto* t = dynamic_cast<mGUIStaticTextML*>(w.widget(i)))
                out.push_back(t->text());
        }
        return out;
    };
    auto has = [](const std::vector<std::u16string>& all, std::u16string_view s) {
        return std::find(all.begin(), all.end(), s) != all.end();
    };
    EditorLevelContext test(*manager, manager->services().screens(), 0);
    test.storeProgress(float(record.time) - 17.0f + 0.4f, 0, false); // 17 s used
    test.levelCompleted();
    std::unique_ptr<GUIWindow> editor = test.createResultsDialog();
    ASSERT_NE(editor, nullptr);
    const auto shown = texts(*editor);
    EXPECT_TRUE(has(shown, u"Test play complete!"));
    EXPECT_TRUE(has(shown, u"Time used: 0:17"));
    EXPECT_FALSE(has(shown, u"Day complete!"));

    QuickplayLevelContext quick(*manager, manager->services().screens(), 0);
    quick.storeProgress(float(record.time) - 17.0f, 3, false);
    std::unique_ptr<GUIWindow> results = quick.createResultsDialog();
    ASSERT_NE(results, nullptr);
    const auto quickShown = texts(*results);
    EXPECT_TRUE(has(quickShown, u"Collected in this level:"));
    EXPECT_FALSE(has(quickShown, u"Collected today:"));
}

TEST_F(QuickPlayTest, OpensOnTheRememberedLevelOnceAndEscapeLeaves) {
    QuickplayLevelContext::setSelection(13);
    quick->activate(nullptr);
    EXPECT_EQ(quick->page(), 2u);
    EXPECT_EQ(quick->selectedSlot(), 1u);
    EXPECT_EQ(QuickplayLevelContext::selection(), 0);
    quick->deactivate(nullptr);

    QuickplayLevelContext::setSelection(int32_t(records() / 6 * 6));
    quick->activate(nullptr);
    EXPECT_TRUE(log->has(u"invalid startup selected level index", LogCapture::Match::Part));
    EXPECT_EQ(quick->page(), 0u);
    EXPECT_EQ(quick->selectedSlot(), 0u);
    quick->deactivate(nullptr);

    ASSERT_TRUE(manager->host().switchState(GameStateId::GameStateQuickPlay));
    manager->collectRetired();
    quick->onKeyDown(27);
    EXPECT_EQ(manager->currentState(), quick) << "left inside its own key handler";
    manager->collectRetired();
    EXPECT_EQ(manager->currentState()->id(), GameStateId::GameStateMainMenu);
}

// Without the mouse: Tab and the arrows walk the six pictures (the glow follows the
// focus) and then the buttons; Enter plays the focused picture's level once it is won,
// and with nothing focused Enter presses Play.
TEST_F(QuickPlayTest, PicturesAndButtonsAreReachedAndPlayedFromTheKeyboard) {
    markDone({0, 2});
    quick->activate(nullptr);
    GUIWindow* w = quick->window();
    ASSERT_NE(w, nullptr);
    quick->onKeyDown(0x0D); // Enter: Play, on the remembered first picture
    EXPECT_EQ(started, (std::vector<uint32_t>{0}));
    struct Step {
        uint32_t key;
        int32_t focus;
        uint32_t selected;
    };
    using Q = GameStateQuickPlay;
    const Step steps[] =
        {
            {0x09, Q::kFirstSlotArea + 0, 0}, {0x28, Q::kFirstSlotArea + 1, 1}, // Tab, Down
            {0x28, Q::kFirstSlotArea + 2, 2}, {0x28, Q::kFirstSlotArea + 3, 3},
            {0x28, Q::kFirstSlotArea + 4, 4}, {0x28, Q::kFirstSlotArea + 5, 5},
            {0x28, Q::kMainMenuButton, 5}, // then the buttons; Previous does nothing on the
            {0x28, Q::kNextButton, 5},     // first page and is passed over
            {0x28, Q::kPlayButton, 5},        {0x28, Q::kFirstSlotArea + 0, 0}, // round again
        };
    for (const Step& s : steps) {
        quick->onKeyDown(s.key);
        ASSERT_NE(w->focus(), nullptr);
        EXPECT_EQ(w->focus()->id(), s.focus);
        EXPECT_EQ(quick->selectedSlot(), s.selected);
    }
    quick->onKeyDown(0x28);
    quick->onKeyDown(0x20); // Space on the second picture: not won, nothing starts
    quick->onKeyDown(0x28);
    quick->onKeyDown(0x0D); // Enter on the third: won
    EXPECT_EQ(started, (std::vector<uint32_t>{0, 2}));
    quick->deactivate(nullptr);
}

TEST_F(QuickPlayTest, HelpDialogPagesCycleAndTheCounterFollows) {
    GUIWindowStack stack;
    HelpDialog help;
    ASSERT_NE(help.open(stack, nullptr), nullptr);
    ASSERT_GT(help.tipCount(), 0u);
    EXPECT_GE(help.pageCount(), 3u);
    // Finds the widget anew at each call, so no pointer is held across a page change.
    auto counter = [&] {
        return static_cast<mGUIStaticText*>(help.window()->findWidget(HelpDialog::kCounterId))->text();
    };
    EXPECT_EQ(counter(), formatU16(u"1/%u", help.pageCount()));
    // Going back from the first page wraps to the last, and the counter shows it as "n/n".
    help.previousPage();
    EXPECT_EQ(help.page(), help.pageCount() - 1);
    EXPECT_EQ(counter(), formatU16(u"%u/%u", help.pageCount(), help.pageCount()));
    help.nextPage();
    EXPECT_EQ(help.page(), 0u);
    // Every page builds, and a page leaves nothing behind when the next replaces it.
    for (uint32_t p = 0; p < help.pageCount(); ++p) {
        stack.update(0.5f);
        help.nextPage();
        stack.update(0.0f);
        // Widgets of a page carry kPageIdBase plus the page number, so this looks for the page
        // just left. Adding pageCount before taking 1 away keeps the unsigned number from wrapping
        // at page 0: with 5 pages, (0 + 5 - 1) % 5 = 4.
        EXPECT_EQ(help.window()->findWidget(HelpDialog::kPageIdBase +
                                            int32_t((help.page() + help.pageCount() - 1) % help.pageCount())),
                  nullptr);
    }
    help.onClick(HelpDialog::kCloseButton);
    EXPECT_FALSE(help.isOpen());
    EXPECT_TRUE(stack.empty());
}

// The main menu and quick play share the menu music: only other screens start or stop it.
TEST_F(QuickPlayTest, MenuMusicCarriesOverFromAndToTheMainMenu) {
    GameState* menu = manager->findState(GameStateId::GameStateMainMenu);
    // Never added to the manager; it merely serves as the neighbouring state passed to activate
    // and deactivate.
    FakeState level(GameStateId::GameStateLevel, journal);
    struct Case {
        const char* name;
        GameState* from;
        GameState* to;
        size_t starts;
        size_t stops;
    };
    // Starts are counted over activate and stops over deactivate. Coming from the menu, the music
    // is already playing and must not start again; leaving for a level must stop it. With no
    // neighbour at all, entry starts the music and exit leaves it alone.
    const Case cases[] = {
        {"menu to menu", menu, menu, 0, 0},
        {"level to menu", &level, menu, 1, 0},
        {"menu to level", menu, &level, 0, 1},
        {"at start and at exit", nullptr, nullptr, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.from == menu)
            sound->startMenuMusic(); // the main menu's music is playing
        // The mixer's lists grow over all the rows, so differences are compared. They are taken
        // after the menu's own start above, which must not count.
        const size_t plays = mixer->plays.size(), stops = mixer->stoppedSamples.size();
        quick->activate(c.from);
        EXPECT_EQ(mixer->plays.size() - plays, c.starts);
        quick->deactivate(c.to);
        EXPECT_EQ(mixer->stoppedSamples.size() - stops, c.stops);
        // Comes after the stops are counted and leaves the next row in silence.
        sound->stopMusic();
    }
}

TEST_F(QuickPlayTest, IdleFramesAllocateNothing) {
    markDone({0, 1});
    quick->activate(nullptr);
    // One second of warm-up frames, so that buffers filled on first use are allocated before the
    // counter exists.
    for (int i = 0; i < 70; ++i)
        quick->update(1.0f / 70.0f);
    AllocationCounter counter;
    for (int i = 0; i < 70; ++i)
        quick->update(1.0f / 70.0f);
    EXPECT_EQ(counter.count(), 0);
    quick->deactivate(nullptr);
}

// The widgets of the page on show, of one kind.
template <class W> std::vector<W*> pageWidgets(const HelpDialog& help) {
    // The cast picks the kind of widget and the id picks the page. The pointers belong to the
    // window and must not be used once the page has been replaced.
    std::vector<W*> out;
    GUIWindow* w = help.window();
    for (size_t i = 0; i < w->widgetCount(); ++i)
        if (auto* x = dynamic_cast<W*>(w->widget(i));
            x && x->id() == HelpDialog::kPageIdBase + int32_t(help.page()))
            out.push_back(x);
    return out;
}

TEST_F(QuickPlayTest, DemonstrationsStartApartAndEachCycleMovesTheColourOn) {
    // The different starting colours are checked for eight fresh dialogs; the long run through the
    // cycles is done in the first round alone.
    for (int round = 0; round < 8; ++round) {
        GUIWindowStack stack;
        HelpDialog help;
        help.open(stack, nullptr);
        stack.update(0.0f);
        const auto chains = pageWidgets<SampleChainBuilder>(help);
        ASSERT_EQ(chains.size(), 2u);
        EXPECT_NE(chains[0]->colour(), chains[1]->colour());
        if (round > 0)
            continue;
        // Drag first: the chain fills, explodes, returns in the next colour, and the
        // next round clicks.
        SampleChainBuilder& a = *chains[0];
        const uint32_t first = a.colour();
        ASSERT_TRUE(a.dragMode());
        // Simulated seconds, carried on through both waiting loops. The limits of 20 and 60 end a
        // loop whose colour never changes, so the checks after it fail instead of the test
        // hanging.
        float t = 0.0f;
        bool hidden = false;
        while (a.colour() == first && t < 20.0f) {
            stack.update(0.02f);
            t += 0.02f;
        }
        // There are seven colours, so colour 6 is followed by colour 0.
        EXPECT_EQ(a.colour(), (first + 1) % 7);
        EXPECT_FALSE(a.dragMode());
        // The colour changes before the spheres are back. These three seconds must contain a
        // hidden moment and end with the spheres visible.
        for (float u = 0.0f; u < 3.0f; u += 0.02f) {
            stack.update(0.02f);
            hidden = hidden || a.spheresHidden();
        }
        EXPECT_TRUE(hidden);
        EXPECT_FALSE(a.spheresHidden());
        // A click round comes back to the drag mode one colour further on.
        while (a.colour() == (first + 1) % 7 && t < 60.0f) {
            stack.update(0.02f);
            t += 0.02f;
        }
        EXPECT_EQ(a.colour(), (first + 2) % 7);
        EXPECT_TRUE(a.dragMode());
    }
}

// Text boxes are characters x the width of glyph 87, an average character: on every page
// each line stays inside the dialog's frame and within a few characters of its box.
TEST_F(QuickPlayTest, HelpTextsStayInsideTheDialog) {
    GUIWindowStack stack;
    HelpDialog help;
    help.open(stack, nullptr);
    for (uint32_t p = 0; p < help.pageCount(); ++p) {
        stack.update(0.0f);
        for (mGUIStaticTextML* t : pageWidgets<mGUIStaticTextML>(help)) {
            // Lines start at the box's left edge and run as far as their advances.
            for (size_t i = 0; i < t->lineCount(); ++i) {
                const float right = float(t->left()) + t->line(i).width();
                SCOPED_TRACE(testing::Message() << "page " << p << " line " << i);
                EXPECT_GE(t->left(), 40);
                EXPECT_LE(right, 760.0f);
                // A line may pass its box by up to 40, but the frame's limit still holds: a box
                // ending at 700 allows 740, and one ending at 740 allows 760.
                EXPECT_LE(right, float(t->right()) + 40.0f);
            }
            EXPECT_LE(t->bottom(), 505);
        }
        help.nextPage();
    }
}

} // namespace
} // namespace lv::test
