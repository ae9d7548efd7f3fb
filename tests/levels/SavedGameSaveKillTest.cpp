// Both saved games on disk are the old one or the new one, however their save dies,
// and a save that runs into a full disk keeps the old one and says it failed.
#include "levels/SavedLevelGame.h"

#include "platform/Text.h"
#include "support/FullDisk.h"
#include "support/KillDuringSave.h"

#include <gtest/gtest.h>

using namespace lv;

namespace {

struct Kind {
    SavedGameKind kind;
    const char* file;
};
constexpr Kind kKinds[] = {{SavedGameKind::Adventure, "adventure_level"},
                           {SavedGameKind::Quickplay, "quickplay_level"}};

// A board of the size a real level has, so that one save takes long enough to be cut
// at many points; `version` changes the time left and every sphere's place.
SavedLevelGame game(SavedGameKind kind, unsigned version) {
    SavedLevelGame g;
    g.levelIndex = kind == SavedGameKind::Quickplay ? 3 : 0;
    g.timeLeft = version % 2 ? 80.5f : 120.0f;
    g.longestChain = 4 + version % 2;
    g.levelTotals = ResourceSet{{300, 1, 0, 0, 0}};
    if (kind == SavedGameKind::Adventure)
        g.tutorialIds = {3, 9};
    g.record.colourCount = 5;
    g.record.time = 180;
    for (uint32_t i = 0; i < 600; ++i)
        g.record.spheres.push_back(
            BallRecord{float(i % 600) + float(version % 2), float(i / 2 % 600), i % 3, 0, i % 5, i % 3});
    return g;
}

std::filesystem::path folder(const char* name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(SavedGameSaveKill, KilledSaveLeavesTheOldOrTheNewGame) {
    const std::filesystem::path dir = folder("lv_saved_kill_");
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.file);
        const std::filesystem::path file = dir / k.file;
        const std::u16string name = fromUtf8(file.string());
        const SavedLevelGame a = game(k.kind, 0), b = game(k.kind, 1);
        const std::string first = serializeSavedGame(k.kind, a), second = serializeSavedGame(k.kind, b);
        ASSERT_NE(first, second);

        const test::KillOutcome out = test::killDuringSaves(
            file, 240, [&](unsigned n) { writeSavedGameFile(k.kind, name, n % 2 ? b : a); }, first, second);
        test::expectOldOrNew(out, 240, "saved game");
        // What a kill left behind is a game the reader takes.
        SavedLevelGame back;
        EXPECT_TRUE(readSavedGameFile(k.kind, name, 20, back));
    }
    std::filesystem::remove_all(dir);
}

TEST(SavedGameSaveKill, FullDiskKeepsTheOldGameAndFails) {
    const std::filesystem::path dir = folder("lv_saved_full_");
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.file);
        const std::filesystem::path file = dir / k.file;
        const std::u16string name = fromUtf8(file.string());
        ASSERT_TRUE(writeSavedGameFile(k.kind, name, game(k.kind, 0)));
        const std::string before = test::fileBytes(file);
        {
            test::FullDisk full(before.size() / 2);
            EXPECT_FALSE(writeSavedGameFile(k.kind, name, game(k.kind, 1)));
        }
        EXPECT_EQ(test::fileBytes(file), before);
        EXPECT_EQ(lv::test::tempFilesBeside(dir / k.file), 0);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
