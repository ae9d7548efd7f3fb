// The levels file through the editor's round trip: every record read in editor mode is
// put on a board, saved from it, written into a file image and read back, put on a
// board again and saved; the second save equals the first. Each record is also dealt
// for play and run for a few seconds, so that freezing and the link graph see it.
#include "FuzzSupport.h"

#include "board/BoardSession.h"
#include "board/SceneManager.h"
#include "data/GameSettings.h"
#include "levels/LevelsDatabase.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lv;
    static GameSettings settings(GameSettings::NoFile{});
    settings.set(Setting::NumLevels, 4);
    const std::u16string path = fuzz::writeInput("levels", data, size);
    LevelsDatabase db(path, true);
    std::deque<LevelRecord> saved(db.count());
    for (uint32_t i = 0; i < db.count(); ++i) {
        SceneManager board;
        board.loadForEdit(*db.record(i));
        board.saveTo(saved[i]);
    }
    const std::string bytes = LevelsDatabase::serialize(saved);
    std::deque<LevelRecord> again(db.count());
    LevelsDatabase::parse(bytes, path, true, again);
    for (uint32_t i = 0; i < db.count(); ++i) {
        SceneManager board;
        board.loadForEdit(again[i]);
        LevelRecord second;
        board.saveTo(second);
        // Compared as bytes: a position that is not a number equals nothing.
        std::string first, next;
        LevelsDatabase::appendRecord(first, saved[i]);
        LevelsDatabase::appendRecord(next, second);
        if (first != next)
            std::abort();
        BoardSession session(again[i], BoardEnvironment());
        for (int frame = 0; frame < 8; ++frame)
            session.update(0.5f);
    }
    return 0;
}
