/*
 * Deals numbers from a shuffled array and reshuffles as soon as the last one is drawn, so an
 * unread entry is waiting at each call.
 */
#include "contexts/BackgroundBag.h"

#include "platform/Random.h"

namespace lv {

BackgroundBag::BackgroundBag() {
    for (int i = 0; i < kCount; ++i)
        order_[i] = i;
    do
        crandShuffle(order_, kCount);
    while (order_[0] == 0);
}

int BackgroundBag::next() {
    int drawn = order_[index_++];
    if (index_ == kCount) {
        // The number just drawn may land anywhere but first.
        do
            crandShuffle(order_, kCount);
        while (order_[0] == drawn);
        index_ = 0;
    }
    return drawn;
}

} // namespace lv

namespace lv {

void LevelBackgrounds::fix(uint32_t levels) {
    fixed_.clear();
    fixed_.reserve(levels);
    for (uint32_t i = 0; i < levels; ++i)
        fixed_.push_back(bag_.next());
}

} // namespace lv
