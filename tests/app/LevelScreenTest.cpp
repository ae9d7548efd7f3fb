// The level screen and its contexts on the built game's content, with a device that
// records nothing: the panel, the clock and its alert, the pause, the menu and its
// dialogs clicked as a player clicks them, and the saved games of interrupted levels.
#include "AppFakes.h"
#include "support/AllocationCounter.h"

#include "audio/FakeMixer.h"

#include "app/BoardStateFile.h"
#include "app/FullscreenDefault.h"
#include "app/GameCursor.h"
#include "audio/SoundManager.h"
#include "board/Ball.h"
#include "board/BoardArt.h"
#include "board/BoardBot.h"
#include "board/BoardSoundSink.h"
#include "board/BoardTypes.h"
#include "board/Bonus.h"
#include "board/ChainBuilder.h"
#include "board/MoneyManager.h"
#include "board/RewardRegistry.h"
#include "board/SceneManager.h"
#include "contexts/AdventureLevelContext.h"
#include "contexts/EditorLevelContext.h"
#include "contexts/LevelContext.h"
#include "contexts/Profiler.h"
#include "contexts/QuickplayLevelContext.h"
#include "contexts/SavedGames.h"
#include "data/GameSettings.h"
#include "data/Language.h"
#include "data/MemoryStream.h"
#include "data/Titles.h"
#include "graphics/Font.h"
#include "graphics/FrameGrid.h"
#include "graphics/GameContentProvider.h"
#include "graphics/ParticleEmitter.h"
#include "graphics/ParticleSystem.h"
#include "graphics/Renderer.h"
#include "graphics/SpriteRenderer.h"
#include "graphics/Surface.h"
#include "graphics/TextMesh.h"
#include "graphics/TextureHandle.h"
#include "graphics/WindowShine.h"
#include "land/AdventureDay.h"
#include "land/BuildingManager.h"
#include "land/LandCanvas.h"
#include "land/LandTypes.h"
#include "levels/LevelsDatabase.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "screens/dialogs/CreditsDialog.h"
#include "screens/dialogs/OptionsDialog.h"
#include "screens/dialogs/QuestionBox.h"
#include "screens/level/GameStateLevel.h"
#include "screens/level/LevelMenuDialog.h"
#include "screens/level/TimerTube.h"
#include "screens/level/TutorialWidgetView.h"
#include "testing/FakeDeviceBackend.h"
#include "tutorial/TutorialManager.h"
#include "ui/GUIWindow.h"
#include "ui/HelpDialog.h"
#include "ui/UiResources.h"
#include "ui/mGUICheckbox.h"
#include "ui/mGUIParticleSystem.h"
#include "ui/mGUIStaticSprite.h"
#include "ui/mGUIStaticText.h"
#include "ui/mGUIStaticTextML.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

// Drives the level screen the way a window does: the fixture builds a whole game manager on a fake
// device, and the tests start a level context through its host, run frames of a seventieth of a
// second and click at screen points. They then read the result back from the screen, the wallet,
// the land and the saved game files. The click and frame helpers end each event with
// collectRetired, so what an event replaced is gone before the next one. The wallet, the tutorials
// and the settings are reached through shared instances, so the order in which the fixture builds
// and drops things matters.
constexpr float kStep = 1.0f / 70.0f;
// Windows virtual key codes, the numbering onKeyDown takes. The tests write other keys in the same
// numbering: 0x1B is Escape, 0x0D Enter, 0x09 Tab, 0x20 Space and 0x26 the Up arrow.
constexpr uint32_t kF3 = 0x72, kF4 = 0x73;

// Takes the place of the board's sound output. It makes no sound and keeps the name of each effect
// played, so that a test can count the ticks of the low-time alert.
class SoundLog final : public BoardSoundSink {
public:
    // The effect's value is the index into kSoundEffectNames, so the enum and the table must keep
    // the same order. The name is turned into UTF-8 to let tests ask for a plain string such as
    // "time_2".
    void play(SoundEffect e) override { played.push_back(toUtf8(kSoundEffectNames[uint32_t(e)])); }
    void stop(SoundEffect) override {}
    uint32_t lengthMs(SoundEffect) override { return 0; }
    // Counts over everything played since the fixture was made. Nothing clears the list, so a test
    // expects running totals: 1 after the first tick, 2 after the second.
    size_t count(const std::string& name) const {
        return size_t(std::count(played.begin(), played.end(), name));
    }
    std::vector<std::string> played;
};

// Reads the waiting tutorials from outside by letting the manager write its level block into
// memory, the same block a saved game test feeds it through readLevelBlock, and cutting the ids
// out of it.
std::vector<uint32_t> tutorialQueue() {
    MemoryStream block;
    TutorialManager::instance()->writeLevelBlock(block);
    // The block opens with a four-byte count and holds four bytes for each id, so 12 bytes give
    // (12 - 4) / 4 = 2 ids. The count itself is not read; the length of the block decides.
    std::vector<uint32_t> ids((block.bytes().size() - 4) / 4);
    // An empty vector may hand out a null data pointer, which memcpy must not be given even for
    // zero bytes.
    if (!ids.empty())
        std::memcpy(ids.data(), block.bytes().data() + 4, ids.size() * 4);
    return ids;
}

