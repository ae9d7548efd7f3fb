/*
 * Holds one on/off flag for each bonus kind and moves the whole set to and from a stream as bytes.
 */
#include "board/BonusKindFlags.h"

#include "data/Stream.h"

namespace lv {

void BonusKindFlags::reset() {
    for (bool& b : enabled_)
        b = false;
}

void BonusKindFlags::enableAll() {
    for (bool& b : enabled_)
        b = true;
}

bool BonusKindFlags::load(Stream& in) {
    uint8_t bytes[BonusKindCount] = {};
    // A short read still rewrites all flags: with n = 4, kinds 0 to 3 follow their bytes, later
    // ones go off.
    uint32_t n = in.read(bytes, sizeof bytes);
    // A short section leaves the missing kinds locked.
    for (uint32_t k = 0; k < BonusKindCount; ++k)
        enabled_[k] = k < n && bytes[k] != 0;
    return n == sizeof bytes;
}

bool BonusKindFlags::save(Stream& out) const {
    uint8_t bytes[BonusKindCount];
    for (uint32_t k = 0; k < BonusKindCount; ++k)
        bytes[k] = enabled_[k] ? 1 : 0;
    return out.write(bytes, sizeof bytes) == sizeof bytes;
}

} // namespace lv
