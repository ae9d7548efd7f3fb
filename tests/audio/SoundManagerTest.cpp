// The sound manager over a recording mixer: what it loads, which group, loop flag and
// volume each sound gets, the choice of level tracks, and silence without a device.
#include "FakeMixer.h"

#include "audio/SoundManager.h"
#include "audio/VolumeTable.h"
#include "data/GameSettings.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>

namespace lv {
namespace {

using test::FakeMixer;
using Kind = MixerBackend::SampleKind;

// A manager over a fake mixer, with the settings it reads its ramps from.
struct Fixture {
    // The manager is given only the mixer, so the settings must already exist and hold their text
    // by the time it builds its volume tables.
    explicit Fixture(std::u16string ini = u"") : settings(GameSettings::NoFile{}) {
        settings.readText(ini);
        auto owned = std::make_unique<FakeMixer>();
        // The raw pointer is taken before ownership moves to the manager. It stays usable after
        // shutdown(), but not after the manager is destroyed.
        mixer = owned.get();
        manager = std::make_unique<SoundManager>(std::move(owned));
    }
    // Music samples by path, so tests can name what played.
    std::u16string playedPath(size_t i) const { return mixer->pathOf(mixer->plays.at(i).sample); }

    // Members are destroyed in reverse order, so the manager goes first and the settings outlive
    // it.
    GameSettings settings;
    FakeMixer* mixer = nullptr;
    std::unique_ptr<SoundManager> manager;
};

// The table that results when no ramp is accepted, used as the expected value wherever a test
// gives no valid filter.
VolumeTable curve() {
    VolumeTable t;
    fillDefaultVolumeCurve(t);
    return t;
}

TEST(SoundManagerTest, LoadsTheMenuMusicTheTracksInOrderAndTheEffects) {
    Fixture f;
    f.mixer->missing = {u"sound\\track03.ogg"};
    ASSERT_TRUE(f.manager->init());
    EXPECT_TRUE(f.manager->enabled());

    const auto& loads = f.mixer->loads;
    // One menu piece, two tracks and all the effects. The attempt at the missing third track
    // leaves no entry in loads, so the effects start at index 3.
    ASSERT_EQ(loads.size(), 1u + 2u + kSoundEffectCount);
    EXPECT_EQ(loads[0].path, u"sound\\menu.ogg");
    EXPECT_EQ(loads[0].kind, Kind::Music);
    // Track 3 is missing, so track 4 is never looked at.
    EXPECT_EQ(loads[1].path, u"sound\\track01.ogg");
    EXPECT_EQ(loads[2].path, u"sound\\track02.ogg");
    EXPECT_EQ(loads[1].kind, Kind::Music);
    EXPECT_EQ(loads[2].kind, Kind::Music);
    for (uint32_t i = 0; i < kSoundEffectCount; ++i) {
        EXPECT_EQ(loads[3 + i].path, u"sound\\" + std::u16string(kSoundEffectNames[i]) + u".ogg");
        EXPECT_EQ(loads[3 + i].kind, Kind::Effect);
    }
    // Pins the enum to the name table: the loop above would still pass if the two were in a
    // different order.
    EXPECT_EQ(loads[3 + uint32_t(SoundEffect::Time2)].path, u"sound\\time_2.ogg");
}

TEST(SoundManagerTest, ReportsWhatFailedToLoad) {
    Fixture f;
    f.mixer->missing = {u"sound\\menu.ogg", u"sound\\gem.ogg", u"sound\\track01.ogg"};
    // Capturing starts after the fixture is built, so only lines from init() are compared.
    LogCapture capture;
    ASSERT_TRUE(f.manager->init());
    // A missing first track is the end of the list, not a failure.
    EXPECT_EQ(capture.lines(),
              (std::vector<std::u16string>{u"Menu music load - Squall: error SQUALL_ERROR_SAMPLE_BAD",
                                           u"Sound effect 'gem' - failed to load"}));
    f.manager->startMenuMusic();
    EXPECT_EQ(f.manager->playEffect(SoundEffect::Gem), -1);
    EXPECT_EQ(f.manager->effectLengthMs(SoundEffect::Gem), 0u);
    // An effect that did not load has no sample to name, so the manager must drop the stop request
    // itself; stoppedSamples stays empty.
    f.manager->stopEffect(SoundEffect::Gem);
    EXPECT_TRUE(f.mixer->plays.empty());
    EXPECT_TRUE(f.mixer->stoppedSamples.empty());
    // One failed effect does not disable the others. The fake numbers its effect channels from 0,
    // and this is the first sound to reach it.
    EXPECT_EQ(f.manager->playEffect(SoundEffect::Freeze), 0);
}

// The track last played is excluded from the choice and counts as the first one at the start. With
// two tracks only one candidate is left each time, so the order is 02, 01, 02, 01 whatever the
// seed.
TEST(SoundManagerTest, TwoTracksAlternateFromTheSecond) {
    Fixture f;
    f.mixer->missing = {u"sound\\track03.ogg"};
    ASSERT_TRUE(f.manager->init());
    seedRandom(1234);
    const std::u16string expected[] = {u"sound\\track02.ogg", u"sound\\track01.ogg", u"sound\\track02.ogg",
                                       u"sound\\track01.ogg"};
    for (size_t i = 0; i < 4; ++i) {
        f.manager->startLevelMusic();
        ASSERT_EQ(f.mixer->plays.size(), i + 1);
        EXPECT_EQ(f.playedPath(i), expected[i]) << "level " << i;
        // Stopping must not reset which track was last, or each level would start with track02.
        f.manager->stopMusic();
    }
}

TEST(SoundManagerTest, ManyTracksNeverRepeatTheLastOne) {
    Fixture f;
    // Tracks are loaded until the first gap, so this gives five of them, 01 to 05.
    f.mixer->missing = {u"sound\\track06.ogg"};
    ASSERT_TRUE(f.manager->init());
    seedRandom(99);
    std::u16string previous = u"sound\\track01.ogg"; // the last-track index starts at 0
    bool seen[5] = {};
    // With 200 draws it is practically certain that each of the five tracks comes up, and the
    // fixed seed keeps the outcome repeatable.
    for (size_t i = 0; i < 200; ++i) {
        f.manager->startLevelMusic();
        const std::u16string path = f.playedPath(f.mixer->plays.size() - 1);
        EXPECT_NE(path, previous) << "level " << i;
        // "sound\track" is 11 characters long, so index 11 is the tens digit and index 12 the
        // units digit: track04 marks seen[3].
        seen[path[12] - u'1'] = true;
        previous = path;
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
}

// The only track is also the one counted as last played, so no candidate is left and nothing is
// started.
TEST(SoundManagerTest, OneTrackGivesLevelsNoMusic) {
    Fixture f;
    f.mixer->missing = {u"sound\\track02.ogg"};
    ASSERT_TRUE(f.manager->init());
    f.manager->startLevelMusic();
    EXPECT_TRUE(f.mixer->plays.empty());
}

TEST(SoundManagerTest, EffectsPlayInGroupOneMusicLoopsInGroupTwo) {
    Fixture f(u"MusicVolumeFilter1 = \"0;100 -> 0;50\"\nSoundVolumeFilter1 = \"0;100 -> 100;0\"");
    // The sound ramp above is reversed, hence rejected: the sound table keeps the curve.
    ASSERT_TRUE(f.manager->init());
    // The volumes are set before anything plays, so they must reach the mixer as arguments of
    // play().
    f.manager->setSoundVolume(0.3f);
    f.manager->setMusicVolume(0.8f);

    EXPECT_EQ(f.manager->playEffect(SoundEffect::Water, true), 0);
    // The overload taking a number lets callers reach an effect by its offset from another one;
    // three past ClickMerchant is click_elf.
    EXPECT_EQ(f.manager->playEffect(uint32_t(SoundEffect::ClickMerchant) + 3), 1);
    f.manager->startMenuMusic();

    // This is a reference to the fake's own list, so the size check at the end of the test also
    // sees later plays.
    const auto& plays = f.mixer->plays;
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(f.playedPath(0), u"sound\\water.ogg");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].group, 1);
    EXPECT_EQ(plays[0].priority, 150);
    // Volume 30 is looked up on the default curve; the rejected ramp, taken literally, would have
    // given 70.
    EXPECT_EQ(plays[0].volume, curve()[30]);
    EXPECT_EQ(f.playedPath(1), u"sound\\click_elf.ogg");
    EXPECT_FALSE(plays[1].loop);
    EXPECT_EQ(plays[1].group, 1);
    EXPECT_EQ(f.playedPath(2), u"sound\\menu.ogg");
    EXPECT_TRUE(plays[2].loop);
    EXPECT_EQ(plays[2].group, 2);
    EXPECT_EQ(plays[2].priority, 550);
    // 0.8 is volume 80, which the ramp from 0..100 to 0..50 halves to 40.
    EXPECT_EQ(plays[2].volume, 40u);