// The fixture of nearly every test here: a game manager with the real level state and fake states
// for the screens a level is left to. Tests start a level with startQuickplay or through the host,
// and then use frames and click to move it on.
class LevelScreenTest : public ::testing::Test {
protected:
    // The order counts: folders first, because the manager reads its content from them, then the
    // manager, and then the wallet, the tutorials and the states, which need the manager's
    // services.
    void SetUp() override {
        const fs::path game = LV_GAME_DIR;
        // Without the built content there is nothing to test. The skip leaves SetUp at once, but
        // GoogleTest still runs TearDown, which therefore has to cope with members that were not
        // filled yet.
        if (!fs::exists(game / "gfx" / "interface") || !fs::exists(game / "system" / "levels")) {
            GTEST_SKIP() << "the game content is not built";
        }
        setGameFolder(game);
        // mkdtemp replaces the six X's in place, so it needs a writable string, and saves_ takes
        // the path after the call. Each test gets a folder of its own and so begins with no saved
        // games.
        std::string pattern = (fs::temp_directory_path() / "lv-level-screen-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        saves_ = pattern;
        setSavedGameFolder(saves_);
        // Captures the log for the length of the test. TearDown drops it after the manager, so
        // lines written while the manager shuts down are captured too.
        quiet_ = std::make_unique<LogCapture>();
        auto backend = std::make_unique<FakeDeviceBackend>();
        // A recording device would keep every draw call and its vertices. That would grow without
        // end over thousands of frames and upset the tests that count allocations, so a test that
        // needs the calls switches recording on for a single step.
        backend->recording = false;
        manager = std::make_unique<GameManager>(window, clock, ServicesConfig{.device = std::move(backend)});
        // The renderer is set up in a window whatever the platform's default is, and the default
        // is put back afterwards. The options test relies on this when it expects the fullscreen
        // box to start unticked.
        const bool fullscreen = fullscreenDefault();
        setFullscreenDefault(false);
        ASSERT_TRUE(manager->setupRenderer());
        setFullscreenDefault(fullscreen);
        money = MoneyManager::instance();
        money->setUnlockedKinds(5);
        // Built with the manager's settings and titles, so it has to come after the manager. The
        // screen and the tests find it through TutorialManager::instance().
        tutorials = std::make_unique<TutorialManager>(
            TutorialServices{manager->services().settings(), manager->services().titles()});
        auto state = std::make_unique<GameStateLevel>(*manager, manager->services().screens());
        // Taken before the state moves into the manager, which owns it from then on. The pointer
        // is good until TearDown resets the manager.
        level = state.get();
        // Has to be set before a level starts, because the board is built with the sink the screen
        // holds at that moment.
        level->setSoundSink(&sounds);
        manager->addState(std::move(state));
        for (GameStateId id : {GameStateId::GameStateLevelEditor, GameStateId::GameStateMainMenu,
                               GameStateId::GameStateQuickPlay}) {
            auto other = std::make_unique<FakeState>(id, journal);
            manager->addState(std::move(other));
        }
        // The pictures on this thread; the land's are not all in the pack yet, and the
        // loader's verdict on them would stop the frame loop.
        manager->postInitialize();
        manager->services().contentProvider().loadAll();
    }
    // The game's own land, the one its adventure levels end the day of.
    BuildingManager& gameLand() {
        BuildingManager* land = manager->services().buildings();
        // ASSERT_NE returns from its function without a value, which a function returning a
        // reference cannot do, so the check is an EXPECT.
        EXPECT_NE(land, nullptr);
        return *land;
    }
    // The manager goes first: it owns the level state, which may still use the tutorials, the
    // sound log and the wallet while it is destroyed. The folders are reset last, once nothing is
    // left that could read or write there.
    void TearDown() override {
        manager.reset();
        tutorials.reset();
        money = nullptr;
        quiet_.reset();
        setSavedGameFolder({});
        setGameFolder({});
        // With an error code the removal reports a failure instead of throwing out of TearDown.
        // saves_ is empty when SetUp skipped the test, and then there is nothing to remove.
        std::error_code ec;
        if (!saves_.empty())
            fs::remove_all(saves_, ec);
    }

    // One frame as the frame loop runs it, with what it retired collected after.
    void frames(float seconds) {
        // Runs a frame as long as t is below the time asked for, so frames(kStep) is exactly one
        // frame, frames(0) is none and frames(1.0f) is about seventy. The state is asked for anew
        // in each round, since an update may switch to another screen.
        for (float t = 0.0f; t < seconds; t += kStep) {
            if (GameState* s = manager->currentState())
                s->update(kStep);
            manager->collectRetired();
        }
    }
    // Down and up at one point, each event followed by the collection the window does.
    void click(int x, int y) {
        // The move comes first, as with a real mouse, so the widgets know where the pointer is
        // when the button goes down.
        GameState* s = manager->currentState();
        ASSERT_NE(s, nullptr);
        s->onMouseMove(x, y);
        s->onLButtonDown(x, y);
        manager->collectRetired();
        // The press may already have switched the screen, so the release goes to whichever state
        // is current by then and not to the one that got the press.
        s = manager->currentState();
        ASSERT_NE(s, nullptr);
        s->onLButtonUp(x, y);
        manager->collectRetired();
    }
    // The panel's menu button, at its place in the 800 x 600 picture of the game. Opening the menu
    // also puts the board away.
    void clickMenuButton() { click(730, 573); }
    // A click on the middle of the widget with that id in the dialog on top.
    void clickInDialog(int32_t id) {
        // The widget is looked up at the time of the click, so this works on whichever dialog is
        // on top. A failing ASSERT leaves this helper and not the test that called it; a test that
        // depends on the click has to check its outcome.
        const GUIWindow* w = level->modalWindow();
        ASSERT_NE(w, nullptr);
        const mGUIWidget* widget = w->findWidget(id);
        ASSERT_NE(widget, nullptr) << id;
        click((widget->left() + widget->right()) / 2, (widget->top() + widget->bottom()) / 2);
    }
    // The board's spheres once they have all landed.
    LevelRecord landedBoard(size_t spheres) {
        // Spheres fall into place after a deal, so the board is saved again after each frame until
        // it holds enough of them. The wait ends after 400 frames, about 5.7 seconds, and returns
        // what it has, so a board that does not fill up fails the caller's comparison instead of
        // hanging.
        LevelRecord board;
        for (int i = 0; i < 400; ++i) {
            level->saveLiveBoard(board);
            if (board.spheres.size() >= spheres)
                break;
            frames(kStep);
        }
        return board;
    }
    // The move finder's best chain clicked in, until the level is won.
    void playToWin() {
        // Plays one chain a round, at most 200, and stops early when the level is won or lost. The
        // second of play before each move gives the replaced spheres time to land. It reports
        // nothing itself, so callers check won() afterwards.
        for (int moves = 0; moves < 200 && !level->won() && !level->levelOver(); ++moves) {
            frames(1.0f);
            // There is no scene while the board is put away; the round then just lets time pass.
            if (!level->scene())
                continue;
            // The links point at the scene's own spheres, so a plan holds for one move and is made
            // afresh in the next round. Adding 0.5 before the cast rounds to the nearest pixel:
            // 104.6 becomes 105. Clicking the last sphere a second time is what completes the
            // chain.
            const std::vector<ChainLink> plan = BoardBot::bestMove(*level->scene(), 400);
            for (const ChainLink& l : plan)
                click(int(l.ball->x() + 0.5f), int(l.ball->y() + 0.5f));
            if (!plan.empty())
                click(int(plan.back().ball->x() + 0.5f), int(plan.back().ball->y() + 0.5f));
        }
    }
    // Starts the level with that index in the levels database. It can also be called while another
    // level is running; the context that was replaced is collected here.
    void startQuickplay(int32_t index) {
        manager->host().startLevel(
            std::make_unique<QuickplayLevelContext>(*manager, manager->services().screens(), index));
        manager->collectRetired();
    }
    void setSetting(Setting s, int32_t value) { GameSettings::instance()->set(s, value); }

    // The manager is handed the clock and the window by reference, so both are declared before it
    // and outlive it.
    FakeClock clock;
    FakeShellWindow window;
    std::vector<std::string> journal;
    std::unique_ptr<GameManager> manager;
    MoneyManager* money = nullptr; // the game's wallet
    std::unique_ptr<TutorialManager> tutorials;
    GameStateLevel* level = nullptr;
    // The level and its board keep a pointer to this log. It is declared after the manager and
    // would be destroyed before it, so it matters that TearDown resets the manager first.
    SoundLog sounds;
    fs::path saves_;
    std::unique_ptr<LogCapture> quiet_;
};

// Covers both sides of the rounding: 59.4 stays 0:59, 59.6 becomes 60 seconds and carries into the
// minutes as 1:00, and 61.5 goes up to 1:02. Negative time, which a clock can reach on its last
// step, reads as 0:00.
TEST(LevelScreenTime, PanelTimeIsRoundedToTheNearestSecond) {
    struct Case {
        float seconds;
        const char16_t* text;
    };
    for (const Case c : {Case{59.4f, u"0:59"}, Case{59.6f, u"1:00"}, Case{0.0f, u"0:00"},
                         Case{-3.0f, u"0:00"}, Case{61.5f, u"1:02"}, Case{600.0f, u"10:00"}}) {
        char16_t out[16];
        GameStateLevel::formatTime(c.seconds, out, 16);
        EXPECT_EQ(std::u16string(out), c.text) << c.seconds;
    }
}

// Works without the fixture, since only the state's own sink is looked at. A null given to
// setSoundSink stays null; it does not bring the default sink back.
TEST(LevelScreenSound, BoardSoundsGoToTheSoundManagerUnlessToldOtherwise) {
    FakeClock clock;
    FakeShellWindow window;
    GameManager manager(window, clock, ServicesConfig{.device = std::make_unique<FakeDeviceBackend>()});
    GameStateLevel level(manager, manager.services().screens());
    EXPECT_NE(level.soundSink(), nullptr);
    level.setSoundSink(nullptr);
    EXPECT_EQ(level.soundSink(), nullptr);
}

// The menu puts the scene away and Resume builds a new one, so the sink has to reach the board's
// environment twice. Checking the first board alone would not show a sink lost on the way back.
TEST_F(LevelScreenTest, BoardIsBuiltWithTheScreensSoundSink) {
    startQuickplay(3);
    ASSERT_NE(level->scene(), nullptr);
    EXPECT_EQ(level->scene()->environment().sound, &sounds);
    // The board that comes back after the menu hears the same sink.
    clickMenuButton();
    click(400, 183); // "Resume"
    ASSERT_NE(level->scene(), nullptr);
    EXPECT_EQ(level->scene()->environment().sound, &sounds);
}

// A sound manager on a recording mixer, registered before the game manager's own.
class LevelScreenMusicTest : public LevelScreenTest {
protected:
    // The game folder is set here already because the sound manager is initialised before the base
    // SetUp, which would set it too late.
    void SetUp() override {
        setGameFolder(LV_GAME_DIR);
        auto fake = std::make_unique<FakeMixer>();
        // Kept before the mixer moves into the sound manager. It is valid until TearDown resets
        // that manager.
        mixer = fake.get();
        sound = std::make_unique<SoundManager>(std::move(fake));
        sound->init();
        LevelScreenTest::SetUp();
    }
    // The game manager and its level go first, since they may still stop sounds while they are
    // destroyed; the sound manager and its mixer follow.
    void TearDown() override {
        LevelScreenTest::TearDown();
        sound.reset();
    }
    // Looped plays in the music group.
    size_t musicPlays() const {
        // Looks through the whole history of the mixer, finished plays included, so a test
        // compares the number before and after a step.
        return size_t(std::count_if(mixer->plays.begin(), mixer->plays.end(),
                                    [](const FakeMixer::Play& p) { return p.loop && p.group == 2; }));
    }
    FakeMixer* mixer = nullptr;
    std::unique_ptr<SoundManager> sound;
};

TEST_F(LevelScreenMusicTest, LevelPlaysItsMusicAndStopsItWhenLeft) {
    if (!sound->enabled())
        GTEST_SKIP() << "the sound manager did not start on the fake mixer";
    // Taken as a starting point, because other music may have been started before the level.
    const size_t before = musicPlays();
    startQuickplay(3);
    ASSERT_EQ(manager->currentState(), level);
    EXPECT_EQ(musicPlays(), before + 1);
    const size_t stops = mixer->stoppedSamples.size();
    clickMenuButton();
    click(400, 371); // "MainMenu"
    EXPECT_NE(manager->currentState(), level);
    // More than before rather than exactly one more: other sounds of the level may be stopped
    // along with its music.
    EXPECT_GT(mixer->stoppedSamples.size(), stops);
}

// The sliders run from 0 to 1 and the sound manager counts in percent, so 0.3 arrives as 30 and
// 0.7 as 70.
TEST_F(LevelScreenMusicTest, OptionSlidersSetTheVolumesThatSound) {
    if (!sound->enabled())
        GTEST_SKIP() << "the sound manager did not start on the fake mixer";
    startQuickplay(3);
    ASSERT_EQ(manager->currentState(), level);
    level->optionsDialog().onValueChanged(OptionsDialog::kMusicVolume, 0.3f);
    level->optionsDialog().onValueChanged(OptionsDialog::kSoundVolume, 0.7f);
    EXPECT_EQ(sound->musicVolume(), 30u);
    EXPECT_EQ(sound->soundVolume(), 70u);
    // Counted after both sliders have moved, so the one extra play can come only from the click
    // that stands for letting go of the slider.
    const size_t plays = mixer->plays.size();
    level->optionsDialog().onClick(OptionsDialog::kSoundVolume); // released: the test sound
    EXPECT_EQ(mixer->plays.size(), plays + 1);
}

// A player clicking around, also on spheres already in the chain and its first one, with
// the first level's lessons running: the screen must survive every order of clicks.
class RandomClicksTest : public LevelScreenTest, public ::testing::WithParamInterface<uint32_t> {};

// There is nothing to compare at the end but that a screen is still there: the test is about
// getting through. The loop also ends when the clicks lead out of the level or the time runs out.
TEST_P(RandomClicksTest, OnTheFirstLevelKeepTheScreenWhole) {
    manager->host().startLevel(
        std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
    manager->collectRetired();
    ASSERT_EQ(manager->currentState(), level);
    frames(3.0f);
    uint32_t state = GetParam();
    int clicks = 0;
    auto next = [&state] {
        // A linear congruential generator on 32 bits; the unsigned overflow is the modulo and is
        // well defined. The low bits of such a generator repeat after a few steps, so the lowest
        // eight are dropped before the value is used.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int i = 0; i < 1500 && manager->currentState() == level && !level->levelOver(); ++i) {
        SceneManager* scene = level->scene();
        // The board can be put away, or have no slots, between two clicks. Time then goes on for a
        // tenth of a second and the round counts towards the 1500 but not as a click.
        if (!scene || scene->slots().empty()) {
            frames(0.1f);
            continue;
        }
        const Ball* ball = scene->slots()[next() % scene->slots().size()];
        ++clicks;
        // A slot may be empty while its sphere is being replaced. With a sphere there, seven
        // clicks in eight go to it and the eighth goes to a random point; with an empty slot the
        // click is always at a random point.
        if (ball && next() % 8 != 0)
            click(int(ball->x()), int(ball->y()));
        else
            click(int(next() % 650), int(next() % 600));
        // One round in five also presses the right button, which drops the chain under
        // construction.
        if (next() % 5 == 0)
            level->onRButtonDown(10, 10);
        // Waits 0, 0.05, 0.1 or 0.15 seconds. With 0 no frame runs at all, so two clicks can
        // arrive within the same frame.
        frames(float(next() % 4) * 0.05f);
    }
    EXPECT_TRUE(manager->currentState() != nullptr);
    // Guards against a run that ended almost at once and so tested nothing.
    EXPECT_GT(clicks, 20);
}

// Each seed becomes a test with its own name, such as Seed12345, so that a failing run can be
// repeated alone with a test filter.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomClicksTest, ::testing::Values(1u, 7u, 12345u, 99u, 2024u, 31337u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST_F(LevelScreenTest, FirstLevelsHintIsShownThroughTheScreensView) {
    manager->host().startLevel(
        std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
    manager->collectRetired();
    ASSERT_EQ(manager->currentState(), level);
    ASSERT_EQ(manager->host().levelContext()->levelIndex(), 0);
    // Compared by address: the tutorials have to draw through the very view the running level
    // owns.
    EXPECT_EQ(&TutorialManager::instance()->view(), &level->hintView());
    // The first lesson shows its window once the deal has landed.
    frames(3.0f);
    EXPECT_TRUE(level->hintView().hintShown());
    EXPECT_EQ(level->hintView().missing(), 0u);
    // A window of widgets on the hint layer: the picture, the text and the arrow.
    const GUIWindow& window = level->hintView().window();
    EXPECT_EQ(window.layerBase(), TutorialWidgetView::kLayer);
    ASSERT_NE(level->hintView().picture(), nullptr);
    ASSERT_NE(level->hintView().text(), nullptr);
    EXPECT_GT(level->hintView().text()->lineCount(), 0u);
    // The hint takes no clicks: the screen never hands the mouse to its window.
    const mGUIStaticSprite* picture = level->hintView().picture();
    const int cx = (picture->left() + picture->right()) / 2, cy = (picture->top() + picture->bottom()) / 2;
    click(cx, cy);
    // A window that had taken the press would hold the mouse as its captured widget. Nothing
    // captured means the click on the hint's picture went past it.
    EXPECT_EQ(window.captured(), nullptr);
    {
        // The half second in between is about 35 frames with the hint on the screen, and none of
        // them may allocate.
        AllocationCounter counter;
        frames(0.5f);
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_TRUE(level->hintView().hintShown());
    // Other screens do not draw through the level's view.
    clickMenuButton();
    click(400, 371); // "MainMenu"
    // The level's view must be let go when the level is left, or the tutorials would go on drawing
    // on a screen that is no longer shown.
    EXPECT_NE(&TutorialManager::instance()->view(), &level->hintView());
}

TEST_F(LevelScreenTest, HelpFromTheMenuOpensTheHelpDialogAndClosesBackToTheMenu) {
    startQuickplay(3);
    frames(1.0f);
    clickMenuButton();
    click(400, 277); // "Help"
    GUIWindow* help = level->modalWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(level->helpDialog().isOpen());
    auto* counter = dynamic_cast<mGUIStaticText*>(help->findWidget(HelpDialog::kCounterId));
    ASSERT_NE(counter, nullptr);
    // Only the page number is compared, since the number of pages after the slash depends on the
    // content.
    EXPECT_EQ(counter->text().substr(0, 2), u"1/");
    // The Resume button belongs to the menu, so its absence shows that the window on top is the
    // help itself and not the menu still lying there.
    EXPECT_EQ(help->findWidget(LevelMenuDialog::kResume), nullptr);
    click(535, 530); // "button_next"
    EXPECT_EQ(level->helpDialog().page(), 1u);
    click(400, 530); // "button_close"
    EXPECT_FALSE(level->helpDialog().isOpen());
    ASSERT_NE(level->modalWindow(), nullptr);
    EXPECT_NE(level->modalWindow()->findWidget(LevelMenuDialog::kResume), nullptr);
    // Going from the menu to the help and back leaves the board put away throughout; it is Resume
    // that brings it back.
    EXPECT_TRUE(level->boardAway());
    click(400, 183); // "Resume"
    EXPECT_EQ(level->modalWindow(), nullptr);
    EXPECT_FALSE(level->boardAway());
}

// Which of the level's dialogs is open, by the buttons it holds.
std::string openDialog(const GameStateLevel& level) {
    const GUIWindow* w = level.modalWindow();
    if (!w)
        return "none";
    // The help is told by its window. The others are told by a button that each of them holds,
    // tried in the order of the table below, and the first one found gives the name.
    if (level.helpDialog().isOpen() && w == level.helpDialog().window())
        return "help";
    const std::pair<int32_t, const char*> kinds[] = {{LevelMenuDialog::kResume, "menu"},
                                                     {OptionsDialog::kClose, "options"},
                                                     {CreditsDialog::kClose, "credits"},
                                                     {QuestionBox::kFirst, "question"}};
    for (const auto& [id, name] : kinds)
        if (w->findWidget(id))
            return name;
    return "other";
}

// Every dialog of a level with its keys: Escape closes only the top-most one (the menu
// resumes the level), Enter presses its default button.
TEST_F(LevelScreenTest, EscapeClosesTheTopDialogEnterPressesItsDefault) {
    using L = GameStateLevel;
    using Menu = LevelMenuDialog;
    constexpr uint32_t kEsc = 0x1B, kEnter = 0x0D;
    // Not the id of a widget: the loop below checks for it before it treats the entry as a button.
    constexpr int32_t kRunOut = -1; // the clock runs out instead of a click
    // The entries of open are pressed one after another from the running level, then the key is
    // sent. after is the name openDialog has to give, and restarted tells whether the level must
    // have got a new context.
    struct Case {
        const char* name;
        std::vector<int32_t> open;
        uint32_t key;
        const char* after;
        bool restarted;
    };
    // Where a dialog closes to differs: the options and the restart question go straight to the
    // level, the credits go back to the options and the help goes back to the menu. Enter on the
    // restart question and on the try again dialog presses the button that restarts.
    const Case cases[] = {
        {"no dialog Esc", {}, kEsc, "menu", false},
        {"menu Esc", {L::kMenuButton}, kEsc, "none", false},
        {"menu Enter", {L::kMenuButton}, kEnter, "none", false},
        {"options Esc", {L::kMenuButton, Menu::kOptions}, kEsc, "none", false},
        {"options Enter", {L::kMenuButton, Menu::kOptions}, kEnter, "none", false},
        {"credits Esc", {L::kMenuButton, Menu::kOptions, OptionsDialog::kCredits}, kEsc, "options", false},
        {"help Esc", {L::kMenuButton, Menu::kHelp}, kEsc, "menu", false},
        {"help Enter", {L::kMenuButton, Menu::kHelp}, kEnter, "menu", false},
        {"restart Esc", {L::kMenuButton, Menu::kRestart}, kEsc, "none", false},
        {"restart Enter", {L::kMenuButton, Menu::kRestart}, kEnter, "none", true},
        {"try again Enter", {kRunOut}, kEnter, "none", true},
    };
    for (const Case& c : cases) {
        startQuickplay(3);
        frames(1.0f);
        // A restart makes a new context, so comparing this pointer afterwards tells a restarted
        // level from one that was only resumed.
        const LevelContext* before = manager->host().levelContext();
        for (int32_t id : c.open) {
            if (id == kRunOut) {
                // Less time than the tenth of a second that follows, so the clock is sure to run
                // out within these frames.
                level->setTimeLeft(0.05f);
                frames(0.1f);
            } else {
                // The panel's button, then the buttons of the dialog on top.
                if (id == L::kMenuButton)
                    level->onClick(id);
                else
                    clickInDialog(id);
                manager->collectRetired();
            }
        }
        level->onKeyDown(c.key);
        manager->collectRetired();
        ASSERT_EQ(manager->currentState(), level) << c.name;
        EXPECT_EQ(openDialog(*level), c.after) << c.name;
        EXPECT_EQ(manager->host().levelContext() != before, c.restarted) << c.name;
        // Closed to the level: the board is dealt again and the clock runs.
        if (std::string(c.after) == "none") {
            EXPECT_FALSE(level->boardAway()) << c.name;
            // Half a second of play must take time off the clock. A dialog that closed without
            // letting the level go on would leave it standing.
            const float t = level->timeLeft();
            frames(0.5f);
            EXPECT_LT(level->timeLeft(), t) << c.name;
        }
    }
}

TEST_F(LevelScreenTest, TheLevelsMenuAndOptionsWorkFromTheKeyboardAlone) {
    using Menu = LevelMenuDialog;
    startQuickplay(3);
    frames(1.0f);
    level->onKeyDown(0x1B);
    ASSERT_EQ(openDialog(*level), "menu");
    GUIWindow* menu = level->modalWindow();
    std::vector<int32_t> order;
    for (int i = 0; i < 5; ++i) {
        level->onKeyDown(0x09); // Tab
        ASSERT_NE(menu->focus(), nullptr);
        order.push_back(menu->focus()->id());
    }
    // Five presses of Tab end on the main menu button, so the three Up keys that follow reach
    // Options: Restart, Help, Options.
    EXPECT_EQ(order, (std::vector<int32_t>{Menu::kResume, Menu::kOptions, Menu::kHelp, Menu::kRestart,
                                           Menu::kMainMenu}));
    level->onKeyDown(0x26); // Up to Restart
    level->onKeyDown(0x26); // Help
    level->onKeyDown(0x26); // Options
    level->onKeyDown(0x20); // Space
    manager->collectRetired();
    ASSERT_EQ(openDialog(*level), "options");
    GUIWindow* options = level->modalWindow();
    // Tab to the quick cursor box and tick it.
    for (int i = 0; i < 8 && !(options->focus() && options->focus()->id() == OptionsDialog::kQuickCursor);
         ++i)
        level->onKeyDown(0x09);
    ASSERT_NE(options->focus(), nullptr);
    // Compared before and after rather than with a fixed value, so the test does not depend on
    // which cursor the game starts with.
    const bool quick = manager->cursor().isQuick();
    // With the focus on a box, Enter ticks the box and the dialog stays open. Had it pressed the
    // default button as well, the Escape that follows would have opened the menu, and the last
    // check would fail.
    level->onKeyDown(0x0D);
    EXPECT_NE(manager->cursor().isQuick(), quick);
    level->onKeyDown(0x1B);
    manager->collectRetired();
    EXPECT_EQ(openDialog(*level), "none");
}

TEST_F(LevelScreenTest, EnterOnTheResultsGoesOnAsTheirButtonDoes) {
    startQuickplay(3);
    frames(3.0f);
    playToWin();
    ASSERT_TRUE(level->won());
    // The setting is in milliseconds and frames takes seconds. The 0.2 seconds on top carry the
    // level past the moment the results appear; a delay of 1500 would give 1.7 seconds.
    frames(float(setting(Setting::LevelResults_AppearDelay)) / 1000.0f + 0.2f);
    ASSERT_NE(level->modalWindow(), nullptr);
    level->onKeyDown(0x0D);
    manager->collectRetired();
    EXPECT_EQ(manager->currentState(), manager->findState(GameStateId::GameStateQuickPlay));
    EXPECT_EQ(manager->host().levelContext(), nullptr);
}

TEST_F(LevelScreenTest, PanelShowsTheLevelsClockWalletAndRims) {
    startQuickplay(3);
    ASSERT_EQ(manager->currentState(), level);
    frames(0.1f);
    char16_t expected[16];
    // Formatted with the same function as the panel uses, so the test checks which time is shown;
    // the rounding has a test of its own.
    GameStateLevel::formatTime(level->timeLeft(), expected, 16);
    EXPECT_EQ(level->panelTimeText(), std::u16string(expected));
    EXPECT_LT(level->timeLeft(), level->totalTime());
    // Level 3 of the quick play is record 3 of the database, so the rims on the panel can be
    // counted from the record. Each comparison adds 0 or 1.
    const LevelRecord& record = *LevelsDatabase::instance()->record(3);
    uint32_t gold = 0, silver = 0;
    for (const BallRecord& b : record.spheres) {
        gold += b.rim == RimGold;
        silver += b.rim == RimSilver;
    }
    EXPECT_EQ(level->panelRims(false), int64_t(gold));
    // The argument true asks for the silver rims. A level without any shows -1 and not 0, which
    // keeps "this level has none" apart from "all of them are gone".
    EXPECT_EQ(level->panelRims(true), silver ? int64_t(silver) : -1);
    EXPECT_EQ(level->panelResource(0), 0);
    EXPECT_TRUE(manager->cursor().text().empty()) << "no chain, no counter";
}

// The tube shows whole texel rows of its full picture (a whole-texel rectangle is a plain
// copy for the device, a fractional one a slow geometry draw), the nearest to the time left.
TEST_F(LevelScreenTest, TimerTubeShowsWholeTexelRows) {
    const TextureFrame* full = gui::pictureFrame(uires::kTimerFull);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(full->texture, nullptr);
    // The picture's height in texels, from its share of the texture: v from 0.25 to 0.75 of a
    // texture 256 high gives 128 rows. The rounding takes away the small error of the division
    // that made v.
    const float rows = std::round((full->v1 - full->v0) * float(full->texture->height()));
    ASSERT_GT(rows, 10.0f);
    GUIWindow window(nullptr, 10);
    TimerTube& tube = window.add<TimerTube>(400.0f, 300.0f, uires::kTimerFull, uires::kTimerEmpty);
    ASSERT_NE(window.accepted(tube), nullptr);
    // Besides ordinary values this tries both ends and either side of half a row: 0.6 of a row has
    // to show one row and 0.4 of a row none. With 128 rows, 0.37 is 47.36 rows and shows 47.
    for (const float f : {0.37f, 0.5f, 0.999f, 0.6f / rows, 0.4f / rows, 0.0f, 1.0f}) {
        SCOPED_TRACE(f);
        tube.setFraction(f);
        const float shown = tube.shownFraction() * rows;
        EXPECT_NEAR(shown, std::round(shown), 1e-3f);
        // The nearest whole row is at most half a row away; the small rest allows for float error.
        EXPECT_LE(std::fabs(shown - f * rows), 0.5f + 1e-3f);
    }
}

TEST_F(LevelScreenTest, CursorCounterShowsOnlyWhileAChainIsBeingBuilt) {
    startQuickplay(3);
    frames(3.0f);
    auto counter = [&] { return toUtf8(manager->cursor().text()); };
    EXPECT_EQ(counter(), "");
    // Three spheres at the least, because the test needs a chain that can be completed.
    std::vector<ChainLink> plan = BoardBot::bestMove(*level->scene(), 400);
    ASSERT_GE(plan.size(), 3u);
    auto clickSphere = [&](const ChainLink& l) { click(int(l.ball->x() + 0.5f), int(l.ball->y() + 0.5f)); };
    clickSphere(plan[0]);
    EXPECT_EQ(counter(), "1");
    clickSphere(plan[1]);
    EXPECT_EQ(counter(), "2");
    // The right button drops the chain, and the counter has to go with it at once, without a frame
    // in between.
    level->onRButtonDown(300, 300); // dropped
    EXPECT_EQ(counter(), "");
    for (const ChainLink& l : plan)
        clickSphere(l);
    EXPECT_EQ(counter(), std::to_string(plan.size()));
    // Clicking the last sphere again completes the chain. The cursor shows the full length up to
    // this click and nothing after it.
    clickSphere(plan.back()); // completes it
    ASSERT_EQ(level->chain()->chainsCompleted(), 1u);
    EXPECT_EQ(counter(), "");
    frames(2.0f);
    level->onMouseMove(720, 300); // over the panel
    EXPECT_EQ(counter(), "");
    // A chain put away with the board is not counted when the board comes back.
    plan = BoardBot::bestMove(*level->scene(), 400);
    // The plan has been made anew, because the completed chain took the spheres of the first one
    // off the board.
    ASSERT_FALSE(plan.empty());
    clickSphere(plan[0]);
    EXPECT_EQ(counter(), "1");
    clickMenuButton();
    click(400, 183); // "Resume"
    EXPECT_FALSE(level->boardAway());
    EXPECT_EQ(counter(), "");
}

// Starts above the limit on purpose: 62 seconds less 1.9 leave 60.1, where nothing may sound yet,
// and the next 0.2 seconds cross the minute.
TEST_F(LevelScreenTest, LowTimeAlertTicksEveryPeriodAndStopsWithTheMenu) {
    startQuickplay(3);
    frames(0.1f);
    level->setTimeLeft(62.0f);
    frames(1.9f);
    EXPECT_EQ(sounds.count("time_2"), 0u);
    EXPECT_EQ(level->alertCountdown(), GameStateLevel::kNever);
    frames(0.2f); // 59.9 s left: below LackOfTime
    EXPECT_EQ(sounds.count("time_2"), 1u);
    // The countdown was set to a full period by the tick, and since then at most the rest of those
    // 0.2 seconds has gone by.
    EXPECT_NEAR(level->alertCountdown(), float(setting(Setting::Time2Period)), 0.2f);
    // Five more seconds hold one further tick and not two, so the count also shows that the alert
    // is not repeated in every frame.
    frames(5.0f);
    EXPECT_EQ(sounds.count("time_2"), 2u);
    EXPECT_GT(level->alertAlpha(), 0.0f);
    // No time passes while the menu is open, so no tick either.
    clickMenuButton();
    ASSERT_NE(level->modalWindow(), nullptr);
    const float left = level->timeLeft();
    // Long enough for more ticks if the clock ran on behind the menu. The time left is compared
    // exactly, since not a single step may be taken off.
    frames(10.0f);
    EXPECT_EQ(level->timeLeft(), left);
    EXPECT_EQ(sounds.count("time_2"), 2u);
}

// The click that restarts is handled by a dialog of the level being replaced. What is retired
// stays alive until collectRetired, which click calls after the event, so the dialog is still
// there when its own handler returns.
TEST_F(LevelScreenTest, TimeRunningOutOpensTryAgainWhoseOkRestartsOnItsOwnClick) {
    startQuickplay(3);
    frames(0.1f);
    LevelContext* first = manager->host().levelContext();
    level->setTimeLeft(0.05f);
    frames(0.1f);
    EXPECT_TRUE(level->levelOver());
    EXPECT_TRUE(level->boardAway());
    ASSERT_NE(level->modalWindow(), nullptr);
    click(320, 380); // "button_tryAgain" at WindowSmallButton2_1
    ASSERT_EQ(manager->currentState(), level);
    EXPECT_NE(manager->host().levelContext(), first);
    // The old dialog did not come along into the new level.
    EXPECT_EQ(level->modalWindow(), nullptr);
    EXPECT_FALSE(level->levelOver());
    // No frame has run since the click, so the new level must show its full time to the last bit.
    EXPECT_EQ(level->timeLeft(), level->totalTime());
    const float before = level->timeLeft();
    frames(1.0f);
    EXPECT_LT(level->timeLeft(), before);
}

// A level lost on time offers both ways on, in every context; neither keeps anything
// of the attempt, and the adventure's way back leaves the day to be played again.
TEST_F(LevelScreenTest, LostLevelTriesAgainOrGoesBackKeepingNothingOfTheAttempt) {
    // make is a factory because the host takes ownership of a context and each round needs a fresh
    // one. back is the screen the second button must lead to, and backKey the title key of that
    // button.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<LevelContext>()> make;
        GameStateId back;
        const char16_t* backKey;
    };
    const Case cases[] = {
        {"adventure",
         [this] { return std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()); },
         GameStateId::GameStateMainMenu, u"button_backToValley"},
        {"quick play",
         [this] {
             return std::make_unique<QuickplayLevelContext>(*manager, manager->services().screens(), 4);
         },
         GameStateId::GameStateQuickPlay, u"button_backToLevels"},
        {"editor",
         [this] { return std::make_unique<EditorLevelContext>(*manager, manager->services().screens(), 5); },
         GameStateId::GameStateLevelEditor, u"button_backToEditor"},
    };
    BuildingManager& land = gameLand();
    land.loadLand(nullptr);
    // A knight pays an income when a day ends. With him on the land, a day closed by a lost level
    // would show in the wallet as well as in the land's clock.
    land.dwellers().addDweller(KindKnight);
    LevelsSequence& sequence = *LevelsSequence::instance();
    auto loseOnTime = [&] {
        frames(0.5f);
        // A lesson waiting for the player holds the clock; this is about the time running
        // out, so the lesson is put away first.
        TutorialManager::instance()->onLevelLeave();
        // Gives the attempt something to lose: 50 of the first resource and 2 of the second. Both
        // have to be missing from the wallet after the level is left.
        manager->host().levelContext()->levelTotals()[0] += 50;
        manager->host().levelContext()->levelTotals()[1] += 2;
        level->setTimeLeft(0.05f);
        frames(0.1f);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything that must not change is noted before the level starts: the wallet, the day
        // and level of the sequence, and the time left of the land's day.
        const ResourceSet wallet = money->wallet();
        const int32_t day = sequence.day();
        const std::optional<int32_t> dayLevel = sequence.currentLevel();
        const float landDay = land.dwellers().dayTimeLeft();
        manager->host().startLevel(c.make());
        manager->collectRetired();
        ASSERT_EQ(manager->currentState(), level);
        const int32_t index = manager->host().levelContext()->levelIndex();

        loseOnTime();
        ASSERT_TRUE(level->levelOver());
        ASSERT_NE(level->modalWindow(), nullptr);
        EXPECT_NE(level->modalWindow()->findWidget(QuestionBox::kFirst), nullptr);
        EXPECT_NE(level->modalWindow()->findWidget(QuestionBox::kSecond), nullptr);
        EXPECT_EQ(std::u16string(manager->host().levelContext()->lostLevelLeaveKey()), c.backKey);
        LevelContext* lost = manager->host().levelContext();
        click(320, 380); // "button_tryAgain"
        ASSERT_EQ(manager->currentState(), level);
        // A new context for the same level index: the attempt starts again rather than going on,
        // so its totals are empty and the clock is full.
        ASSERT_NE(manager->host().levelContext(), lost);
        EXPECT_EQ(manager->host().levelContext()->levelIndex(), index);
        EXPECT_EQ(manager->host().levelContext()->levelTotals(), ResourceSet());
        EXPECT_EQ(level->timeLeft(), level->totalTime());
        EXPECT_FALSE(level->levelOver());

        // Lost a second time, now on the attempt begun by the first button, to try the other
        // button of the same dialog.
        loseOnTime();
        ASSERT_NE(level->modalWindow(), nullptr);
        click(480, 380); // the way back
        EXPECT_EQ(manager->currentState(), manager->findState(c.back));
        EXPECT_EQ(manager->host().levelContext(), nullptr);
        EXPECT_EQ(level->modalWindow(), nullptr);
        EXPECT_EQ(money->wallet(), wallet) << "the attempt's gold and gems are not kept";
        EXPECT_FALSE(AdventureLevelContext::savedGameExists());
        EXPECT_FALSE(QuickplayLevelContext::savedGameExists());
        // The lost level was not played: the same day and level come next, the land's
        // day is still the one before the level.
        EXPECT_EQ(sequence.day(), day);
        EXPECT_EQ(sequence.currentLevel(), dayLevel);
        EXPECT_FALSE(sequence.isDone(uint32_t(index)));
        EXPECT_EQ(land.dwellers().dayTimeLeft(), landDay);
        if (c.back == GameStateId::GameStateMainMenu) {
            EXPECT_TRUE(manager->host().takeReturnToLand()) << "the adventure goes back to the land";
            manager->host().startLevel(
                std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
            manager->collectRetired();
            ASSERT_EQ(manager->currentState(), level);
            EXPECT_EQ(manager->host().levelContext()->levelIndex(), index);
            EXPECT_EQ(level->timeLeft(), level->totalTime()) << "a fresh attempt, not the lost one";
            // Leaving the adventure this way writes a saved game. It is removed right after,
            // because the next round checks that no saved game exists.
            manager->host().deactivateCurrentState();
            manager->collectRetired();
            int error = 0;
            removeSavedGame(AdventureLevelContext::kSavedGame, error);
        }
        if (c.back == GameStateId::GameStateQuickPlay) {
            EXPECT_EQ(QuickplayLevelContext::selection(), index);
        }
    }
}

// Three seconds are played first, so that a full clock afterwards shows a fresh start and not a
// resumed level. The board must be back as well, without a press of Resume.
TEST_F(LevelScreenTest, RestartConfirmedFromItsOwnClickStartsTheLevelAfresh) {
    startQuickplay(4);
    frames(3.0f);
    clickMenuButton();
    EXPECT_TRUE(level->boardAway());
    click(400, 324); // "Restart"
    ASSERT_NE(level->modalWindow(), nullptr);
    click(320, 380); // "button_yes"
    ASSERT_EQ(manager->currentState(), level);
    EXPECT_EQ(manager->host().levelContext()->levelIndex(), 4);
    EXPECT_EQ(level->modalWindow(), nullptr);
    EXPECT_FALSE(level->boardAway());
    EXPECT_EQ(level->timeLeft(), level->totalTime());
    // "button_no" only closes the confirmation and brings the board back.
    clickMenuButton();
    click(400, 324);
    click(480, 380);
    EXPECT_EQ(level->modalWindow(), nullptr);
    EXPECT_FALSE(level->boardAway());
    ASSERT_NE(level->scene(), nullptr);
}

TEST_F(LevelScreenTest, MenuPutsTheBoardAwayAndResumeDealsTheSameBoard) {
    startQuickplay(5);
    frames(3.0f);
    LevelRecord before;
    // The board as it stands becomes the measure for both later checks: the copy kept while the
    // menu is open, and the board dealt again on Resume.
    ASSERT_TRUE(level->saveLiveBoard(before));
    clickMenuButton();
    EXPECT_TRUE(level->boardAway());
    EXPECT_EQ(level->scene(), nullptr);
    ASSERT_NE(level->getPausedBoard(), nullptr);
    EXPECT_EQ(level->getPausedBoard()->spheres, before.spheres);
    // The screen asks for fewer frames while a dialog covers the level, 40 a second instead of the
    // 70 of play.
    EXPECT_EQ(level->maxFps(), 40.0f);
    click(400, 183); // "Resume"
    EXPECT_FALSE(level->boardAway());
    EXPECT_EQ(level->modalWindow(), nullptr);
    EXPECT_EQ(level->maxFps(), 70.0f);
    // The spheres are dealt again and have to fall, so the comparison waits until as many have
    // landed as there were before.
    EXPECT_EQ(landedBoard(before.spheres.size()).spheres, before.spheres);
}

TEST_F(LevelScreenTest, IdleLevelFramesAllocateNothing) {
    setSetting(Setting::HelpFromOuterSpace, 1);
    startQuickplay(3);
    // Past the deal, the first shine and the first time-text changes.
    frames(4.0f);
    // Checked twice, in play and then with the options open, because the dialog adds widgets and
    // sparkles of its own to each frame. It gets a second to settle before the count begins.
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog);
        if (dialog) {
            level->openOptions();
            frames(1.0f);
        }
        AllocationCounter counter;
        frames(0.5f);
        EXPECT_EQ(counter.count(), 0);
    }
}

