// The board's sounds reach the manager's effects.
#include "audio/FakeMixer.h"

#include "audio/SoundManager.h"
#include "screens/level/BoardSoundAdapter.h"

#include <gtest/gtest.h>

#include <memory>

namespace lv {
namespace {

TEST(BoardSoundAdapterTest, PlaysStopsAndMeasuresThroughTheManager) {
    auto owned = std::make_unique<test::FakeMixer>();
    // The manager takes the mixer over, so this plain pointer is how the test sets the length and
    // reads the records. It is good for as long as the manager lives.
    test::FakeMixer* mixer = owned.get();
    SoundManager manager(std::move(owned));
    ASSERT_TRUE(manager.init());
    mixer->length = 3200;
    // The effects are the last samples loaded, so the first one's index is the loads less the
    // effect count: 50 loads with 40 effects would put effect 0 at sample 10.
    const int firstEffect = int(mixer->loads.size() - kSoundEffectCount);

    BoardSoundAdapter adapter; // finds the registered manager
    adapter.play(SoundEffect::Freeze);
    adapter.stop(SoundEffect::Freeze);
    EXPECT_EQ(adapter.lengthMs(SoundEffect::Freeze), 3200u);

    ASSERT_EQ(mixer->plays.size(), 1u);
    EXPECT_EQ(mixer->plays[0].sample, firstEffect + int(SoundEffect::Freeze));
    EXPECT_FALSE(mixer->plays[0].loop);
    EXPECT_EQ(mixer->plays[0].group, 1);
    EXPECT_EQ(mixer->stoppedSamples, std::vector<int>{firstEffect + int(SoundEffect::Freeze)});
}

TEST(BoardSoundAdapterTest, WithoutAManagerTheBoardIsSilent) {
    // A manager still registered by another test would make the checks below meaningless, so the
    // test stops here in that case.
    ASSERT_EQ(SoundManager::instance(), nullptr);
    BoardSoundAdapter adapter;
    adapter.play(SoundEffect::Gem);
    adapter.stop(SoundEffect::Gem);
    // The board then times the freeze sound itself.
    EXPECT_EQ(adapter.lengthMs(SoundEffect::Freeze), 0u);
}

} // namespace
} // namespace lv
