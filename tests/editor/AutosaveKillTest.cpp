// The editor's autosave on disk is the old one or the new one, however its save dies,
// and an autosave that runs into a full disk keeps the old one and says it failed.
#include "EditorTestSupport.h"

#include "platform/Text.h"
#include "support/FullDisk.h"
#include "support/KillDuringSave.h"

using namespace lv;
using namespace lv::test;

namespace {

struct AutosaveHost : ScriptedHost {
    std::filesystem::path folder;
    std::filesystem::path autosaveFolder() const override { return folder; }
};

class AutosaveKill : public EditorTest {
protected:
    uint32_t levelCount() const override { return 60; }

    // Every record full of spheres (about 60 KB in all), and the editor writing its
    // autosave beside the game folder.
    void SetUp() override {
        EditorTest::SetUp();
        std::vector<LevelRecord> records(levelCount(), LevelsDatabase::defaultRecord());
        for (uint32_t level = 0; level < records.size(); ++level)
            for (uint32_t i = 0; i < 40; ++i)
                records[level].spheres.push_back(ball(float(20 + i * 15), float(20 + level * 9), i % 5));
        open(records);
        host.folder = dir_;
        editor_ = std::make_unique<LevelEditor>(*database_, clipboard_, host, font_, services());
        editor_->activate();
        file = dir_ / "levels.autosave";
    }
    // The two versions differ in a record the editor does not show.
    void version(unsigned k) { database_->record(5)->time = k % 2 ? 75 : 60; }

    AutosaveHost host;
    std::filesystem::path file;
};

TEST_F(AutosaveKill, KilledAutosaveLeavesTheOldOrTheNewFile) {
    version(0);
    ASSERT_TRUE(editor_->autosave());
    const std::string first = test::fileBytes(file);
    version(1);
    ASSERT_TRUE(editor_->autosave());
    const std::string second = test::fileBytes(file);
    ASSERT_NE(first, second);

    const KillOutcome out = killDuringSaves(
        file, 240,
        [&](unsigned k) {
            version(k);
            editor_->autosave();
        },
        first, second);
    expectOldOrNew(out, 240, "autosave");
}

TEST_F(AutosaveKill, FullDiskKeepsTheOldAutosaveAndSaysSo) {
    version(0);
    ASSERT_TRUE(editor_->autosave());
    const std::string before = test::fileBytes(file);
    version(1);
    LogCapture log;
    {
        FullDisk full(before.size() / 2);
        EXPECT_FALSE(editor_->autosave());
    }
    EXPECT_EQ(test::fileBytes(file), before);
    EXPECT_EQ(tempFilesBeside(dir_ / "levels.autosave"), 0);
    EXPECT_EQ(log.lines(), std::vector<std::u16string>{u"LevelEditor::autosave() - failed to write " +
                                                       fromUtf8(file.string())});
}

} // namespace
