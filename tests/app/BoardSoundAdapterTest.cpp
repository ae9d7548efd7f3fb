// The board's sound names reach the manager's effects.
#include "audio/FakeMixer.h"

#include "app/BoardSoundAdapter.h"
#include "audio/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace lv {
namespace {

TEST(BoardSoundAdapterTest, EveryEffectIsFoundByItsName) {
    for (uint32_t i = 0; i < kSoundEffectCount; ++i) {
        SoundEffect effect = SoundEffect::TestVolume;
        ASSERT_TRUE(BoardSoundAdapter::findEffect(kSoundEffectNames[i], effect)) << i;
        EXPECT_EQ(uint32_t(effect), i);
    }
    SoundEffect effect;
    for (const char16_t* name : {u"", u"Freeze", u"freeze.ogg", u"time_3"})
        EXPECT_FALSE(BoardSoundAdapter::findEffect(name, effect));
    EXPECT_FALSE(BoardSoundAdapter::findEffect(nullptr, effect));
}

TEST(BoardSoundAdapterTest, TheBoardsNamesAreAllEffects) {
    // Every name the board rules ask for.
    SoundEffect effect;
    for (const char16_t* name :
         {u"select_ball", u"add_ball", u"barrier_damage", u"gem", u"chain_complete", u"explosion", u"time",
          u"boost", u"unfreeze", u"color", u"bonus_pulse", u"freeze"})
        EXPECT_TRUE(BoardSoundAdapter::findEffect(name, effect)) << std::string(name, name + 1);
}

TEST(BoardSoundAdapterTest, PlaysStopsAndMeasuresThroughTheManager) {
    auto owned = std::make_unique<test::FakeMixer>();
    test::FakeMixer* mixer = owned.get();
    SoundManager manager(std::move(owned));
    ASSERT_TRUE(manager.init());
    mixer->length = 3200;
    const int firstEffect = int(mixer->loads.size() - kSoundEffectCount);

    BoardSoundAdapter adapter; // finds the registered manager
    adapter.play(u"freeze");
    adapter.play(u"no_such_sound");
    adapter.stop(u"freeze");
    EXPECT_EQ(adapter.lengthMs(u"freeze"), 3200u);
    EXPECT_EQ(adapter.lengthMs(u"no_such_sound"), 0u);

    ASSERT_EQ(mixer->plays.size(), 1u);
    EXPECT_EQ(mixer->plays[0].sample, firstEffect + int(SoundEffect::Freeze));
    EXPECT_FALSE(mixer->plays[0].loop);
    EXPECT_EQ(mixer->plays[0].group, 1);
    EXPECT_EQ(mixer->stoppedSamples, std::vector<int>{firstEffect + int(SoundEffect::Freeze)});
}

TEST(BoardSoundAdapterTest, WithoutAManagerTheBoardIsSilent) {
    ASSERT_EQ(SoundManager::instance(), nullptr);
    BoardSoundAdapter adapter;
    adapter.play(u"gem");
    adapter.stop(u"gem");
    // The board then times the freeze sound itself.
    EXPECT_EQ(adapter.lengthMs(u"freeze"), 0u);
}

} // namespace
} // namespace lv
