/*
 * Stores a reward's key and icon and looks up its text once.
 */
#include "board/Reward.h"

#include "data/Titles.h"

namespace lv {

Reward::Reward(const Titles& titles, std::u16string key, RewardIcon icon)
    : key_(std::move(key)), icon_(icon) {
    // The parameter has been moved from by now, so the lookup uses key_.
    name_ = titles.get(key_);
}

} // namespace lv
