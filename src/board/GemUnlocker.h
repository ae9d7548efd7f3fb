#pragma once
#include "board/Reward.h"

namespace lv {

// Unlocks the next gem kind, in order only.
class GemUnlocker : public Reward {
public:
    GemUnlocker(std::u16string key, uint32_t gemIndex);
    void apply() override;
    uint32_t gemIndex() const { return index_; }

private:
    uint32_t index_;
};

} // namespace lv
