// Readers of outside files on damaged input that used to take quadratic time: a 1 MB
// game.ini and text table where every line is reported (line numbers were recounted
// from the start for each message), and a level of 100 000 bonuses (sorted by an
// exchange sort). Target: each well under a second (before: minutes and over 10 s).
#include "data/GameSettings.h"
#include "data/Titles.h"
#include "levels/LevelsDatabase.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <string>

namespace lv {
namespace {

std::u16string repeated(const char16_t* line, size_t bytes) {
    std::u16string text;
    while (text.size() * 2 < bytes)
        text += line;
    return text;
}

void BM_SettingsManyBadLines(benchmark::State& state) {
    const std::u16string text = repeated(u"Time = 99999999999\r\n", 1 << 20);
    for (auto _ : state) {
        // A capture makes every message formatted, as with a log file open.
        LogCapture capture;
        GameSettings settings{GameSettings::NoFile{}};
        settings.readText(text);
        benchmark::DoNotOptimize(capture.lines().size());
    }
}
BENCHMARK(BM_SettingsManyBadLines)->Unit(benchmark::kMillisecond);

void BM_TitlesManyBadLines(benchmark::State& state) {
    const std::u16string text = repeated(u"Tip = Missing\r\n", 1 << 20);
    for (auto _ : state) {
        LogCapture capture;
        Titles titles{Titles::NoFile{}};
        titles.parse(text);
        benchmark::DoNotOptimize(capture.lines().size());
    }
}
BENCHMARK(BM_TitlesManyBadLines)->Unit(benchmark::kMillisecond);

void BM_LevelWithManyBonuses(benchmark::State& state) {
    LevelRecord r;
    r.spheres.resize(1024);
    uint32_t x = 12345;
    for (int i = 0; i < 100000; ++i) {
        x = x * 1103515245u + 12345u;
        r.bonuses.push_back(BonusTag::make((x >> 8) % 1024, (x >> 20) % 6, uint16_t(i)));
    }
    const std::string bytes = LevelsDatabase::serialize(std::deque<LevelRecord>{r});
    for (auto _ : state) {
        std::deque<LevelRecord> out(1);
        LevelsDatabase::parse(bytes, u"levels", true, out);
        benchmark::DoNotOptimize(out[0].bonuses.data());
    }
}
BENCHMARK(BM_LevelWithManyBonuses)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lv

BENCHMARK_MAIN();
