// The sound manager's start-up on the game's own pack: opening the mixer, the menu music
// and tracks (streamed, so only opened) and decoding the 39 effects. It runs on the
// loading thread beside the pictures, so it should stay well below the picture load
// (target: under 500 ms). Uses the dummy audio driver, which mixes without a device.
#include "audio/MixerBackend.h"
#include "audio/SoundManager.h"
#include "audio/sdl/SdlMixerBackend.h"
#include "content/SoundEffect.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace lv {
namespace {

bool usePack(benchmark::State& state) {
    const std::filesystem::path game(LV_GAME_DIR);
    if (!std::filesystem::exists(game / "sound" / "freeze.ogg")) {
        state.SkipWithError("no content pack in the game folder");
        return false;
    }
    setGameFolder(game);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

// Everything init does, then shutdown (not timed).
void BM_SoundManagerInit(benchmark::State& state) {
    if (!usePack(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto manager =
            std::make_unique<SoundManager>(std::make_unique<SdlMixerBackend>(SdlMixerBackend::Options{true}));
        state.ResumeTiming();
        if (!manager->init()) {
            state.SkipWithError("the mixer did not open");
            return;
        }
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
}

// The effects alone: what decoding costs, without opening the device.
void BM_DecodeEffects(benchmark::State& state) {
    if (!usePack(state))
        return;
    SdlMixerBackend mixer(SdlMixerBackend::Options{true});
    if (mixer.open() < 0) {
        state.SkipWithError("the mixer did not open");
        return;
    }
    for (auto _ : state) {
        for (uint32_t i = 0; i < kSoundEffectCount; ++i) {
            const std::u16string path = formatU16(u"sound\\%s.ogg", kSoundEffectNames[i]);
            benchmark::DoNotOptimize(mixer.loadSample(path, MixerBackend::SampleKind::Effect));
        }
        state.PauseTiming();
        mixer.close();
        mixer.open();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_SoundManagerInit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DecodeEffects)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace lv

BENCHMARK_MAIN();
