// The SDL2_mixer backend headless: the dummy driver (what tests and servers have) or no
// driver at all leave the game silent; allowed the dummy driver, it decodes, plays and
// pauses the game's own files.
#include "FakeMixer.h"

#include "audio/SoundManager.h"
#include "audio/sdl/SdlMixerBackend.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace lv {
namespace {

// Holds SDL_AUDIODRIVER at a chosen value for the life of the object and then restores what was
// there, so one test's driver does not leak into the next.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once setenv changes the variable.
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        // A variable that did not exist is removed again, not left as an empty string, so unset
        // and empty stay distinct for later tests.
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> old_;
};

TEST(SdlMixerBackendTest, NoRealDriverLeavesTheGameSilent) {
    // The line after the library's says which driver SDL tried and why it gave no sound.
    const struct {
        const char* driver;
        std::u16string reason;
        bool sdlErrorFollows;
    } cases[] = {
        {"dummy",
         u"SoundManager initialization - no sound: SDL_AUDIODRIVER names the audio driver 'dummy', "
         u"which plays nothing",
         false},
        {"no_such_driver",
         u"SoundManager initialization - no sound: the audio driver 'no_such_driver' (named "
         u"by SDL_AUDIODRIVER) did not start: ",
         true},
    };
    for (const auto& [driver, reason, sdlErrorFollows] : cases) {
        ScopedAudioDriver env(driver);
        LogCapture capture;
        {
            // The inner braces destroy the manager before the log is read, so a line written by
            // its destructor would also count against the two expected ones. The driver variable
            // outlives the manager as well.
            SoundManager manager(std::make_unique<SdlMixerBackend>()); // the real mixer
            EXPECT_FALSE(manager.init()) << driver;
            EXPECT_FALSE(manager.enabled());
            // After a failed init the calls must still be harmless: -1 stands for no channel, and
            // a length of 0 for no sample.
            EXPECT_EQ(manager.playEffect(SoundEffect::Water, true), -1);
            manager.startMenuMusic();
            manager.startLevelMusic();
            manager.setMusicVolume(0.4f);
            manager.setSoundVolume(0.4f);
            manager.pauseAll();
            manager.resumeAll();
            manager.stopMusic();
            manager.stopEffects();
            EXPECT_EQ(manager.effectLengthMs(SoundEffect::Freeze), 0u);
        }
        const std::vector<std::u16string> lines = capture.lines();
        ASSERT_EQ(lines.size(), 2u) << driver;
        EXPECT_EQ(lines[0], u"SoundManager initialization - Squall: error SQUALL_ERROR_NO_SOUND") << driver;
        // Only the start of the line is compared, because the text that SDL adds after it can
        // differ between systems.
        EXPECT_EQ(lines[1].substr(0, reason.size()), reason) << driver;
        // SDL's own error text ends the line.
        EXPECT_EQ(lines[1].size() > reason.size(), sdlErrorFollows) << driver;
    }
}

// The backend takes volumes of 0 to 100 and SDL_mixer 0 to 128, so 50 becomes 50 * 128 / 100 = 64.
// The default volume curve reaches 125 at its top, hence the check that values above 100 are held
// at MIX_MAX_VOLUME.
TEST(SdlMixerBackendTest, VolumesMapOntoTheMixersScale) {
    EXPECT_EQ(SdlMixerBackend::mixVolume(0), 0);
    EXPECT_EQ(SdlMixerBackend::mixVolume(50), 64);
    EXPECT_EQ(SdlMixerBackend::mixVolume(100), MIX_MAX_VOLUME);
    EXPECT_EQ(SdlMixerBackend::mixVolume(125), MIX_MAX_VOLUME);
}

class SdlMixerPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path game(LV_GAME_DIR);
        // One known file stands for the whole pack. A skip here, like a failed ASSERT below, keeps
        // the test body from running, so the bodies can dereference mixer_ without a check.
        if (!std::filesystem::exists(game / "sound" / "freeze.ogg"))
            GTEST_SKIP() << "no content pack in " << game;
        setGameFolder(game);
        // The flag lets the backend open on the dummy driver, which it refuses with its default
        // options.
        mixer_.emplace(SdlMixerBackend::Options{true});
        ASSERT_EQ(mixer_->open(), 0) << mixer_->errorText();
    }
    // Declared before mixer_ so that the variable is set before the mixer opens and is restored
    // only after the mixer is destroyed.
    std::optional<ScopedAudioDriver> env_{std::in_place, "dummy"};
    std::optional<SdlMixerBackend> mixer_;
};

TEST_F(SdlMixerPackTest, LoadsEffectsAndMusicWithTheirLengths) {
    SdlMixerBackend& m = *mixer_;
    // Content names are looked up without regard to case.
    const int freeze = m.loadSample(u"SOUND\\Freeze.OGG", MixerBackend::SampleKind::Effect);
    const int menu = m.loadSample(u"sound\\menu.ogg", MixerBackend::SampleKind::Music);
    ASSERT_GE(freeze, 0) << m.errorText();
    ASSERT_GE(menu, 0) << m.errorText();
    EXPECT_EQ(m.loadSample(u"sound\\no_such_sound.ogg", MixerBackend::SampleKind::Effect), kMixerSampleBad);
    EXPECT_EQ(m.loadSample(u"sound\\track99.ogg", MixerBackend::SampleKind::Music), kMixerSampleBad);

    const uint32_t freezeMs = m.lengthMs(freeze);
    EXPECT_GT(freezeMs, 100u);
    EXPECT_LT(freezeMs, 30000u);
    EXPECT_GT(m.lengthMs(menu), 10000u);
    // A handle that was never given out has length 0 instead of being an error.
    EXPECT_EQ(m.lengthMs(99), 0u);
}

TEST_F(SdlMixerPackTest, PlaysStopsAndHoldsThePause) {
    SdlMixerBackend& m = *mixer_;
    const int water = m.loadSample(u"sound\\water.ogg", MixerBackend::SampleKind::Effect);
    const int menu = m.loadSample(u"sound\\menu.ogg", MixerBackend::SampleKind::Music);
    ASSERT_GE(water, 0);
    ASSERT_GE(menu, 0);

    const int a = m.play(water, true, MixerBackend::kEffectGroup, 150, 50);
    ASSERT_GE(a, 0);
    EXPECT_TRUE(Mix_Playing(a));
    // Passing -1 to Mix_Volume reads the volume without changing it; 50 on the backend's scale is
    // 64 here.
    EXPECT_EQ(Mix_Volume(a, -1), 64);
    // Music has a fixed channel number of its own, so callers can address it like an effect
    // channel although SDL_mixer handles music separately.
    EXPECT_EQ(m.play(menu, true, MixerBackend::kMusicGroup, 550, 100), SdlMixerBackend::kMusicChannel);
    EXPECT_TRUE(Mix_PlayingMusic());

    // A sound started while everything is paused stays paused with the rest.
    m.pause(true);
    const int b = m.play(water, false, MixerBackend::kEffectGroup, 150, 100);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Mix_Paused(a));
    EXPECT_TRUE(Mix_Paused(b));
    EXPECT_EQ(Mix_Volume(b, -1), MIX_MAX_VOLUME);
    EXPECT_TRUE(Mix_PausedMusic());
    m.pause(false);
    EXPECT_FALSE(Mix_Paused(b));
    EXPECT_FALSE(Mix_PausedMusic());

    m.setGroupVolume(MixerBackend::kEffectGroup, 25);
    // 25 * 128 / 100 = 32, applied to a channel that is already playing.
    EXPECT_EQ(Mix_Volume(a, -1), 32);
    m.setChannelVolume(SdlMixerBackend::kMusicChannel, 50);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);

    // Both a and b play the same sample, so a single call has to stop every channel that uses it.
    m.stopSample(water);
    EXPECT_FALSE(Mix_Playing(a));
    EXPECT_FALSE(Mix_Playing(b));
    m.stopSample(menu);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(m.play(12345, false, MixerBackend::kEffectGroup, 150, 50), kMixerInvalidParam);
}

