#pragma once
// The levels database as the game opens it ("system\levels", by name), in play or in
// the editor. Whatever the file holds, the table has exactly NumLevels records, and
// what it saves reads back to the same bytes.
#include "FuzzSupport.h"

#include "data/GameSettings.h"
#include "levels/LevelsDatabase.h"

#include <cstdlib>

namespace lv::fuzz {

inline int runLevelsDatabase(const uint8_t* data, size_t size, bool editorMode) {
    static GameSettings settings(GameSettings::NoFile{});
    settings.set(Setting::NumLevels, 60);
    const std::u16string path = writeInput("levels", data, size);
    LevelsDatabase db(path, editorMode);
    if (db.count() != 60)
        std::abort();
    const std::string saved = db.serialize();
    std::deque<LevelRecord> again(db.count());
    LevelsDatabase::parse(saved, path, true, again);
    if (LevelsDatabase::serialize(again) != saved)
        std::abort();
    return 0;
}

} // namespace lv::fuzz
