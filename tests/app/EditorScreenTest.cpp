// The editor's screen over the fake device with the built game's pictures: it comes up
// after loading without a loading screen, draws its column into a texture that is
// uploaded only in frames where the column changed (a dragged selection changes only
// the overlay), and hands Esc to the window.
#include "app/GameWindow.h"
#include "screens/editor/GameStateLevelEditor.h"

#include "AppFakes.h"

#include "app/FullscreenDefault.h"
#include "board/Entity.h"
#include "editor/DefaultMouseHandler.h"
#include "editor/EditorEntity_Barrier.h"
#include "editor/EditorFont.h"
#include "editor/GUIButton.h"
#include "editor/GUIComboBox.h"
#include "editor/GUISizer.h"
#include "graphics/GameContentProvider.h"
#include "graphics/Surface.h"
#include "platform/MessageBoxRecorder.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/VirtualKeys.h"
#include "testing/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace lv::test {
namespace {

using namespace std::chrono_literals;

// Runs the editor's screen inside a game manager with a fake device, window and clock, using the
// game's real content. SetUp only waits for loading; the first frame() of a test is what brings
// the editor up as the current state, so each test starts by running one. Tests then send mouse
// and key input to the current state, step frames by hand and judge the outcome by upload
// counters, the column texture's pixels and the editor's own objects.
class EditorScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setGameFolder(LV_GAME_DIR);
        auto backend = std::make_unique<FakeDeviceBackend>();
        manager = std::make_unique<GameManager>(
            window, clock, ServicesConfig{.editorMode = true, .device = std::move(backend)});
        auto state = std::make_unique<GameStateLevelEditor>(*manager, manager->services().screens());
        // The manager takes ownership of the state below, so the plain pointer has to be fetched
        // before the move.
        editor = state.get();
        manager->addState(std::move(state));
        setFullscreenDefault(false);
        gameWindow.attachManager(*manager);
        gameWindow.onCreate();
        // Loading goes on outside this thread, which only sleeps and polls. The deadline keeps a
        // stuck load from hanging the run.
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (!manager->host().resourcesLoaded() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
    }
    // The manager goes first, while the game folder is still set. Folder and fullscreen default
    // outlive the fixture, so both are put back for the next test. Resetting a manager that a test
    // has already destroyed does nothing.
    void TearDown() override {
        manager.reset();
        setGameFolder({});
        setFullscreenDefault(true);
    }
    // Time moves only here, by 15 a frame, so a test's timing doesn't depend on the machine's
    // speed.
    void frame() {
        clock.now += 15;
        manager->runFrame();
    }
    // Takes screen coordinates, with x from 650 to 799, and reads the texture's shadow copy. For
    // example, x 652 is the texture's column 2, 8 bytes into the row.
    uint32_t columnPixel(int x, int y) const {
        const Surface* s = editor->columnTexture();
        uint32_t v = 0;
        std::memcpy(&v, s->shadow() + size_t(y) * s->pitch() + size_t(x - 650) * 4, 4);
        return v;
    }

    MessageBoxRecorder boxes;
    FakeClock clock;
    FakeShellWindow window;
    GameWindow gameWindow;
    std::unique_ptr<GameManager> manager;
    // Owned by the manager and dangling once that is reset.
    GameStateLevelEditor* editor = nullptr;
};

} // namespace