TEST_F(LevelScreenTest, OptionsFullscreenBoxFollowsTheDisplayMode) {
    startQuickplay(3);
    frames(1.0f);
    clickMenuButton();
    click(400, 230); // "Options"
    ASSERT_NE(level->modalWindow(), nullptr);
    auto* box = dynamic_cast<mGUICheckbox*>(level->modalWindow()->findWidget(OptionsDialog::kFullscreen));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->checked());
    // The mode is changed behind the dialog's back, not by a click on its box. The box has to
    // follow at once, with no frame in between.
    manager->host().switchDisplayMode(true);
    ASSERT_TRUE(manager->host().isFullscreen());
    EXPECT_TRUE(box->checked());
    manager->host().switchDisplayMode(false);
    EXPECT_FALSE(box->checked());
    click(310, 470); // "button_close" brings the board back
    EXPECT_EQ(level->modalWindow(), nullptr);
    EXPECT_FALSE(level->boardAway());
}

// The level's options choose the language as the title screen's do: each press saves the
// next shipped language for the next start and shows the dialog again, over the board
// still put away; the texts on the screen stay in the language they started in.
TEST_F(LevelScreenTest, TheLevelsOptionsChooseTheLanguageOfTheNextStart) {
    startQuickplay(3);
    frames(1.0f);
    clickMenuButton();
    click(400, 230); // "Options"
    ASSERT_NE(level->modalWindow(), nullptr);
    // The choice is kept only where there is a data folder.
    ASSERT_FALSE(manager->services().appDataFolder().empty());
    const std::filesystem::path folder = manager->services().appDataFolder() / "profiles";
    const std::u16string started = currentLanguage().code();
    const auto all = languages();
    ASSERT_GE(all.size(), 2u);
    size_t at = 0;
    // Finds the shipped language the game is running in. The presses below count on from there.
    while (at < all.size() && all[at].code != started)
        ++at;
    ASSERT_LT(at, all.size());
    for (size_t press = 1; press <= all.size(); ++press) {
        SCOPED_TRACE(press);
        clickInDialog(OptionsDialog::kLanguage);
        // The choice goes round the list: with three languages, starting at index 1, the presses
        // save index 2, 0 and 1. One press for each language therefore ends on the one the game
        // started in.
        EXPECT_EQ(readLanguageChoice(folder), std::u16string(all[(at + press) % all.size()].code));
        ASSERT_NE(level->modalWindow(), nullptr);
        EXPECT_NE(level->modalWindow()->findWidget(OptionsDialog::kLanguage), nullptr);
        EXPECT_TRUE(level->boardAway());
        EXPECT_EQ(currentLanguage().code(), started);
    }
}

