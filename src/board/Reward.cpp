/*
 * Resolves a reward's display text once, at construction, falling back to title(key_) without a
 * table entry.
 */
#include "board/Reward.h"

#include "data/Titles.h"

namespace lv {

Reward::Reward(std::u16string key, RewardIcon icon) : key_(std::move(key)), icon_(icon) {
    const Titles* t = Titles::instance();
    const std::u16string* text = t ? t->find(key_) : nullptr;
    name_ = text ? *text : title(key_);
}

} // namespace lv
