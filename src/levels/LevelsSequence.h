#pragma once
// Which level the adventure plays next: the tutorial levels, then the general levels
// in order and afterwards shuffled, with levels unlocked by rewards queued in between.
// Its state belongs to the player's profile.
#include "platform/Singleton.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace lv {

class GameSettings;
class Stream;

class LevelsSequence : public Singleton<LevelsSequence> {
public:
    // A new sequence from "TutorialLevels" and "GeneralLevels".
    explicit LevelsSequence(const GameSettings& settings);

    // Back to the state of a new profile.
    void reset();

    // The level to play now; none when there are no levels at all.
    std::optional<int32_t> currentLevel() const;
    // After a level has been played to its end.
    void advance();
    // Reads the settings list "<prefix>Levels": the first level must come next, the
    // rest are shuffled in one after every three general levels.
    void addExtraLevels(const std::u16string& prefix);

    void markDone(uint32_t level);
    bool isDone(uint32_t level) const;

    // The profile block. load() repairs what a damaged profile could hold.
    bool load(Stream& in);
    bool save(Stream& out) const;
    // While a profile is being loaded, the queues come from it, not from rewards.
    void setProfileLoading(bool loading) { profileLoading_ = loading; }

    // "N" and "N-M" tokens separated by commas; numbers at or above numLevels are
    // reported and skipped. `key` names the list in messages.
    static std::vector<int32_t> parseLevelList(const std::u16string& key, const std::u16string& text,
                                               int32_t numLevels);

    const std::vector<int32_t>& levels() const { return levels_; }
    const std::vector<int32_t>& shuffled() const { return shuffled_; }
    int32_t day() const { return day_; }
    int32_t position() const { return position_; }
    int32_t tutorialLeft() const { return tutorialLeft_; }
    int32_t extraCountdown() const { return extraCountdown_; }
    bool shuffledOrder() const { return shuffledOrder_ != 0; }
    const std::deque<int32_t>& nextQueue() const { return nextQueue_; }
    const std::deque<int32_t>& extraQueue() const { return extraQueue_; }

private:
    // A settings list; an absent one is reported with `missingMessage`.
    std::vector<int32_t> readList(const char16_t* key, const char16_t* missingMessage) const;
    void reshuffle();

    const GameSettings& settings_;
    std::vector<int32_t> levels_;
    int32_t tutorialLeft_ = 0;
    int32_t extraCountdown_ = 3;
    int32_t position_ = 0;
    uint8_t shuffledOrder_ = 0;
    std::vector<int32_t> shuffled_;
    int32_t day_ = 1;
    std::deque<int32_t> nextQueue_;
    std::deque<int32_t> extraQueue_;
    std::vector<uint16_t> levelDone_;
    uint32_t spare_ = 0;
    bool profileLoading_ = false;
};

} // namespace lv