// A tutorial hint on the screen waits to be read: the level's clock, the spheres'
// freezing and the random bonuses stand still until it closes, then run on.
TEST_F(LevelScreenTest, AWaitingHintHoldsTheClockFreezingAndRandomBonuses) {
    // Level 14 freezes its spheres and places random bonuses.
    startQuickplay(14);
    frames(3.0f);
    ASSERT_NE(level->scene(), nullptr);
    ASSERT_GT(level->scene()->freezeTime(), 0u);
    ASSERT_TRUE(level->bonusTimer().enabled());
    // What can change about a sphere as it freezes. The defaulted comparison is exact, which is
    // right here because a held countdown may not move at all.
    struct Freeze {
        float countdown;
        bool frozen, sprite;
        bool operator==(const Freeze&) const = default;
    };
    // Takes one entry for each slot, with a made-up one for an empty slot, so that two snapshots
    // compare slot by slot.
    const auto freezes = [&] {
        std::vector<Freeze> out;
        for (const Ball* b : level->scene()->slots())
            out.push_back(b ? Freeze{b->freezeCountdown(), b->frozen(), b->hasFreezeSprite()}
                            : Freeze{-1, false, false});
        return out;
    };
    // A bonus that vanishes in 30 s, on a sphere that is not freezing.
    Bonus* bonus = nullptr;
    for (Ball* b : level->scene()->slots())
        if (b && !bonus && !b->bonus() && !b->hasFreezeSprite()) {
            BallBonusTag tag;
            tag.kind = uint16_t(BonusExplosion);
            // The lifetime of the tag counts in hundredths of a second: 3000 is 30 seconds. That
            // is long enough for the bonus to outlive the test, which reads it through this
            // pointer to the end.
            tag.lifetime = 3000;
            b->attachBonus(createBonus(*b, tag));
            bonus = b->bonus();
        }
    ASSERT_NE(bonus, nullptr);
    // The timer lesson, asked for as the adventure does.
    TutorialManager* tm = TutorialManager::instance();
    tm->onLevelStart(2, nullptr);
    tm->request(tutorial_class::Time);
    frames(kStep);
    ASSERT_TRUE(level->hintView().hintShown());
    ASSERT_TRUE(tm->holdsClock());
    // Taken after the hint has appeared, since the frame that shows it may still have counted.
    const float left = level->timeLeft();
    const float bonusCountdown = level->bonusTimer().countdown();
    const float bonusLife = bonus->lifetime();
    const std::vector<Freeze> before = freezes();
    frames(10.0f);
    EXPECT_EQ(level->timeLeft(), left);
    EXPECT_EQ(level->bonusTimer().countdown(), bonusCountdown);
    EXPECT_EQ(bonus->lifetime(), bonusLife);
    EXPECT_TRUE(freezes() == before) << "a sphere froze while the hint was read";
    // The hint goes after its own time; from then on everything counts again.
    for (int i = 0; i < 70 * 30 && level->hintView().hintShown(); ++i)
        frames(kStep);
    ASSERT_FALSE(level->hintView().hintShown());
    EXPECT_FALSE(tm->holdsClock());
    // Hardly any time may have gone while the hint was up. Two steps are allowed for the frames
    // around its closing, where the clock may already run.
    EXPECT_NEAR(level->timeLeft(), left, 2 * kStep);
    frames(2.0f);
    // Two seconds of play, with some room for how many whole frames they make. The bonus is held
    // to the same measure, which shows that both run at the speed of the frames again.
    EXPECT_NEAR(level->timeLeft(), left - 2.0f, 0.1f);
    EXPECT_LT(level->bonusTimer().countdown(), bonusCountdown);
    EXPECT_NEAR(bonus->lifetime(), bonusLife - 2.0f, 0.1f);
    EXPECT_FALSE(freezes() == before);
}

