// Gems by chain length, the wallet's limits, prices and chain texts.
#include "BoardTestSupport.h"

#include "data/Stream.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstring>

namespace lv::test {
namespace {

// Checks what a chain pays, what the wallet may hold, and how prices, chain texts and the saved
// block are read. Amounts travel as a ResourceSet with gold first, then ruby, sapphire, emerald
// and diamond. The number of unlocked kinds counts from gold upwards and steers the gem award, so
// it is set before a chain is paid. Some tests call the manager directly, while others complete
// chains by clicks and compare the session's totals with it.
class MoneyManagerTest : public BoardTest {};

// One row of the award table: a chain of this length, with this many kinds unlocked, must give
// exactly this set. The gold entry stays zero here because gold is not part of the gem award.
struct GemCase {
    uint32_t length;
    uint32_t unlocked;
    ResourceSet award;
};

TEST_F(MoneyManagerTest, GemAwardByLengthAndUnlockedKinds) {
    // A locked gem is replaced by a larger number of a lower one: length 10 gives one emerald with
    // 4 kinds, two sapphires with 3 and three rubies with 2. Length 60 pays no more than length
    // 32.
    const GemCase cases[] = {
        {4, 5, {}},
        {5, 1, {}},
        {5, 2, {{0, 1, 0, 0, 0}}},
        {7, 2, {{0, 2, 0, 0, 0}}},  // sapphire locked: its fallback
        {10, 3, {{0, 0, 2, 0, 0}}}, // emerald locked, highest unlocked of 3, 2
        {10, 2, {{0, 3, 0, 0, 0}}},
        {10, 4, {{0, 0, 0, 1, 0}}},
        {14, 5, {{0, 0, 0, 0, 1}}},
        {25, 5, {{0, 0, 0, 0, 2}}},
        {32, 5, {{0, 0, 0, 0, 3}}},
        {32, 4, {{0, 0, 0, 4, 0}}},
        {32, 1, {}}, // gold only: nothing at all
        {60, 5, {{0, 0, 0, 0, 3}}},
    };
    for (const GemCase& c : cases) {
        money_.setUnlockedKinds(c.unlocked);
        EXPECT_EQ(money_.gemAward(c.length), c.award) << "length " << c.length << ", unlocked " << c.unlocked;
    }
}

TEST_F(MoneyManagerTest, DwarfRaisesEmeraldAndDiamondThresholds) {
    money_.setUnlockedKinds(5);
    money_.rebuildGemRows(true);
    // Without the dwarf, length 10 gives an emerald and length 14 already a diamond; here they
    // need longer chains.
    EXPECT_EQ(money_.gemAward(10), (ResourceSet{{0, 0, 1, 0, 0}})); // sapphire row still
    EXPECT_EQ(money_.gemAward(17), (ResourceSet{{0, 0, 0, 1, 0}}));
    EXPECT_EQ(money_.gemAward(23), (ResourceSet{{0, 0, 0, 0, 1}}));
}

TEST_F(MoneyManagerTest, ChainsPayGemsAndBoostDoublesThem) {
    money_.setUnlockedKinds(2);
    LevelRecord r = level(row(5, 100, 100, 0));
    // The boost sits on slot 3, which is inside the chain.
    r.bonuses.push_back(BonusTag::make(3, BonusBoost, 0));
    play(r);
    for (uint32_t i = 0; i < 5; ++i)
        click(100.0f + 60.0f * float(i), 100);
    // Clicking the last sphere, at x 340, once more completes the chain.
    click(340, 100);
    // Five spheres at 5 gold make 25 and a chain of five gives one ruby; the boost turns that into
    // 50 gold and 2 rubies.
    EXPECT_EQ(session_->totals(), (ResourceSet{{2 * 5 * 5, 2, 0, 0, 0}}));
    EXPECT_TRUE(sound_.playedSound(u"gem"));
    ASSERT_FALSE(tutorial_.requests.empty());
    EXPECT_EQ(tutorial_.requests.back(), BoardTutorialSink::gemClass(ResourceRuby));
}

// Each board pays the wallet it was built with: two boards side by side with two
// wallets that unlocked different gems, and neither wallet hears the other's chain.
TEST_F(MoneyManagerTest, TwoBoardsPayTheirOwnWallets) {
    LogCapture log; // the second wallet is not the process-wide one
    MoneyManager other(settings_);
    money_.setUnlockedKinds(2);
    other.setUnlockedKinds(1);
    const LevelRecord r = unwinnable(level(row(5, 100, 100, 0)));
    BoardSession mine(r, services(), env());
    BoardSession theirs(r, BoardServices{settings_, services_.titles, other}, env());
    for (float t = 0; t < 2.0f; t += 0.02f) {
        mine.update(0.02f);
        theirs.update(0.02f);
    }
    auto chainOfFive = [](BoardSession& s) {
        for (uint32_t i = 0; i < 5; ++i)
            s.click(100.0f + 60.0f * float(i), 100);
        s.click(340, 100);
    };
    chainOfFive(mine);
    // A copy, so that a change made by the other board's chain would be noticed below.
    const ResourceSet mineGain = money_.chainGain();
    EXPECT_EQ(other.chainGain(), ResourceSet()) << "the other wallet heard nothing";
    chainOfFive(theirs);
    EXPECT_EQ(money_.chainGain(), mineGain) << "this wallet heard nothing of the other board";
    EXPECT_EQ(mine.totals(), mineGain);
    EXPECT_EQ(theirs.totals(), other.chainGain());
    EXPECT_EQ(mineGain[ResourceRuby], 1u);
    EXPECT_EQ(other.chainGain()[ResourceRuby], 0u);
    // The gold is equal because both chains are alike; the boards differ just in the ruby that one
    // wallet has unlocked.
    EXPECT_EQ(mineGain[ResourceGold], other.chainGain()[ResourceGold]);
    EXPECT_GT(mineGain[ResourceGold], 0u);
}

TEST_F(MoneyManagerTest, WalletCapsEachKindWithoutWrapping) {
    money_.addToWallet(ResourceSet{{9999990, 99990, 0, 0, 0}});
    // Both sums go past their limits, 10000010 gold and 100010 rubies, and are cut to the limits.
    money_.addToWallet(ResourceSet{{20, 20, 0, 0, 0}});
    EXPECT_EQ(money_.wallet(), (ResourceSet{{9999999, 99999, 0, 0, 0}}));
    // Near the top of the 32-bit range the sum must not wrap to a small number.
    money_.addToWallet(ResourceSet{{0, 0xFFFFFFF0u, 0, 0, 0}});
    EXPECT_EQ(money_.wallet()[ResourceRuby], 99999u);
    EXPECT_TRUE(money_.canAfford(ResourceSet{{100, 1, 0, 0, 0}}));
    EXPECT_FALSE(money_.canAfford(ResourceSet{{0, 0, 1, 0, 0}}));
    // The amount is taken from the wallet and added to the spent total. The later request for a
    // sapphire is refused because the wallet has none.
    EXPECT_TRUE(money_.spend(ResourceSet{{100, 1, 0, 0, 0}}));
    EXPECT_EQ(money_.spent(), (ResourceSet{{100, 1, 0, 0, 0}}));
    EXPECT_FALSE(money_.spend(ResourceSet{{0, 0, 1, 0, 0}}));
}

TEST_F(MoneyManagerTest, ParsePriceFillsInOrderAndReports) {
    LogCapture log;
    // Starts with nines to show that the three kinds missing from the text are set to zero, not
    // left as they were.
    ResourceSet p{{9, 9, 9, 9, 9}};
    std::u16string text = u"100, 2";
    EXPECT_TRUE(MoneyManager::ParsePrice(&text, p, u"Fort"));
    EXPECT_EQ(p, (ResourceSet{{100, 2, 0, 0, 0}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], u"ParsePrice: Fort params: only 2 of 5 params were set");

    log.clear();
    // Six tokens, one of them unreadable: x leaves the 7 in place, the numbers after it do not
    // shift, and the 6 has no kind to go to. The call still returns true.
    text = u" 1 ,x, 3,4,5,6";
    p = ResourceSet{{0, 7, 0, 0, 0}};
    EXPECT_TRUE(MoneyManager::ParsePrice(&text, p, u"Fort"));
    EXPECT_EQ(p, (ResourceSet{{1, 7, 3, 4, 5}})); // the bad token keeps its place and value
    std::vector<std::u16string> lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"ParsePrice: unknown or invalid param: x");
    EXPECT_EQ(lines[1], u"BuildingManager: price - too many params");

    // A null text is what makes the call return false; bad tokens are merely logged.
    EXPECT_FALSE(MoneyManager::ParsePrice(nullptr, p, u"Fort"));
}

TEST_F(MoneyManagerTest, ChainTextFollowsGrammaticalNumber) {
    // The last digit picks the text, so 21 goes with 1, but 12 has a form of its own.
    const std::pair<uint32_t, const char16_t*> cases[] = {{1, u"Chain1"},       {3, u"Chain234"},
                                                          {12, u"Chain11to20"}, {21, u"Chain1"},
                                                          {25, u"Chain567890"}, {30, u"Chain567890"}};
    for (auto [n, key] : cases)
        EXPECT_EQ(std::u16string(MoneyManager::chainTextKey(n)), key) << n;
}

// A stream held in memory. Writing appends and leaves the read position alone, so a block just
// saved can be loaded from its start without a seek.
struct BytesStream : Stream {
    const std::u16string& getName() const override { return name; }
    uint32_t read(void* buf, uint32_t n) override {
        // A read near the end returns fewer bytes. The position must not be past the end, since
        // the subtraction is unsigned.
        uint32_t k = uint32_t(std::min<size_t>(n, bytes.size() - pos));
        std::memcpy(buf, bytes.data() + pos, k);
        pos += k;
        return k;
    }
    uint32_t write(const void* buf, uint32_t n) override {
        bytes.append(static_cast<const char*>(buf), n);
        return n;
    }
    uint32_t getSize() override { return uint32_t(bytes.size()); }
    // The origin is ignored and the offset is taken from the start.
    uint32_t seek(int32_t d, int) override { return pos = size_t(d); }
    uint32_t tell() override { return uint32_t(pos); }
    std::u16string name = u"progress";
    std::string bytes;
    size_t pos = 0;
};

TEST_F(MoneyManagerTest, GoldTableComesFromTheSettings) {
    // Has to come before the manager is built, because the table is read from the settings then.
    setText(u"GoldSphere", u"7 8 9");
    LogCapture log; // a second manager is only for reading its table
    MoneyManager m(settings_);
    EXPECT_EQ(m.goldPerSphere(0), 5u);
    // The three numbers cover lengths 3 to 5; the lengths 0, 6 and 80 get values that are not in
    // the text.
    EXPECT_EQ(m.goldPerSphere(3), 7u);
    EXPECT_EQ(m.goldPerSphere(5), 9u);
    EXPECT_EQ(m.goldPerSphere(6), 6u);
    EXPECT_EQ(m.goldPerSphere(80), 50u);
}

TEST_F(MoneyManagerTest, ProfileBlockRoundTripAndRepair) {
    money_.setUnlockedKinds(3);
    money_.addToWallet(ResourceSet{{500, 4, 3, 0, 0}});
    BytesStream out;
    ASSERT_TRUE(money_.save(out));
    // Eleven 32-bit words, the same layout as the damaged block further down.
    EXPECT_EQ(out.bytes.size(), 44u);
    // Clears the profile so that the values checked next can come just from the stream.
    money_.resetProfile();
    ASSERT_TRUE(money_.load(out));
    EXPECT_EQ(money_.unlockedKinds(), 3u);
    EXPECT_EQ(money_.wallet(), (ResourceSet{{500, 4, 3, 0, 0}}));

    // A damaged block: too many kinds and a wallet past the limits.
    BytesStream bad;
    // The first word is the number of unlocked kinds and the next five are the wallet. Loading
    // repairs them: 9 becomes 5, and gold and rubies drop to their limits.
    uint32_t words[11] = {9, 0xFFFFFFFFu, 100000, 0, 0, 0, 0, 0, 0, 0, 0};
    bad.write(words, sizeof words);
    LogCapture log;
    ASSERT_TRUE(money_.load(bad));
    EXPECT_EQ(money_.unlockedKinds(), 5u);
    EXPECT_EQ(money_.wallet(), (ResourceSet{{9999999, 99999, 0, 0, 0}}));
    EXPECT_EQ(log.lines().at(0), u"MoneyManager::load...() - Warning! Invalid number of enabled resources");
}

} // namespace
} // namespace lv::test
