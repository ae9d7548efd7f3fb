// The levels database on disk is the old one or the new one, however its save dies,
// and a save that runs into a full disk keeps the old one and says it failed.
#include "levels/LevelsDatabase.h"

#include "data/GameSettings.h"
#include "platform/MessageBoxRecorder.h"
#include "platform/Text.h"
#include "support/FullDisk.h"
#include "support/KillDuringSave.h"

#include <gtest/gtest.h>

using namespace lv;

TEST(LevelsSaveKill, KilledSaveLeavesTheOldOrTheNewFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lv_levels_kill_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "levels";
    GameSettings settings{GameSettings::NoFile{}};
    settings.set(Setting::NumLevels, 60);
    LevelsDatabase db(fromUtf8(file.string()), true);
    // About 60 KB: a save long enough to be cut at many points, short enough for 240 trials.
    for (uint32_t level = 0; level < db.count(); ++level) {
        LevelRecord& r = *db.record(level);
        r.spheres.resize(40);
        for (uint32_t i = 0; i < r.spheres.size(); ++i)
            r.spheres[i] = BallRecord{float(i), float(level), i % 3, 0, i % 7, i % 3};
    }
    auto version = [&](unsigned k) {
        for (uint32_t level = 0; level < db.count(); ++level)
            db.record(level)->time = k % 2 ? 75 : 60;
    };
    version(0);
    const std::string first = db.serialize();
    version(1);
    const std::string second = db.serialize();
    ASSERT_NE(first, second);

    const test::KillOutcome out = test::killDuringSaves(
        file, 240,
        [&](unsigned k) {
            version(k);
            db.save();
        },
        first, second);
    test::expectOldOrNew(out, 240, "file");
    std::filesystem::remove_all(dir);
}

TEST(LevelsSaveKill, FullDiskKeepsTheOldFileAndSaysSo) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lv_levels_full_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "levels";
    GameSettings settings{GameSettings::NoFile{}};
    settings.set(Setting::NumLevels, 60);
    LevelsDatabase db(fromUtf8(file.string()), true);
    ASSERT_TRUE(db.save());
    const std::string before = test::fileBytes(file);
    db.record(0)->spheres.resize(40);
    MessageBoxRecorder boxes;
    {
        test::FullDisk full(before.size() / 2);
        EXPECT_FALSE(db.save());
    }
    EXPECT_EQ(test::fileBytes(file), before);
    EXPECT_EQ(lv::test::tempFilesBeside(dir / "levels"), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, u"Failed to save the levels database");
    std::filesystem::remove_all(dir);
}
