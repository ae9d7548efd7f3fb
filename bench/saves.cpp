// A player's save at the end of a level: the progress file, the profile list, the high
// scores and a saved game of a full board, each written atomically through FileStream.
// Compared with writing the same bytes with one write, fsync and rename per file, the
// least any atomic save can cost. Target: the whole save under 20 ms.
#include "board/BonusKindFlags.h"
#include "board/MoneyManager.h"
#include "data/FileStream.h"
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "levels/LevelsSequence.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "players/HighScoresManager.h"
#include "players/UserProfileManager.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace lv {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kLevels = 60;
// About what a board of 60 spheres, 12 bonuses and 10 obstacles needs.
constexpr size_t kSavedGameBytes = 33 + 44 + 4 + 60 * 24 + 4 + 12 * 4 + 4 + 10 * 12 + 4 + 4 + 4;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The services a save reads from, with one player who finished ten games.
struct SaveWorld {
    fs::path root;
    std::unique_ptr<GameSettings> settings;
    std::unique_ptr<MoneyManager> money;
    std::unique_ptr<LevelsSequence> sequence;
    std::unique_ptr<BonusKindFlags> flags;
    Titles titles{Titles::NoFile{}};
    std::unique_ptr<UserProfileManager> profiles;
    std::unique_ptr<HighScoresManager> scores;
    std::string savedGame = std::string(kSavedGameBytes, '\x5a');

    SaveWorld() {
        // On the disk the player's folder lives on, so that the syncs are real.
        std::string pattern = (fs::current_path() / "lvsaves-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        root = mkdtemp(buf.data());
        seedRandom(3);
        settings = std::make_unique<GameSettings>(GameSettings::NoFile{});
        settings->set(Setting::NumLevels, int32_t(kLevels));
        settings->readText(u"TutorialLevels=\"0-9\" GeneralLevels=\"10-59\"");
        money = std::make_unique<MoneyManager>(*settings);
        sequence = std::make_unique<LevelsSequence>(*settings);
        flags = std::make_unique<BonusKindFlags>();
        profiles = std::make_unique<UserProfileManager>(
            PlayerServices{titles, money.get(), sequence.get(), flags.get()}, root, false, false);
        profiles->createProfile(u"Bench");
        profiles->selectProfile(0);
        scores = std::make_unique<HighScoresManager>(*profiles, profiles->profilesFolder() / "highscores",
                                                     kLevels);
        for (uint32_t i = 0; i < kLevels; ++i)
            scores->recordLevelResult(i, 40 + i, ResourceSet{{500, 3, 2, 1, 0}}, 12);
        for (int i = 0; i < 10; ++i)
            scores->recordFinishedGame();
    }
    ~SaveWorld() {
        scores.reset();
        profiles.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path folder() const { return profiles->currentProfile()->folder(); }

    bool saveAll() {
        bool ok = profiles->saveProfileList(true);
        ok = scores->_saveHighScores() && ok;
        FileStream out(fromUtf8((folder() / "adventure_level").string()), FileStream::ModeWrite);
        ok = out.write(savedGame.data(), uint32_t(savedGame.size())) == savedGame.size() && ok;
        return out.close() && ok;
    }
};

bool writeSyncRename(const fs::path& path, const std::string& bytes) {
    const fs::path temp = fs::path(path.string() + ".raw");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && ::rename(temp.c_str(), path.c_str()) == 0;
}

void BM_PlayerSave(benchmark::State& state) {
    SaveWorld world;
    for (auto _ : state) {
        // A little change per save, as after a level.
        world.money->addToWallet(ResourceSet{{1, 0, 0, 0, 0}});
        if (!world.saveAll())
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] =
        double(readAll(world.folder() / "progress").size() + readAll(world.profiles->listPath()).size() +
               readAll(world.scores->filePath()).size() + world.savedGame.size());
}

void BM_SameBytesWriteSyncRename(benchmark::State& state) {
    SaveWorld world;
    world.saveAll();
    const fs::path folder = world.folder();
    const std::string files[4] = {readAll(folder / "progress"), readAll(world.profiles->listPath()),
                                  readAll(world.scores->filePath()), world.savedGame};
    const fs::path targets[4] = {folder / "progress", world.profiles->listPath(), world.scores->filePath(),
                                 folder / "adventure_level"};
    for (auto _ : state)
        for (int i = 0; i < 4; ++i)
            if (!writeSyncRename(targets[i], files[i]))
                state.SkipWithError("write failed");
    state.counters["bytes"] = double(files[0].size() + files[1].size() + files[2].size() + files[3].size());
}

BENCHMARK(BM_PlayerSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SameBytesWriteSyncRename)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace lv

BENCHMARK_MAIN();