TEST_F(SdlMixerPackTest, TheBeepIsAShortToneOnAFreeEffectChannel) {
    SdlMixerBackend& m = *mixer_;
    const int a = m.beep(50);
    ASSERT_GE(a, 0) << m.errorText();
    EXPECT_TRUE(Mix_Playing(a));
    EXPECT_EQ(Mix_Volume(a, -1), 64);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The expected size is worked out from the format the device really opened with, which may
    // differ from the one requested.
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    const Mix_Chunk* chunk = Mix_GetChunk(a);
    ASSERT_NE(chunk, nullptr);
    const uint32_t frameBytes = uint32_t(SDL_AUDIO_BITSIZE(format) / 8) * uint32_t(channels);
    // The tone lasts 90 ms, counted in whole frames. At 44100 Hz in 16-bit stereo that is 3969
    // frames of 4 bytes, or 15876 bytes.
    EXPECT_EQ(chunk->alen, uint32_t(rate * 90 / 1000) * frameBytes);
    // A second beep while the first sounds takes another channel.
    const int b = m.beep(100);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    // Both beeps share one chunk, so their different volumes must be set on the channels and not
    // in the tone's samples.
    EXPECT_EQ(Mix_GetChunk(b), chunk);
    // Closing frees the tone; the next opening makes it again.
    m.close();
    EXPECT_EQ(m.beep(50), kMixerUninitialized);
    ASSERT_EQ(m.open(), 0);
    EXPECT_GE(m.beep(50), 0);
}

TEST_F(SdlMixerPackTest, AFullMixerDropsTheNewSound) {
    SdlMixerBackend& m = *mixer_;
    const int rain = m.loadSample(u"sound\\rain.ogg", MixerBackend::SampleKind::Effect);
    ASSERT_GE(rain, 0);
    // The sounds loop so that none can end and free its channel before the mixer is full.
    for (int i = 0; i < SdlMixerBackend::kEffectChannels; ++i)
        ASSERT_GE(m.play(rain, true, MixerBackend::kEffectGroup, 150, 50), 0) << i;
    EXPECT_EQ(m.play(rain, true, MixerBackend::kEffectGroup, 150, 50), kMixerNoFreeChannel);
    EXPECT_EQ(m.beep(50), kMixerNoFreeChannel);
    m.stopGroup(MixerBackend::kEffectGroup);
    // With -1, Mix_Playing returns the number of channels playing, so 0 means the whole group
    // stopped.
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_GE(m.play(rain, false, MixerBackend::kEffectGroup, 150, 50), 0);
}

TEST_F(SdlMixerPackTest, TheManagerRunsTheWholePack) {
    // SDL_mixer's state is shared by the whole process, so the fixture's backend is closed before
    // the manager opens its own.
    mixer_.reset();
    auto owned = std::make_unique<SdlMixerBackend>(SdlMixerBackend::Options{true});
    SoundManager manager(std::move(owned));
    LogCapture capture;
    ASSERT_TRUE(manager.init());
    // The message is evaluated only when the expectation fails, so the first line exists whenever
    // it is read.
    EXPECT_TRUE(capture.lines().empty()) << toUtf8(capture.lines()[0]);
    EXPECT_GT(manager.effectLengthMs(SoundEffect::Freeze), 0u);
    EXPECT_GE(manager.playEffect(SoundEffect::Freeze), 0);
    manager.startMenuMusic();
    EXPECT_TRUE(Mix_PlayingMusic());
    manager.startLevelMusic();
    EXPECT_TRUE(Mix_PlayingMusic());
    manager.stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
}

} // namespace
} // namespace lv
