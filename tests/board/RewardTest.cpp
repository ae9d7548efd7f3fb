// Rewards by name and the bonus kinds they unlock.
#include "BoardTestSupport.h"

#include "board/BonusKindFlags.h"
#include "board/RewardRegistry.h"
#include "data/Stream.h"
#include "data/Titles.h"
#include "platform/Log.h"

#include <cstring>

namespace lv::test {
namespace {

// Looks rewards up by name in a registry and applies them, then checks which service received the
// effect. A gem raises the wallet's unlocked kinds, a bonus sets a flag in BonusKindFlags, and a
// dweller is reported through a hook. The registry is given its wallet and flags when it is built,
// so tests can pair it with the fixture's own or with a second set. The last test leaves the
// registry out and checks how the flags are saved.
class RewardTest : public BoardTest {
protected:
    BonusKindFlags flags_;
};

TEST_F(RewardTest, RegistryHoldsGemsBonusesAndDwellersAndReportsMissingNames) {
    Titles titles{Titles::NoFile{}};
    // Two names are given on purpose, one gem and one bonus, so that the others are reported as
    // missing.
    titles.parse(u"Ruby = \"Ruby\"\nTime = \"Time\"\n");
    // Capturing must begin before the registry is built, since the missing names are reported
    // during construction.
    LogCapture log;
    RewardRegistry registry(titles, money_, flags_);
    // Four gems, six bonus kinds and ten dwellers; gold is no reward because it is unlocked from
    // the start.
    EXPECT_EQ(registry.rewards().size(), 4u + 6u + 10u);
    EXPECT_NE(registry.findReward(u"Sapphire"), nullptr);
    EXPECT_NE(registry.findReward(u"MagicSphere"), nullptr);
    EXPECT_NE(registry.findReward(u"Dragon"), nullptr);
    EXPECT_EQ(registry.findReward(u"Unicorn"), nullptr);
    bool sapphire = false, ruby = false, explosion = false;
    // Searches the whole log, so the order of the messages and any further ones do not matter.
    for (const std::u16string& l : log.lines()) {
        sapphire = sapphire || l == u"Resource Sapphire: official name is missing!!!";
        ruby = ruby || l == u"Resource Ruby: official name is missing!!!";
        explosion = explosion || l == u"Bonus Explosion: official name is missing!!!";
    }
    EXPECT_TRUE(sapphire);
    EXPECT_FALSE(ruby);
    EXPECT_TRUE(explosion);
}

TEST_F(RewardTest, GemsUnlockOnlyInOrderAndRewardsQueueTheirExtraLevels) {
    Titles titles{Titles::NoFile{}};
    RewardRegistry registry(titles, money_, flags_);
    std::vector<std::u16string> queued;
    std::vector<uint32_t> dwellers;
    registry.setExtraLevelsHook([&](const std::u16string& p) { queued.push_back(p); });
    registry.setDwellerHook([&](uint32_t k) { dwellers.push_back(k); });
    registry.findReward(u"Sapphire")->apply(); // rubies are not unlocked yet
    // Just gold is unlocked, so the sapphire is out of turn and the count stays at 1. Ruby then
    // makes it 2 and the second sapphire 3.
    EXPECT_EQ(money_.unlockedKinds(), 1u);
    registry.findReward(u"Ruby")->apply();
    registry.findReward(u"Sapphire")->apply();
    EXPECT_EQ(money_.unlockedKinds(), 3u);
    registry.findReward(u"Unfreeze")->apply();
    EXPECT_TRUE(flags_.enabled(BonusUnfreeze));
    EXPECT_FALSE(flags_.enabled(BonusTime));
    registry.findReward(u"Fisher")->apply();
    // The refused sapphire still queued its levels, which is why the name appears twice. The
    // fisher is missing here because it went to the dweller hook.
    EXPECT_EQ(queued, (std::vector<std::u16string>{u"Sapphire", u"Ruby", u"Sapphire", u"Unfreeze"}));
    EXPECT_EQ(dwellers, (std::vector<uint32_t>{DwellerFisher}));
}

// A reward unlocks in the wallet and the bonus kinds its registry was given, whichever
// are the process-wide ones.
TEST_F(RewardTest, RewardsUnlockInTheServicesTheirRegistryWasGiven) {
    Titles titles{Titles::NoFile{}};
    LogCapture log; // the second wallet and flags are not the process-wide ones
    MoneyManager wallet(settings_);
    BonusKindFlags flags;
    RewardRegistry registry(titles, wallet, flags);
    registry.findReward(u"Ruby")->apply();
    registry.findReward(u"Time")->apply();
    EXPECT_EQ(wallet.unlockedKinds(), 2u);
    EXPECT_TRUE(flags.enabled(BonusTime));
    // The fixture's wallet and flags must be untouched, which shows that the registry did not
    // reach for them.
    EXPECT_EQ(money_.unlockedKinds(), 1u);
    EXPECT_FALSE(flags_.enabled(BonusTime));
}

TEST_F(RewardTest, BonusKindsSectionIsSixBytes) {
    // Writes go to the end and do not move the read position, so the load below starts at the
    // first byte.
    struct Bytes : Stream {
        const std::u16string& getName() const override { return name; }
        uint32_t read(void* b, uint32_t n) override {
            uint32_t k = std::min<uint32_t>(n, uint32_t(data.size() - pos));
            std::memcpy(b, data.data() + pos, k);
            pos += k;
            return k;
        }
        uint32_t write(const void* b, uint32_t n) override {
            data.append(static_cast<const char*>(b), n);
            return n;
        }
        uint32_t getSize() override { return uint32_t(data.size()); }
        uint32_t seek(int32_t d, int) override { return uint32_t(pos = size_t(d)); }
        uint32_t tell() override { return uint32_t(pos); }
        std::u16string name;
        std::string data;
        size_t pos = 0;
    } s;
    flags_.setEnabled(BonusTime, true);
    flags_.setEnabled(BonusMagicSphere, true);
    ASSERT_TRUE(flags_.save(s));
    // One byte for each bonus kind, 1 when enabled. The length is given because the text holds
    // zero bytes and would otherwise end at the first.
    EXPECT_EQ(s.data, std::string("\0\0\1\0\0\1", 6));
    // Without the reset the flags would still be set and the load would prove nothing.
    flags_.reset();
    ASSERT_TRUE(flags_.load(s));
    EXPECT_TRUE(flags_.enabled(BonusTime));
    EXPECT_TRUE(flags_.enabled(BonusMagicSphere));
    EXPECT_FALSE(flags_.enabled(BonusBoost));
    // A number beyond the known kinds counts as not enabled.
    EXPECT_FALSE(flags_.enabled(99));
}

} // namespace
} // namespace lv::test