TEST_F(EditorScreenTest, ComesUpAfterLoadingAndUploadsTheColumnOnlyWhenItChanges) {
    ASSERT_TRUE(manager->host().resourcesLoaded());
    frame();
    ASSERT_EQ(manager->currentState(), editor);
    ASSERT_NE(editor->editor(), nullptr);
    ASSERT_TRUE(editor->editor()->active());
    EXPECT_EQ(editor->columnUploads(), 1u);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(editor->columnUploads(), 1u);
    // The column's picture: the fill colour, the level box's black frame.
    ASSERT_NE(editor->columnTexture(), nullptr);
    EXPECT_EQ(columnPixel(652, 599) & 0xFFFFFFu, 0xE0E0E0u);
    const GUIEditBox* box = editor->editor()->levelBox();
    EXPECT_EQ(columnPixel(box->rectLeft, box->rectTop + 3) & 0xFFFFFFu, 0u);
    // Opening the size list changes the picture once.
    const GUIComboBox* list = editor->editor()->sizeList();
    const int x = list->rectLeft + 3, y = list->rectTop + 3;
    manager->currentState()->onMouseMove(x, y);
    manager->currentState()->onLButtonDown(x, y);
    manager->currentState()->onLButtonUp(x, y);
    frame();
    EXPECT_EQ(editor->columnUploads(), 2u);
    frame();
    EXPECT_EQ(editor->columnUploads(), 2u);
    EXPECT_EQ(columnPixel(list->rectLeft + 2, list->rectBottom - 2) & 0xFFFFFFu, 0xEEEEEEu);
}

// A selection dragged with the right button changes the board and the overlay's marks
// in every frame; the column's picture stays as it was, so it is not uploaded again.
TEST_F(EditorScreenTest, DraggingASelectionUploadsTheOverlayButNotTheColumn) {
    frame();
    ASSERT_EQ(manager->currentState(), editor);
    GameState& screen = *manager->currentState();
    DefaultMouseHandler* tool = editor->editor()->selectTool();
    ASSERT_NE(tool, nullptr);
    // Drags a frame from the screen's corner to the column's left edge at 650, so it spans the
    // whole board.
    screen.onMouseMove(0, 0);
    screen.onLButtonDown(0, 0);
    screen.onMouseMove(650, 600);
    screen.onLButtonUp(650, 600);
    ASSERT_GE(tool->selection().size(), 3u);
    frame();
    // The counts are taken after a frame has already uploaded the new selection's marks, so only
    // the drag adds to them.
    const uint32_t column = editor->columnUploads(), overlay = editor->overlayUploads();
    const Entity* grip = tool->selection().front();
    int x = int(grip->x()), y = int(grip->y());
    // The mouse works in whole pixels while the entity's place is a float. The drag moves by
    // difference: an entity at 100.5 is gripped at 100, and five steps of 2 bring it to 110.5, not
    // 110.
    const float startX = grip->x();
    screen.onMouseMove(x, y);
    screen.onRButtonDown(x, y);
    ASSERT_EQ(tool->mode(), 2);
    for (int i = 1; i <= 5; ++i) {
        x += 2;
        screen.onMouseMove(x, y);
        frame();
        EXPECT_EQ(editor->overlayUploads(), overlay + uint32_t(i));
    }
    screen.onRButtonUp(x, y);
    EXPECT_FLOAT_EQ(grip->x(), startX + 10.0f);
    EXPECT_EQ(editor->columnUploads(), column);
    // At rest again the overlay is not uploaded either.
    frame();
    // Two frames, not one: the first could still have had a change from the button's release to
    // show.
    frame();
    EXPECT_EQ(editor->overlayUploads(), overlay + 5u);
}

