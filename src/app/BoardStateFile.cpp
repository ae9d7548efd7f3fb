/*
 * Describes a level as lines of text and writes them to a file, followed by the suggested move, a
 * serial number and "end". Each update compares the bare description with the last one, so the
 * move search and the write run only after a visible change.
 */
#include "app/BoardStateFile.h"

#include "board/Ball.h"
#include "board/Barrier.h"
#include "board/BoardBot.h"
#include "board/ChainBuilder.h"
#include "board/GameEntityManager.h"
#include "board/InvBarrier.h"
#include "board/SceneManager.h"
#include "data/FileStream.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "screens/level/GameStateLevel.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace lv {

namespace {

// Search budget per start sphere, as the headless bot uses.
constexpr uint32_t kMoveNodes = 400;

} // namespace

std::unique_ptr<BoardStateFile> BoardStateFile::fromEnvironment() {
    const char* path = std::getenv("LV_TEST_BOARD_STATE");
    // An empty variable counts as unset and leaves the hook off.
    if (!path || !*path)
        return nullptr;
    return std::make_unique<BoardStateFile>(fromUtf8(path));
}

BoardStateFile::BoardStateFile(std::u16string path) : path_(std::move(path)) {}

std::string BoardStateFile::describe(const GameStateLevel& level) {
    std::string out = "lv-board-state 1\n";
    // Scene and chain may both be null: the level line then reports busy=0 and chain=0, and
    // without a scene the text ends after the rims.
    SceneManager* scene = level.scene();
    const ChainBuilder* chain = level.chain();
    // busy: effects are still replacing spheres, so places and colours may change.
    appendFormat(out, "level over=%d won=%d away=%d dialog=%d busy=%d chain=%u\n", int(level.levelOver()),
                 int(level.won()), int(level.boardAway()), int(level.modalWindow() != nullptr),
                 int(scene && scene->effects().isBusy()), unsigned(chain ? chain->chain().size() : 0));
    appendFormat(out, "rims gold=%u silver=%u\n", unsigned(level.goldRimsLeft()),
                 unsigned(level.silverRimsLeft()));
    if (!scene)
        return out;
    for (uint32_t slot = 0; slot < scene->slotCount(); ++slot) {
        const Ball* b = scene->ball(slot);
        if (!b)
            continue;
        // Places are rounded to one decimal, which also limits what counts as a change: a move
        // from 100.01 to 100.04 prints 100.0 both times and causes no write.
        appendFormat(out, "sphere %u %.1f %.1f colour=%u size=%u rim=%u frozen=%d\n", unsigned(slot),
                     double(b->x()), double(b->y()), unsigned(b->colour()), unsigned(b->size()),
                     unsigned(b->rim()), int(b->isFullyFrozen()));
    }
    for (const Barrier* o : scene->barriers())
        appendFormat(out, "obstacle %.1f %.1f radius=%.1f hits=%u\n", double(o->x()), double(o->y()),
                     double(o->radius()), unsigned(o->remaining()));
    for (const InvBarrier* o : scene->invBarriers())
        appendFormat(out, "wall %.1f %.1f radius=%.1f\n", double(o->x()), double(o->y()),
                     double(o->radius()));
    return out;
}

void BoardStateFile::update(const GameStateLevel& level) {
    std::string text = describe(level);
    if (text == written_)
        return;
    // Stored before the move and the serial are appended; with them included, the comparison above
    // would never match and the file would be rewritten on every update.
    written_ = text;
    // The chain the move finder would build now, in click order (empty: none).
    text += "move";
    if (const SceneManager* scene = level.scene(); scene && !level.levelOver())
        for (const ChainLink& link : BoardBot::bestMove(*scene, kMoveNodes))
            appendFormat(text, " %u", unsigned(link.ball->slot()));
    appendFormat(text, "\nserial %u\nend\n", unsigned(++serial_));
    FileStream file(path_, FileStream::ModeWrite);
    // A short write and a failed close count as failures too; they are only logged, so the game
    // goes on.
    if (!file.isOpen() || file.write(text.data(), uint32_t(text.size())) != text.size() || !file.close())
        logFormat(u"BoardStateFile - cannot write '%s'", path_.c_str());
}

void BoardStateFile::remove() {
    // Without this, an unchanged board would not be written again after the file is gone. The
    // serial keeps counting.
    written_.clear();
    // With an error code the removal reports failure there instead of throwing.
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(toUtf8(path_)), ec);
}

} // namespace lv
