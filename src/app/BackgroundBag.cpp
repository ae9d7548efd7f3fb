/*
 * Deals numbers from a shuffled array and reshuffles as soon as the last one is dealt.
 */
#include "app/BackgroundBag.h"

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
        // The number about to be returned must not open the next round.
        do
            crandShuffle(order_, kCount);
        while (order_[0] == drawn);
        index_ = 0;
    }
    return drawn;
}

} // namespace lv
