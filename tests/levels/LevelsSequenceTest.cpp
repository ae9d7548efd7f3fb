/*
 * Checks how a level sequence is built from the level lists in the settings, stepped through and
 * stored in a profile block. Tests put lists into the fixture's settings, build a sequence from
 * them and call advance, looking at the current level, the day and the queues in between. The
 * profile tests save into a memory stream, patch bytes at fixed offsets and load the result into a
 * new sequence, which has to accept the block and bring bad values back into range. The fixture's
 * log capture shows which list entries were refused.
 */
#include "levels/LevelsSequence.h"
#include "data/GameSettings.h"
#include "data/Stream.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace lv;

namespace {

// An in-memory stream for profile blocks.
class MemoryStream : public Stream {
public:
    const std::u16string& getName() const override { return name_; }
    // A request past the end gives a short count, not an error: with 10 bytes held and pos at 8,
    // asking for 4 copies 2 and returns 2.
    uint32_t read(void* b, uint32_t n) override {
        uint32_t k = std::min<uint32_t>(n, uint32_t(data.size() - pos));
        std::memcpy(b, data.data() + pos, k);
        pos += k;
        return k;
    }
    // Bytes go on the end whatever pos is, and pos stays put, so a stream just written to still
    // reads from byte 0.
    uint32_t write(const void* b, uint32_t n) override {
        data.append(static_cast<const char*>(b), n);
        return n;
    }
    uint32_t getSize() override { return uint32_t(data.size()); }
    // Origin 0 counts from the start, 1 from the current position and other values from the end.
    uint32_t seek(int32_t d, int origin) override {
        pos = size_t((origin == 0 ? 0 : origin == 1 ? int64_t(pos) : int64_t(data.size())) + d);
        return uint32_t(pos);
    }
    uint32_t tell() override { return uint32_t(pos); }
    std::string data;
    size_t pos = 0;
    std::u16string name_ = u"memory";
};

struct SequenceTest : ::testing::Test {
    // With 20 levels the valid numbers are 0 to 19. The fixed seed makes shuffles repeat from run
    // to run.
    void SetUp() override {
        settings.set(Setting::NumLevels, 20);
        crandSeed(7);
    }
    // Passes a line such as GemLevels="6,7" through the settings' text reader. Tests call it
    // before they construct the sequence.
    void setText(const char* key, const char* value) {
        settings.readText(fromUtf8(std::string(key) + "=\"" + value + "\""));
    }
    GameSettings settings{GameSettings::NoFile{}};
    LogCapture capture;
};

} // namespace

TEST_F(SequenceTest, ListsExpandRangesAndSkipBadTokens) {
    // The limit of 20 is exclusive, so 25 is refused like the letter x. A bad token costs one log
    // line and its neighbours stay; a falling range such as 5-3 keeps its direction.
    struct Case {
        const char* text;
        std::vector<int32_t> levels;
        std::vector<std::string> log;
    } cases[] = {
        {"5-3", {5, 4, 3}, {}},
        {"1, 2 - 4,7", {1, 2, 3, 4, 7}, {}},
        {"1,x,25,3",
         {1, 3},
         {"LevelsSequence: unknown or invalid param: x", "LevelsSequence: unknown or invalid param: 25"}},
        {"", {}, {"GeneralLevels: params is NULL"}},
    };
    for (const Case& c : cases) {
        capture.clear();
        EXPECT_EQ(LevelsSequence::parseLevelList(u"GeneralLevels", fromUtf8(c.text), 20), c.levels) << c.text;
        std::vector<std::string> log;
        for (auto& l : capture.lines())
            log.push_back(toUtf8(l));
        EXPECT_EQ(log, c.log) << c.text;
    }
}

TEST_F(SequenceTest, ExtraLevelsInterleaveWithGeneralLevels) {
    setText("TutorialLevels", "0");
    setText("GeneralLevels", "1-4");
    setText("GemLevels", "10,11,12");
    LevelsSequence seq(settings);
    EXPECT_EQ(seq.currentLevel(), 0);
    seq.advance(); // the tutorial
    seq.addExtraLevels(u"Gem");
    std::vector<int32_t> order;
    // Seven steps cover three Gem levels and four general ones. The first Gem level comes at once,
    // and three general levels separate the last two Gem levels, whose order is left to the
    // shuffle.
    for (int i = 0; i < 7; ++i) {
        order.push_back(*seq.currentLevel());
        seq.advance();
    }
    ASSERT_EQ(order.size(), 7u);
    EXPECT_EQ(order[0], 10);
    EXPECT_TRUE((order[1] == 11 && order[5] == 12) || (order[1] == 12 && order[5] == 11));
    EXPECT_EQ((std::vector<int32_t>{order[2], order[3], order[4], order[6]}),
              (std::vector<int32_t>{1, 2, 3, 4}));
    // The day starts at 1 and grows with each advance: one for the tutorial and seven in the loop
    // give 9.
    EXPECT_EQ(seq.day(), 9);
    EXPECT_TRUE(seq.shuffledOrder()) << "the list was played through";
}

TEST_F(SequenceTest, NoLevelsGivesNoCurrentLevel) {
    LevelsSequence seq(settings);
    EXPECT_FALSE(seq.currentLevel().has_value());
    seq.advance();
    EXPECT_FALSE(seq.currentLevel().has_value());
}

