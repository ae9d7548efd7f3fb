#pragma once
#include "graphics/ParticleEmitter.h"

#include <vector>

namespace lv {

// Emits at one of a fixed set of points, chosen at random each time.
class ParticleEmitter_MultiPoint : public ParticleEmitter {
public:
    struct Point {
        float x, y;
    };
    ParticleEmitter_MultiPoint(std::vector<Point> points, uint32_t minMs, uint32_t maxMs);
    void update(float dt) override;

private:
    std::vector<Point> points_;
};

} // namespace lv
