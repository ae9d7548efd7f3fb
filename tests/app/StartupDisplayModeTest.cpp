// The display mode the game starts in: the current player's stored choice, kept on disk
// the moment the player switches, so that the next start opens in it from its first
// picture on.
#include "MenuFixture.h"

#include "app/GameCursor.h"
#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "data/FileStream.h"
#include "data/Titles.h"
#include "levels/LevelsSequence.h"
#include "platform/Text.h"
#include "platform/VirtualKeys.h"
#include "players/ProgressSections.h"
#include "players/UserProfile.h"
#include "players/UserProfileManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

class StartupDisplayModeTest : public MenuFixture {
protected:
    // The game (not the editor) at its main menu with one named player.
    void toMenuWithPlayer() {
        toMainMenu(false);
        ASSERT_EQ(menu->questionText(), u"EnterName");
        for (char16_t c : std::u16string_view(u"Ann"))
            gameWindow.onChar(c, 0);
        gameWindow.onKeyDown(VK_RETURN);
        ASSERT_NE(players().currentProfile(), nullptr);
    }
    // The options in the current player's progress file as it is on disk now.
    ProgressHeader stored() {
        const fs::path file = players().currentProfile()->progressPath();
        FileStream in(fromUtf8(file.string()), FileStream::ModeRead);
        EXPECT_TRUE(in.isOpen()) << file;
        ProgressHeader header;
        header.fullscreen = !manager->host().isFullscreen();
        EXPECT_TRUE(readProgressHeader(in, header));
        return header;
    }
    bool storedFullscreen() { return stored().fullscreen; }
};

TEST_F(StartupDisplayModeTest, ASwitchIsStoredAtOnceAndTheNextStartOpensInIt) {
    toMenuWithPlayer();
    const fs::path dataFolder = players().profilesFolder().parent_path();
    for (const bool fullscreen : {!manager->host().isFullscreen(), !!manager->host().isFullscreen()}) {
        SCOPED_TRACE(fullscreen ? "to fullscreen" : "to a window");
        gameWindow.toggleFullscreen(); // Alt+Enter
        ASSERT_EQ(manager->host().isFullscreen(), fullscreen);
        EXPECT_EQ(storedFullscreen(), fullscreen) << "kept without waiting for the exit";
    }
    const bool last = manager->host().isFullscreen();
    // Asking for the mode the game is in changes nothing, and saves nothing.
    const bool quick = stored().quickCursor;
    manager->cursor().setQuick(!quick);
    manager->host().switchDisplayMode(last);
    EXPECT_EQ(stored().quickCursor, quick);
    manager->cursor().setQuick(quick);

    // The next start after a game that ended abnormally: the profiles as they are on disk
    // now, read before its window is made.
    UserProfileManager next(PlayerServices{*Titles::instance(), MoneyManager::instance(),
                                           LevelsSequence::instance(), BonusKindFlags::instance()},
                            dataFolder, false, true);
    ASSERT_NE(next.currentProfile(), nullptr);
    struct Case {
        bool editor;
        bool before;
        bool expected;
    };
    for (const Case c : {Case{false, !last, last}, Case{true, true, false}}) {
        SCOPED_TRACE(c.editor ? "editor" : "game");
        setFullscreenDefault(c.before);
        chooseStartupDisplayMode(c.editor, &next);
        EXPECT_EQ(fullscreenDefault(), c.expected);
    }
    // Nobody to ask: the first start keeps the default.
    setFullscreenDefault(true);
    chooseStartupDisplayMode(false, nullptr);
    EXPECT_TRUE(fullscreenDefault());
}

} // namespace
} // namespace lv::test