    // An index past the last effect plays nothing.
    EXPECT_EQ(f.manager->playEffect(kSoundEffectCount), -1);
    EXPECT_EQ(plays.size(), 3u);
}

TEST(SoundManagerTest, TheBeepPlaysAtTheEffectsVolume) {
    Fixture f(u"SoundVolumeFilter1 = \"0;100 -> 0;50\"");
    ASSERT_TRUE(f.manager->init());
    f.manager->setSoundVolume(0.6f);
    EXPECT_EQ(f.manager->beep(), 0);
    f.manager->setSoundVolume(0.2f);
    EXPECT_EQ(f.manager->beep(), 1);
    // The ramp halves 60 to 30 and 20 to 10. The beep reads the volume at each call, so a change
    // between two beeps shows.
    EXPECT_EQ(f.mixer->beeps, (std::vector<uint32_t>{30, 10}));
    // It is a tone of the mixer's own, not one of the loaded effects.
    EXPECT_TRUE(f.mixer->plays.empty());
}

TEST(SoundManagerTest, VolumeChangesReachWhatPlays) {
    Fixture f(u"MusicVolumeFilter1 = \"0;100 -> 0;50\"");
    ASSERT_TRUE(f.manager->init());
    // No music yet: only the value changes.
    f.manager->setMusicVolume(0.2f);
    // musicVolume() returns the step from 0 to 100 as it was set, not the table's value, which
    // would be 10 here.
    EXPECT_EQ(f.manager->musicVolume(), 20u);
    EXPECT_TRUE(f.mixer->channelVolumes.empty());

    f.manager->startMenuMusic();
    f.manager->setMusicVolume(0.6f);
    ASSERT_EQ(f.mixer->channelVolumes.size(), 1u);
    // Music volume is sent to the one channel that the piece plays on, which is 1000 in the fake.
    EXPECT_EQ(f.mixer->channelVolumes[0].target, 1000);
    EXPECT_EQ(f.mixer->channelVolumes[0].volume, 30u);

    f.manager->setSoundVolume(0.9f);
    EXPECT_EQ(f.manager->soundVolume(), 90u);
    // Effects are changed as a group, so the call goes out even though no effect is playing.
    ASSERT_EQ(f.mixer->groupVolumes.size(), 1u);
    EXPECT_EQ(f.mixer->groupVolumes[0].target, 1);
    EXPECT_EQ(f.mixer->groupVolumes[0].volume, curve()[90]);

    f.manager->stopMusic();
    f.manager->setMusicVolume(0.1f);
    // Once the music has stopped the manager no longer addresses its old channel, so the count
    // stays at 1.
    EXPECT_EQ(f.mixer->channelVolumes.size(), 1u);
}

TEST(SoundManagerTest, DamagedVolumesBecomeUsableOnes) {
    Fixture f;
    ASSERT_TRUE(f.manager->init());
    // Music has to be playing, because otherwise setMusicVolume sends nothing and
    // channelVolumes.back() would read an empty list.
    f.manager->startMenuMusic();
    const struct {
        float fraction;
        uint32_t expected;
    } cases[] = {{std::nanf(""), 50}, {INFINITY, 50}, {-INFINITY, 50}, {-2.0f, 0}, {3.5f, 100}};
    // NaN and both infinities carry no usable value and become 50, while finite values are
    // clamped: -2 to 0 and 3.5 to 100. The same rule applies to music and sound.
    for (const auto& c : cases) {
        f.manager->setMusicVolume(c.fraction);
        f.manager->setSoundVolume(c.fraction);
        EXPECT_EQ(f.manager->musicVolume(), c.expected) << c.fraction;
        EXPECT_EQ(f.manager->soundVolume(), c.expected) << c.fraction;
        EXPECT_EQ(f.mixer->channelVolumes.back().volume, curve()[c.expected]) << c.fraction;
        EXPECT_EQ(f.mixer->groupVolumes.back().volume, curve()[c.expected]) << c.fraction;
    }
}

TEST(SoundManagerTest, StopsPausesAndLengthsGoToTheMixer) {
    Fixture f;
    ASSERT_TRUE(f.manager->init());
    const int freeze = 5 + int(SoundEffect::Freeze); // menu, four tracks, then the effects
    // The fake numbers its samples from 0 in load order. This confirms the computed index before
    // the rest of the test relies on it.
    ASSERT_EQ(f.mixer->pathOf(freeze), u"sound\\freeze.ogg");

    f.manager->stopEffect(SoundEffect::Freeze);
    f.manager->stopEffects();
    f.mixer->length = 2500;
    EXPECT_EQ(f.manager->effectLengthMs(SoundEffect::Freeze), 2500u);
    f.manager->pauseAll();
    f.manager->resumeAll();
    EXPECT_EQ(f.mixer->stoppedSamples, std::vector<int>{freeze});
    EXPECT_EQ(f.mixer->stoppedGroups, std::vector<int>{1});
    EXPECT_EQ(f.mixer->pauses, (std::vector<bool>{true, false}));

    // Music: a new piece replaces the one playing; stopping names the piece.
    f.manager->startMenuMusic();
    seedRandom(7);
    f.manager->startLevelMusic();
    const int menu = f.mixer->plays[0].sample;
    const int track = f.mixer->plays[1].sample;
    f.manager->stopMusic();
    // The second stop finds no piece playing and must add nothing to stoppedSamples.
    f.manager->stopMusic();
    // freeze comes from stopEffect, menu was stopped when the level music replaced it, and track
    // is the piece stopped by name at the end.
    EXPECT_EQ(f.mixer->stoppedSamples, (std::vector<int>{freeze, menu, track}));
}

TEST(SoundManagerTest, ShutdownClosesTheMixerOnceAndLogsItsTime) {
    Fixture f;
    ASSERT_TRUE(f.manager->init());
    LogCapture capture;
    f.manager->shutdown();
    f.manager->shutdown();
    EXPECT_FALSE(f.manager->enabled());
    // The fake is still owned by the manager after shutdown, so its counters can be read here.
    EXPECT_EQ(f.mixer->closes, 1);
    ASSERT_EQ(capture.lines().size(), 1u);
    // The elapsed time varies from run to run, so only the text before it and the unit after it
    // are checked. rfind with position 0 matches at the start of the string only.
    EXPECT_EQ(capture.lines()[0].rfind(u"SoundManager deinitialization time: ", 0), 0u);
    EXPECT_EQ(capture.lines()[0].substr(capture.lines()[0].size() - 3), u" ms");
    EXPECT_EQ(f.manager->playEffect(SoundEffect::Gem), -1);
}

// Every call of the interface, as a disabled manager must take it.
void callEverything(SoundManager& m) {
    EXPECT_EQ(m.playEffect(SoundEffect::Water, true), -1);
    // The unsigned literal selects the overload that takes an index, so both forms of playEffect
    // are covered.
    EXPECT_EQ(m.playEffect(0u), -1);
    m.stopEffect(SoundEffect::Freeze);
    m.stopEffects();
    EXPECT_EQ(m.effectLengthMs(SoundEffect::Freeze), 0u);
    EXPECT_EQ(m.beep(), -1);
    m.startMenuMusic();
    m.startLevelMusic();
    m.stopMusic();
    // These two values are read back by the test for a missing device, so they must stay in step
    // with the 70 and 30 expected there.
    m.setMusicVolume(0.7f);
    m.setSoundVolume(0.3f);
    m.pauseAll();
    m.resumeAll();
    m.shutdown();
}

TEST(SoundManagerTest, WithoutADeviceEveryCallIsSilent) {
    // No device at all: the library's line as it always was, then the backend's reason in
    // plain words (which driver was tried, and why it failed); a backend with nothing to
    // say adds no line.
    const struct {
        // Only kMixerNoSound with a reason adds a second line. A code with a name of its own, such
        // as kMixerMemory, is logged by that name and its text is dropped, while kMixerOther has
        // the text take the place of the name.
        int code;
        const char* reason;
        std::vector<std::u16string> lines;
    } cases[] = {
        {kMixerNoSound,
         "the audio driver 'alsa' could not open a sound device: busy",
         {u"SoundManager initialization - Squall: error SQUALL_ERROR_NO_SOUND",
          u"SoundManager initialization - no sound: the audio driver 'alsa' could not open a sound device: "
          u"busy"}},
        {kMixerNoSound, "", {u"SoundManager initialization - Squall: error SQUALL_ERROR_NO_SOUND"}},
        {kMixerMemory, "device busy", {u"SoundManager initialization - Squall: error SQUALL_ERROR_MEMORY"}},
        {kMixerOther, "device busy", {u"SoundManager initialization - Squall: error device busy"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.mixer->openResult = c.code;
        f.mixer->error = c.reason;
        LogCapture capture;
        EXPECT_FALSE(f.manager->init());
        EXPECT_FALSE(f.manager->enabled());
        EXPECT_EQ(capture.lines(), c.lines);
        callEverything(*f.manager);
        // The manager has to turn the calls away itself; none may be left for a mixer that did not
        // open.
        EXPECT_EQ(f.mixer->callsAfterOpen(), 0u);
        // The volumes are remembered for the profile all the same.
        EXPECT_EQ(f.manager->musicVolume(), 70u);
        EXPECT_EQ(f.manager->soundVolume(), 30u);
        // The silent calls write no lines of their own, so a game without sound does not fill its
        // log.
        EXPECT_EQ(capture.lines().size(), c.lines.size());
    }
}

TEST(SoundManagerTest, InitOnTheLoadingThreadIsSeenOnlyWhenComplete) {
    Fixture f;
    // init() runs on a second thread while this one uses the same manager, so enabled() is the
    // signal that loading has finished.
    std::thread loader([&] { f.manager->init(); });
    // The main thread keeps asking while the loader works: nothing may reach the mixer
    // before every sample is loaded.
    while (!f.manager->enabled()) {
        f.manager->playEffect(SoundEffect::Gem);
        f.manager->setSoundVolume(0.4f);
    }
    // The loop can end without a single call after loading is complete. Repeating both calls here
    // makes sure at least one play and the final volume get through.
    f.manager->playEffect(SoundEffect::Gem);
    f.manager->setSoundVolume(0.4f);
    // Joining first means the loader has finished writing before the fake's lists are read here.
    loader.join();
    const size_t allLoads = 1 + 4 + kSoundEffectCount;
    ASSERT_EQ(f.mixer->loads.size(), allLoads);
    ASSERT_FALSE(f.mixer->plays.empty());
    // Each play carries the number of loads recorded before it, so a play that slipped through
    // during loading would show a smaller number.
    for (const auto& play : f.mixer->plays)
        EXPECT_EQ(play.loadsBefore, allLoads);
    EXPECT_EQ(f.manager->soundVolume(), 40u);
}

TEST(SoundManagerTest, BeforeInitNothingReachesTheMixer) {
    Fixture f;
    callEverything(*f.manager);
    // callEverything() ends with shutdown(), and even that must not open a mixer that was never
    // initialized.
    EXPECT_EQ(f.mixer->opens, 0);
    EXPECT_EQ(f.mixer->callsAfterOpen(), 0u);
}

TEST(SoundManagerTest, OnlyOneManagerIsRegistered) {
    Fixture first;
    LogCapture capture;
    Fixture second;
    // The second manager logs its line but does not take over the registration. Capturing began
    // after the first fixture, so the two lines come from the second one's settings and manager.
    EXPECT_EQ(SoundManager::instance(), first.manager.get());
    // The fixture's settings are a second instance too.
    EXPECT_EQ(capture.lines(), std::vector<std::u16string>(2, u"!!! - Singleton, construction second time"));
}

} // namespace
} // namespace lv
