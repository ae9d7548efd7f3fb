#pragma once
// What building a structure gives: a gem kind, a bonus kind or a dweller, looked up by
// the name the land's data uses.
#include <cstdint>
#include <string>

namespace lv {

class Titles;

struct RewardIcon {
    int32_t resource = -1; // registry slot; -1 when another subsystem draws it
    uint32_t frame = 0;
    float fps = 0.0f; // 0: a still picture
};

class Reward {
public:
    Reward(const Titles& titles, std::u16string key, RewardIcon icon);
    virtual ~Reward() = default;
    Reward(const Reward&) = delete;
    Reward& operator=(const Reward&) = delete;

    virtual void apply() = 0;
    const std::u16string& key() const { return key_; }
    // The reward's text from the titles table.
    const std::u16string& displayName() const { return name_; }
    const RewardIcon& icon() const { return icon_; }

protected:
    std::u16string key_;
    std::u16string name_;
    RewardIcon icon_;
};

} // namespace lv