TEST_F(LevelScreenTest, OptionsSharpPixelsBoxSwitchesTheFit) {
    // The window is 1.25 times the game's 800 x 600. Filling it gives a width of 1000; with sharp
    // pixels the scale drops to 1, so the picture is 800 wide with (1000 - 800) / 2 = 100 on the
    // left.
    manager->events().onWindowSize(1000, 750, false);
    startQuickplay(3);
    frames(1.0f);
    clickMenuButton();
    click(400, 230); // "Options"
    ASSERT_NE(level->modalWindow(), nullptr);
    auto* box = dynamic_cast<mGUICheckbox*>(level->modalWindow()->findWidget(OptionsDialog::kSharpPixels));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->checked());
    // The same point serves for both clicks although the viewport changes in between: click talks
    // to the state in the game's own coordinates, not in those of the window.
    const int x = (box->left() + box->right()) / 2, y = (box->top() + box->bottom()) / 2;
    click(x, y);
    EXPECT_TRUE(box->checked());
    EXPECT_TRUE(manager->host().sharpPixels());
    EXPECT_EQ(manager->viewport().left, 100);
    EXPECT_EQ(manager->viewport().width, 800);
    click(x, y);
    EXPECT_FALSE(box->checked());
    EXPECT_FALSE(manager->host().sharpPixels());
    EXPECT_EQ(manager->viewport().width, 1000);
}

TEST_F(LevelScreenTest, PauseOnFocusLossStopsTheClockAndHidesTheCursor) {
    startQuickplay(3);
    frames(0.5f);
    EXPECT_TRUE(manager->cursor().isShown());
    manager->events().pause();
    EXPECT_FALSE(manager->cursor().isShown());
    EXPECT_EQ(level->maxFps(), GameState::kPausedMaxFps);
    const float left = level->timeLeft();
    // Goes through the manager's own frame and the fake clock, unlike frames(), which calls the
    // state directly and would pass by the pause. Fifty frames of 14 are 0.7 seconds that must not
    // reach the level.
    for (int i = 0; i < 50; ++i) {
        clock.now += 14;
        manager->runFrame();
    }
    EXPECT_EQ(level->timeLeft(), left);
    manager->events().resume();
    EXPECT_TRUE(manager->cursor().isShown());
    EXPECT_EQ(level->maxFps(), 70.0f);
    clock.now += 14;
    manager->runFrame();
    EXPECT_LT(level->timeLeft(), left);
}

