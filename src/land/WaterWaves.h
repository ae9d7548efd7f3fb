/*
 * Derives waves from a disposable entity, adding only a constructor.
 */
#pragma once
#include "land/DisposableEntity.h"

namespace lv {

class WaterWaves : public DisposableEntity {
public:
    WaterWaves(float x, float y, uint32_t frames);
};

} // namespace lv