// Every control lies inside the column with the game's own font, and no check box's
// caption runs into the next box.
TEST_F(EditorScreenTest, TheColumnFitsTheScreenWithTheGamesFont) {
    frame();
    ASSERT_EQ(manager->currentState(), editor);
    const LevelEditor& e = *editor->editor();
    std::vector<const GUIElement*> leaves;
    // Walks the tree with a stack: a sizer is replaced by its children, and other elements count
    // as leaves only if they have a size, so empty ones aren't held to the limits.
    std::vector<const GUIElement*> todo{e.column()};
    while (!todo.empty()) {
        const GUIElement* el = todo.back();
        todo.pop_back();
        if (const auto* sizer = dynamic_cast<const GUISizer*>(el))
            for (size_t i = 0; i < sizer->childCount(); ++i)
                todo.push_back(sizer->child(i));
        else if (el->width > 0 && el->height > 0)
            leaves.push_back(el);
    }
    // Keeps the loop below from passing on a list that is empty or nearly so.
    ASSERT_GT(leaves.size(), 40u);
    for (const GUIElement* el : leaves) {
        EXPECT_GE(el->x, 650) << el->x << "," << el->y;
        EXPECT_LE(el->x + el->width, 800) << el->x << "," << el->y;
        EXPECT_GE(el->y, 0) << el->x << "," << el->y;
        EXPECT_LE(el->y + el->height, 600) << el->x << "," << el->y;
    }
    const BitmapEditorFont font(manager->services().contentProvider().font(13));
    ASSERT_GT(font.cellHeight(), 0);
    // Checks both rows of three boxes, comparing neighbours 0 with 1 and 1 with 2.
    for (bool sizes : {true, false})
        for (uint32_t i = 0; i + 1 < 3; ++i) {
            const GUICheckBox* box = sizes ? e.sizeCheck(i) : e.rimCheck(i);
            const GUICheckBox* next = sizes ? e.sizeCheck(i + 1) : e.rimCheck(i + 1);
            // The caption starts behind the box; two pixels stay before the next box.
            const int captionEnd = box->x + box->height + 2 + font.measure(box->caption());
            // With a box at x 660, a height of 12 and a caption 30 wide, the caption ends at 704,
            // so the next box must have an x of at least 704.
            EXPECT_LE(captionEnd + 2, next->x + 2) << i;
        }
}

TEST_F(EditorScreenTest, LoadingARecordShowsItsBackground) {
    frame();
    ASSERT_EQ(manager->currentState(), editor);
    LevelEditor& e = *editor->editor();
    EXPECT_EQ(editor->background(), manager->services().backgrounds().of(0));
    // Looks for the first record whose background differs from that of record 0; with an equal one
    // the final check would pass even if nothing had changed. The size test comes first, so the
    // index stays in range.
    uint32_t n = 1;
    while (n < manager->services().backgrounds().fixed().size() &&
           manager->services().backgrounds().of(n) == manager->services().backgrounds().of(0))
        ++n;
    ASSERT_LT(n, manager->services().backgrounds().fixed().size());
    // The box counts from 1 and the index from 0: for index 1 the text is "2", and F8 loads that
    // record.
    e.levelBox()->setText(formatU16(u"%u", n + 1));
    manager->currentState()->onKeyDown(VK_F8);
    frame();
    ASSERT_EQ(e.currentIndex(), n);
    EXPECT_EQ(editor->background(), manager->services().backgrounds().of(n));
}

TEST_F(EditorScreenTest, EscapeClosesTheWindow) {
    frame();
    ASSERT_EQ(manager->currentState(), editor);
    manager->currentState()->onKeyDown(VK_ESCAPE);
    EXPECT_EQ(window.closesPosted, 1);
}

} // namespace lv::test

namespace lv::test {

TEST_F(EditorScreenTest, ClosingWithUnsavedEditsLeavesAnAutosave) {
    frame();
    ASSERT_EQ(manager->currentState(), editor);
    // The path is built as a value of its own, because it is needed after the manager and its
    // services are gone.
    const std::filesystem::path file = manager->services().appDataFolder() / "levels.autosave";
    // A file left by an earlier run would otherwise satisfy the check at the end.
    std::filesystem::remove(file);
    LevelEditor& e = *editor->editor();
    e.switchTool(std::make_unique<EditorEntity_Barrier>(*e.board(), e.toolHost(), 2));
    manager->currentState()->onMouseMove(300, 300);
    manager->currentState()->onLButtonDown(300, 300);
    manager->currentState()->onLButtonUp(300, 300);
    ASSERT_TRUE(e.unsavedChanges());
    // Destroying the manager takes the editor's state with it, and the autosave must exist by the
    // time this returns. The reference e and the editor pointer may not be used from here on.
    manager.reset();
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

} // namespace lv::test
