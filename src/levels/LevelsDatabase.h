#pragma once
// Every level of the game, from the binary file "system\levels". The table always
// holds exactly NumLevels records whatever the file holds; records keep their
// addresses for the life of the database (the editor and a running level point at them).
#include "board/LevelRecord.h"
#include "platform/Singleton.h"

#include <deque>
#include <string>

namespace lv {

class LevelsDatabase : public Singleton<LevelsDatabase> {
public:
    static constexpr uint32_t kVersion = 265;

    // Loads `fileName` (a game-folder path). Outside the editor, colour 7 spheres get
    // a colour drawn from the record's colour count at once.
    LevelsDatabase(std::u16string fileName, bool editorMode);

    // Re-reads the file; existing records are overwritten in place, never reallocated.
    void load();
    // Writes the whole table. A failure shows "Failed to save the levels database".
    bool save();
    // The bytes save() writes, for tools and tests.
    std::string serialize() const { return serialize(records_); }
    static std::string serialize(const std::deque<LevelRecord>& records);
    // Far above any levels file (a full database of NumLevels records takes a few MB);
    // a larger one is refused before it is read.
    static constexpr uint64_t kFileLimit = 64u << 20;

    uint32_t count() const { return uint32_t(records_.size()); }
    LevelRecord* record(uint32_t level);
    const LevelRecord* record(uint32_t level) const;
    const std::u16string& fileName() const { return fileName_; }
    // The version of the file last read (0 when none could be read).
    uint32_t fileVersion() const { return fileVersion_; }

    static LevelRecord defaultRecord();
    // One record in the current layout, as saved games hold it.
    static void appendRecord(std::string& out, const LevelRecord& record);
    // The record that starts at offset; false when it is cut short. Values the board
    // would index with are repaired as in the database file, with the same log lines.
    // end, when given, receives the offset just past the record.
    static bool readOneRecord(const std::string& bytes, size_t offset, const std::u16string& name,
                              LevelRecord& out, size_t* end = nullptr);

    // False, with a log line, for a record with more than kMaxLevelSpheres spheres: the
    // database then keeps the level's default record, a saved game is refused.
    static bool fitsBoard(const LevelRecord& record, const std::u16string& name, uint32_t level);

    // Parses one file image into `out` (sized to `numLevels` beforehand by the caller,
    // extra records in the file ignored). Used by load() and by tools.
    static uint32_t parse(const std::string& bytes, const std::u16string& name, bool editorMode,
                          std::deque<LevelRecord>& out);

private:
    std::u16string fileName_;
    bool editorMode_;
    uint32_t fileVersion_ = 0;
    std::deque<LevelRecord> records_; // a deque keeps element addresses when it grows
};

} // namespace lv
