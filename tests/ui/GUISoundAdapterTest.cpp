// The widgets' sounds reach the sound manager through the installed adapter.
#include "audio/FakeMixer.h"

#include "audio/SoundManager.h"
#include "ui/GUISoundAdapter.h"

#include <gtest/gtest.h>

#include <memory>

namespace lv::test {
namespace {

TEST(GUISoundAdapterTest, InstalledItPlaysTheWidgetsEffectsAsEffects) {
    auto owned = std::make_unique<FakeMixer>();
    // The manager takes ownership of the mixer, so this plain pointer is taken before the move and
    // holds only while the manager lives.
    FakeMixer* mixer = owned.get();
    SoundManager manager(std::move(owned));
    ASSERT_TRUE(manager.init());
    // The last kSoundEffectCount loads are taken to be the effects in enum order: with 30 loads
    // and 20 effects the first effect would be sample 10, and an effect's sample is that base plus
    // its enum value.
    const int firstEffect = int(mixer->loads.size() - kSoundEffectCount);

    GUISoundAdapter adapter; // finds the registered manager
    GUISoundSink* before = guiSoundSink();
    setGUISoundSink(&adapter);
    playGUISound(SoundEffect::MouseOverButton);
    playGUISound(SoundEffect::ClickButton);
    // Put back before the first ASSERT below, which can leave the function early: the sink must
    // not go on pointing at the local adapter.
    setGUISoundSink(before);

    ASSERT_EQ(mixer->plays.size(), 2u);
    EXPECT_EQ(mixer->plays[0].sample, firstEffect + int(SoundEffect::MouseOverButton));
    EXPECT_EQ(mixer->plays[1].sample, firstEffect + int(SoundEffect::ClickButton));
    for (const auto& play : mixer->plays) {
        EXPECT_FALSE(play.loop);
        EXPECT_EQ(play.group, 1);
    }
}

TEST(GUISoundAdapterTest, WidgetsAreSilentWithoutAManagerOrBeforeItsMixerOpens) {
    // The default-made adapter looks for a registered manager, so one left over from another test
    // would void this case.
    ASSERT_EQ(SoundManager::instance(), nullptr);
    GUISoundAdapter adapter;
    adapter.play(SoundEffect::ClickButton);

    // A manager whose loader has not run yet plays nothing either.
    auto owned = std::make_unique<FakeMixer>();
    FakeMixer* mixer = owned.get();
    SoundManager manager(std::move(owned));
    GUISoundAdapter early(&manager);
    early.play(SoundEffect::ClickButton);
    EXPECT_TRUE(mixer->plays.empty());
}

} // namespace
} // namespace lv::test
