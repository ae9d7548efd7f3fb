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
    SCOPED_TRACE(::testing::Message()
                 << out.kills << " kills: " << out.first << " old, " << out.second << " new, " << out.other
                 << " other, " << out.midWrite << " inside a save");
    EXPECT_EQ(out.kills, 240);
    EXPECT_EQ(out.other, 0) << "a torn or missing autosave";
    EXPECT_EQ(out.first + out.second, out.kills);
    // The kills must really have come during saves, or the test proves nothing.
    EXPECT_GT(out.midWrite, 0);
    EXPECT_GT(out.second, 0);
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