// The paused picture hides the board, as the menu does, under a veil with the word on a
// plate; the board comes back as it was on resume.
TEST_F(LevelScreenTest, PausedPictureHidesTheBoardUnderAVeilWithTheWord) {
    startQuickplay(3);
    frames(3.0f);
    // The fixture gave the renderer this backend, so the cast back to the fake holds. It gives
    // access to the recorded calls.
    auto* device = dynamic_cast<FakeDeviceBackend*>(&manager->services().renderer().backend());
    ASSERT_NE(device, nullptr);
    // All textures that hold spheres, from the grids of the three sphere sizes. A draw with one of
    // them means that the board can be seen.
    std::set<const Surface*> sphereTextures;
    for (int size = 0; size < 3; ++size)
        if (const FrameGrid* g = manager->services().contentProvider().grid(art::kSpheres + size))
            for (const TextureFrame& f : g->frames)
                sphereTextures.insert(f.texture);
    // A frame without a texture would put null in the set, and then every untextured draw, the
    // veil included, would count as a sphere.
    sphereTextures.erase(nullptr);
    ASSERT_FALSE(sphereTextures.empty());
    const Font* word = manager->services().contentProvider().font(ResourceId::InGameFontBig);
    ASSERT_NE(word, nullptr);
    // The level's picture under the veil: the last frame would still show the spheres.
    TextureHandle* background =
        manager->services().contentProvider().texture(20 + manager->host().levelContext()->background());
    ASSERT_TRUE(background && background->texture());
    struct Drawn {
        bool spheres = false, veil = false, text = false, background = false;
    };
    // Records just the draws made by what, starting from empty lists, and sums up what they
    // showed. Recording is off again before the calls are looked at.
    auto record = [&](const std::function<void()>& what) {
        device->recording = true;
        device->calls.clear();
        device->drawnVertices.clear();
        what();
        device->recording = false;
        Drawn d;
        size_t at = 0;
        for (const FakeDeviceBackend::Call& c : device->calls) {
            if (c.kind != FakeDeviceBackend::Call::Draw)
                continue;
            // The vertices of all draws lie one after another in a single list. The offset moves
            // on by the count of each draw, and calls of other kinds have no vertices to skip.
            const Vertex* v = device->drawnVertices.data() + at;
            at += c.count;
            d.spheres = d.spheres || sphereTextures.count(c.surface);
            d.text = d.text || c.surface == word->texture();
            d.background = d.background || c.surface == background->texture();
            // The veil is looked for as an untextured draw of two triangles, hence six vertices,
            // whose bounding box covers the whole 800 x 600.
            if (!c.surface && c.count == 6) {
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (uint32_t i = 0; i < 6; ++i) {
                    x0 = std::min(x0, v[i].x), y0 = std::min(y0, v[i].y);
                    x1 = std::max(x1, v[i].x), y1 = std::max(y1, v[i].y);
                }
                // The alpha is the top byte of the colour. It must lie between 0x40 and 0xFF:
                // strong enough to be noticed, yet letting the picture below show through.
                const uint32_t alpha = v[0].colour >> 24;
                d.veil = d.veil || (x0 <= 0.0f && y0 <= 0.0f && x1 >= 800.0f && y1 >= 600.0f &&
                                    alpha > 0x40 && alpha < 0xFF);
            }
        }
        return d;
    };
    const Drawn playing = record([&] { frames(kStep); });
    EXPECT_TRUE(playing.spheres);
    EXPECT_FALSE(playing.veil);
    LevelRecord before;
    ASSERT_TRUE(level->saveLiveBoard(before));

    // No frame is run here: pause() itself has to draw the paused picture, since the level's clock
    // stands still from then on.
    const Drawn paused = record([&] { manager->events().pause(); });
    EXPECT_TRUE(paused.background) << "a picture of its own, not the last frame";
    EXPECT_FALSE(paused.spheres) << "the board is out of sight while paused";
    EXPECT_TRUE(paused.veil);
    EXPECT_TRUE(paused.text);

    manager->events().resume();
    const Drawn resumed = record([&] { frames(kStep); });
    EXPECT_TRUE(resumed.spheres);
    LevelRecord after;
    ASSERT_TRUE(level->saveLiveBoard(after));
    EXPECT_EQ(after.spheres, before.spheres);
}

TEST_F(LevelScreenTest, DeveloperKeysOnlyWhileAllowed) {
    // The same keys are tried with the setting off and on. F3 sets the time left to exactly 70
    // seconds, which the level's clock does not show after two seconds of play, and F4 completes a
    // chain.
    for (int32_t allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        setSetting(Setting::HelpFromOuterSpace, allowed);
        startQuickplay(3);
        frames(2.0f);
        level->onKeyDown(kF3);
        EXPECT_EQ(level->timeLeft() == 70.0f, allowed == 1);
        const uint32_t chains = level->chain()->chainsCompleted();
        level->onKeyDown(kF4);
        EXPECT_EQ(level->chain()->chainsCompleted() > chains, allowed == 1);
    }
    // Leaves the setting at 1, whichever value the loop ended on.
    setSetting(Setting::HelpFromOuterSpace, 1);
}

