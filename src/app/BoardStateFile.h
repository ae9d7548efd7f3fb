#pragma once
// Test hook, off unless LV_TEST_BOARD_STATE names a file: the level screen writes the
// board as it is now into that file whenever it changed, so that a scripted player
// driving the real window knows where the spheres are and which chain the move finder
// would build, instead of guessing them from screenshots. The file is replaced
// atomically and removed when the level is left. Never used by a player's game.
#include "screens/level/GameStateLevel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace lv {

class BoardStateFile final : public LevelWatcher {
public:
    // The hook named by the environment, or null when it is off.
    static std::unique_ptr<BoardStateFile> fromEnvironment();
    explicit BoardStateFile(std::u16string path);

    // Once a frame: writes the file when what it would hold differs from the last write.
    void update(const GameStateLevel& level) override;
    // The level is over for this screen: the file goes away.
    void remove() override;

    // The text for a level, without the move line (exposed for tests).
    static std::string describe(const GameStateLevel& level);

private:
    std::u16string path_;
    std::string written_;
    uint32_t serial_ = 0;
};

} // namespace lv
