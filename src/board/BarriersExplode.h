#pragma once
#include "board/BarriersDamage.h"

namespace lv {

class GameSettings;

// Obstacles of one type breaking apart.
class BarriersExplode : public BarriersDamage {
public:
    BarriersExplode(const GameSettings& settings, uint32_t type, float x, float y, uint32_t frames);
};

} // namespace lv