TEST_F(SequenceTest, ProfileBlockRoundTripsAndDamageIsRepaired) {
    setText("TutorialLevels", "0-1");
    setText("GeneralLevels", "2-5");
    setText("GemLevels", "6,7");
    LevelsSequence seq(settings);
    seq.advance();
    seq.addExtraLevels(u"Gem");
    seq.markDone(3);
    MemoryStream out;
    ASSERT_TRUE(seq.save(out));

    LevelsSequence back(settings);
    MemoryStream in;
    in.data = out.data;
    ASSERT_TRUE(back.load(in));
    EXPECT_EQ(back.currentLevel(), seq.currentLevel());
    EXPECT_EQ(back.shuffled(), seq.shuffled());
    EXPECT_EQ(back.nextQueue(), seq.nextQueue());
    EXPECT_EQ(back.extraQueue(), seq.extraQueue());
    EXPECT_TRUE(back.isDone(3));
    EXPECT_EQ(back.day(), 2);

    // A negative position, a foreign level order and a queue entry past the table.
    std::string bad = out.data;
    // Level 19 exists in the table but is in neither list, so the stored order no longer matches 0
    // to 5 and has to be rebuilt.
    int32_t negative = -5, foreign = 19, beyond = 999;
    std::memcpy(&bad[8], &negative, 4);
    std::memcpy(&bad[13], &foreign, 4);
    // The order starts at byte 13 with six 4-byte entries, then comes the 4-byte day, so the queue
    // starts at 41. Its first word is the count, which puts the first entry at 45.
    const size_t nextQueueAt = 13 + 6 * 4 + 4;
    std::memcpy(&bad[nextQueueAt + 4], &beyond, 4);
    MemoryStream damaged;
    damaged.data = bad;
    LevelsSequence repaired(settings);
    capture.clear();
    ASSERT_TRUE(repaired.load(damaged));
    EXPECT_EQ(repaired.position(), 0);
    EXPECT_TRUE(repaired.nextQueue().empty());
    std::vector<int32_t> sorted = repaired.shuffled();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(SequenceTest, ListsAreBoundedWhateverTheLimit) {
    // A caller's limit past the most levels a game may have is held to it.
    EXPECT_TRUE(LevelsSequence::parseLevelList(u"GeneralLevels", u"0-999999998", INT32_MAX).empty());
    EXPECT_EQ(toUtf8(capture.lines().back()), "LevelsSequence: unknown or invalid param: 0-999999998");
    EXPECT_EQ(LevelsSequence::parseLevelList(u"GeneralLevels", u"998-999", INT32_MAX),
              (std::vector<int32_t>{998, 999}));

    // Repeated ranges stop at ten times the most levels.
    std::u16string many;
    for (int i = 0; i < 12; ++i)
        many += u"0-999,";
    capture.clear();
    const std::vector<int32_t> list = LevelsSequence::parseLevelList(u"GeneralLevels", many, kMaxLevels);
    EXPECT_EQ(list.size(), size_t(10 * kMaxLevels));
    // Twelve ranges ask for 12000 levels; the cut at 10000 falls exactly after the tenth range,
    // hence 999 at the end.
    EXPECT_EQ(list.back(), 999);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(toUtf8(capture.lines()[0]), "GeneralLevels: more than 10000 levels, the rest is ignored");

    // A level count set past the settings' own check does not size the table.
    settings.set(Setting::NumLevels, 2000000000);
    setText("GeneralLevels", "0-2");
    LevelsSequence seq(settings);
    // The table ends at 999 despite the huge setting, and marking 1000 has to be ignored without a
    // write past it.
    seq.markDone(999);
    EXPECT_TRUE(seq.isDone(999));
    seq.markDone(1000);
    EXPECT_FALSE(seq.isDone(1000));
}

TEST_F(SequenceTest, ProfileCountersAreBroughtIntoRange) {
    setText("TutorialLevels", "0");
    setText("GeneralLevels", "1-3");
    LevelsSequence seq(settings);
    MemoryStream out;
    ASSERT_TRUE(seq.save(out));
    // The lists hold four levels, so tutorialLeft is held to 0..4 and extraCountdown to 0..3. The
    // day has only a lower bound of 1.
    struct Case {
        int32_t tutorialLeft, extraCountdown, day;
        int32_t wantTutorialLeft, wantExtraCountdown, wantDay;
    } cases[] = {
        {1, 3, 1, 1, 3, 1},
        {-7, INT32_MIN, INT32_MIN, 0, 0, 1},
        {INT32_MAX, INT32_MAX, INT32_MAX, 4, 3, INT32_MAX},
        {0, -1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        std::string bytes = out.data;
        std::memcpy(&bytes[0], &c.tutorialLeft, 4);
        std::memcpy(&bytes[4], &c.extraCountdown, 4);
        const size_t dayAt = 13 + 4 * 4;
        std::memcpy(&bytes[dayAt], &c.day, 4);
        MemoryStream in;
        in.data = bytes;
        LevelsSequence loaded(settings);
        ASSERT_TRUE(loaded.load(in));
        EXPECT_EQ(loaded.tutorialLeft(), c.wantTutorialLeft) << c.tutorialLeft;
        EXPECT_EQ(loaded.extraCountdown(), c.wantExtraCountdown) << c.extraCountdown;
        EXPECT_EQ(loaded.day(), c.wantDay) << c.day;
        // Playing on never steps a counter out of its range (the sanitized build checks the
        // arithmetic).
        for (int i = 0; i < 12; ++i) {
            // Twelve steps run through the four levels three times. Starting from INT32_MAX, the
            // day must not wrap to a negative number.
            loaded.advance();
            EXPECT_GE(loaded.extraCountdown(), 0);
            EXPECT_LE(loaded.extraCountdown(), 3);
            EXPECT_GE(loaded.day(), 1);
            ASSERT_TRUE(loaded.currentLevel().has_value());
        }
    }
}