// The test hook's board file: what a scripted player reads to play through the window.
TEST_F(LevelScreenTest, BoardFileHoldsTheLiveBoardAndAChainThatCompletes) {
    startQuickplay(3);
    frames(3.0f);
    const fs::path path = saves_ / "board.txt";
    BoardStateFile file(path.u16string());
    auto read = [&] {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // A key that does not occur gives an empty string, so the comparison fails with a readable
    // message instead of substr throwing.
    auto field = [](const std::string& text, const std::string& key) {
        const size_t at = text.find(key);
        return at == std::string::npos ? std::string()
                                       : text.substr(at + key.size(), text.find('\n', at) - at - key.size());
    };
    file.update(*level);
    const std::string first = read();
    // rfind with position 0 looks at the very start only, which makes it a test for the prefix.
    ASSERT_EQ(first.rfind("lv-board-state 1\n", 0), 0u) << first;
    EXPECT_EQ(first.substr(first.size() - 4), "end\n");
    size_t spheres = 0;
    for (uint32_t slot = 0; slot < level->scene()->slotCount(); ++slot)
        spheres += level->scene()->ball(slot) ? 1 : 0;
    size_t lines = 0;
    // The newline in front ties the match to the start of a line, and going on from at + 1 finds
    // the next one. There must be one such line for each occupied slot.
    for (size_t at = first.find("\nsphere "); at != std::string::npos; at = first.find("\nsphere ", at + 1))
        ++lines;
    EXPECT_EQ(lines, spheres);
    EXPECT_EQ(field(first, "serial "), "1");

    // Nothing changed: no new write.
    file.update(*level);
    EXPECT_EQ(field(read(), "serial "), "1");

    // The move clicked at the places the file gives (and the last sphere again) completes.
    std::istringstream move(field(first, "\nmove"));
    std::vector<uint32_t> slots;
    // Reads numbers until something that is not a number comes, so the slots of the move are
    // collected in the order in which they must be clicked.
    for (uint32_t slot; move >> slot;)
        slots.push_back(slot);
    ASSERT_GE(slots.size(), 3u) << first;
    const uint32_t rimsBefore = level->goldRimsLeft() + level->silverRimsLeft();
    const uint32_t chainsBefore = level->chain()->longestChain();
    slots.push_back(slots.back());
    for (uint32_t slot : slots) {
        // The space after the number is part of the key, so that slot 1 is not taken for slot 12.
        // The place is the first two numbers behind it.
        std::istringstream at(field(first, "\nsphere " + std::to_string(slot) + " "));
        float x = 0.0f, y = 0.0f;
        at >> x >> y;
        click(int(x + 0.5f), int(y + 0.5f));
    }
    EXPECT_EQ(level->chain()->chain().size(), 0u);
    // The last slot is in the list twice, so the chain is one shorter than the clicks: a move of
    // four slots makes five clicks and a chain of 4. An earlier chain may have been longer, hence
    // the maximum.
    EXPECT_GE(level->chain()->longestChain(), std::max<uint32_t>(chainsBefore, uint32_t(slots.size() - 1)));
    frames(3.0f);
    EXPECT_LE(level->goldRimsLeft() + level->silverRimsLeft(), rimsBefore);
    file.update(*level);
    // The third update but the second write: the number goes up only when the board has changed
    // since the last one.
    EXPECT_EQ(field(read(), "serial "), "2");

    file.remove();
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(LevelScreenTest, WonLevelShowsResultsAndIgnoresKeys) {
    startQuickplay(3);
    frames(3.0f);
    playToWin();
    ASSERT_TRUE(level->won());
    frames(kStep);
    // Winning means that no gold rim is left, and the panel has to show that after the next frame.
    EXPECT_EQ(level->panelRims(false), 0);
    level->onKeyDown(0x1B); // Esc: no menu after a win
    EXPECT_EQ(level->modalWindow(), nullptr);
    frames(float(setting(Setting::LevelResults_AppearDelay)) / 1000.0f + 0.2f);
    ASSERT_NE(level->modalWindow(), nullptr);
    // "button_ok" of the quick play results returns to the quick play screen.
    click(490, 515);
    EXPECT_EQ(manager->currentState(), manager->findState(GameStateId::GameStateQuickPlay));
    EXPECT_EQ(manager->host().levelContext(), nullptr);
    EXPECT_EQ(level->modalWindow(), nullptr);
}

TEST_F(LevelScreenTest, AdventureResultsGoStraightToTheNextLevelWhenAsked) {
    // With this setting at 0 the results lead directly into the next level instead of the main
    // menu. It is put back to 1 at the end.
    setSetting(Setting::MainMenuOnLC, 0);
    manager->host().startLevel(
        std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
    manager->collectRetired();
    ASSERT_EQ(manager->currentState(), level);
    const int32_t first = manager->host().levelContext()->levelIndex();
    frames(3.0f);
    playToWin();
    ASSERT_TRUE(level->won());
    EXPECT_GT(money->wallet()[0], 0u);
    frames(float(setting(Setting::LevelResults_AppearDelay)) / 1000.0f + 0.2f);
    ASSERT_NE(level->modalWindow(), nullptr);
    click(400, 515); // "button_ok": the context's own listener closes and goes on
    ASSERT_EQ(manager->currentState(), level);
    ASSERT_NE(manager->host().levelContext(), nullptr);
    // Another level index, not just another context: a restart of the same level would pass the
    // checks above.
    EXPECT_NE(manager->host().levelContext()->levelIndex(), first);
    EXPECT_EQ(level->modalWindow(), nullptr);
    EXPECT_FALSE(level->levelOver());
    setSetting(Setting::MainMenuOnLC, 1);
}

TEST_F(LevelScreenTest, AdventureLeftByMenuResumesBoardTimeTotalsTutorialQueue) {
    manager->host().startLevel(
        std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
    manager->collectRetired();
    frames(4.0f);
    // Two steps waiting in the queue, as a lesson level has them.
    MemoryStream block;
    // The first number is the count and the ids follow: two tutorials, 3 and 9. The stream is
    // wound back because reading goes on from where the writing stopped.
    const uint32_t ids[3] = {2, 3, 9};
    block.write(ids, 12);
    block.seek(0, 0);
    ASSERT_TRUE(TutorialManager::instance()->readLevelBlock(block));
    // Asked back from the manager instead of using the numbers above, so the later comparison is
    // between two queues in the manager's own form.
    const std::vector<uint32_t> queue = tutorialQueue();
    manager->host().levelContext()->levelTotals()[0] = 77;
    LevelRecord board;
    ASSERT_TRUE(level->saveLiveBoard(board));
    const float time = level->timeLeft();
    clickMenuButton();
    click(400, 371); // "MainMenu" from the menu's own click
    EXPECT_EQ(manager->currentState(), manager->findState(GameStateId::GameStateMainMenu));
    EXPECT_EQ(manager->host().levelContext(), nullptr);
    ASSERT_TRUE(AdventureLevelContext::savedGameExists());

    manager->host().startLevel(
        std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
    manager->collectRetired();
    // Starting the adventure uses the saved game up. Without that the same position could be
    // resumed again after the level was played on.
    EXPECT_FALSE(AdventureLevelContext::savedGameExists());
    ASSERT_EQ(manager->currentState(), level);
    // Compared exactly: the time goes into the file and back without being rounded, and no frame
    // has run since the start.
    EXPECT_EQ(level->timeLeft(), time);
    EXPECT_EQ(manager->host().levelContext()->levelTotals()[0], 77u);
    EXPECT_EQ(tutorialQueue(), queue);
    EXPECT_EQ(landedBoard(board.spheres.size()).spheres, board.spheres);
}

TEST_F(LevelScreenTest, LeavingWhileSpheresAreReplacedKeepsThemAll) {
    startQuickplay(3);
    frames(3.0f);
    // The number of slots, not of spheres in place, because a full board is what the saved game
    // has to hold.
    const size_t spheres = level->scene()->slotCount();
    const std::vector<ChainLink> plan = BoardBot::bestMove(*level->scene(), 400);
    ASSERT_FALSE(plan.empty());
    for (const ChainLink& l : plan)
        click(int(l.ball->x() + 0.5f), int(l.ball->y() + 0.5f));
    click(int(plan.back().ball->x() + 0.5f), int(plan.back().ball->y() + 0.5f));
    ASSERT_GT(level->chain()->chainsCompleted(), 0u);
    // A single frame after the chain is completed, so its slots are still waiting for their new
    // spheres when the level is left.
    frames(kStep); // the replaced spheres are on their way
    manager->host().deactivateCurrentState();
    manager->collectRetired();
    SavedLevelGame saved;
    ASSERT_TRUE(readSavedGameFile(SavedGameKind::Quickplay, savedGamePath(QuickplayLevelContext::kSavedGame),
                                  1000, saved));
    EXPECT_EQ(saved.record.spheres.size(), spheres);
}

// Confirms the restart from the menu after five seconds of play. The attempt that was given up
// must not come back as a saved game when the adventure is next started.
TEST_F(LevelScreenTest, AdventureRestartDiscardsTheSavedGame) {
    manager->host().startLevel(
        std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
    manager->collectRetired();
    frames(5.0f);
    clickMenuButton();
    click(400, 324);
    click(320, 380);
    EXPECT_FALSE(AdventureLevelContext::savedGameExists());
    EXPECT_EQ(level->timeLeft(), level->totalTime());
}

TEST_F(LevelScreenTest, QuickplaySavedGameWithAnImpossibleLevelIsRefused) {
    startQuickplay(3);
    frames(2.0f);
    manager->host().deactivateCurrentState();
    manager->collectRetired();
    ASSERT_TRUE(QuickplayLevelContext::savedGameExists());
    // The index names a level the database does not have.
    const fs::path file = saves_ / "quickplay_level";
    std::string bytes(fs::file_size(file), '\0');
    {
        // Opened for update, which keeps the rest of the file. Only the first four bytes, the
        // level index, are overwritten, so everything else in the saved game stays valid.
        FILE* f = std::fopen(file.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        const uint32_t index = 9999;
        std::fwrite(&index, 4, 1, f);
        std::fclose(f);
    }
    // Goes to the quick play screen first, so that the refused start can be seen to leave the
    // player there.
    ASSERT_TRUE(manager->host().switchState(GameStateId::GameStateQuickPlay));
    LogCapture capture;
    manager->host().startLevel(std::make_unique<QuickplayLevelContext>(
        *manager, manager->services().screens(), QuickplayLevelContext::kResume));
    manager->collectRetired();
    const std::string path = file.string();
    std::vector<std::string> lines;
    for (const std::u16string& l : capture.lines())
        lines.push_back(toUtf8(l));
    // The refusal is passed up and each part logs its own line, in this order: the reader of the
    // file, the context and then the manager. The comparison also shows that nothing else is
    // logged.
    EXPECT_EQ(lines, (std::vector<std::string>{"SavedLevelGame(" + path +
                                                   ") - level 9999 is not in the levels database",
                                               "QuickplayLevelContext - failed to load saved game: " + path,
                                               "GameManager::startLevel() - level context is invalid"}));
    EXPECT_EQ(manager->currentState(), manager->findState(GameStateId::GameStateQuickPlay));
    // The refused file is removed, so it is not offered again.
    EXPECT_FALSE(QuickplayLevelContext::savedGameExists());
}

TEST_F(LevelScreenTest, AdventureSaveWithUnknownTutorialsPlaysWithAnEmptyQueue) {
    // Class 14 with a bonus kind past the table and class 15 with gem kind 9.
    for (uint32_t bad : {14u | (200u << 16), 15u | (9u << 16)}) {
        SCOPED_TRACE(bad);
        manager->host().startLevel(
            std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
        manager->collectRetired();
        frames(2.0f);
        manager->host().deactivateCurrentState();
        manager->collectRetired();
        SavedLevelGame saved;
        const std::u16string path = savedGamePath(AdventureLevelContext::kSavedGame);
        ASSERT_TRUE(readSavedGameFile(SavedGameKind::Adventure, path, 1000, saved));
        // Writes the file anew through the game's own functions with just the tutorials changed.
        // One known id stands before the bad one.
        saved.tutorialIds = {3, bad};
        ASSERT_TRUE(writeSavedGameFile(SavedGameKind::Adventure, path, saved));
        LogCapture capture;
        manager->host().startLevel(
            std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
        manager->collectRetired();
        ASSERT_EQ(manager->currentState(), level);
        // The bad tutorials cost only the queue: the level itself is still resumed with its saved
        // time.
        EXPECT_EQ(level->timeLeft(), saved.timeLeft);
        bool logged = false;
        for (const std::u16string& l : capture.lines())
            logged = logged || toUtf8(l).find("unknown classID") != std::string::npos;
        EXPECT_TRUE(logged);
        for (uint32_t id : tutorialQueue()) {
            EXPECT_NE(id, bad);
        }
        manager->host().deactivateCurrentState();
        manager->collectRetired();
    }
}

// The adventure's day on the land of the content pack: a merchant and a knight change
// the board's rules, the results close the land's day (its incomes are paid and listed)
// and going on starts the next one.
// The low-time mark is a Troll's: it is set once the whole seconds left reach AddTime,
// and only when the land has one; the saved game of the interrupted level keeps it.
TEST_F(LevelScreenTest, LowTimeMarkIsSetWithATrollOnTheLandAndSaved) {
    const float addTime = float(setting(Setting::AddTime));
    ASSERT_GT(addTime, 2.0f);
    for (const bool troll : {false, true}) {
        SCOPED_TRACE(troll ? "troll" : "no troll");
        BuildingManager& land = gameLand();
        land.loadLand(nullptr);
        land.buildStructure(0); // Village: the Merchant
        if (troll) {
            land.buildStructure(1);
            land.upgradeStructure(1); // StoneBridge: the Troll
        }
        manager->host().startLevel(
            std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
        manager->collectRetired();
        ASSERT_EQ(manager->currentState(), level);
        ASSERT_EQ(level->scene()->environment().has(DwellerTroll), troll);
        // Whole seconds count. With AddTime at 40 the clock goes from 41.9 to 41.4 after half a
        // second, which is 41 and still above, and to 40.4 after the next second, which is 40 and
        // sets the mark.
        level->setTimeLeft(addTime + 1.9f);
        frames(0.5f);
        EXPECT_FALSE(level->lowTimeMark()) << "41 whole seconds are above AddTime";
        frames(1.0f);
        EXPECT_EQ(level->lowTimeMark(), troll);
        clickMenuButton();
        click(400, 371); // "MainMenu"
        ASSERT_EQ(manager->currentState(), manager->findState(GameStateId::GameStateMainMenu));
        SavedLevelGame saved;
        ASSERT_TRUE(readSavedGameFile(SavedGameKind::Adventure,
                                      savedGamePath(AdventureLevelContext::kSavedGame), 1000, saved));
        EXPECT_EQ(saved.lowTimeMark, troll ? 1u : 0u);
        std::error_code ec;
        // Removes the saved game so that the next round starts a level of its own; a resumed one
        // would bring its old mark and time along.
        fs::remove(fs::path(savedGamePath(AdventureLevelContext::kSavedGame)), ec);
    }
}

// The sparkle system of a window, or null.
const mGUIParticleSystem* sparkles(const GUIWindow* w) {
    // The loop condition takes care of a null window. A particle widget without a system is passed
    // over, so the result can be asked for its emitters.
    for (size_t i = 0; w && i < w->widgetCount(); ++i)
        if (auto* p = dynamic_cast<const mGUIParticleSystem*>(w->widget(i)); p && p->system())
            return p;
    return nullptr;
}

// Every dialog of the level shines along its frame like the menus' dialogs: the sparkles
// come right after the frame picture, paced for the frame's size.
TEST_F(LevelScreenTest, LevelDialogsShineAlongTheirFrames) {
    auto press = [&](int32_t id) { clickInDialog(id); };
    struct Case {
        const char* name;
        std::function<void()> open;
        WindowSize size;
    };
    // The cases build on one another and cannot be reordered: the credits are opened from the
    // options left open before them, and the restart case first closes both of these.
    const Case cases[] = {
        // The menu's frame is drawn smaller around its buttons, with the small shine.
        {"menu", [&] { level->onClick(GameStateLevel::kMenuButton); }, WindowSize::Small},
        {"options", [&] { level->openOptions(); }, WindowSize::Medium},
        {"credits", [&] { press(OptionsDialog::kCredits); }, WindowSize::Medium},
        {"restart",
         [&] {
             press(CreditsDialog::kClose); // back to the options
             press(OptionsDialog::kClose);
             manager->collectRetired();
             level->onClick(GameStateLevel::kMenuButton);
             press(LevelMenuDialog::kRestart);
         },
         WindowSize::Small},
        {"try again",
         [&] {
             // The second button answers no, which closes the restart question and brings the
             // level back; without that its clock would stand still and could not run out.
             press(QuestionBox::kSecond); // no: back to the level
             manager->collectRetired();
             level->setTimeLeft(0.05f);
             frames(0.2f);
         },
         WindowSize::Small},
    };
    startQuickplay(3);
    frames(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        manager->collectRetired();
        const GUIWindow* dialog = level->modalWindow();
        ASSERT_NE(dialog, nullptr);
        ASSERT_GE(dialog->widgetCount(), 2u);
        // Widget 0 is the frame picture, so the sparkles must be widget 1, above the frame and
        // below the texts and buttons added later.
        const auto* shine = dynamic_cast<const mGUIParticleSystem*>(dialog->widget(1));
        ASSERT_NE(shine, nullptr) << "the sparkles follow the frame";
        ASSERT_NE(shine->system(), nullptr);
        ASSERT_EQ(shine->system()->emitters().size(), 1u);
        uint32_t minMs = 0, maxMs = 0;
        // Fills in the shortest and the longest pause for a window of that size, the two values
        // the dialog's only emitter has to carry.
        windowShinePause(c.size, minMs, maxMs);
        EXPECT_EQ(shine->system()->emitters()[0]->minInterval(), minMs);
        EXPECT_EQ(shine->system()->emitters()[0]->maxInterval(), maxMs);
    }

    // The results of a won level, for each kind of context.
    manager->host().startLevel(
        std::make_unique<QuickplayLevelContext>(*manager, manager->services().screens(), 3));
    manager->collectRetired();
    playToWin();
    ASSERT_TRUE(level->won());
    frames(float(setting(Setting::LevelResults_AppearDelay)) / 1000.0f + 0.2f);
    const GUIWindow* results = level->modalWindow();
    ASSERT_NE(results, nullptr);
    const auto* shine = dynamic_cast<const mGUIParticleSystem*>(results->widget(1));
    ASSERT_NE(shine, nullptr);
    uint32_t minMs = 0, maxMs = 0;
    windowShinePause(WindowSize::Big, minMs, maxMs);
    EXPECT_EQ(shine->system()->emitters()[0]->minInterval(), minMs);
}

// The panel sparkles at its own points, paced by ShinePause_IGame.
TEST_F(LevelScreenTest, PanelSparklesPacedByItsOwnPause) {
    startQuickplay(3);
    const mGUIParticleSystem* shine = sparkles(level->interfaceWindow());
    ASSERT_NE(shine, nullptr);
    ASSERT_EQ(shine->system()->emitters().size(), 1u);
    int32_t pause[2] = {0, 0};
    // The setting is a text holding two numbers, the shortest and the longest pause. scanInts
    // returns how many it read, so both have to be there.
    ASSERT_EQ(scanInts(*GameSettings::instance()->getText(u"ShinePause_IGame"), pause, 2), 2);
    EXPECT_EQ(shine->system()->emitters()[0]->minInterval(), uint32_t(pause[0]));
    EXPECT_EQ(shine->system()->emitters()[0]->maxInterval(), uint32_t(pause[1]));
    // Sparkles come and go, so a single look could fall into a pause. The largest number seen over
    // 280 frames, four seconds, is kept instead.
    uint32_t most = 0;
    for (int i = 0; i < 70 * 4; ++i) {
        frames(kStep);
        most = std::max(most, shine->system()->used());
    }
    EXPECT_GT(most, 0u) << "four seconds hold several pauses";
}

// One frame of play times each of its steps as a stage of the frame, in the order they
// run; a step left open would push the later ones a level deeper.
TEST_F(LevelScreenTest, LevelFrameTimesEachOfItsStepsInOrder) {
    startQuickplay(3);
    ASSERT_EQ(manager->currentState(), level);
    frames(1.0f);
    Profiler& profiler = manager->services().profiler();
    // The level is updated directly here and not through the manager's frame, so the test has to
    // open and close the profiler's frame around it.
    profiler.beginFrame();
    level->update(kStep);
    profiler.endStage();
    profiler.endFrame();
    std::vector<std::u16string> steps;
    std::vector<std::u16string> postDraw;
    int postDrawIndex = -1;
    const auto& stages = profiler.stages();
    for (size_t i = 0; i < stages.size(); ++i) {
        // Depth 1 holds the steps of the level's frame. Of the stages one level deeper only those
        // under onPostDraw are kept; this works because a stage stands in the list before the ones
        // inside it.
        if (stages[i].depth == 1)
            steps.emplace_back(stages[i].name);
        if (std::u16string(stages[i].name) == u"onPostDraw")
            postDrawIndex = int(i);
        if (stages[i].depth == 2 && stages[i].parent == postDrawIndex)
            postDraw.emplace_back(stages[i].name);
    }
    const std::vector<std::u16string> expected = {u"Check for shuffle",
                                                  u"Balls & rims animators update",
                                                  u"Random bonus generation",
                                                  u"Try to freeze inactive balls",
                                                  u"Selected line alpha fading",
                                                  u"Draw background",
                                                  u"Draw highlights & lines",
                                                  u"SceneManager update",
                                                  u"Scene&Tutorial Manager render",
                                                  u"GUI update & render",
                                                  u"GameEntity manager update",
                                                  u"Rims fly & gems appear",
                                                  u"Print resources & time",
                                                  u"Modal Dialog update & render",
                                                  u"onPostDraw",
                                                  u"Renderer: finishFrame",
                                                  u"Time counting"};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(postDraw, (std::vector<std::u16string>{u"SpriteRenderer: flush buffers", u"Show profiler info",
                                                     u"Render cursor"}))
        << "the overlays are drawn inside their own step";
}

TEST_F(LevelScreenTest, AdventureLevelPlaysWithTheLandsPerksAndEndsItsDay) {
    BuildingManager& land = gameLand();
    land.loadLand(nullptr);
    land.buildStructure(0); // Village: the Merchant
    land.buildStructure(2); // Fort: the Knight
    const float dayTime = float(land.dwellers().globals().dayTime);
    ASSERT_GT(dayTime, 0.0f);

    manager->host().startLevel(
        std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
    manager->collectRetired();
    ASSERT_EQ(manager->currentState(), level);
    ASSERT_NE(level->scene(), nullptr);
    EXPECT_TRUE(level->scene()->environment().has(DwellerMerchant));
    EXPECT_TRUE(level->scene()->environment().has(DwellerKnight));
    EXPECT_FALSE(level->scene()->environment().has(DwellerElf));
    // Playing a level takes no time from the land's day.
    frames(3.0f);
    playToWin();
    ASSERT_TRUE(level->won());
    // Compared with the full day before the results appear, since it is the results that close the
    // day.
    EXPECT_EQ(land.dwellers().dayTimeLeft(), dayTime);
    // Taken when the level is won but the results are not up yet, so it holds the gold of the
    // level and not the incomes of the day.
    const ResourceSet afterLevel = money->wallet();

    frames(float(setting(Setting::LevelResults_AppearDelay)) / 1000.0f + 0.2f);
    GUIWindow* results = level->modalWindow();
    ASSERT_NE(results, nullptr);
    EXPECT_LE(land.dwellers().dayTimeLeft(), 0.0f);
    // A new AdventureDay on the same land reads the incomes that were just paid, which gives the
    // amount by which the wallet must have grown.
    const ResourceSet incomes = AdventureDay(*LevelsDatabase::instance(), land).dayIncomes();
    EXPECT_GT(incomes[0], 0u) << "the merchant and the knight pay in a day";
    EXPECT_EQ(money->wallet()[0], afterLevel[0] + incomes[0]);
    bool listed = false;
    // The incomes have no id to look for, so the text itself is searched for among the markup
    // widgets of the results.
    for (size_t i = 0; i < results->widgetCount(); ++i)
        if (auto* t = dynamic_cast<mGUIStaticTextML*>(results->widget(i)))
            listed = listed || t->text() == lv::title(u"IncomeMessage");
    EXPECT_TRUE(listed) << "the results list the day's incomes";

    click(400, 515); // "button_ok"
    EXPECT_EQ(manager->currentState(), manager->findState(GameStateId::GameStateMainMenu));
    EXPECT_EQ(land.dwellers().dayTimeLeft(), dayTime);
    EXPECT_EQ(land.dwellers().incomesToday(), 0u);
    // Once the next day has begun its incomes count from zero, so a second payment would find
    // nothing to pay.
    EXPECT_EQ(AdventureDay(*LevelsDatabase::instance(), land).dayIncomes()[0], 0u);
    EXPECT_EQ(money->wallet()[0], afterLevel[0] + incomes[0]) << "the day is paid once";
}

// Closing the game on the results still saves a fresh land day for the next level.
TEST_F(LevelScreenTest, AdventureClosedOnItsResultsLeavesTheNextDayWhole) {
    BuildingManager& land = gameLand();
    land.loadLand(nullptr);
    land.dwellers().addDweller(KindKnight);
    manager->host().startLevel(
        std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
    manager->collectRetired();
    frames(3.0f);
    playToWin();
    ASSERT_TRUE(level->won());
    frames(float(setting(Setting::LevelResults_AppearDelay)) / 1000.0f + 0.2f);
    ASSERT_NE(level->modalWindow(), nullptr);
    // The day is already closed here but not yet followed by a new one. This is the state that
    // leaving the level has to turn into a whole new day.
    EXPECT_LE(land.dwellers().dayTimeLeft(), 0.0f);
    // What the game does first when it is closed: the level is left and its context goes.
    manager->host().deactivateCurrentState();
    manager->collectRetired();
    EXPECT_EQ(manager->host().levelContext(), nullptr);
    EXPECT_EQ(land.dwellers().dayTimeLeft(), float(land.dwellers().globals().dayTime));
    EXPECT_EQ(land.dwellers().incomesToday(), 0u);
}

// A level ended by the developer key has no results: going on closes the day then.
TEST_F(LevelScreenTest, AdventureDayClosesOnceEvenWithoutResults) {
    BuildingManager& land = gameLand();
    land.loadLand(nullptr);
    land.dwellers().addDweller(KindKnight);
    manager->host().startLevel(
        std::make_unique<AdventureLevelContext>(*manager, manager->services().screens()));
    manager->collectRetired();
    LevelContext* context = manager->host().levelContext();
    ASSERT_NE(context, nullptr);
    // Called on the context directly, so the level counts as completed although the results, which
    // would close the day, do not appear.
    context->levelCompleted();
    // Read after levelCompleted, so that the gold of the level itself is not mistaken for the
    // knight's income.
    const uint32_t afterLevel = money->wallet()[0];
    context->continueAfterResults();
    manager->collectRetired();
    EXPECT_GT(money->wallet()[0], afterLevel) << "the knight's incomes of the whole day";
    EXPECT_EQ(land.dwellers().dayTimeLeft(), float(land.dwellers().globals().dayTime));
    EXPECT_EQ(land.dwellers().incomesToday(), 0u);
}

// One hint to show: its window size, its lines, which must come out broken just as they are given,
// and whether an arrow belongs to it.
struct HintCase {
    const char* name;
    HintWindowKind kind;
    std::vector<std::u16string> lines;
    bool arrow;
};

TEST_F(LevelScreenTest, HintViewIsAWindowOfWidgetsOnTheHintLayer) {
    const GameContentProvider* registry = GameContentProvider::instance();
    ASSERT_NE(registry, nullptr);
    SpriteRenderer* sprites = SpriteRenderer::instance();
    ASSERT_NE(sprites, nullptr);
    const Font* font = registry->font(TutorialWidgetView::kFont);
    ASSERT_NE(font, nullptr);
    const HintCase cases[] = {
        {"tiny, one line, arrow", HintWindowKind::Tiny, {u"Link three"}, true},
        {"small, three lines, no arrow",
         HintWindowKind::Small,
         {u"Spheres of one", u"colour", u"make a chain"},
         false},
        {"small, a line with two spaces", HintWindowKind::Small, {u"a  b", u"c"}, true},
    };
    // One view serves all cases, so each showHint has to replace the widgets of the hint before
    // it. Left-over widgets would show in the count below.
    TutorialWidgetView view;
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        HintWindowLayout layout;
        layout.kind = c.kind;
        layout.lines = c.lines;
        layout.windowX = 300.0f;
        layout.windowY = 250.0f;
        layout.arrow = c.arrow;
        layout.arrowX = 420.0f;
        layout.arrowY = 360.0f;
        layout.dirX = 1.0f;
        layout.dirY = 1.0f;
        view.showHint(u"key", layout);
        EXPECT_EQ(view.missing(), 0u);
        EXPECT_EQ(view.window().layerBase(), 15u);
        // The picture and the text, and the arrow as a third when the layout asks for one.
        EXPECT_EQ(view.window().widgetCount(), c.arrow ? 3u : 2u);

        const mGUIStaticSprite* picture = view.picture();
        ASSERT_NE(picture, nullptr);
        const int32_t pictureId = c.kind == HintWindowKind::Tiny ? TutorialWidgetView::kWindowTiny
                                                                 : TutorialWidgetView::kWindowSmall;
        EXPECT_EQ(picture->sprite()->frame().texture, registry->frame(pictureId)->texture);
        EXPECT_FLOAT_EQ(picture->sprite()->x(), layout.windowX);
        EXPECT_FLOAT_EQ(picture->sprite()->y(), layout.windowY);
        EXPECT_EQ(picture->sprite()->layer(), &sprites->layer(15));

        // The rules' lines as they are, each centred on the picture, the block
        // symmetric about its centre, all drawn with the picture on layer 15.
        const mGUIStaticTextML* text = view.text();
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->lineCount(), c.lines.size());
        // The distance from one line to the next: the height of a character cell plus the font's
        // gap between lines.
        const float pitch = float(font->cellHeight()) + float(font->lineGap());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const TextMesh& line = text->line(i);
            EXPECT_EQ(line.layer(), &sprites->layer(15));
            // Where the line's own mesh lands when centred on its place.
            const float expectedY = layout.windowY + pitch * (float(i) - float(c.lines.size() - 1) * 0.5f);
            // A mesh made from the same font and line and moved to that place serves as the
            // measure, so the test needs no glyph widths of its own. Comparing the first vertex is
            // enough to tell where the line lies.
            TextMesh expected;
            expected.setText(*font, c.lines[i]);
            expected.move(layout.windowX, expectedY);
            ASSERT_EQ(line.vertexCount(), expected.vertexCount());
            ASSERT_GT(line.vertexCount(), 0u);
            EXPECT_NEAR(line.vertices()[0].x, expected.vertices()[0].x, 0.01f);
            EXPECT_NEAR(line.vertices()[0].y, expected.vertices()[0].y, 0.01f);
        }
        EXPECT_EQ(view.window().findWidget(TutorialWidgetView::kIdArrow) != nullptr, c.arrow);
    }
    // Hiding empties the window instead of just making it invisible, so the next hint starts from
    // no widgets.
    view.hideHint();
    EXPECT_FALSE(view.hintShown());
    EXPECT_EQ(view.window().widgetCount(), 0u);
}

} // namespace
} // namespace lv::test
