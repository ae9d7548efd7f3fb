// The level-sequence block of a player's profile, read from the profile's stream. After
// any block the sequence only names levels that exist, keeps doing so while levels are
// played, and what it saves reads back to the same bytes.
#include "FuzzSupport.h"

#include "data/GameSettings.h"
#include "levels/LevelsSequence.h"
#include "platform/Random.h"

#include <cstdlib>

using namespace lv;

namespace {

// Must match NumLevels in the settings text below; valid levels are 0 to 19.
constexpr int32_t kLevels = 20;

// Writes append at the end and leave the read position alone, so a stream just saved to can be
// loaded from its start without a seek.
class GrowingStream : public Stream {
public:
    const std::u16string& getName() const override { return name_; }
    uint32_t read(void* buffer, uint32_t bytes) override {
        // A seek can leave the position beyond the end; the test keeps the unsigned subtraction
        // from wrapping, and such a read returns 0.
        const uint32_t n =
            pos_ < bytes_.size() ? std::min<uint32_t>(bytes, uint32_t(bytes_.size()) - pos_) : 0;
        if (n)
            std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    uint32_t write(const void* buffer, uint32_t bytes) override {
        bytes_.append(static_cast<const char*>(buffer), bytes);
        return bytes;
    }
    uint32_t getSize() override { return uint32_t(bytes_.size()); }
    uint32_t seek(int32_t distance, int origin) override {
        // Worked out in 64 bits so that a negative result can be stopped at 0; the end of the data
        // is not a limit here.
        pos_ = uint32_t(std::max<int64_t>(0, (origin == 0   ? 0
                                              : origin == 1 ? int64_t(pos_)
                                                            : int64_t(bytes_.size())) +
                                                 distance));
        return pos_;
    }
    uint32_t tell() override { return pos_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::u16string name_ = u"profile";
    std::string bytes_;
    uint32_t pos_ = 0;
};

void checkLevel(const LevelsSequence& sequence) {
    const std::optional<int32_t> level = sequence.currentLevel();
    if (!level || *level < 0 || *level >= kLevels)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GameSettings* settings = [] {
        auto* s = new GameSettings(GameSettings::NoFile{});
        s->readText(
            u"NumLevels = 20 TutorialLevels = \"0-2\" GeneralLevels = \"3-19\" QuestLevels = \"7,9-11\"");
        return s;
    }();
    (void)settings;
    // Starts the random draws from the same point for each input, so a failing one can be
    // repeated.
    crandSeed(1);
    LevelsSequence sequence;
    sequence.setProfileLoading(true);
    fuzz::MemoryStream in(data, size);
    sequence.load(in);
    sequence.setProfileLoading(false);
    checkLevel(sequence);

    GrowingStream first;
    sequence.save(first);
    LevelsSequence reread;
    reread.load(first);
    GrowingStream second;
    reread.save(second);
    if (first.bytes() != second.bytes())
        std::abort();

    // Forty steps are twice the number of levels. The extra levels are added after five advances,
    // so the check covers the sequence both before and after that call.
    for (int i = 0; i < 40; ++i) {
        if (i == 5)
            sequence.addExtraLevels(u"Quest");
        sequence.advance();
        checkLevel(sequence);
    }
    return 0;
}
