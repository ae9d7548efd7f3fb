#include "board/Reward.h"

#include "data/Titles.h"

namespace lv {

Reward::Reward(const Titles& titles, std::u16string key, RewardIcon icon)
    : key_(std::move(key)), icon_(icon) {
    const std::u16string* text = titles.find(key_);
    name_ = text ? *text : title(key_);
}

} // namespace lv
